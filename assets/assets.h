// The window's pictures, compiled into the program as Qt resources: the
// button glyphs with their disabled variants, the help picture and the
// application icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace mivosk::assets {

QIcon calculateGlyph();
QIcon exitGlyph();
// 261 x 85 pixels; on screens of higher density a copy drawn at twice the
// resolution, so its text stays sharp.
QPixmap helpPicture(qreal devicePixelRatio);
// The same pictures that are installed as the desktop icon, 32 to 256 pixels.
QIcon applicationIcon();

} // namespace mivosk::assets
