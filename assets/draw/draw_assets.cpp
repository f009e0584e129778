// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Draws the window's pictures into a folder: the help picture (with a
// double-density copy) as pixel files (pixels.h), also stretched to each
// size named by a KEPT file; the two button glyphs (normal and disabled) and
// the application icon in the build's icon sizes as PNG files, and the icon
// as SVG. The glyphs and the icon are pixel art in the 16-colour palette, so
// every run gives the same files; the help picture depends on the installed
// Kai face.
//
//   mivosk_draw_assets OUTPUT_DIR [KEPT...]   KEPT: help[@2x]-WxH.pixels

#include "helptext.h"
#include "pixels.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPolygon>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace {

// The classic 16-colour palette.
const QColor Black(0, 0, 0);
const QColor Navy(0, 0, 128);
const QColor Green(0, 128, 0);
const QColor Grey(128, 128, 128);
const QColor Silver(192, 192, 192);
const QColor Lime(0, 255, 0);
const QColor Magenta(255, 0, 255);
const QColor Cyan(0, 255, 255);
const QColor White(255, 255, 255);
const QColor Yellow(255, 255, 0);

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A disabled glyph: the dark pixels become grey with a white copy one pixel
// down and to the right, and the light ones vanish, as disabled buttons
// show their pictures.
QImage disabledVariant(const QImage &normal)
{
    auto dark = [&](int x, int y) {
        const QRgb pixel = normal.pixel(x, y);
        return qAlpha(pixel) && qGray(pixel) < 128;
    };
    QImage result = blank(normal.width(), normal.height());
    for (int y = 0; y + 1 < normal.height(); ++y)
        for (int x = 0; x + 1 < normal.width(); ++x)
            if (dark(x, y))
                result.setPixelColor(x + 1, y + 1, White);
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x)
            if (dark(x, y))
                result.setPixelColor(x, y, Grey);
    return result;
}

// An 18 x 18 button glyph drawn pixel by pixel: no smoothing, no outlines.
QImage glyph(const std::function<void(QPainter &)> &draw)
{
    QImage image = blank(18, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    draw(p);
    return image;
}

// A green check mark.
QImage calculateGlyph()
{
    return glyph([](QPainter &p) {
        p.setBrush(Green);
        p.drawPolygon(QPolygon(
            {QPoint(2, 9), QPoint(5, 6), QPoint(7, 9), QPoint(13, 2), QPoint(16, 5), QPoint(7, 15), QPoint(2, 10)}));
        p.setBrush(Lime);
        p.drawPolygon(
            QPolygon({QPoint(4, 9), QPoint(5, 8), QPoint(7, 11), QPoint(13, 4), QPoint(14, 5), QPoint(7, 13)}));
    });
}

// A door: navy frame, light cyan beyond, the magenta door swung open towards
// the viewer, and a small black sign with a green bar above it.
QImage exitGlyph()
{
    return glyph([](QPainter &p) {
        p.fillRect(6, 0, 8, 4, Black);
        p.fillRect(7, 1, 6, 2, Lime);
        p.fillRect(5, 5, 10, 13, Navy);
        p.fillRect(7, 7, 6, 11, Cyan);
        p.setBrush(Magenta);
        p.drawPolygon(QPolygon({QPoint(7, 7), QPoint(2, 9), QPoint(2, 17), QPoint(7, 17)}));
        p.fillRect(3, 12, 1, 2, Black);
    });
}

// The application icon: a steel I-beam section on a navy tile with a yellow
// weight tag, laid out on a 32-unit grid. The pixel sizes and the SVG are
// drawn from this one description, so every size shows the same shapes.
namespace icon {

const QRectF Tile(1, 1, 30, 30);
constexpr qreal TileRadius = 4;
const QPolygonF Beam({QPointF(7, 6), QPointF(25, 6), QPointF(25, 10), QPointF(18, 10), QPointF(18, 22), QPointF(25, 22),
                      QPointF(25, 26), QPointF(7, 26), QPointF(7, 22), QPointF(14, 22), QPointF(14, 10),
                      QPointF(7, 10)});
const QRectF Highlight(8, 7, 16, 1);
const QRectF Tag(20, 18, 9, 9);
const QRectF TagBar(24, 20, 1, 5);

QImage raster(int size)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    // 32 pixels is the 16-colour original; the other sizes are smooth, so
    // that the outline, thinner than a pixel below 32, still shows.
    p.setRenderHint(QPainter::Antialiasing, size != 32);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Navy);
    p.drawRoundedRect(Tile, TileRadius, TileRadius);
    p.setBrush(Silver);
    p.setPen(QPen(Black, 1));
    p.drawPolygon(Beam);
    p.setPen(Qt::NoPen);
    p.setBrush(White);
    p.drawRect(Highlight);
    p.setBrush(Yellow);
    p.drawEllipse(Tag);
    p.setBrush(Black);
    p.drawRect(TagBar);
    return image;
}

QString svg()
{
    auto rect = [](const QRectF &r, const QColor &fill, qreal radius = 0) {
        return QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>\n")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .arg(radius)
            .arg(fill.name());
    };
    QString points;
    for (const QPointF &point : Beam)
        points += QStringLiteral("%1,%2 ").arg(point.x()).arg(point.y());
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n") +
           rect(Tile, Navy, TileRadius) +
           QStringLiteral("  <polygon points=\"%1\" fill=\"%2\" stroke=\"%3\" stroke-width=\"1\"/>\n")
               .arg(points.trimmed(), Silver.name(), Black.name()) +
           rect(Highlight, White) +
           QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\"/>\n")
               .arg(Tag.center().x())
               .arg(Tag.center().y())
               .arg(Tag.width() / 2)
               .arg(Tag.height() / 2)
               .arg(Yellow.name()) +
           rect(TagBar, Black) + QStringLiteral("</svg>\n");
}

} // namespace icon

// Five navy lines on tooltip yellow, 261 x 85 pixels at scale 1; scale 2
// is the same picture for high-density screens.
QImage helpPicture(int scale)
{
    QImage image(261 * scale, 85 * scale, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 225));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.scale(scale, scale);
    QFont font("AR PL UKai CN");
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(Navy);
    const QStringList lines = mivosk::assets::helpLines();
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRect(4, i * 17, 257, 17), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    return image;
}

bool savePixels(const QImage &image, const QString &path)
{
    QFile file(path);
    const QByteArray bytes = mivosk::assets::pixelFile(image);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

bool save(const QImage &image, const QString &path, const QByteArray &format)
{
    QImageWriter writer(path, format);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [help[@2x]-WxH.pixels...]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (QFontInfo(QFont("AR PL UKai CN")).family() != QLatin1String("AR PL UKai CN"))
        std::fprintf(stderr, "warning: AR PL UKai CN is not installed; the help picture uses a fallback face\n");

    const QImage help[] = {helpPicture(1), helpPicture(2)};
    const QImage calculate = calculateGlyph();
    const QImage exit = exitGlyph();
    bool ok = save(calculate, out.filePath("calculate.png"), "png") &&
              save(disabledVariant(calculate), out.filePath("calculate-disabled.png"), "png") &&
              save(exit, out.filePath("exit.png"), "png") &&
              save(disabledVariant(exit), out.filePath("exit-disabled.png"), "png") &&
              savePixels(help[0], out.filePath("help.pixels")) && savePixels(help[1], out.filePath("help@2x.pixels"));
    const QRegularExpression keptName(QStringLiteral("^help(@2x)?-([1-9][0-9]*)x([1-9][0-9]*)\\.pixels$"));
    for (int i = 2; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        const QRegularExpressionMatch kept = keptName.match(name);
        if (!kept.hasMatch()) {
            std::fprintf(stderr, "not a stretched help picture's name: %s\n", argv[i]);
            return 2;
        }
        const QSize size(kept.captured(2).toInt(), kept.captured(3).toInt());
        ok = ok &&
             savePixels(mivosk::assets::stretchedPicture(help[kept.hasCaptured(1) ? 1 : 0], size), out.filePath(name));
    }
    for (int size : {MIVOSK_ICON_SIZES})
        ok = ok && save(icon::raster(size), out.filePath(QStringLiteral("icon-%1.png").arg(size)), "png");
    QFile svg(out.filePath("icon.svg"));
    ok = ok && svg.open(QIODevice::WriteOnly | QIODevice::Truncate) && svg.write(icon::svg().toUtf8()) > 0;
    return ok ? 0 : 1;
}
