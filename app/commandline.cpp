// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

namespace mivosk {

namespace {

struct QtOption {
    const char *name;
    bool takesValue;
};

// The options the application object takes out of argv itself (Qt 6.4 with
// the xcb and wayland platforms). They must not count as unknown: session
// managers restart the program with -session, and users pick a platform or
// style this way.
constexpr QtOption qtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"display", true},
    {"name", true},
    {"visual", true},
    {"geometry", true},
    {"icon", true},
    {"title", true},
    {"reverse", false},
    {"nograb", false},
    {"dograb", false},
    {"widgetcount", false},
    {"testability", false},
};

QString versionText()
{
    return QStringLiteral("mivosk " MIVOSK_VERSION "\n"
                          "Copyright (C) 2026 The Mivosk developers\n"
                          "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n");
}

CommandLineOutcome ending(int status, const QString &output, const QString &error)
{
    CommandLineOutcome outcome;
    outcome.exitStatus = status;
    outcome.standardOutput = output;
    outcome.standardError = error;
    return outcome;
}

} // namespace

CommandLineOutcome parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options have one dash and long names (-platform), so no option
    // clusters of single letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Calculates the weight of steel parts: tubes, channels, I-beams, angles, plates\n"
                       "and round bars. Without options it opens its window."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and the licence and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption &qtOption : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(qtOption.name));
        if (qtOption.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // Qt names the program only when an application object exists, which
    // it must not yet; the first line is ours.
    const QString usage = QStringLiteral("Usage: mivosk [options]\n") + parser.helpText().section(u'\n', 1) +
                          QStringLiteral("\nQt's own options, such as -platform NAME or -style NAME, are passed on "
                                         "to Qt.\nSee mivosk(1) for the environment and the exit status.\n");

    // QCommandLineParser needs the program name in front.
    const QStringList withProgram = arguments.isEmpty() ? QStringList{QStringLiteral("mivosk")} : arguments;
    if (!parser.parse(withProgram))
        return ending(usageErrorStatus, {}, QStringLiteral("mivosk: ") + parser.errorText() + u'\n' + usage);
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return ending(usageErrorStatus, {},
                      QStringLiteral("mivosk: unexpected argument '%1'\n").arg(extra.first()) + usage);
    if (parser.isSet(help))
        return ending(0, usage, {});
    if (parser.isSet(version))
        return ending(0, versionText(), {});

    CommandLineOutcome window;
    window.qtArguments.append(withProgram.first());
    for (const QtOption &qtOption : qtOptions) {
        const QString name = QString::fromLatin1(qtOption.name);
        const QString dashed = u'-' + name;
        if (!qtOption.takesValue) {
            if (parser.isSet(name))
                window.qtArguments.append(dashed);
            continue;
        }
        for (const QString &value : parser.values(name))
            window.qtArguments << dashed << value;
    }
    // Qt takes the last of a repeated option.
    auto last = [&parser](const QString &name) {
        const QStringList values = parser.values(name);
        return values.isEmpty() ? QString() : values.last();
    };
    window.platform = last(QStringLiteral("platform"));
    window.display = last(QStringLiteral("display"));
    return window;
}

int printOutcome(const CommandLineOutcome &outcome)
{
    std::fputs(outcome.standardError.toLocal8Bit().constData(), stderr);
    std::fputs(outcome.standardOutput.toLocal8Bit().constData(), stdout);
    // Help sent to a full disk or a closed pipe is not a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("mivosk: cannot write to standard output\n", stderr);
        return 1;
    }
    return outcome.exitStatus.value_or(0);
}

} // namespace mivosk
