// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The shared fixture of the window's test programs (formtest.h).

#include "formtest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

std::shared_ptr<BoxSeen> dismissNextBox()
{
    auto record = std::make_shared<BoxSeen>();
    QTimer::singleShot(0, [record] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY2(box, "no message box is open");
        record->title = box->windowTitle();
        record->text = box->text();
        record->icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            record->buttons << button->text();
        record->okIsDefaultAndEscape = box->buttons().size() == 1 && box->defaultButton() == box->buttons()[0] &&
                                       box->escapeButton() == box->buttons()[0];
        record->modal = box->windowModality() == Qt::ApplicationModal;
        record->flags = box->windowFlags();
        record->width = box->width();
        box->escapeButton()->click();
    });
    return record;
}

void FormTest::init() { form = std::make_unique<TQuelmForm>(); }

void FormTest::cleanup() { form.reset(); }

void FormTest::showAndActivate()
{
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

// As the user would: the list's current entry changes.
void FormTest::selectKind(int kind) { form->ComboBox1->setCurrentIndex(kind); }

// A tube that weighs 70.285 kg.
void FormTest::typePipe()
{
    form->Edit3->setText(QStringLiteral("100"));
    form->Edit4->setText(QStringLiteral("5"));
    form->Edit5->setText(QStringLiteral("6000"));
}
