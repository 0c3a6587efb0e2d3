#include "gui/main_window.h"

namespace trq::gui {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("TRQEdit - Settings Editor v.1.4"));
    resize(800, 600);
}

} // namespace trq::gui
