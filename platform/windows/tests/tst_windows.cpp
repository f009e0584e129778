// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// What the window and the program file owe to Windows: system colours, the
// regional decimal separator, centring by the outer size, the border and
// title-bar buttons, per-monitor DPI awareness, the resources of mivosk.exe,
// the mark that the program runs, the bundled faces, and the parts list's
// text in a console, whatever its code page. Runs on the windows platform plugin, from a copy of
// the package folder, so that mivosk.exe and its fonts folder are beside it.

#include "application.h"
#include "fonts.h"
#include "Main.h"
#include "textio.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <windows.h>

#include <memory>

namespace {

// Calculate on the panel as it is; the failure box, if one opens, is
// dismissed and its text returned instead of the result field's.
QString calculate(TQuelmForm &form)
{
    auto boxText = std::make_shared<QString>();
    QTimer::singleShot(0, [boxText] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            *boxText = box->text();
            box->escapeButton()->click();
        }
    });
    form.BitBtn1->click();
    QCoreApplication::processEvents();
    return boxText->isEmpty() ? form.Edit1->text() : *boxText;
}

QString userDecimalSeparator()
{
    wchar_t buffer[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8);
    return QString::fromWCharArray(buffer);
}

// As Control Panel does: store the setting, then announce it to the window.
void setUserDecimalSeparator(HWND window, const QString &separator)
{
    QVERIFY(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, reinterpret_cast<LPCWSTR>(separator.utf16())));
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    QCoreApplication::processEvents();
}

QString programFile() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mivosk.exe")); }

// Every character the window shows in its controls' own fonts.
QList<QPair<QFont, QString>> shownTexts(const TQuelmForm &form)
{
    QList<QPair<QFont, QString>> texts;
    for (const QLabel *label : form.findChildren<QLabel *>())
        texts.append({label->font(), label->text()});
    for (const QPushButton *button : form.findChildren<QPushButton *>())
        texts.append({button->font(), button->text()});
    for (int i = 0; i < form.ComboBox1->count(); ++i)
        texts.append({form.ComboBox1->font(), form.ComboBox1->itemText(i)});
    texts.append({form.font(), QString::fromUtf8(mivosk::CheckInputMessage.data(),
                                                 static_cast<qsizetype>(mivosk::CheckInputMessage.size()))});
    texts.append({form.font(),
                  QString::fromUtf8(mivosk::NotFoundText.data(), static_cast<qsizetype>(mivosk::NotFoundText.size()))});
    return texts;
}

} // namespace

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonFaceFromSystem();
    void decimalSeparatorFollowsRegionalSettings_data();
    void decimalSeparatorFollowsRegionalSettings();
    void centredByOuterSize();
    void fixedBorderWithoutMaximiseBox();
    void perMonitorDpiAware();
    void programResources();
    void iconSizes();
    void marksThatItRuns();
    void bundledFacesOnlyWhereNoneIsInstalled();
    void consoleShowsTheText();

private:
    std::unique_ptr<TQuelmForm> form;
    QString savedSeparator;
};

void TestWindows::init()
{
    savedSeparator = userDecimalSeparator();
    form = std::make_unique<TQuelmForm>();
}

void TestWindows::cleanup()
{
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, reinterpret_cast<LPCWSTR>(savedSeparator.utf16()));
    form.reset();
}

// The test run sets an unusual button face in the registry first, so Qt's
// own default cannot pass for it.
void TestWindows::buttonFaceFromSystem()
{
    const COLORREF system = GetSysColor(COLOR_BTNFACE);
    const QColor expected(GetRValue(system), GetGValue(system), GetBValue(system));
    QCOMPARE(form->palette().color(QPalette::Window), expected);
    QCOMPARE(form->GroupBox1->palette().color(QPalette::Window), expected);
}

void TestWindows::decimalSeparatorFollowsRegionalSettings_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("result");

    // A 10 x 2000 x 1000 plate weighs 157.000 kg at factor 1.
    QTest::newRow("comma accepted") << ","
                                    << "0,5"
                                    << "78.500";
    QTest::newRow("comma refuses point") << ","
                                         << "0.5"
                                         << "请检查你输入的数据!!";
    QTest::newRow("point accepted") << "."
                                    << "0.5"
                                    << "78.500";
    QTest::newRow("point refuses comma") << "."
                                         << "0,5"
                                         << "请检查你输入的数据!!";
}

void TestWindows::decimalSeparatorFollowsRegionalSettings()
{
    QFETCH(QString, separator);
    QFETCH(QString, factor);
    QFETCH(QString, result);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Start from the other separator, so the row sees a change while the
    // window is open.
    setUserDecimalSeparator(reinterpret_cast<HWND>(form->winId()), separator == "," ? "." : ",");
    setUserDecimalSeparator(reinterpret_cast<HWND>(form->winId()), separator);

    form->ComboBox1->setCurrentIndex(4);
    form->Edit2->setText(factor);
    form->Edit3->setText(QStringLiteral("10"));
    form->Edit4->setText(QStringLiteral("2000"));
    form->Edit5->setText(QStringLiteral("1000"));
    QCOMPARE(calculate(*form), result);
}

// Since Windows 10 the resize border of a framed window is drawn invisibly,
// outside the frame the user sees; Qt's frame geometry is the visible one,
// and it is the visible frame that must sit in the middle of the desktop.
void TestWindows::centredByOuterSize()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const auto window = reinterpret_cast<HWND>(form->winId());
    RECT outer;
    QVERIFY(GetWindowRect(window, &outer));
    const UINT dpi = GetDpiForWindow(window);
    const int invisible = GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
    outer.left += invisible;
    outer.right -= invisible;
    outer.bottom -= invisible;
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    QVERIFY(height > form->height());
    const int desktopLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int desktopTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    QCOMPARE(outer.left, desktopLeft + std::max(0, (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2));
    QCOMPARE(outer.top, desktopTop + std::max(0, (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2));
}

void TestWindows::fixedBorderWithoutMaximiseBox()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const LONG_PTR style = GetWindowLongPtrW(reinterpret_cast<HWND>(form->winId()), GWL_STYLE);
    QVERIFY(style & WS_CAPTION);
    QVERIFY(style & WS_SYSMENU);
    QVERIFY(style & WS_MINIMIZEBOX);
    QVERIFY(!(style & WS_MAXIMIZEBOX));
    QVERIFY(!(style & WS_THICKFRAME));
}

void TestWindows::perMonitorDpiAware()
{
    using GetContext = DPI_AWARENESS_CONTEXT(WINAPI *)();
    using GetAwareness = DPI_AWARENESS(WINAPI *)(DPI_AWARENESS_CONTEXT);
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto context =
        reinterpret_cast<GetContext>(reinterpret_cast<void *>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    const auto awareness = reinterpret_cast<GetAwareness>(
        reinterpret_cast<void *>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    QVERIFY(context && awareness);
    QCOMPARE(awareness(context()), DPI_AWARENESS_PER_MONITOR_AWARE);
}

// The program file beside the test: a GUI program whose manifest asks for
// per-monitor DPI awareness, with an icon and the project's version.
void TestWindows::programResources()
{
    const QString path = programFile();
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray image = file.readAll();
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(image.constData());
    QCOMPARE(dos->e_magic, IMAGE_DOS_SIGNATURE);
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(image.constData() + dos->e_lfanew);
    QCOMPARE(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);

    const std::wstring widePath = QDir::toNativeSeparators(path).toStdWString();
    const HMODULE module = LoadLibraryExW(widePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    QVERIFY(module);
    const HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    QVERIFY(manifest);
    const QByteArray manifestText(static_cast<const char *>(LockResource(LoadResource(module, manifest))),
                                  SizeofResource(module, manifest));
    QVERIFY(manifestText.contains("<dpiAwareness"));
    QVERIFY(manifestText.contains("PerMonitorV2"));
    QVERIFY(manifestText.contains("level=\"asInvoker\""));
    QVERIFY(FindResourceW(module, L"IDI_ICON1", MAKEINTRESOURCEW(14)));
    QVERIFY(LoadImageW(module, L"IDI_ICON1", IMAGE_ICON, 32, 32, 0));
    FreeLibrary(module);

    const DWORD size = GetFileVersionInfoSizeW(widePath.c_str(), nullptr);
    QVERIFY(size > 0);
    QByteArray info(static_cast<qsizetype>(size), '\0');
    QVERIFY(GetFileVersionInfoW(widePath.c_str(), 0, size, info.data()));
    auto value = [&info](const wchar_t *name) {
        void *text = nullptr;
        UINT length = 0;
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        if (!VerQueryValueW(info.data(), query.c_str(), &text, &length) || length == 0)
            return QString();
        return QString::fromWCharArray(static_cast<const wchar_t *>(text));
    };
    QCOMPARE(value(L"ProductName"), QStringLiteral("Mivosk"));
    QCOMPARE(value(L"ProductVersion"), QStringLiteral(MIVOSK_VERSION));
    QCOMPARE(value(L"OriginalFilename"), QStringLiteral("mivosk.exe"));
}

// The sizes Windows picks from: the small icon at 100 % and 150 % (16, 24),
// the large one (32, 48) and Explorer's largest view (256). The icon group's
// directory lists them as an .ico file does, 0 standing for 256.
void TestWindows::iconSizes()
{
    const std::wstring widePath = QDir::toNativeSeparators(programFile()).toStdWString();
    const HMODULE module = LoadLibraryExW(widePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    QVERIFY(module);
    const HRSRC group = FindResourceW(module, L"IDI_ICON1", MAKEINTRESOURCEW(14));
    QVERIFY(group);
    const auto *directory = static_cast<const unsigned char *>(LockResource(LoadResource(module, group)));
    const int count = directory[4] | directory[5] << 8;
    QVERIFY(SizeofResource(module, group) >= static_cast<DWORD>(6 + 14 * count));
    QList<int> sizes;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const int width = directory[6 + 14 * i];
        sizes.append(width == 0 ? 256 : width);
        names.append(QString::number(sizes.last()));
    }
    FreeLibrary(module);
    for (const int size : {16, 24, 32, 48, 256})
        QVERIFY2(sizes.contains(size),
                 qPrintable(QStringLiteral("no %1 px picture; the icon has %2").arg(size).arg(names.join(' '))));
}

// The installer and the uninstaller look for the mutex that the running
// program holds.
void TestWindows::marksThatItRuns()
{
    const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, MIVOSK_RUNNING_MUTEX);
    QVERIFY2(mutex, qPrintable(QStringLiteral("no mutex %1, error %2")
                                   .arg(QString::fromWCharArray(MIVOSK_RUNNING_MUTEX))
                                   .arg(GetLastError())));
    CloseHandle(mutex);
}

// The run sets MIVOSK_EXPECTED_FACES to the Kai and Hei families the window
// must end up with under the fonts it lets Wine see ("Kai|Hei"): a bundled
// face where no listed face of its kind is installed, and never in place of
// one that is.
void TestWindows::bundledFacesOnlyWhereNoneIsInstalled()
{
    const QStringList expected = qEnvironmentVariable("MIVOSK_EXPECTED_FACES").split(QLatin1Char('|'));
    if (expected.size() != 2)
        QSKIP("MIVOSK_EXPECTED_FACES is not set");
    QCOMPARE(QFontInfo(chineseFont(ChineseFace::Kai, 16)).family(), expected[0]);
    QCOMPARE(QFontInfo(chineseFont(ChineseFace::Hei, 16)).family(), expected[1]);
    QCOMPARE(QFontInfo(form->font()).family(), expected[0]);
    QCOMPARE(QFontInfo(form->StaticText4->font()).family(), expected[1]);
    // Whichever faces they are, they have every character the window shows.
    for (const auto &[font, text] : shownTexts(*form)) {
        const QFontMetrics metrics(font);
        for (const char32_t character : text.toUcs4())
            QVERIFY2(metrics.inFontUcs4(character),
                     qUtf8Printable(QStringLiteral("%1 lacks U+%2 of \"%3\"")
                                        .arg(QFontInfo(font).family())
                                        .arg(static_cast<uint>(character), 4, 16, QLatin1Char('0'))
                                        .arg(text)));
    }
}

// mivosk-cli.exe writes to a console as text: the Chinese of a weighed list
// arrives as Chinese under a code page that has none.
void TestWindows::consoleShowsTheText()
{
    using mivosk::platform::StandardStream;
    FreeConsole();
    QVERIFY(AllocConsole());
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    QVERIFY(console != INVALID_HANDLE_VALUE);
    const HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, console);
    SetConsoleOutputCP(437);
    const bool terminal = mivosk::platform::isTerminal(StandardStream::Output);
    const bool written = mivosk::platform::writeText(StandardStream::Output, "合计 1630.080\n");
    std::wstring cells(32, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, cells.data(), static_cast<DWORD>(cells.size()), {0, 0}, &read);
    SetStdHandle(STD_OUTPUT_HANDLE, saved);
    CloseHandle(console);
    FreeConsole();

    QVERIFY(terminal);
    QVERIFY(written);
    // A console gives a wide character two cells, which some versions read
    // back as the character twice.
    QString shown = QString::fromStdWString(cells.substr(0, read)).trimmed();
    shown.replace(QStringLiteral("合合"), QStringLiteral("合")).replace(QStringLiteral("计计"), QStringLiteral("计"));
    QCOMPARE(shown, QStringLiteral("合计 1630.080"));
    // What CTest reads the output through is no console.
    QVERIFY(!mivosk::platform::isTerminal(StandardStream::Output));
}

int main(int argc, char **argv)
{
    MivoskApplication app(argc, argv);
    TestWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windows.moc"
