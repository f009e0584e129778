#include "assets.h"

namespace mivosk::assets {

namespace {

QIcon glyph(const QString &name)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/mivosk/%1.png").arg(name), QSize(), QIcon::Normal);
    icon.addFile(QStringLiteral(":/mivosk/%1-disabled.png").arg(name), QSize(), QIcon::Disabled);
    return icon;
}

} // namespace

QIcon calculateGlyph() { return glyph(QStringLiteral("calculate")); }

QIcon exitGlyph() { return glyph(QStringLiteral("exit")); }

QPixmap helpPicture() { return QPixmap(QStringLiteral(":/mivosk/help.jpg")); }

QIcon applicationIcon() { return QIcon(QStringLiteral(":/mivosk/mivosk-32.png")); }

} // namespace mivosk::assets
