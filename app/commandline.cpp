// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "commandline.h"

#include "textio.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace mivosk {

namespace {

// Turns the argument list into a CommandLineOutcome, and prints an outcome that ends the program.
// parseCommandLine registers the program's own options and those in qtOptions with one parser,
// then tests the result in a fixed order: parse error, surplus file, help, version, conflicting
// options, weighing and last the window. The first case that applies returns, so later branches
// rely on earlier ones being ruled out. The qtOptions table is read twice: once to register the
// names, once to write the options back out for Qt.
struct QtOption {
    const char *name;
    // Decides how the option is registered and how it is handed on. With false for an option that
    // has a value, the parser would count that value as a file name.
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
    // QStringLiteral needs a literal, so the version is a macro that the preprocessor puts between
    // the neighbouring strings.
    return QStringLiteral("mivosk " MIVOSK_VERSION "\n"
                          "Copyright (C) 2026 The Mivosk developers\n"
                          "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n");
}

// Becomes part of the usage text, so it is printed after a usage error as well as for --help.
QString listHelp()
{
    return QStringLiteral("\nParts lists (--weigh):\n"
                          "  The first row names the columns, in any order, in Chinese or in English:\n"
                          "    类型 (kind): 管子, 槽钢, 工字钢, 角钢, 钢板, 圆钢, as the window lists them,\n"
                          "      or tube, channel, I-beam, angle, plate, round bar\n"
                          "    规格 (designation): channel, I-beam and angle, such as 20a or 50x50x5\n"
                          "    外径/直径 (diameter): tube, round bar\n"
                          "    壁厚/厚度 (thickness): tube, plate\n"
                          "    宽度 (width): plate\n"
                          "    长度 (length): every kind\n"
                          "    比例系数 (factor): empty is 1\n"
                          "    数量 (quantity): a whole number; empty is 1\n"
                          "  Other columns are passed through. Each row is weighed as the window weighs\n"
                          "  it; the output adds 单重 (the weight in kg) and 小计 (times the quantity)\n"
                          "  and ends with the total, 合计, all exact to the printed digits.\n"
                          "  Files are UTF-8 or GB18030 (Excel's CSV on a Chinese Windows), separated by\n"
                          "  commas, semicolons or tabs. Numbers in a comma-separated file use '.', in a\n"
                          "  semicolon-separated file ',', in a tab-separated file the locale's decimal\n"
                          "  separator; the output keeps the file's separators.\n"
                          "  A cell that keeps a row from being weighed is reported on standard error as\n"
                          "  FILE:LINE: COLUMN: reason. Exit status: 0 when every row was weighed, 1 when\n"
                          "  some were not (all rows are still written), 2 for a usage error or a file\n"
                          "  that cannot be read as a list.\n"
                          "  Example: mivosk --weigh parts.csv > weighed.csv\n");
}

// Builds an outcome that ends the program. Setting exitStatus is what marks it as one, so status 0
// is an ending too.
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
                       "and round bars. Without options it opens its window; with --weigh it weighs a\n"
                       "parts list on the command line, without a display."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and the licence and exit."));
    // The value name FILE is what makes the option take a value: a bare --weigh at the end is a
    // parse error, while an empty FILE parses and is turned down below.
    const QCommandLineOption weigh(QStringLiteral("weigh"),
                                   QStringLiteral("Weigh the parts list in the CSV file FILE (- for standard\n"
                                                  "input) and write it to standard output, weighed."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("With --weigh: write CSV even to a terminal."));
    const QCommandLineOption table(QStringLiteral("table"),
                                   QStringLiteral("With --weigh: write an aligned table even to a file."));
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("Open the parts list's window instead of the main window;\n"
                                                 "a FILE opens there without it."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(weigh);
    parser.addOption(csv);
    parser.addOption(table);
    parser.addOption(list);
    for (const QtOption &qtOption : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(qtOption.name));
        // Without a value name the option is a plain switch, and the argument after it is read on
        // its own.
        if (qtOption.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // Qt names the program only when an application object exists, which
    // it must not yet; the first line is ours.
    const QString usage =
        QStringLiteral(
            "Usage: mivosk [options]\n       mivosk --list [FILE]\n       mivosk --weigh FILE [--csv | --table]\n") +
        parser.helpText().section(u'\n', 1) + listHelp() +
        QStringLiteral("\nQt's own options, such as -platform NAME or -style NAME, are passed on "
                       "to Qt.\nSee mivosk(1) for the environment and the exit status.\n");

    // QCommandLineParser needs the program name in front.
    const QStringList withProgram = arguments.isEmpty() ? QStringList{QStringLiteral("mivosk")} : arguments;
    // parse() only records an error, where process() would print and exit by itself. Tested before
    // help, so `--help --bogus` is a usage error.
    if (!parser.parse(withProgram))
        return ending(usageErrorStatus, {}, QStringLiteral("mivosk: ") + parser.errorText() + u'\n' + usage);
    // One file, which the list's window opens (as a file manager opens a
    // CSV file with Mivosk).
    const QStringList extra = parser.positionalArguments();
    // The file of --weigh is the option's value, not a positional argument, so beside --weigh even
    // one is too many. Otherwise one is allowed, and `a.csv b.csv` is refused naming b.csv.
    if (!extra.isEmpty() && (parser.isSet(weigh) || extra.size() > 1))
        return ending(usageErrorStatus, {},
                      QStringLiteral("mivosk: unexpected argument '%1'\n").arg(extra.last()) + usage);
    // Help and version come before the conflict tests below: `--csv --table --help` prints the
    // help with status 0.
    if (parser.isSet(help))
        return ending(0, usage, {});
    if (parser.isSet(version))
        return ending(0, versionText(), {});
    // Tested before the need for --weigh, so `--csv --table` alone is reported as a conflict.
    if (parser.isSet(csv) && parser.isSet(table))
        return ending(usageErrorStatus, {}, QStringLiteral("mivosk: --csv and --table exclude each other\n") + usage);
    if (parser.isSet(weigh) && parser.isSet(list))
        return ending(usageErrorStatus, {}, QStringLiteral("mivosk: --weigh and --list exclude each other\n") + usage);
    if (parser.isSet(weigh)) {
        CommandLineOutcome weighing;
        // isSet holds here, so there is at least one value and last() is valid; of repeated
        // --weigh options the last counts.
        weighing.listFile = parser.values(weigh).last();
        // main tells weighing from opening a window by a non-empty listFile, so an empty name let
        // through here would open the window.
        if (weighing.listFile.isEmpty())
            return ending(usageErrorStatus, {}, QStringLiteral("mivosk: --weigh needs a file name\n") + usage);
        // Both switches together were refused above, so the order of these tests does not matter.
        weighing.listForm = parser.isSet(csv)     ? ListForm::Csv
                            : parser.isSet(table) ? ListForm::Table
                                                  : ListForm::Automatic;
        return weighing;
    }
    // A --weigh has returned by now, so either switch has no list to apply to. At most one is set,
    // and the message names it.
    if (parser.isSet(csv) || parser.isSet(table))
        return ending(usageErrorStatus, {},
                      QStringLiteral("mivosk: --%1 goes with --weigh\n").arg(parser.isSet(csv) ? "csv" : "table") +
                          usage);

    CommandLineOutcome window;
    window.partsWindow = parser.isSet(list) || !extra.isEmpty();
    // value(0) gives an empty string when there is no file, where first() would not be allowed on
    // an empty list.
    window.partsFile = extra.value(0);
    // Qt takes the first element as the program name and looks for options after it.
    window.qtArguments.append(withProgram.first());
    // Options come out in the table's order, not as typed: `-style fusion -platform xcb` becomes
    // `-platform xcb -style fusion`. Repeats of one option keep their order, as the last one
    // counts; an option that was not given has no values and adds nothing.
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
    using platform::StandardStream;
    // UTF-8, as the help holds the list's Chinese column names.
    if (!outcome.standardError.isEmpty())
        platform::writeText(StandardStream::Error, outcome.standardError.toStdString());
    // Help sent to a full disk or a closed pipe is not a success.
    if (!outcome.standardOutput.isEmpty() &&
        !platform::writeText(StandardStream::Output, outcome.standardOutput.toStdString())) {
        // Goes to the other stream, as standard output is the one that failed. The outcome's own
        // status gives way to 1.
        platform::writeText(StandardStream::Error, "mivosk: cannot write to standard output\n");
        return 1;
    }
    // main calls this only with a status set; an outcome without one would count as 0.
    return outcome.exitStatus.value_or(0);
}

} // namespace mivosk
