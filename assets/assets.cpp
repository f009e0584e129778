// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "assets.h"

#include "pixels.h"

#include <QImageReader>
#include <QResource>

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

} // namespace

QPixmap glyph(Glyph glyph, QIcon::Mode mode)
{
    const QString name = glyph == Glyph::Calculate ? QStringLiteral("calculate") : QStringLiteral("exit");
    return picture(mode == QIcon::Disabled ? name + QStringLiteral("-disabled") : name);
}

QPixmap helpPicture(QSize size, qreal devicePixelRatio)
{
    // Stored uncompressed, the resource's bytes are the file itself, in the
    // program's memory for as long as it runs.
    const QResource file(devicePixelRatio <= 1 ? QStringLiteral(":/mivosk/help.pixels")
                                               : QStringLiteral(":/mivosk/help@2x.pixels"));
    // RGB32 first, the format the label scaled the decoded picture in, so
    // that the stretch gives the same pixels.
    const QImage drawn = pixelImage(file.uncompressedData())
                             .convertToFormat(QImage::Format_RGB32)
                             .scaled(size * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(drawn);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon applicationIcon() { return QIcon(picture(QStringLiteral("icon-32"))); }

} // namespace mivosk::assets
