// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "weighcommand.h"

#include "Main.h"

#include "textio.h"
#include "weighlist.h"

#include <QFile>
#include <QLocale>

#include <cstddef>
#include <string>
#include <string_view>

namespace mivosk {

int weighFromCommandLine(const QString &file, ListForm form)
{
    using platform::StandardStream;
    const auto errors = [](std::string_view text) { return platform::writeText(StandardStream::Error, text); };

    listfile::ListOptions options;
    options.localeDecimalSeparator = TQuelmForm::decimalSeparatorOf(QLocale::system());
    // Automatic means a table on a terminal and none when the output goes to a file or pipe.
    options.table =
        form == ListForm::Table || (form == ListForm::Automatic && platform::isTerminal(StandardStream::Output));
    const auto output = [](std::string_view text) { return platform::writeText(StandardStream::Output, text); };

    // A file whose name really is "-" has to be given with a path, as "./-".
    if (file == QLatin1String("-")) {
        options.fileName = "<stdin>";
        return listfile::weighList(platform::readStandardInput, options, output, errors);
    }
    // Set before the file is opened, because the message for a failed open begins with it.
    options.fileName = file.toStdString();
    QFile list(file);
    if (!list.open(QIODevice::ReadOnly)) {
        errors(options.fileName + ": cannot be opened: " + list.errorString().toStdString() + '\n');
        return listfile::NotAList;
    }
    // The reader borrows the file by reference, which holds because the file outlives this call.
    return listfile::weighList(
        [&list](char *buffer, std::size_t size) {
            // QFile::read gives 0 at the end and -1 on an error; the signed type keeps the two
            // apart.
            return static_cast<std::ptrdiff_t>(list.read(buffer, static_cast<qint64>(size)));
        },
        options, output, errors);
}

} // namespace mivosk
