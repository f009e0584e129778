// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The help pictures' files: their pixels as they are, so that the window
// needs no decoding to draw them. The drawing program writes them with
// pixelFile; the window reads them in place with pixelImage. A file is the
// width and the height as 32-bit little-endian numbers, then each row's red,
// green and blue bytes. help.pixels and help@2x.pixels are the pictures as
// drawn; help-WxH.pixels and help@2x-WxH.pixels are them as stretched, by
// stretchedPicture, to the W x H pixels that the window shows them in.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QtEndian>

namespace mivosk::assets {

inline QByteArray pixelFile(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes(8, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(rgb.width()), bytes.data());
    qToLittleEndian<quint32>(static_cast<quint32>(rgb.height()), bytes.data() + 4);
    for (int y = 0; y < rgb.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    return bytes;
}

// The picture over FILE's bytes, which must outlive it; a null image for
// bytes that are no such file.
inline QImage pixelImage(QByteArrayView file)
{
    if (file.size() < 8)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(file.data());
    const quint32 height = qFromLittleEndian<quint32>(file.data() + 4);
    if (width == 0 || height == 0 || width > 32767 || height > 32767 ||
        file.size() != 8 + qsizetype(width) * 3 * qsizetype(height))
        return {};
    return QImage(reinterpret_cast<const uchar *>(file.data()) + 8, static_cast<int>(width), static_cast<int>(height),
                  qsizetype(width) * 3, QImage::Format_RGB888);
}

// The stretch the window shows a help picture with; RGB32 first, the format
// the label stretched the decoded picture in, so that the pixels stay as
// they were.
inline QImage stretchedPicture(const QImage &picture, QSize size)
{
    return picture.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace mivosk::assets
