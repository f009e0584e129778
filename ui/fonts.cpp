// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "fonts.h"

#include "platform.h"

#include <QFontDatabase>
#include <QStringList>

#include <optional>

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

// The first listed substitute that is installed, or an empty text. A name
// that the database lists as it is is taken without asking fontconfig, which
// hasFamily does with a substitution of its own for every name it is given.
QString installedSubstitute(ChineseFace face)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : info(face).substitutes)
        if (installed.contains(family, Qt::CaseInsensitive) || QFontDatabase::hasFamily(family))
            return family;
    return {};
}

// Each kind's substitute, resolved when first asked for, and again after
// bundled faces are added.
std::optional<QString> &resolution(ChineseFace face)
{
    static std::optional<QString> kai;
    static std::optional<QString> hei;
    return face == ChineseFace::Kai ? kai : hei;
}

const QString &resolved(ChineseFace face)
{
    std::optional<QString> &known = resolution(face);
    if (!known)
        known = installedSubstitute(face);
    return *known;
}

// Faces shipped with the program, for a system without any listed face of a
// kind. Which kinds lack one is decided before either is added, as each
// shipped face is also listed for the other kind.
void addBundledFaces()
{
    QStringList wanted;
    for (ChineseFace face : {ChineseFace::Kai, ChineseFace::Hei})
        if (resolved(face).isEmpty())
            wanted.append(mivosk::platform::bundledFontFile(info(face).substitutes.first()));
    bool added = false;
    for (const QString &file : std::as_const(wanted))
        if (!file.isEmpty())
            added = QFontDatabase::addApplicationFont(file) >= 0 || added;
    // A face added for one kind may be listed for the other too.
    if (added)
        for (ChineseFace face : {ChineseFace::Kai, ChineseFace::Hei})
            resolution(face).reset();
}

} // namespace

void installFontSubstitutes()
{
    addBundledFaces();
    for (ChineseFace face : {ChineseFace::Kai, ChineseFace::Hei})
        QFont::insertSubstitutions(info(face).name, info(face).substitutes);
    if (resolved(ChineseFace::Kai).isEmpty() && resolved(ChineseFace::Hei).isEmpty())
        qWarning("mivosk: no face for the window's Chinese text is installed (%s or %s); %s.",
                 qUtf8Printable(info(ChineseFace::Kai).substitutes.first()),
                 qUtf8Printable(info(ChineseFace::Hei).substitutes.first()),
                 qUtf8Printable(mivosk::platform::missingFacesAdvice()));
}

QFont chineseFont(ChineseFace face, int pixelHeight)
{
    const QString &installed = resolved(face);

    QFont font(installed.isEmpty() ? info(face).name : installed);
    font.setPixelSize(pixelHeight);
    // Kai glyphs look the same unhinted at these sizes and render much faster.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
