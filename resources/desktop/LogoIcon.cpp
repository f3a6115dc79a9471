// Makes the desktop icon from the program's logo: the logo scaled to the
// icon's width and centred on a square, clear icon, as a PNG (icon themes
// take no BMP). Usage: quorix_logo_icon LOGO.bmp SIZE OUT.png
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s LOGO SIZE OUT.png\n", argv[0]);
        return 1;
    }
    const QImage logo(QString::fromLocal8Bit(argv[1]));
    const int size = std::atoi(argv[2]);
    if (logo.isNull() || size <= 0) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const QImage scaled = logo.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    painter.end();
    if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
