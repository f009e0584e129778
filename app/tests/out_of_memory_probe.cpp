// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The real program's window and application object, with an allocation that
// fails, for the desktop test of how the program ends then. The argument
// says where and how: in an event handler half a second after start, or
// while the window is built; by operator new, or by a Qt container (which
// throws std::bad_alloc itself, without operator new).
//   out_of_memory_probe handler-new|handler-qt|window-qt

#include "application.h"
#include "Main.h"

#include <QString>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Far more than any address space; volatile, as is where the memory goes,
// so that no compiler drops or folds the request.
volatile std::size_t impossible = std::numeric_limits<std::size_t>::max() / 4;
void *volatile allocated = nullptr;

void allocateByNew() { allocated = ::operator new(impossible); }

void allocateByQt()
{
    const QString text(static_cast<qsizetype>(impossible / sizeof(QChar) / 2), u'x');
    std::printf("%lld\n", static_cast<long long>(text.size()));
}

} // namespace

int main(int argc, char **argv)
{
    MivoskApplication::endOnFailedAllocation();
    const char *mode = argc > 1 ? argv[1] : "";
    void (*allocate)() = std::strstr(mode, "-new") ? allocateByNew : allocateByQt;
    const bool whileBuilt = std::strncmp(mode, "window-", 7) == 0;

    MivoskApplication app(argc, argv);
    return MivoskApplication::runGuarded([allocate, whileBuilt] {
        TQuelmForm QuelmForm;
        if (whileBuilt)
            allocate();
        QuelmForm.show();
        QTimer::singleShot(500, &QuelmForm, allocate);
        QApplication::exec();
    });
}
