#pragma once

#include <QHash>
#include <QString>

class QWidget;

namespace trq::gui {

// Which property of a control a caption sets.
enum class CaptionRole { Text, Hint };

// Every visible text of the windows: captions of menus, menu items, buttons,
// labels, group boxes and windows, and the hints of tool buttons. Each entry
// is keyed by the window's class name and the control's object name; the
// window's own caption uses the window's object name as control name.
// The table starts with the English texts; a language loader replaces
// entries with set() and then asks the windows to apply it again.
class Captions {
public:
    Captions();

    QString text(const QString& window, const QString& control, CaptionRole role = CaptionRole::Text) const;
    bool contains(const QString& window, const QString& control, CaptionRole role = CaptionRole::Text) const;
    void set(const QString& window, const QString& control, const QString& text,
             CaptionRole role = CaptionRole::Text);
    // Puts back every English text.
    void reset();

    // Applies every entry of the window's class to the window and to its
    // children (actions, menus, buttons, labels, group boxes, dock widgets),
    // found by object name.
    void apply(QWidget* window, const QString& windowClass) const;

    // The one table the program uses.
    static Captions& shared();

private:
    static QString key(const QString& window, const QString& control, CaptionRole role);
    QHash<QString, QString> texts_;
};

// Short form for the shared table.
QString caption(const QString& window, const QString& control, CaptionRole role = CaptionRole::Text);

} // namespace trq::gui
