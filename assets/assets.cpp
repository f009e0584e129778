// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "assets.h"

#include "pixels.h"

#include <QImageReader>
#include <QResource>

#include <utility>

namespace mivosk::assets {

namespace {

// Naming the format and turning detection off keeps the reader from loading
// every image plug-in to ask whether it knows the file.
QPixmap picture(const QString &name)
{
    QImageReader reader(QStringLiteral(":/mivosk/%1.png").arg(name), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The help picture drawn for screens of DEVICEPIXELRATIO, as it is drawn,
// or as it is kept stretched to SIZE in the window's pixels.
QString helpBaseName(qreal devicePixelRatio)
{
    return devicePixelRatio <= 1 ? QStringLiteral(":/mivosk/help") : QStringLiteral(":/mivosk/help@2x");
}
QString drawnHelp(qreal devicePixelRatio) { return helpBaseName(devicePixelRatio) + QStringLiteral(".pixels"); }
QString keptHelp(QSize size, qreal devicePixelRatio)
{
    const QSize drawn = size * devicePixelRatio;
    return helpBaseName(devicePixelRatio) + QStringLiteral("-%1x%2.pixels").arg(drawn.width()).arg(drawn.height());
}

} // namespace

QPixmap glyph(Glyph glyph, QIcon::Mode mode)
{
    const QString name = glyph == Glyph::Calculate ? QStringLiteral("calculate") : QStringLiteral("exit");
    return picture(mode == QIcon::Disabled ? name + QStringLiteral("-disabled") : name);
}

QPixmap helpPicture(QSize size, qreal devicePixelRatio)
{
    // Stored uncompressed, the resources' bytes are the files themselves, in
    // the program's memory for as long as it runs.
    const QResource kept(keptHelp(size, devicePixelRatio));
    QImage picture = kept.isValid()
                         ? pixelImage(kept.uncompressedData()).convertToFormat(QImage::Format_RGB32)
                         : stretchedPicture(pixelImage(QResource(drawnHelp(devicePixelRatio)).uncompressedData()),
                                            size * devicePixelRatio);
    // Set on the picture, the ratio comes with its pixels; set on a pixmap
    // that shares them, it would copy them first.
    picture.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(std::move(picture));
}

bool helpPictureKept(QSize size, qreal devicePixelRatio)
{
    return QResource(keptHelp(size, devicePixelRatio)).isValid();
}

QIcon applicationIcon() { return QIcon(picture(QStringLiteral("icon-32"))); }

} // namespace mivosk::assets
