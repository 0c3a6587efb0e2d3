#pragma once

#include <QMainWindow>

namespace trq::gui {

// The editor's main window.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
};

} // namespace trq::gui
