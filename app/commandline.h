// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The command line, read before the application object exists, so that
// --help, --version and --weigh work without a display. It is the one parser of the
// arguments: Qt's own options (-platform, -style, -session ...) are accepted
// in every form it allows, and handed on to the application object in the
// one form Qt reads (one dash, the value as the next argument), together
// with the platform and display they name; anything else is a usage error.
// parseCommandLine turns the arguments into an outcome without side effects;
// printOutcome prints an outcome that ends the program.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mivosk {

// The exit status of a usage error: an unknown option or argument, or a
// setting the window cannot be shown with.
inline constexpr int usageErrorStatus = 2;

// How --weigh writes the weighed list.
enum class ListForm {
    Automatic, // a table for a terminal, CSV for a file or a pipe
    Csv,
    Table,
};

struct CommandLineOutcome {
    // Set when the program ends here; empty when the window is to open.
    std::optional<int> exitStatus;
    QString standardOutput;
    QString standardError;
    // For the window: the program name and Qt's options, as Qt reads them.
    QStringList qtArguments;
    // The values of -platform and -display; empty when not given.
    QString platform;
    QString display;
    // For --weigh: the list's file, "-" for standard input; empty when the
    // window is to open.
    QString listFile;
    ListForm listForm = ListForm::Automatic;
    // For --list: the parts list's window opens instead of the main window,
    // with the list in partsFile unless that is empty.
    bool partsWindow = false;
    QString partsFile;
};

// arguments[0] is the program name, as in argv.
CommandLineOutcome parseCommandLine(const QStringList &arguments);

// Prints an outcome that ends the program and returns its exit status; a
// failed write to standard output gives 1.
int printOutcome(const CommandLineOutcome &outcome);

} // namespace mivosk
