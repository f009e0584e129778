// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// A Windows without Chinese faces is common, so subsets of the faces that
// the Linux package depends on ship in a fonts folder beside the program.
// The build cuts them and writes which family each file holds.
#include "bundledfaces.h"
#include "platform.h"

#include <QCoreApplication>
#include <QDir>

namespace mivosk::platform {

QString bundledFontFile(const QString &family)
{
    for (const BundledFace &face : bundledFaces)
        if (family == QLatin1String(face.family))
            return QDir(QCoreApplication::applicationDirPath())
                .filePath(QStringLiteral("fonts/") + QLatin1String(face.file));
    return {};
}

// Only a damaged copy of the program lacks them.
QString missingFacesAdvice()
{
    return QStringLiteral("the fonts folder beside mivosk.exe is missing; reinstall Mivosk or unpack it again");
}

} // namespace mivosk::platform
