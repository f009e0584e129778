// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Start-up: the command line, the choice of display, the application object
// and its title, the window with the first kind selected, the event loop;
// closing the window ends the program with status 0.

#include "Main.h"
#include "application.h"
#include "commandline.h"
#include "messages.h"
#include "platform.h"
#include "startupmessage.h"

#include <QByteArray>
#include <QList>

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

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const mivosk::CommandLineOutcome commandLine = mivosk::parseCommandLine(arguments);
    if (commandLine.exitStatus)
        return mivosk::printOutcome(commandLine);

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
        const std::string line =
            mivosk::cannotOpenWindowMessage(displayRequest, {}, {}, mivosk::platform::displayVariables());
        std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    }
    const QtMessageHandler defaultHandler = qInstallMessageHandler(startupMessageHandler);
    MivoskApplication app(qtArgc, qtArgv.data());
    qInstallMessageHandler(defaultHandler);
    for (const QByteArray &message : std::as_const(heldMessages))
        std::fprintf(stderr, "%s\n", message.constData());
    heldMessages.clear();

    return MivoskApplication::runGuarded([] {
        TQuelmForm QuelmForm;
        QuelmForm.show();
        QApplication::exec();
    });
}
