// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "fonts.h"

#include "platform.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

struct FaceInfo {
    QString name;
    QStringList substitutes;
};

const FaceInfo &info(ChineseFace face)
{
    static const FaceInfo kai{QStringLiteral("楷体_GB2312"),
                              {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW"),
                               QStringLiteral("AR PL KaitiM GB"), QStringLiteral("KaiTi"),
                               QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                               QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Droid Sans Fallback")}};
    static const FaceInfo hei{QStringLiteral("黑体"),
                              {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("SimHei"),
                               QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                               QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Droid Sans Fallback"),
                               QStringLiteral("AR PL UKai CN")}};
    return face == ChineseFace::Kai ? kai : hei;
}

// The first listed substitute that is installed, or an empty text.
QString installedSubstitute(ChineseFace face)
{
    for (const QString &family : info(face).substitutes)
        if (QFontDatabase::hasFamily(family))
            return family;
    return {};
}

// Faces shipped with the program, for a system without any listed face of a
// kind. Which kinds lack one is decided before either is added, as each
// shipped face is also listed for the other kind.
void addBundledFaces()
{
    QStringList wanted;
    for (ChineseFace face : {ChineseFace::Kai, ChineseFace::Hei})
        if (installedSubstitute(face).isEmpty())
            wanted.append(mivosk::platform::bundledFontFile(info(face).substitutes.first()));
    for (const QString &file : std::as_const(wanted))
        if (!file.isEmpty())
            QFontDatabase::addApplicationFont(file);
}

} // namespace

void installFontSubstitutes()
{
    addBundledFaces();
    for (ChineseFace face : {ChineseFace::Kai, ChineseFace::Hei})
        QFont::insertSubstitutions(info(face).name, info(face).substitutes);
    if (installedSubstitute(ChineseFace::Kai).isEmpty() && installedSubstitute(ChineseFace::Hei).isEmpty())
        qWarning("mivosk: no face for the window's Chinese text is installed (%s or %s); %s.",
                 qUtf8Printable(info(ChineseFace::Kai).substitutes.first()),
                 qUtf8Printable(info(ChineseFace::Hei).substitutes.first()),
                 qUtf8Printable(mivosk::platform::missingFacesAdvice()));
}

QFont chineseFont(ChineseFace face, int pixelHeight)
{
    static const QString kai = installedSubstitute(ChineseFace::Kai);
    static const QString hei = installedSubstitute(ChineseFace::Hei);
    const QString &installed = face == ChineseFace::Kai ? kai : hei;

    QFont font(installed.isEmpty() ? info(face).name : installed);
    font.setPixelSize(pixelHeight);
    // Kai glyphs look the same unhinted at these sizes and render much faster.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
