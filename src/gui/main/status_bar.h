// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;

namespace trq::gui {

// One panel of the main window's status bar: an optional picture from the
// status images and a text, normal or bold.
class StatusPanel : public QWidget {
    Q_OBJECT
public:
    explicit StatusPanel(const QString& name, QWidget* parent = nullptr);

    // -1 removes the picture.
    void setImage(int index);
    int image() const { return image_; }
    void setText(const QString& text);
    QString text() const;
    void setBold(bool bold);
    bool isBold() const;
    // A panel fitted to its text is always wide enough for the whole text,
    // bold or not; the other kind cuts a long text at its edge.
    void setFitToText(bool on);

private:
    void fitWidth();

    QLabel* picture_;
    QLabel* label_;
    int image_ = -1;
    bool fit_ = false;
};

} // namespace trq::gui
