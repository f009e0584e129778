// The window's pictures, compiled into the program as Qt resources: the
// button glyphs with their disabled variants, the help picture and the
// application icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace mivosk::assets {

QIcon calculateGlyph();
QIcon exitGlyph();
// 261 x 85 pixels.
QPixmap helpPicture();
QIcon applicationIcon();

} // namespace mivosk::assets
