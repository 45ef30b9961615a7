// Qt's own texts in Chinese, a font with Chinese characters, and message
// boxes whose title is shown whole.
#include "core/product.h"
#include "core/support.h"
#include "widgets/ui_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Checks, with Qt's Chinese translations loaded, that stock Qt dialogs and menus show Chinese
// texts, that the application font covers Chinese, and that makeMessageBox builds boxes with the
// expected buttons and title.
class TestChineseTexts : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the test functions. Without the translations the Chinese button texts
    // compared below would stay in English, so the run stops here with a hint naming the package.
    void initTestCase() { QVERIFY2(installQtTranslations(), "qt6-translations-l10n is not installed"); }

    void messageBoxes_data()
    {
        // kind is stored as int because the mk* values are handed to makeMessageBox as int.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("information") << int(mkInformation) << QStringList{"确定"};
        QTest::newRow("warning") << int(mkWarning) << QStringList{"确定"};
        QTest::newRow("error") << int(mkError) << QStringList{"确定"};
        // Only the question box has two buttons, and their texts keep the (&Y) and (&N) mnemonic
        // markers.
        QTest::newRow("question") << int(mkQuestion) << QStringList{"是(&Y)", "否(&N)"};
    }
    void messageBoxes()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, buttons);
        const std::unique_ptr<QMessageBox> box = makeMessageBox("当前更改成功！", kind);
        QStringList texts;
        for (QAbstractButton* b : box->buttons())
            texts << b->text();
        // Both lists are sorted, so the comparison does not depend on the order in which the box
        // arranges its buttons.
        texts.sort();
        buttons.sort();
        QCOMPARE(texts, buttons);
        // The title is the program's own name, not the product name with the
        // application's name added again by the window system.
        QCOMPARE(box->windowTitle(), product::appTitle());
        // A short text still gives a box wide enough for the whole title.
        QFont bold = box->font();
        bold.setBold(true);
        // The hint is measured against the title in a bold copy of the box font: a title 200
        // pixels wide needs a width hint of at least 300.
        QVERIFY(box->sizeHint().width() >= QFontMetrics(bold).horizontalAdvance(product::appTitle()) + 100);
    }

    void fileDialogAndContextMenu()
    {
        QFileDialog dlg(nullptr, "连接网络数据库");
        // Qt's own widget dialog is forced, so its named children such as lookInLabel exist and
        // can be found.
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        auto* lookIn = dlg.findChild<QLabel*>("lookInLabel");
        QVERIFY(lookIn);
        // Any text other than the untranslated English label passes, and a failure prints the text
        // found.
        QVERIFY2(lookIn->text() != "Look in:", qPrintable(lookIn->text()));
        auto* cancel = dlg.findChild<QPushButton*>();
        QVERIFY(cancel);
        QStringList buttons;
        // All push buttons are collected because the dialog has more than one and their order is
        // not relied on.
        for (QPushButton* b : dlg.findChildren<QPushButton*>())
            buttons << b->text();
        QVERIFY2(buttons.contains("取消"), qPrintable(buttons.join('|')));

        QLineEdit edit;
        // The caller owns the menu returned by createStandardContextMenu, so the unique_ptr
        // deletes it.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList actions;
        for (QAction* a : menu->actions())
            actions << a->text();
        // The joined texts are searched instead of matched exactly, so mnemonics or shortcut parts
        // in an action's text do not matter.
        QVERIFY2(actions.join('|').contains("复制"), qPrintable(actions.join('|')));
    }

    void fontHasChineseCharacters()
    {
        // A family must be found first. useChineseFont then puts it into the application font.
        QVERIFY2(!chineseFontFamily().isEmpty(), "no font with Chinese characters is installed");
        useChineseFont();
        const QStringList families = QApplication::font().families();
        bool chinese = false;
        for (const QString& f : families)
            chinese = chinese || QFontDatabase::writingSystems(f).contains(QFontDatabase::SimplifiedChinese);
        QVERIFY(chinese);
        // Beyond the declared writing system, the font must also hold an actual glyph.
        QVERIFY(QFontMetrics(QApplication::font()).inFont(QChar(0x4F1A))); // 会
    }
};

QTEST_MAIN(TestChineseTexts)
#include "test_chinesetexts.moc"
