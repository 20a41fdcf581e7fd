// Makes the window system connection as the dock does, with the dock's
// arguments, and prints the name of the style every window then gets.
#include "ui/toolkit.h"

#include <QApplication>
#include <QStyle>
#include <cstdio>

int main(int /*argc*/, char** argv) {
    ui::Toolkit toolkit(argv);
    std::printf("%s\n", qPrintable(QApplication::style()->name()));
    return 0;
}
