// Renders the program icon's drawing to the PNG sizes compiled into the
// program: program_icon_render SVG SIDE OUT.png
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: program_icon_render SVG SIDE OUT.png\n");
        return 2;
    }
    int side = std::atoi(argv[2]);
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "svg");
    reader.setScaledSize(QSize(side, side));
    QImage image = reader.read();
    if (image.isNull() || !image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "program_icon_render: %s\n", qPrintable(reader.errorString()));
        return 1;
    }
    return 0;
}
