// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The main window. Its members are the controls under their designer names;
// it is the Calculate command's input panel, so BitBtn1Click hands the core
// this window, and the core reads the fields and writes the result back,
// which a screen reader then hears wherever the focus is.
// ComboBox1Change keeps the captions and the third field in step with the
// selected section kind.
//
// The designer names, which are kept as the design gives them:
//
//   member       Qt class         role                          caption or text
//   Panel1       BevelPanel       bevelled input panel          -
//   StaticText1  QLabel           caption of ComboBox1          "类型:"
//   ComboBox1    KindList         section kind list             "管  子" ... "圆  钢"
//   StaticText2  QLabel           caption of Edit2              "比例系数:"
//   Edit2        QLineEdit        multiplying factor            "1.0"
//   StaticText3  QLabel           caption of Edit1              "重量:"
//   Edit1        QLineEdit        result, weight in kg          "0"
//   Label1       QLabel           caption of Edit3, per kind    "外径:" ...
//   Edit3        QLineEdit        first input                   "0"
//   Label2       QLabel           caption of Edit4, per kind    "壁厚:" ...
//   Edit4        QLineEdit        second input                  "0"
//   Label3       QLabel           caption of Edit5, per kind    "长度:" ...
//   Edit5        QLineEdit        third input (pipe and plate)  "0"
//   Label4       QLabel           units note                    "单位:kg,mm"
//   BitBtn1      BitButton        Calculate, the default button "计算"
//   BitBtn2      BitButton        Exit: closes the window       "退出"
//   GroupBox1    EtchedGroupBox   help panel                    "帮助"
//   Image1       StretchedPicture help picture, stretched       -
//   Bevel1       BevelLine        divider in the help panel     -
//   StaticText4  QLabel           product name                  "Vostrel"
//   StaticText5  QLabel           maker's name                  "Tolvenor"
//   StaticText6  QLabel           version line                  "版本:V1.0测试版"
//
// The classes other than Qt's are in controls.h. Everything not named by the
// design is camelCase.
#pragma once

#include "calculate.h"

#include <QStringList>
#include <QWidget>

#include <string>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QLocale;
class QPushButton;

class TQuelmForm : public QWidget, public mivosk::InputPanel {
    Q_OBJECT

public:
    explicit TQuelmForm(QWidget *parent = nullptr);
    ~TQuelmForm() override;

    // The kind list's entries, "管  子" ... "圆  钢", which the parts list's
    // window offers too.
    static const QStringList &kindEntries();
    // The decimal separator numbers are read with under `locale`: its own
    // when that is one character, else '.'. The command line's and the list
    // window's numbers follow the same rule.
    static std::string decimalSeparatorOf(const QLocale &locale);

    QFrame *Panel1;
    QLabel *StaticText1;
    QComboBox *ComboBox1;
    QLabel *StaticText2;
    QLineEdit *Edit1;
    QLabel *StaticText3;
    QLineEdit *Edit2;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QGroupBox *GroupBox1;
    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QLabel *Label3;
    QLineEdit *Edit5;
    QFrame *Bevel1;
    QLabel *Label4;
    QLabel *StaticText4;
    QLabel *StaticText5;
    QLabel *StaticText6;
    QLabel *Image1;

    // Creation handler: selects the first kind, as the panel is built for it.
    void FormCreate();
    void ComboBox1Change();
    void BitBtn1Click();

    // The input panel.
    int selectedKind() const override;
    std::string text(mivosk::PanelField field) const override;
    void setText(mivosk::PanelField field, const std::string &text) override;
    void showMessage(const std::string &message) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QLineEdit *edit(mivosk::PanelField field) const;
    void readDecimalSeparator();
    QString defaultFactor() const;
    // What a screen reader says of the result in Edit1.
    QString resultAnnouncement() const;

    // The decimal separator numbers are read with, from the window's locale.
    std::string decimalSeparator_;
    // Whether the window was shown before: placed, with its help picture.
    bool shownBefore_ = false;
    // Whether the running Calculate has written Edit1.
    bool resultWritten_ = false;
};
