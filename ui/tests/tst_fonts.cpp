// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The faces: every character a control shows has a glyph, from the window's
// own face where it has one. Which faces the Chinese names resolve to is
// checked with the form's initial state (tst_form.cpp).

#include "formtest.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

class TestFonts : public FormTest {
    Q_OBJECT

private slots:
    void everyCharacterHasAGlyph_data();
    void everyCharacterHasAGlyph();
};

void TestFonts::everyCharacterHasAGlyph_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("control");
    // Whether every glyph must come from the control's own face.
    QTest::addColumn<bool>("ownFace");
    QTest::newRow("caption") << QLocale(QLocale::Chinese, QLocale::China) << "StaticText2" << true;
    QTest::newRow("factor") << QLocale(QLocale::Chinese, QLocale::China) << "Edit2" << true;
    // The Kai face has no U+066B, the Arabic decimal separator.
    QTest::newRow("Egyptian factor") << QLocale(QLocale::Arabic, QLocale::Egypt) << "Edit2" << false;
}

// A character the window's face lacks is drawn from another installed face,
// and the face keeps every character it has.
void TestFonts::everyCharacterHasAGlyph()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, control);
    QFETCH(bool, ownFace);
    form->setLocale(locale);
    auto *widget = form->findChild<QWidget *>(control);
    QVERIFY(widget);
    const QString text = widget->property("text").toString();
    if (!ownFace && QFontDatabase::families(QFontDatabase::Arabic).isEmpty())
        QSKIP("no installed face has Arabic characters");
    QTextLayout layout(text, widget->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QString face = QFontInfo(widget->font()).family();
    int glyphs = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        QVERIFY2(!indexes.contains(0), qPrintable(run.rawFont().familyName() + " lacks a glyph of " + text));
        if (ownFace)
            QCOMPARE(run.rawFont().familyName(), face);
        glyphs += static_cast<int>(indexes.size());
    }
    QCOMPARE(glyphs, text.size());
}

MIVOSK_FORM_TEST_MAIN(TestFonts)

#include "tst_fonts.moc"
