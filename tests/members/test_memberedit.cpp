/*
 * Drives the member editor TfrmMemEdit, either through the main window's commands or directly, and
 * checks what each save writes to t_member, the log and the main list. Each test builds a TestEnv
 * database with card settings from addCardSettings and opens a TFrmMain. It then either attaches
 * an editor and calls prepare with NewMode or EditMode, or triggers a command and answers the
 * dialogs it opens through a DialogDriver callback. Fields are reached by object name, and
 * levelChosen, cardTypeChosen and modeChosen are called after each programmatic choice. The
 * editor's messages are collected by env.mess(), so a test can assert both their text and their
 * kind.
 */
#include "core/dmdata.h"
#include "core/support.h"
#include "memberfixtures.h"
#include "members/TDLGhyPSD.h"
#include "members/TfrmImageDisp.h"
#include "members/TfrmMemEdit.h"
#include "widgets/TCheckDateEdit.h"
#include "widgets/TMoneyEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// Builds a white picture with a red top-left quarter and a blue bottom-right quarter. Using w - w
// / 2 covers the extra column or row of odd sizes. Pixel (5, 5) lies in the red part, which the
// photo tests read after a round trip.
QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::blue);
    return img;
}

// Reads the member with this card number into a map keyed by lower-cased column name, so lookups
// do not depend on the case the database reports. With no such row the map is empty, and every
// value() comparison fails.
QVariantMap row(TestEnv& env, const QString& card)
{
    QSqlQuery q(env.dm().ADOcnn());
    q.prepare("select * from t_member where F_hycode=?");
    q.addBindValue(card);
    QVariantMap out;
    if (q.exec() && q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out.insert(q.record().fieldName(i).toLower(), q.value(i));
    return out;
}

QByteArray storedImage(TestEnv& env, const QString& card)
{
    // Raw photo bytes as stored, for byte-for-byte comparison or a check of the file signature.
    return env.value("select F_empImage from t_member where F_hycode=?", {card}).toByteArray();
}

// Fills the person and the card of a new member.
void fillMember(TfrmMemEdit& w, const QString& card, int type)
{
    // The spaces around the name, the backslashes in the type and the apostrophe in the address
    // let the new-member test check trimming and quoting.
    w.widget<QLineEdit>("edtName")->setText(QStringLiteral(" 张三 "));
    w.widget<QRadioButton>("rbFemale")->setChecked(true);
    w.widget<QLineEdit>("edtMovePhone")->setText(QStringLiteral("13900001111"));
    auto* birthday = w.widget<TCheckDateEdit>("dtpBirthday");
    birthday->setDate(QDate(1990, 5, 6));
    birthday->setChecked(true);
    w.widget<QLineEdit>("edtType")->setText(QStringLiteral("\\\\001\\"));
    w.widget<QLineEdit>("edtUnit")->setText(QStringLiteral("某公司"));
    w.widget<QLineEdit>("edtPostcode")->setText(QStringLiteral("100000"));
    w.widget<QLineEdit>("edtAddress")->setText(QStringLiteral("O'Brien 路 1 号"));
    w.widget<QLineEdit>("edtHomePhone")->setText(QStringLiteral("010-1234"));
    w.widget<QComboBox>("cbbMinzu")->setEditText(QStringLiteral("汉族"));
    w.widget<QLineEdit>("edtEmail")->setText(QStringLiteral("a@b.cn"));
    w.widget<QLineEdit>("edtZJname")->setText(QStringLiteral("身份证"));
    w.widget<QLineEdit>("edtZJcode")->setText(QStringLiteral("110101199005060000"));
    w.widget<QLineEdit>("edtHYcode")->setText(card);
    auto* level = w.widget<QComboBox>("cbbJibie");
    level->setCurrentIndex(level->findText(QStringLiteral("银卡")));
    // levelChosen is called right after the index is set in code. The new-member test then expects
    // this level's rate of 0.9.
    w.levelChosen();
    w.widget<QComboBox>("cbbIFnew")->setCurrentIndex(type);
    // cardTypeChosen switches the visible panel: 1 for the discount card (type 0), 2 for the
    // others.
    w.cardTypeChosen();
}

void chooseMode(TfrmMemEdit& w, const QString& mode)
{
    auto* modes = w.widget<QComboBox>("cbbYHtype");
    modes->setCurrentIndex(modes->findText(mode));
    w.modeChosen();
}

} // namespace

class TestMemberEdit : public QObject
{
    Q_OBJECT
private slots:
    // Columns are card type index, mode name, amount typed as paid, the F_beginJE it must yield,
    // and the expected F_yhtype. The count-card rows pin half uses at 10 for 100: 95 gives 9.5 and
    // expects 10, while 85 gives 8.5 and expects 8.
    void newMemberOfEachCardType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("storedMode");
        QTest::newRow("discount card") << 0 << "" << 0.0 << 0.0 << "";
        QTest::newRow("stored value, bonus 1.1 on 1000")
            << 1 << "存一千送一百" << 1000.0 << 1100.0 << "存一千送一百";
        QTest::newRow("stored value, consumption to cash")
            << 1 << "消费转现金" << 200.0 << 200.0 << "消费转现金";
        QTest::newRow("count-card, 10 for 100 on 250") << 2 << "十次卡" << 250.0 << 25.0 << "十次卡";
        QTest::newRow("count-card on 95: 10 uses") << 2 << "十次卡" << 95.0 << 10.0 << "十次卡";
        QTest::newRow("count-card on 85: 8 uses") << 2 << "十次卡" << 85.0 << 8.0 << "十次卡";
    }
    void newMemberOfEachCardType()
    {
        QFETCH(int, type);
        QFETCH(QString, mode);
        QFETCH(double, paid);
        QFETCH(double, balance);
        QFETCH(QString, storedMode);
        TestEnv env;
        addCardSettings(env);
        TFrmMain main;
        showAll(main);
        int opened = 0;
        // Answers only the member editor and rejects any other dialog. The editor must open
        // exactly once, since chkContinue is unticked before saving.
        DialogDriver driver([&](QDialog& dlg) {
            auto* w = qobject_cast<TfrmMemEdit*>(&dlg);
            if (!w)
                return int(QDialog::Rejected);
            ++opened;
            // QCOMPARE and QVERIFY return from the enclosing function on failure, which requires a
            // void function. This immediately called lambda gives them one inside the
            // int-returning callback.
            [&] {
                QCOMPARE(w->windowTitle(), QStringLiteral("会员档案资料 - 新增"));
                QVERIFY(!w->widget<QCheckBox>("chkContinue")->isHidden());
                QVERIFY(w->widget<QWidget>("navMember")->isHidden());
                fillMember(*w, QStringLiteral("C100"), type);
                QCOMPARE(w->widget<TMoneyEdit>("edtRate")->value(), 0.9);
                QCOMPARE(w->visiblePanel(), type == 0 ? 1 : 2);
                // Both panels use the same field names with suffix 1 or 2, so the suffix picks the
                // panel that cardTypeChosen made visible.
                const QString s = type == 0 ? QStringLiteral("1") : QStringLiteral("2");
                auto* from = w->widget<TCheckDateEdit>(QStringLiteral("dtpFromDate") + s);
                from->setDate(QDate(2024, 3, 1));
                from->setChecked(true);
                w->widget<TMoneyEdit>(QStringLiteral("edtBeginJF") + s)->setValue(5);
                w->widget<TMoneyEdit>(QStringLiteral("edtBeginXF") + s)->setValue(7.5);
                w->widget<QPlainTextEdit>(QStringLiteral("memMem") + s)
                    ->setPlainText(QStringLiteral(" 备注\n第二行 "));
                if (type != 0) {
                    auto* modes = w->widget<QComboBox>("cbbYHtype");
                    // The first mode of the card type's list comes selected.
                    QCOMPARE(modes->currentIndex(), 0);
                    QVERIFY(!w->widget<QLabel>("lblYHmemo")->text().isEmpty());
                    QCOMPARE(modes->findText(QStringLiteral("十次卡")) >= 0, type == 2);
                    modes->setCurrentIndex(modes->findText(mode));
                    w->modeChosen();
                    // The spaces around the first password show that it is trimmed before being
                    // compared with the confirmation and stored as pw1.
                    w->widget<QLineEdit>("edtPSword")->setText(QStringLiteral(" pw1 "));
                    w->widget<QLineEdit>("edtPSword2")->setText(QStringLiteral("pw1"));
                    w->widget<TMoneyEdit>("edtBeginJE")->setValue(paid);
                }
                if (type == 2)
                    QVERIFY(w->widget<TMoneyEdit>("edtBeginXF2")->isHidden());
                w->widget<QCheckBox>("chkContinue")->setChecked(false);
                QVERIFY(w->save());
            }();
            return w->result();
        });
        main.command(QStringLiteral("act201"))->trigger();
        QCOMPARE(opened, 1);
        // On failure, the collected message texts are printed joined by |.
        QVERIFY2(env.mess().messages.isEmpty(), qPrintable(env.mess().texts().join(QLatin1Char('|'))));

        const QVariantMap r = row(env, QStringLiteral("C100"));
        // The name is stored trimmed. The remark below keeps its surrounding spaces and its line
        // break.
        QCOMPARE(r.value("f_name").toString(), QStringLiteral("张三"));
        QCOMPARE(r.value("f_sex").toString(), QStringLiteral("女"));
        QCOMPARE(r.value("f_movephone").toString(), QStringLiteral("13900001111"));
        QCOMPARE(r.value("f_birthday").toString().left(10), QStringLiteral("1990-05-06"));
        QCOMPARE(r.value("f_type").toString(), QStringLiteral("\\\\001\\"));
        QCOMPARE(r.value("f_unit").toString(), QStringLiteral("某公司"));
        QCOMPARE(r.value("f_postcode").toString(), QStringLiteral("100000"));
        QCOMPARE(r.value("f_address").toString(), QStringLiteral("O'Brien 路 1 号"));
        QCOMPARE(r.value("f_homephone").toString(), QStringLiteral("010-1234"));
        QCOMPARE(r.value("f_minzu").toString(), QStringLiteral("汉族"));
        QCOMPARE(r.value("f_email").toString(), QStringLiteral("a@b.cn"));
        QCOMPARE(r.value("f_zjname").toString(), QStringLiteral("身份证"));
        QCOMPARE(r.value("f_zjcode").toString(), QStringLiteral("110101199005060000"));
        QCOMPARE(r.value("f_jibie").toString(), QStringLiteral("银卡"));
        QCOMPARE(r.value("f_rate").toDouble(), 0.9);
        QCOMPARE(r.value("f_ifnew").toInt(), type);
        // The status text is compared exactly, including its two spaces.
        QCOMPARE(r.value("f_hystatus").toString(), QStringLiteral("可  用"));
        QCOMPARE(r.value("f_fromdate").toString().left(10), QStringLiteral("2024-03-01"));
        // Unticked dates are stored as the no-date marker.
        QCOMPARE(r.value("f_todate").toString().left(10), QStringLiteral("1900-08-14"));
        QCOMPARE(r.value("f_beginjf").toDouble(), 5.0);
        // The running totals start at 0 for a new member, even though the opening points and
        // consumption are 5 and 7.5.
        QCOMPARE(r.value("f_hyjf").toDouble(), 0.0);
        QCOMPARE(r.value("f_beginxf").toDouble(), 7.5);
        QCOMPARE(r.value("f_hyxf").toDouble(), 0.0);
        QCOMPARE(r.value("f_mem").toString(), QStringLiteral(" 备注\n第二行 "));
        QCOMPARE(r.value("f_opername").toString(), QStringLiteral("admin"));
        QCOMPARE(r.value("f_yhtype").toString(), storedMode);
        QCOMPARE(r.value("f_beginje").toDouble(), balance);
        // A discount card stores no password.
        QCOMPARE(r.value("f_psword").toString(), type == 0 ? QString() : QStringLiteral("pw1"));
        QVERIFY(r.value("f_empimage").isNull());
        QVERIFY(r.value("f_imagepath").toString().isEmpty());
        // Issuing a card writes no top-up record, and the log line.
        QCOMPARE(env.value("select count(*) from T_xuFeiRec").toInt(), 0);
        QCOMPARE(env.value("select F_OperType from LogRec order by F_ID desc").toString(),
                 QStringLiteral("新增会员卡资料！"));
        // The main list is re-read and placed on the new card.
        QCOMPARE(main.memberSet()->field(QStringLiteral("F_hycode")).toString(), QStringLiteral("C100"));
    }

    // Opens a stored-value card with a balance of 300 in edit mode. It checks how the stored
    // birthday marker and an empty sex are read, and that saving unchanged input changes nothing.
    void editReadsBackWhatWasStored()
    {
        TestEnv env;
        addCardSettings(env);
        addMember(env, QStringLiteral("A1"), 1, 300, QStringLiteral("存一千送一百"), QStringLiteral("pw"));
        env.exec("update t_member set F_birthday='1900-08-14', F_fromDate='2023-01-02', F_sex='' where "
                 "F_hycode='A1'");
        TFrmMain main;
        showAll(main);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("A1")));
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::EditMode);
        QCOMPARE(w.windowTitle(), QStringLiteral("会员档案资料 - 修改"));
        QVERIFY(w.widget<QCheckBox>("chkContinue")->isHidden());
        // admin sees the navigator over the main list.
        QVERIFY(!w.widget<QWidget>("navMember")->isHidden());
        auto* birthday = w.widget<TCheckDateEdit>("dtpBirthday");
        QVERIFY(!birthday->isChecked());
        // A birthday equal to the no-date marker shows as unticked, with today's date.
        QCOMPARE(birthday->date(), QDate::currentDate());
        QVERIFY(w.widget<TCheckDateEdit>("dtpFromDate2")->isChecked());
        QCOMPARE(w.widget<TCheckDateEdit>("dtpFromDate2")->date(), QDate(2023, 1, 2));
        // An empty F_sex comes up as female.
        QVERIFY(w.widget<QRadioButton>("rbFemale")->isChecked());
        QCOMPARE(w.widget<QLabel>("lblBeginJE")->text(), QStringLiteral("卡内余额："));
        QCOMPARE(w.widget<TMoneyEdit>("edtBeginJE")->value(), 300.0);
        // In edit mode the balance is read-only, and the card type and mode boxes are disabled.
        QVERIFY(w.widget<TMoneyEdit>("edtBeginJE")->isReadOnly());
        QVERIFY(!w.widget<QComboBox>("cbbIFnew")->isEnabled());
        QVERIFY(!w.widget<QComboBox>("cbbYHtype")->isEnabled());
        QCOMPARE(w.widget<QComboBox>("cbbYHtype")->currentText(), QStringLiteral("存一千送一百"));
        QCOMPARE(w.widget<QLineEdit>("edtPSword2")->text(), QStringLiteral("pw"));
        // Saving unchanged keeps the record and writes the log line.
        QVERIFY(w.save());
        // Saving without changes neither moves the balance nor turns the unticked birthday into a
        // real date.
        QCOMPARE(balanceOf(env, QStringLiteral("A1")), 300.0);
        QCOMPARE(env.value("select F_birthday from t_member where F_hycode='A1'").toString().left(10),
                 QStringLiteral("1900-08-14"));
        QCOMPARE(env.value("select F_OperType from LogRec order by F_ID desc").toString(),
                 QStringLiteral("修改会员卡资料！"));
    }

    // As clerk, act202 asks for the card password first. A wrong one stops at the prompt; the
    // right one opens the editor. shown collects every dialog opened across both triggers.
    void editCommandAsksForTheCardPassword()
    {
        TestEnv env;
        addCardSettings(env);
        addMember(env, QStringLiteral("P1"), 2, 10, QStringLiteral("十次卡"), QStringLiteral("secret"));
        TFrmMain main;
        showAll(main);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("P1")));
        QStringList shown;
        QString password = QStringLiteral("wrong");
        DialogDriver driver([&](QDialog& dlg) {
            shown << dlg.objectName();
            if (auto* prompt = qobject_cast<TDLGhyPSD*>(&dlg)) {
                prompt->passwordBox()->setText(password);
                prompt->confirm();
                return prompt->result();
            }
            if (auto* w = qobject_cast<TfrmMemEdit*>(&dlg)) {
                [&] {
                    // Count cards relabel the balance as remaining uses and the consumption total
                    // as accumulated uses.
                    QCOMPARE(w->widget<QLabel>("lblBeginJE")->text(), QStringLiteral("剩余次数："));
                    QCOMPARE(w->widget<QLabel>("lblHyXF2")->text(), QStringLiteral("累计次数："));
                }();
                return int(QDialog::Rejected);
            }
            return int(QDialog::Rejected);
        });
        env.dm().CurrentOperator = QStringLiteral("clerk");
        main.command(QStringLiteral("act202"))->trigger();
        QCOMPARE(shown, QStringList{QStringLiteral("DLGhyPSD")});
        password = QStringLiteral("secret");
        main.command(QStringLiteral("act202"))->trigger();
        QCOMPARE(shown, (QStringList{QStringLiteral("DLGhyPSD"), QStringLiteral("DLGhyPSD"),
                                     QStringLiteral("frmMemEdit")}));
    }

    // Card numbers must be unique after trimming and ignoring letter case. The empty number is the
    // exception, and several members may share it.
    void duplicateCardNumbers()
    {
        TestEnv env;
        addCardSettings(env);
        addMember(env, QStringLiteral("D1"), 0, 0);
        addMember(env, QStringLiteral("D2"), 0, 0);
        TFrmMain main;
        showAll(main);
        {
            TfrmMemEdit w(&main);
            attach(w, main);
            w.prepare(TfrmMemEdit::NewMode);
            fillMember(w, QStringLiteral("D1"), 0);
            QVERIFY(!w.save());
            QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("会员卡号重复，请重新输入！")});
            // After the duplicate message, focus goes to the card number field.
            QCOMPARE(w.focusWidget(), w.widget<QLineEdit>("edtHYcode"));
            // Letter case does not make a card number different.
            env.mess().clear();
            w.widget<QLineEdit>("edtHYcode")->setText(QStringLiteral(" d1 "));
            QVERIFY(!w.save());
            QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("会员卡号重复，请重新输入！")});
            // Members without a card number are not duplicates of each other.
            env.mess().clear();
            w.widget<QLineEdit>("edtHYcode")->clear();
            // chkContinue is still ticked, so this save clears the window. That is why fillMember
            // runs again before the second empty-number save.
            QVERIFY(w.save());
            fillMember(w, QString(), 0);
            QVERIFY(w.save());
            QCOMPARE(env.value("select count(*) from t_member where F_hycode=''").toInt(), 2);
        }
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("D2")));
        env.mess().clear();
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::EditMode);
        // In edit mode another member's number is refused, while the member's own number does not
        // count as a duplicate.
        w.widget<QLineEdit>("edtHYcode")->setText(QStringLiteral("D1"));
        QVERIFY(!w.save());
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("会员卡号重复，请重新输入！")});
        env.mess().clear();
        w.widget<QLineEdit>("edtHYcode")->setText(QStringLiteral("D2"));
        QVERIFY(w.save());
        QVERIFY(env.mess().messages.isEmpty());
    }

    // Each row breaks exactly one field of an otherwise valid member. It names the single message,
    // and its kind, that the save must show. The password mismatch comes as a question rather than
    // as information.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        QTest::newRow("no name") << "name"
                                 << "员工姓名不能为空！" << int(mkInformation);
        QTest::newRow("no level") << "level"
                                  << "会员级别不能为空！" << int(mkInformation);
        QTest::newRow("no card type") << "type"
                                      << "办卡类型不能为空！" << int(mkInformation);
        QTest::newRow("passwords differ") << "password"
                                          << "会员密码跟确认密码不一致，请重新输入！" << int(mkQuestion);
    }
    void checksInOrder()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        QFETCH(int, kind);
        TestEnv env;
        addCardSettings(env);
        TFrmMain main;
        showAll(main);
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::NewMode);
        fillMember(w, QStringLiteral("N1"), 1);
        // Matching passwords pass the password check, leaving the broken field as the only fault.
        w.widget<QLineEdit>("edtPSword")->setText(QStringLiteral("a"));
        w.widget<QLineEdit>("edtPSword2")->setText(QStringLiteral("a"));
        if (what == QLatin1String("name"))
            w.widget<QLineEdit>("edtName")->setText(QStringLiteral("   "));
        else if (what == QLatin1String("level"))
            w.widget<QComboBox>("cbbJibie")->setCurrentIndex(-1);
        else if (what == QLatin1String("type"))
            w.widget<QComboBox>("cbbIFnew")->setCurrentIndex(-1);
        else
            w.widget<QLineEdit>("edtPSword2")->setText(QStringLiteral("b"));
        QVERIFY(!w.save());
        QCOMPARE(env.mess().texts(), QStringList{message});
        QCOMPARE(env.mess().messages.first().kind, kind);
        // A refused save writes no row.
        QCOMPARE(env.value("select count(*) from t_member where F_hycode='N1'").toInt(), 0);
    }

    // Type 3 is not in the card type list. Edit mode therefore leaves the box empty and, unlike a
    // known type, enabled, and saving is refused until a type is chosen.
    void unknownCardTypeMustBeChosen()
    {
        TestEnv env;
        addCardSettings(env);
        addMember(env, QStringLiteral("U1"), 3, 0);
        TFrmMain main;
        showAll(main);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("U1")));
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::EditMode);
        auto* type = w.widget<QComboBox>("cbbIFnew");
        QCOMPARE(type->currentIndex(), -1);
        QVERIFY(type->isEnabled());
        QVERIFY(!w.save());
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("办卡类型不能为空！")});
        type->setCurrentIndex(0);
        w.cardTypeChosen();
        QVERIFY(w.save());
        QCOMPARE(env.value("select F_IFnew from t_member where F_hycode='U1'").toInt(), 0);
    }

    // Return in a line edit moves focus without closing the dialog. Return in a remark box inserts
    // a line break, and Ctrl+S saves.
    void enterMovesToTheNextField()
    {
        TestEnv env;
        addCardSettings(env);
        TFrmMain main;
        showAll(main);
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::NewMode);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* name = w.widget<QLineEdit>("edtName");
        name->setFocus();
        // Focus changes arrive through the event loop, so QTRY_COMPARE waits for them.
        QTRY_COMPARE(QApplication::focusWidget(), name);
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != name);
        QVERIFY(w.isVisible());
        // Remarks keep their line breaks.
        auto* remarks = w.widget<QPlainTextEdit>("memMem1");
        remarks->setFocus();
        QTest::keyClicks(remarks, QStringLiteral("a"));
        QTest::keyClick(remarks, Qt::Key_Return);
        QTest::keyClicks(remarks, QStringLiteral("b"));
        QCOMPARE(remarks->toPlainText(), QStringLiteral("a\nb"));
        // Ctrl+S saves.
        fillMember(w, QStringLiteral("E1"), 0);
        w.widget<QCheckBox>("chkContinue")->setChecked(false);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(env.value("select count(*) from t_member where F_hycode='E1'").toInt(), 1);
    }

    // With chkContinue ticked, as it comes in new mode, a save leaves the dialog open and resets
    // the fields: no name, no card type, rate 1.0, balance 0 and panel 1. The 1000 paid was still
    // stored as 1100.
    void keepAddingClearsTheWindow()
    {
        TestEnv env;
        addCardSettings(env);
        TFrmMain main;
        showAll(main);
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::NewMode);
        fillMember(w, QStringLiteral("K1"), 1);
        chooseMode(w, QStringLiteral("存一千送一百"));
        w.widget<TMoneyEdit>("edtBeginJE")->setValue(1000);
        QVERIFY(w.save());
        QVERIFY(w.result() != QDialog::Accepted);
        QVERIFY(w.widget<QLineEdit>("edtName")->text().isEmpty());
        QCOMPARE(w.widget<QComboBox>("cbbIFnew")->currentIndex(), -1);
        QCOMPARE(w.widget<TMoneyEdit>("edtRate")->value(), 1.0);
        QCOMPARE(w.widget<TMoneyEdit>("edtBeginJE")->value(), 0.0);
        QCOMPARE(w.visiblePanel(), 1);
        QCOMPARE(balanceOf(env, QStringLiteral("K1")), 1100.0);
    }

    // Chooses type 1 with a balance and a password, then switches to type 0. The discount card
    // must store none of the balance, the mode or the password.
    void discountCardCarriesNoBalanceFromAnEarlierChoice()
    {
        TestEnv env;
        addCardSettings(env);
        TFrmMain main;
        showAll(main);
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::NewMode);
        fillMember(w, QStringLiteral("Z1"), 1);
        w.widget<TMoneyEdit>("edtBeginJE")->setValue(1000);
        w.widget<QLineEdit>("edtPSword")->setText(QStringLiteral("x"));
        w.widget<QLineEdit>("edtPSword2")->setText(QStringLiteral("x"));
        w.widget<QComboBox>("cbbIFnew")->setCurrentIndex(0);
        w.cardTypeChosen();
        QCOMPARE(w.visiblePanel(), 1);
        w.widget<QCheckBox>("chkContinue")->setChecked(false);
        QVERIFY(w.save());
        const QVariantMap r = row(env, QStringLiteral("Z1"));
        QCOMPARE(r.value("f_beginje").toDouble(), 0.0);
        QCOMPARE(r.value("f_yhtype").toString(), QString());
        QCOMPARE(r.value("f_psword").toString(), QString());
    }

    // The stale 999 totals must give way to values computed from this member's depotM bills.
    // Expected points add each bill's F_hyJF with the sign in F_OperFlag: 10 + 5 - 2 - 3 + 1.5 =
    // 11.5. Expected consumption is 100 + 50 + 30 = 180, so XF2's 20 with sign -1 is not
    // subtracted.
    void editRecomputesTotalsFromTheBills()
    {
        TestEnv env;
        addCardSettings(env);
        const int id = addMember(env, QStringLiteral("T1"), 0, 0);
        env.exec("update t_member set F_beginJF=10, F_beginXF=100, F_hyJF=999, F_hyXF=999 where F_ID=?",
                 {id});
        // In the bound order, sign goes to F_OperFlag and flag goes to F_flag.
        const auto bill = [&](const char* code, int flag, int sign, double total, double points) {
            env.exec("insert into depotM(F_code,F_date,F_empID,F_totalprice,F_hyJF,F_OperFlag,F_flag) "
                     "values(?,'2024-01-01 10:00:00',?,?,?,?,?)",
                     {QString::fromLatin1(code), id, total, points, sign, flag});
        };
        bill("XF1", 1, 1, 50, 5);
        bill("XF2", 2, -1, 20, 2);
        bill("DH1", 3, -1, 0, 3);
        bill("XF3", 4, 1, 30, 1.5);
        TFrmMain main;
        showAll(main);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("T1")));
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::EditMode);
        QVERIFY(w.save());
        QCOMPARE(env.value("select F_hyJF from t_member where F_ID=?", {id}).toDouble(),
                 10 + 5 - 2 - 3 + 1.5);
        QCOMPARE(env.value("select F_hyXF from t_member where F_ID=?", {id}).toDouble(), 100 + 50 + 30.0);
        // The main list's current row shows the recomputed points.
        QCOMPARE(main.memberSet()->field(QStringLiteral("F_hyJF")).toDouble(), 11.5);
    }

    // Starts with 1200 of consumption and a balance of 20. Two clicks bring consumption to 200 and
    // the balance to 120. The third click finds 200 too little and shows a message.
    void consumptionToCash()
    {
        TestEnv env;
        addCardSettings(env);
        const int id =
            addMember(env, QStringLiteral("X1"), 1, 20, QStringLiteral("消费转现金"), QStringLiteral("p"));
        env.exec("update t_member set F_hyXF=1200 where F_ID=?", {id});
        TFrmMain main;
        showAll(main);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("X1")));
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::EditMode);
        auto* button = w.widget<QPushButton>("btnXFtoCash");
        QVERIFY(!button->isHidden());
        button->click();
        button->click();
        QCOMPARE(w.widget<TMoneyEdit>("edtHyXF2")->value(), 200.0);
        QCOMPARE(w.widget<TMoneyEdit>("edtBeginJE")->value(), 120.0);
        button->click();
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("当前消费金额不够转现金！")});
        // Meanwhile another copy of the program tops the card up by 30.
        env.exec("update t_member set F_beginJE = F_beginJE + 30 where F_ID=?", {id});
        QVERIFY(w.save());
        QCOMPARE(balanceOf(env, QStringLiteral("X1")), 20 + 100 + 30.0);
        // The accumulated consumption follows the bills again (none here).
        QCOMPARE(env.value("select F_hyXF from t_member where F_ID=?", {id}).toDouble(), 0.0);
    }

    // The first, last, prior and next buttons move the main list's current row and reload the
    // fields from it. admin sees them; clerk does not.
    void navigatorMovesOverTheMainList()
    {
        TestEnv env;
        addCardSettings(env);
        addMember(env, QStringLiteral("M1"), 0, 0);
        addMember(env, QStringLiteral("M2"), 0, 0);
        TFrmMain main;
        showAll(main);
        main.memberSet()->setCurrentRow(0);
        const QString first = main.memberSet()->field(QStringLiteral("F_hycode")).toString();
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::EditMode);
        QCOMPARE(w.widget<QLineEdit>("edtHYcode")->text(), first);
        w.widget<QPushButton>("btnLast")->click();
        const int last = main.memberSet()->recordCount() - 1;
        QCOMPARE(main.memberSet()->currentRow(), last);
        QCOMPARE(w.widget<QLineEdit>("edtHYcode")->text(),
                 main.memberSet()->value(last, "F_hycode").toString());
        w.widget<QPushButton>("btnPrior")->click();
        QCOMPARE(w.widget<QLineEdit>("edtHYcode")->text(),
                 main.memberSet()->value(last - 1, "F_hycode").toString());
        w.widget<QPushButton>("btnFirst")->click();
        QCOMPARE(w.widget<QLineEdit>("edtHYcode")->text(), first);
        // Other operators have no navigator.
        env.dm().CurrentOperator = QStringLiteral("clerk");
        TfrmMemEdit w2(&main);
        attach(w2, main);
        w2.prepare(TfrmMemEdit::EditMode);
        QVERIFY(w2.widget<QWidget>("navMember")->isHidden());

        // The member moved to shows neither the level nor the lost card of
        // the member before it when its own are not in the lists (a level
        // renamed since, an imported row without a status).
        env.dm().CurrentOperator = QStringLiteral("admin");
        env.exec("update t_member set F_HYstatus='不可用' where F_hycode='M1'");
        env.exec("update t_member set F_jibie='旧卡', F_HYstatus=NULL where F_hycode='M2'");
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("M1")));
        TfrmMemEdit w3(&main);
        attach(w3, main);
        w3.prepare(TfrmMemEdit::EditMode);
        QCOMPARE(w3.widget<QComboBox>("cbbHYstatus")->currentText(), QStringLiteral("不可用"));
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("M2")));
        const int m2 = main.memberSet()->currentRow();
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("M1")));
        // The button is chosen by where M2 sits relative to M1, since the list's order is not
        // fixed here.
        w3.widget<QPushButton>(m2 > main.memberSet()->currentRow() ? "btnNext" : "btnPrior")->click();
        QCOMPARE(w3.widget<QLineEdit>("edtHYcode")->text(), QStringLiteral("M2"));
        // M2's level is not in the list and its status is NULL. The level box therefore shows
        // nothing, and the status box does not keep M1's value.
        QCOMPARE(w3.widget<QComboBox>("cbbJibie")->currentIndex(), -1);
        QVERIFY(w3.widget<QComboBox>("cbbHYstatus")->currentText() != QStringLiteral("不可用"));
        // A level missing from the list must be chosen again before saving, and the stored level
        // stays untouched.
        QVERIFY(!w3.save());
        QCOMPARE(env.mess().last(), QStringLiteral("会员级别不能为空！"));
        QCOMPARE(env.value("select F_jibie from t_member where F_hycode='M2'").toString(),
                 QStringLiteral("旧卡"));
    }

    // refuseWrites blocks inserts into t_member, so the first save fails with an error message and
    // leaves every field as typed.
    void failedSaveKeepsTheInput()
    {
        TestEnv env;
        addCardSettings(env);
        env.refuseWrites(QStringLiteral("no_members"), QStringLiteral("t_member"), QStringLiteral("insert"));
        TFrmMain main;
        showAll(main);
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::NewMode);
        fillMember(w, QStringLiteral("F1"), 1);
        chooseMode(w, QStringLiteral("存一千送一百"));
        w.widget<TMoneyEdit>("edtBeginJE")->setValue(1000);
        QVERIFY(!w.save());
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("保存失败，请检测数据库连接！")});
        QCOMPARE(env.mess().messages.first().kind, int(mkError));
        QCOMPARE(w.widget<QLineEdit>("edtName")->text(), QStringLiteral(" 张三 "));
        // The amount paid stays as typed, so a second try does not credit the bonus twice.
        QCOMPARE(w.widget<TMoneyEdit>("edtBeginJE")->value(), 1000.0);
        env.allowWrites(QStringLiteral("no_members"), QStringLiteral("t_member"));
        w.widget<QCheckBox>("chkContinue")->setChecked(false);
        // Once writes are allowed, the same input saves, and the 1000 becomes 1100 only once.
        QVERIFY(w.save());
        QCOMPARE(balanceOf(env, QStringLiteral("F1")), 1100.0);
    }

    // Covers a bitmap, and JPEG with an upper-case short extension and a long one.
    void photoRoundTrip_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("bitmap") << "face.bmp";
        QTest::newRow("jpeg") << "face.JPG";
        QTest::newRow("jpeg long extension") << "face.jpeg";
    }
    void photoRoundTrip()
    {
        QFETCH(QString, file);
        TestEnv env;
        addCardSettings(env);
        const QImage source = pattern(64, 48);
        const QString path = env.dir() + file;
        QVERIFY(
            source.save(path, QFileInfo(file).suffix().toLower() == QLatin1String("bmp") ? "BMP" : "JPG"));
        TFrmMain main;
        showAll(main);
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::NewMode);
        fillMember(w, QStringLiteral("F1"), 0);
        // The photo comes through the photo viewer.
        DialogDriver driver([&](QDialog& dlg) {
            auto* viewer = qobject_cast<TfrmImageDisp*>(&dlg);
            if (!viewer || !viewer->loadFile(path))
                return int(QDialog::Rejected);
            return int(QDialog::Accepted);
        });
        w.widget<QPushButton>("btnLoadPhoto")->click();
        QCOMPARE(w.photoPath(), path);
        w.widget<QCheckBox>("chkContinue")->setChecked(false);
        QVERIFY(w.save());
        // Only the file name is stored as the path, without its directory.
        QCOMPARE(env.value("select F_imagePath from t_member where F_hycode='F1'").toString(), file);
        const QByteArray bytes = storedImage(env, QStringLiteral("F1"));
        const bool bmp = file.endsWith(QLatin1String(".bmp"));
        // The stored bytes keep the source's format, so they begin with the BMP or the JPEG
        // signature.
        QVERIFY(bytes.startsWith(bmp ? QByteArray("BM") : QByteArray("\xFF\xD8")));
        QImage stored;
        QVERIFY(stored.loadFromData(bytes));
        QCOMPARE(stored.size(), source.size());
        // A BMP must match exactly. JPEG is lossy, so only the red quarter at (5, 5) is checked.
        if (bmp)
            QCOMPARE(stored.convertToFormat(QImage::Format_RGB32), source);
        else
            QCOMPARE(QColor(stored.pixel(5, 5)).red() > 200, true);

        // Edit mode reads the photo by key and keeps the bytes unchanged.
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("F1")));
        TfrmMemEdit edit(&main);
        attach(edit, main);
        edit.prepare(TfrmMemEdit::EditMode);
        QCOMPARE(edit.photo().size(), source.size());
        QCOMPARE(edit.photoPath(), file);
        QVERIFY(edit.save());
        // Saving in edit mode writes the same bytes back rather than encoding the picture again.
        QCOMPARE(storedImage(env, QStringLiteral("F1")), bytes);
    }

    // A text file named bad.jpg fails to load both in the viewer and through setPhotoFile. Either
    // way, one error naming the file appears and the earlier photo and path stay.
    void photoThatIsNotAPictureKeepsTheOldOne()
    {
        TestEnv env;
        addCardSettings(env);
        const QString good = env.dir() + QStringLiteral("good.bmp");
        QVERIFY(pattern(20, 10).save(good, "BMP"));
        const QString bad = env.dir() + QStringLiteral("bad.jpg");
        {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this is not a picture at all");
        }
        TFrmMain main;
        showAll(main);
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::NewMode);
        QVERIFY(w.setPhotoFile(good));
        // Through the viewer: the error of loading, and the viewer keeps its picture.
        QString viewerPath;
        QSize viewerSize;
        DialogDriver driver([&](QDialog& dlg) {
            auto* viewer = qobject_cast<TfrmImageDisp*>(&dlg);
            if (!viewer)
                return int(QDialog::Rejected);
            viewer->loadFile(bad);
            viewerPath = viewer->path();
            viewerSize = viewer->picture().size();
            // Accepting after the failed load makes the editor take whatever the viewer still
            // holds, which must be good.bmp.
            return int(QDialog::Accepted);
        });
        w.openPhotoViewer();
        const QString message =
            QStringLiteral("读取文件：") + bad +
            QStringLiteral("时发生错误！\n该文件不是标准格式的文件，或者该文件已经被损坏！");
        QCOMPARE(env.mess().texts(), QStringList{message});
        QCOMPARE(env.mess().messages.first().kind, int(mkError));
        QCOMPARE(viewerPath, good);
        QCOMPARE(viewerSize, QSize(20, 10));
        QCOMPARE(w.photoPath(), good);
        QCOMPARE(w.photo().size(), QSize(20, 10));
        // Directly as well.
        env.mess().clear();
        QVERIFY(!w.setPhotoFile(bad));
        QCOMPARE(env.mess().texts(), QStringList{message});
        QCOMPARE(w.photoPath(), good);
    }

    // A 2600 x 2600 photo is stored scaled to 1024 x 1024, as BMP and under 4 MiB.
    void largePhotoIsScaledBeforeItIsStored()
    {
        TestEnv env;
        addCardSettings(env);
        // A 2600 x 2600 bitmap is a file of about 20 MB.
        const QString big = env.dir() + QStringLiteral("big.bmp");
        QVERIFY(pattern(2600, 2600).save(big, "BMP"));
        QVERIFY(QFileInfo(big).size() > 20 * 1000 * 1000);
        TFrmMain main;
        showAll(main);
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::NewMode);
        fillMember(w, QStringLiteral("B1"), 0);
        QVERIFY(w.setPhotoFile(big));
        w.widget<QCheckBox>("chkContinue")->setChecked(false);
        QVERIFY(w.save());
        const QByteArray bytes = storedImage(env, QStringLiteral("B1"));
        QVERIFY(bytes.size() < 4 * 1024 * 1024);
        QImage stored;
        QVERIFY(stored.loadFromData(bytes, "BMP"));
        QCOMPARE(stored.size(), QSize(1024, 1024));
        // A gif path is shown but not stored.
        const QString gif = env.dir() + QStringLiteral("anim.gif");
        // Runs only where a GIF could be written. A GIF path sets the stored bytes to NULL and
        // keeps only the file name.
        if (pattern(8, 8).save(gif, "GIF")) {
            QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("B1")));
            TfrmMemEdit edit(&main);
            attach(edit, main);
            edit.prepare(TfrmMemEdit::EditMode);
            QVERIFY(edit.setPhotoFile(gif));
            QVERIFY(edit.save());
            QVERIFY(env.value("select F_empImage from t_member where F_hycode='B1'").isNull());
            QCOMPARE(env.value("select F_imagePath from t_member where F_hycode='B1'").toString(),
                     QStringLiteral("anim.gif"));
        }
    }

    // Of the two levels, the first has rate 1.0 and the second 0.9. The nation list is read again
    // on focus, and the text typed into it is kept.
    void levelChoiceSetsTheRate()
    {
        TestEnv env;
        addCardSettings(env);
        TFrmMain main;
        showAll(main);
        TfrmMemEdit w(&main);
        attach(w, main);
        w.prepare(TfrmMemEdit::NewMode);
        auto* level = w.widget<QComboBox>("cbbJibie");
        QCOMPARE(level->count(), 2);
        QCOMPARE(level->itemText(0), QStringLiteral("无卡用户"));
        QCOMPARE(w.widget<TMoneyEdit>("edtRate")->value(), 1.0);
        level->setCurrentIndex(1);
        w.levelChosen();
        QCOMPARE(w.widget<TMoneyEdit>("edtRate")->value(), 0.9);
        // The nation list is read when the box is entered.
        env.exec("insert into t_code(F_name,F_type) values('回族','minzu')");
        w.show();
        auto* nation = w.widget<QComboBox>("cbbMinzu");
        nation->setEditText(QStringLiteral("满族"));
        nation->setFocus();
        // The refresh comes through focus events, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(nation->findText(QStringLiteral("回族")) >= 0);
        QCOMPARE(nation->currentText(), QStringLiteral("满族"));
    }
};

// Creates the application object the widgets need and runs each private slot, feeding it from its
// _data table where one exists.
QTEST_MAIN(TestMemberEdit)
#include "test_memberedit.moc"
