// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Start-up: the standard streams mended, the command line (which may weigh a
// parts list and end there, without a display), the settings and
// limits checked, the choice of display, the application object and its
// title, the window with the first kind selected (or, with --list, the
// parts list's window), the event loop; closing the window ends the program
// with status 0.

#include "Main.h"
#include "application.h"
#include "commandline.h"
#include "messages.h"
#include "partswindow.h"
#include "platform.h"
#include "startupchecks.h"
#include "startupmessage.h"
#include "weighcommand.h"

#include <QByteArray>
#include <QList>
#include <QScreen>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

// Until the application object exists, Qt's messages are held back; a fatal
// one (no display, no platform plug-in) becomes a single line and exit code 1
// instead of an abort with a page of plug-in advice.
QList<QByteArray> heldMessages;
mivosk::platform::DisplayRequest displayRequest;

QString triedPlugin()
{
    return displayRequest.platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : displayRequest.platform;
}

void startupMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        const std::string line = mivosk::cannotOpenWindowMessage(displayRequest, triedPlugin(), message,
                                                                 mivosk::platform::displayVariables());
        std::fprintf(stderr, "%s\n", line.c_str());
        std::_Exit(1);
    }
    heldMessages.append(message.toLocal8Bit());
}

// Prints a refusal, if there is one, and says whether there was.
bool refused(const std::string &line)
{
    if (line.empty())
        return false;
    std::fprintf(stderr, "%s\n", line.c_str());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    mivosk::platform::reopenClosedStandardStreams();
    MivoskApplication::endOnFailedAllocation();

    const mivosk::CommandLineOutcome commandLine =
        mivosk::parseCommandLine(mivosk::platform::commandLineArguments(argc, argv));
    if (commandLine.exitStatus)
        return mivosk::printOutcome(commandLine);
    if (!commandLine.listFile.isEmpty())
        return mivosk::weighFromCommandLine(commandLine.listFile, commandLine.listForm);

    const QString scaleFactor = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (refused(mivosk::scaleFactorRefusal(scaleFactor)))
        return mivosk::usageErrorStatus;
    if (const std::uint64_t limit = mivosk::platform::addressSpaceLimit()) {
        if (refused(mivosk::addressSpaceRefusal(limit)))
            return 1;
        mivosk::platform::shareOneAllocationPool();
    }

    // Qt's options, as the parser read them; the application object keeps
    // its arguments for as long as it lives.
    std::vector<QByteArray> qtArguments;
    for (const QString &argument : commandLine.qtArguments)
        qtArguments.push_back(argument.toLocal8Bit());
    std::vector<char *> qtArgv;
    for (QByteArray &argument : qtArguments)
        qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArguments.size());

    displayRequest = {commandLine.platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : commandLine.platform,
                      commandLine.display};
    if (mivosk::platform::chooseDisplay(displayRequest) == mivosk::platform::DisplayChoice::None) {
        refused(mivosk::cannotOpenWindowMessage(displayRequest, {}, {}, mivosk::platform::displayVariables()));
        return 1;
    }
    const QtMessageHandler defaultHandler = qInstallMessageHandler(startupMessageHandler);
    MivoskApplication app(qtArgc, qtArgv.data());
    qInstallMessageHandler(defaultHandler);
    for (const QByteArray &message : std::as_const(heldMessages))
        std::fprintf(stderr, "%s\n", message.constData());
    heldMessages.clear();

    int status = 0;
    const int guarded = MivoskApplication::runGuarded([&scaleFactor, &status, &commandLine] {
        if (commandLine.partsWindow) {
            PartsWindow list;
            list.show();
            if (!commandLine.partsFile.isEmpty())
                list.openFile(commandLine.partsFile);
            QApplication::exec();
            return;
        }
        TQuelmForm QuelmForm;
        // The screen's size, and how far the factor scales the window on it,
        // are known only now.
        const QScreen *screen = QuelmForm.screen();
        if (!scaleFactor.isEmpty() && screen &&
            refused(mivosk::scaleFitRefusal(scaleFactor, QuelmForm.size(), screen->geometry().size(),
                                            screen->devicePixelRatio()))) {
            status = mivosk::usageErrorStatus;
            return;
        }
        QuelmForm.show();
        QApplication::exec();
    });
    return guarded != 0 ? guarded : status;
}
