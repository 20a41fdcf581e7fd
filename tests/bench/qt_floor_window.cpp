// The floor of the toolkit for the start-up benchmark: a minimal Qt 6
// Widgets program that shows one frameless window of a dock's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(974, 0, 50, 450);
    window.show();
    return QApplication::exec();
}
