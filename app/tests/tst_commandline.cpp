// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The command line without an application object: which arguments end the
// program with which status and texts, and which leave it to open the
// window with Qt's own options untouched.

#include "commandline.h"

#include <QTest>

namespace {

// Feeds argument lists to parseCommandLine and compares the outcome it returns; nothing is printed
// and no window opens. Most checks are tables: Qt Test calls the function ending in _data first,
// then runs the test of the same name once for each row, where QFETCH reads the columns by name.
// The rows leave out the program name, which the test functions put in front. opensWindow stands
// for an outcome without an exit status, so that one int column can hold both cases.
constexpr int opensWindow = -1;
// The usual status for a usage error; the manual page documents it.
constexpr int usageError = 2;

// Takes the text from the parser itself, so the error rows can demand the whole usage without a
// second copy of it here.
QString helpText()
{
    return mivosk::parseCommandLine({QStringLiteral("mivosk"), QStringLiteral("--help")}).standardOutput;
}

} // namespace

// Qt Test finds the tests as private slots through the meta-object, which is why Q_OBJECT is
// needed; a function declared outside that section would not be run.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
    void helpListsTheOptionsButNotQtOnes();
    void versionNamesProgramAndLicence();
    void emptyArgumentListOpensWindow();
    void qtOptionsAsQtReadsThem_data();
    void qtOptionsAsQtReadsThem();
    void weighAList_data();
    void weighAList();
    void listWindow_data();
    void listWindow();
};

void TestCommandLine::outcome_data()
{
    // Each row must stream one value per column, in this order and of these types. An empty text
    // is therefore written out as QString().
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // The start of standard output, and the first line of standard error;
    // an error's further lines must be the usage.
    QTest::addColumn<QString>("outputStart");
    QTest::addColumn<QString>("errorLine");

    // Only the start is compared, so the help and the licence text can change further down without
    // touching the rows.
    const QString usage = QStringLiteral("Usage: mivosk [options]\n");
    const QString version = QStringLiteral("mivosk " MIVOSK_VERSION "\n");

    QTest::newRow("no arguments") << QStringList{} << opensWindow << QString() << QString();
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
    // --version is typed first, yet the help is printed: the order of the tests in
    // parseCommandLine decides, not that of the arguments.
    QTest::newRow("help wins over version") << QStringList{"--version", "--help"} << 0 << usage << QString();
    QTest::newRow("version after a Qt option")
        << QStringList{"-platform", "offscreen", "--version"} << 0 << version << QString();

    // The words after "mivosk: " are QCommandLineParser's own error text, so these rows depend on
    // Qt's English wording.
    QTest::newRow("unknown long option") << QStringList{"--frobnicate"} << usageError << QString()
                                         << QStringLiteral("mivosk: Unknown option 'frobnicate'.");
    QTest::newRow("unknown single-dash option")
        << QStringList{"-x"} << usageError << QString() << QStringLiteral("mivosk: Unknown option 'x'.");
    // Read as one long name, hv. With clustering it would mean -h and -v and give the help with
    // status 0.
    QTest::newRow("letters are not clustered")
        << QStringList{"-hv"} << usageError << QString() << QStringLiteral("mivosk: Unknown option 'hv'.");
    // The parse error is tested before the help, so a valid --help does not hide an unknown
    // option.
    QTest::newRow("unknown option beside --help") << QStringList{"--help", "--bogus"} << usageError << QString()
                                                  << QStringLiteral("mivosk: Unknown option 'bogus'.");
    // A single file would open the list's window; from the second on it is an error, and the
    // message names the last.
    QTest::newRow("two files") << QStringList{"a.csv", "b.csv"} << usageError << QString()
                               << QStringLiteral("mivosk: unexpected argument 'b.csv'");
    QTest::newRow("Qt option without its value") << QStringList{"-platform"} << usageError << QString()
                                                 << QStringLiteral("mivosk: Missing value after '-platform'.");

    QTest::newRow("--weigh without a file") << QStringList{"--weigh"} << usageError << QString()
                                            << QStringLiteral("mivosk: Missing value after '--weigh'.");
    // An empty argument still counts as a value for the parser, so the message here is the
    // program's own and not Qt's, unlike in the row above.
    QTest::newRow("--weigh with an empty name")
        << QStringList{"--weigh", ""} << usageError << QString() << QStringLiteral("mivosk: --weigh needs a file name");
    QTest::newRow("--csv without --weigh")
        << QStringList{"--csv"} << usageError << QString() << QStringLiteral("mivosk: --csv goes with --weigh");
    QTest::newRow("--table without --weigh")
        << QStringList{"--table"} << usageError << QString() << QStringLiteral("mivosk: --table goes with --weigh");
    // --weigh is given as well, so that the pair of switches is the only thing wrong.
    QTest::newRow("--csv and --table") << QStringList{"--weigh", "a.csv", "--csv", "--table"} << usageError << QString()
                                       << QStringLiteral("mivosk: --csv and --table exclude each other");
    QTest::newRow("--weigh and --list") << QStringList{"--weigh", "a.csv", "--list"} << usageError << QString()
                                        << QStringLiteral("mivosk: --weigh and --list exclude each other");
    // a.csv is the value of --weigh, which leaves b.csv as the only positional argument; beside
    // --weigh that is one too many.
    QTest::newRow("--weigh and a second file") << QStringList{"--weigh", "a.csv", "b.csv"} << usageError << QString()
                                               << QStringLiteral("mivosk: unexpected argument 'b.csv'");
    QTest::newRow("help wins over --weigh") << QStringList{"--weigh", "a.csv", "--help"} << 0 << usage << QString();

    // From here on the rows expect no status and no text. What is handed on to Qt is checked in
    // qtOptionsAsQtReadsThem.
    QTest::newRow("-platform NAME") << QStringList{"-platform", "xcb"} << opensWindow << QString() << QString();
    QTest::newRow("--platform NAME") << QStringList{"--platform", "wayland"} << opensWindow << QString() << QString();
    QTest::newRow("-style=NAME") << QStringList{"-style=fusion"} << opensWindow << QString() << QString();
    QTest::newRow("session restore") << QStringList{"-session", "10d2a8c1f5"} << opensWindow << QString() << QString();
    QTest::newRow("Qt switches") << QStringList{"-reverse", "-nograb", "-widgetcount"} << opensWindow << QString()
                                 << QString();
    // If these options were registered as switches, their three values would count as files and
    // give a usage error.
    QTest::newRow("X11 aliases") << QStringList{"-display", ":1", "-geometry", "400x300+0+0", "-title", "M"}
                                 << opensWindow << QString() << QString();
}

void TestCommandLine::outcome()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, outputStart);
    QFETCH(QString, errorLine);

    // QFETCH made a local copy, so the row itself stays unchanged.
    arguments.prepend(QStringLiteral("mivosk"));
    const mivosk::CommandLineOutcome outcome = mivosk::parseCommandLine(arguments);

    // parseCommandLine ends with 0 or 2, so -1 cannot be mistaken for a real status.
    QCOMPARE(outcome.exitStatus.value_or(opensWindow), status);
    QVERIFY2(outcome.standardOutput.startsWith(outputStart), qPrintable(outcome.standardOutput));
    // An empty start matches any output, so the check above proves nothing for these rows; here
    // the output must be empty.
    if (outputStart.isEmpty())
        QCOMPARE(outcome.standardOutput, QString());
    // An error must be its one line followed by exactly what --help prints. For --csv alone that
    // is "mivosk: --csv goes with --weigh", a line break and the whole usage.
    if (errorLine.isEmpty())
        QCOMPARE(outcome.standardError, QString());
    else
        QCOMPARE(outcome.standardError, errorLine + u'\n' + helpText());
}

void TestCommandLine::helpListsTheOptionsButNotQtOnes()
{
    const QString help = helpText();
    QVERIFY2(help.contains(QLatin1String("-h, --help")), qPrintable(help));
    QVERIFY2(help.contains(QLatin1String("-v, --version")), qPrintable(help));
    // Two dashes are searched for on purpose: the closing sentence of the help does mention
    // -platform with one.
    QVERIFY2(!help.contains(QLatin1String("--platform")), qPrintable(help));
    // Qt writes this placeholder in its usage line when there is no application object.
    // parseCommandLine cuts that line off and puts its own in front.
    QVERIFY2(!help.contains(QLatin1String("<executable_name>")), qPrintable(help));
    QVERIFY2(help.endsWith(QLatin1String("See mivosk(1) for the environment and the exit status.\n")),
             qPrintable(help));
}

void TestCommandLine::versionNamesProgramAndLicence()
{
    const QString text =
        mivosk::parseCommandLine({QStringLiteral("mivosk"), QStringLiteral("--version")}).standardOutput;
    const QStringList lines = text.split(u'\n');
    // The first line is compared whole, so nothing may follow the version on it.
    QCOMPARE(lines.first(), QStringLiteral("mivosk " MIVOSK_VERSION));
    QVERIFY2(text.contains(QLatin1String("License GPLv3+: GNU GPL version 3 or later")), qPrintable(text));
}

// argc may be 0 when a program is started with an empty argv.
void TestCommandLine::emptyArgumentListOpensWindow()
{
    // Passed without the program name that the other tests put in front: parseCommandLine has to
    // supply one before the parser sees the list.
    const mivosk::CommandLineOutcome outcome = mivosk::parseCommandLine({});
    QVERIFY(!outcome.exitStatus);
    QCOMPARE(outcome.standardError, QString());
}

// Qt reads its options only with one dash (or two) and the value as the next
// argument; the platform and display they name decide which display opens.
void TestCommandLine::qtOptionsAsQtReadsThem_data()
{
    QTest::addColumn<QStringList>("arguments");
    // What must be handed on to Qt, without the program name. Whatever form was typed, an option
    // comes out with one dash and its value as a separate argument.
    QTest::addColumn<QStringList>("forQt");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");

    QTest::newRow("none") << QStringList{} << QStringList{} << QString() << QString();
    QTest::newRow("-platform NAME") << QStringList{"-platform", "xcb"} << QStringList{"-platform", "xcb"}
                                    << QStringLiteral("xcb") << QString();
    QTest::newRow("--platform=NAME") << QStringList{"--platform=wayland"} << QStringList{"-platform", "wayland"}
                                     << QStringLiteral("wayland") << QString();
    QTest::newRow("-style=NAME") << QStringList{"-style=fusion"} << QStringList{"-style", "fusion"} << QString()
                                 << QString();
    // Both values are handed on in the order given, while the display field holds only the last.
    QTest::newRow("last display counts") << QStringList{"-display", ":1", "--display=:2"}
                                         << QStringList{"-display", ":1", "-display", ":2"} << QString()
                                         << QStringLiteral(":2");
    QTest::newRow("switches") << QStringList{"--reverse", "-nograb"} << QStringList{"-reverse", "-nograb"} << QString()
                              << QString();
    // The expected list follows the order of the qtOptions table, where session stands before
    // geometry. A new row that mixes options has to be written in that order, however they are
    // typed.
    QTest::newRow("session and geometry")
        << QStringList{"-session", "10d2a8c1f5_1", "-geometry=400x300+0+0"}
        << QStringList{"-session", "10d2a8c1f5_1", "-geometry", "400x300+0+0"} << QString() << QString();
}

void TestCommandLine::qtOptionsAsQtReadsThem()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, forQt);
    QFETCH(QString, platform);
    QFETCH(QString, display);

    arguments.prepend(QStringLiteral("mivosk"));
    forQt.prepend(QStringLiteral("mivosk"));
    const mivosk::CommandLineOutcome outcome = mivosk::parseCommandLine(arguments);
    QVERIFY(!outcome.exitStatus);
    // Compares the whole list, so an option that is lost, doubled or moved makes the row fail.
    QCOMPARE(outcome.qtArguments, forQt);
    QCOMPARE(outcome.platform, platform);
    QCOMPARE(outcome.display, display);
}

// --weigh ends the program after the list, without a window.
void TestCommandLine::weighAList_data()
{
    using mivosk::ListForm;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    // Qt 6 can use the enum as a column type without a Q_DECLARE_METATYPE.
    QTest::addColumn<ListForm>("form");

    QTest::newRow("file") << QStringList{"--weigh", "parts.csv"} << QStringLiteral("parts.csv") << ListForm::Automatic;
    QTest::newRow("=file") << QStringList{"--weigh=零件.csv"} << QStringLiteral("零件.csv") << ListForm::Automatic;
    // The argument after --weigh is taken as its value, even a lone dash. The switch may stand
    // before --weigh as well as after it.
    QTest::newRow("standard input as CSV")
        << QStringList{"--csv", "--weigh", "-"} << QStringLiteral("-") << ListForm::Csv;
    QTest::newRow("table") << QStringList{"--weigh", "a.csv", "--table"} << QStringLiteral("a.csv") << ListForm::Table;
    QTest::newRow("last file counts") << QStringList{"--weigh", "a.csv", "--weigh", "b.csv"} << QStringLiteral("b.csv")
                                      << ListForm::Automatic;
}

// --list, or a file, opens the list's window instead of the main window.
void TestCommandLine::listWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("listWindow");
    QTest::addColumn<QString>("file");

    // The one row that must leave the main window to open.
    QTest::newRow("no arguments") << QStringList{} << false << QString();
    QTest::newRow("--list") << QStringList{"--list"} << true << QString();
    // --list takes no value. The file is a positional argument, just as in the next row, where it
    // opens the list's window without the option.
    QTest::newRow("--list FILE") << QStringList{"--list", "零件.csv"} << true << QStringLiteral("零件.csv");
    QTest::newRow("a file, as a file manager opens it")
        << QStringList{"/home/a/parts.csv"} << true << QStringLiteral("/home/a/parts.csv");
    // After -- the parser reads everything as positional, so --help is a file name here and no
    // help is printed.
    QTest::newRow("a file named like an option, after --")
        << QStringList{"--", "--help"} << true << QStringLiteral("--help");
    // xcb belongs to -platform, so it must not turn up as the file to open.
    QTest::newRow("with a Qt option") << QStringList{"-platform", "xcb", "--list"} << true << QString();
}

void TestCommandLine::listWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, listWindow);
    QFETCH(QString, file);

    arguments.prepend(QStringLiteral("mivosk"));
    const mivosk::CommandLineOutcome outcome = mivosk::parseCommandLine(arguments);
    QVERIFY(!outcome.exitStatus);
    QCOMPARE(outcome.partsWindow, listWindow);
    QCOMPARE(outcome.partsFile, file);
}

void TestCommandLine::weighAList()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(mivosk::ListForm, form);

    arguments.prepend(QStringLiteral("mivosk"));
    const mivosk::CommandLineOutcome outcome = mivosk::parseCommandLine(arguments);
    // Weighing leaves the status empty too: main sees the file name and returns what
    // weighFromCommandLine gives.
    QVERIFY(!outcome.exitStatus);
    QCOMPARE(outcome.listFile, file);
    QCOMPARE(outcome.listForm, form);
    QCOMPARE(outcome.standardError, QString());
}

// Makes a main without an application object, the state in which the program itself calls
// parseCommandLine. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
