/*
 * Drives the member card dialogs end to end. Each test builds a TestEnv database with fixture
 * members, opens TFrmMain, selects a member and triggers a command, while a DialogDriver callback
 * fills in and confirms the dialog that opens. The checks then read back balances, T_xuFeiRec
 * top-up records and the newest LogRec entry, the main form's member set, and the messages
 * collected by env.mess(). Failures are forced by renaming columns, by refuseWrites, or by
 * changing rows from the test while a dialog is open. The same executable also runs as a top-up
 * worker process, chosen by its first argument, for the concurrency test.
 */
#include "core/dmdata.h"
#include "core/support.h"
#include "memberfixtures.h"
#include "members/TDLGhyPSD.h"
#include "members/carddialogs.h"
#include "stores/cardstore.h"
#include "widgets/TMoneyEdit.h"
#include "widgets/dbgrid.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSqlQuery>

namespace {

// Takes the operation type of the row with the highest F_ID, so tests see the log entry written
// last.
QString lastLog(TestEnv& env)
{
    return env.value("select F_OperType from LogRec order by F_ID desc").toString();
}

// Counts all top-up records, whatever card they belong to.
int records(TestEnv& env)
{
    return env.value("select count(*) from T_xuFeiRec").toInt();
}

// Answers the card password prompt, then hands the next dialog to `drive`.
DialogDriver* driveAfterPassword(const QString& password, std::function<int(QDialog&)> drive)
{
    // The caller owns the returned driver. A password prompt is filled and confirmed in place and
    // its own result returned, so it never reaches drive; every other dialog, including the one
    // the prompt lets through, is handed to drive.
    return new DialogDriver([password, drive](QDialog& dlg) {
        if (auto* prompt = qobject_cast<TDLGhyPSD*>(&dlg)) {
            prompt->passwordBox()->setText(password);
            prompt->confirm();
            return prompt->result();
        }
        return drive(dlg);
    });
}

// Worker of the concurrency test: tops the card up `count` times by 1 through
// its own connection to the database file.
int runTopUpWorker(int argc, char** argv)
{
    // Only a QCoreApplication is created, since the worker uses the database and no widgets.
    QCoreApplication app(argc, argv);
    // Exit codes tell the parent which step failed: 2 for too few arguments, 3 when the database
    // cannot be opened, 4 when a top-up does not return Ok, and 0 when all count top-ups went
    // through.
    if (argc < 5)
        return 2;
    TdmData dm;
    if (!TestEnv::openDatabaseArg(dm, QString::fromLocal8Bit(argv[2])))
        return 3;
    // argv[1] is the --topup-worker flag checked in main, so the count and card come from argv[3]
    // and argv[4]; a count that does not parse becomes 0 and the loop does nothing.
    const int count = QByteArray(argv[3]).toInt();
    const QString card = QString::fromLocal8Bit(argv[4]);
    // The member id is looked up once, and every top-up in the loop goes by that id rather than by
    // card number.
    const int id = dm.QueryInt(QStringLiteral("select F_ID from t_member where F_hycode = ?"), {card});
    for (int i = 0; i < count; ++i) {
        // Each pass is a separate topUp of 1, so the parent can sum balances and count records to
        // catch a lost update.
        cardstore::TopUp t;
        t.memberId = id;
        t.paid = Money::fromYuan(1);
        t.promotion = QStringLiteral("不优惠");
        t.operatorName = QStringLiteral("worker");
        if (cardstore::topUp(dm, t) != store::Status::Ok)
            return 4;
    }
    return 0;
}

} // namespace

class TestCardDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Each row starts from a balance of 300. bonus is what F_YHprice must hold: for the
    // stored-value rows it is credit minus paid, so the deleted mode, crediting 0 on 1000, records
    // −1000. Count-card rows credit uses (250 under 10 for 100 → 25, 95 → 10 and 85 → 8 by
    // half-to-even) and record 0.
    void topUp_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("credit");
        QTest::addColumn<double>("bonus");
        QTest::newRow("bonus 1.1 on 500") << 1 << "存一千送一百" << 500.0 << 550.0 << 50.0;
        QTest::newRow("consumption to cash on 200") << 1 << "消费转现金" << 200.0 << 200.0 << 0.0;
        QTest::newRow("-100 without bonus lowers the balance") << 1 << "不优惠" << -100.0 << -100.0 << 0.0;
        QTest::newRow("deleted mode credits 0") << 1 << "已删除的方式" << 1000.0 << 0.0 << -1000.0;
        QTest::newRow("count-card 250 under 10 for 100") << 2 << "十次卡" << 250.0 << 25.0 << 0.0;
        QTest::newRow("count-card 95: 10 uses") << 2 << "十次卡" << 95.0 << 10.0 << 0.0;
        QTest::newRow("count-card 85: 8 uses") << 2 << "十次卡" << 85.0 << 8.0 << 0.0;
    }
    void topUp()
    {
        QFETCH(int, type);
        QFETCH(QString, mode);
        QFETCH(double, paid);
        QFETCH(double, credit);
        QFETCH(double, bonus);
        TestEnv env;
        addCardSettings(env);
        addMember(env, QStringLiteral("S1"), type, 300, mode);
        TFrmMain main;
        showAll(main);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("S1")));
        int shown = 0;
        // Every dialog the command opens comes through here; anything but the top-up dialog is
        // rejected, and shown checks that the top-up dialog appeared exactly once.
        DialogDriver driver([&](QDialog& dlg) {
            auto* d = qobject_cast<TDLGhyXuFei*>(&dlg);
            if (!d)
                return int(QDialog::Rejected);
            ++shown;
            // QCOMPARE and QVERIFY return from the enclosing function on failure, and the driver
            // lambda returns an int, so the checks run inside an immediately called void lambda;
            // the dialog's result is returned afterwards either way.
            [&] {
                QCOMPARE(d->windowTitle(), QStringLiteral("会员续费"));
                QCOMPARE(d->findChild<QLabel*>("lblBeginJE")->text(),
                         type == 2 ? QStringLiteral("剩余次数：") : QStringLiteral("卡内余额："));
                QCOMPARE(d->findChild<QLabel*>("lblCredit")->text(),
                         type == 2 ? QStringLiteral("实际增加次数") : QStringLiteral("实际增加金额："));
                QCOMPARE(d->balanceBox()->value(), 300.0);
                // An amount of 0 is refused.
                QVERIFY(!d->confirm());
                QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("续费金额不能为零！")});
                env.mess().clear();
                // Setting the paid amount must update the credit box before confirm, with the
                // amount the member's promotion gives.
                d->paidBox()->setValue(paid);
                QCOMPARE(d->creditBox()->value(), credit);
                QVERIFY(d->confirm());
            }();
            return d->result();
        });
        // The checks below read both the database and the main form's member set, which must
        // already show the new balance.
        main.command(QStringLiteral("actTopUp"))->trigger();
        QCOMPARE(shown, 1);
        QCOMPARE(balanceOf(env, QStringLiteral("S1")), 300 + credit);
        QCOMPARE(main.memberSet()->field(QStringLiteral("F_beginJE")).toDouble(), 300 + credit);
        QSqlQuery q(env.dm().ADOcnn());
        // Exactly one record must exist, holding the card, a timestamp in yyyy-MM-dd hh:mm:ss
        // form, the paid amount, the bonus and the operator name.
        QVERIFY(q.exec("select F_HYcode,F_editDate,F_JFprice,F_YHprice,F_OperName from T_xuFeiRec"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("S1"));
        QVERIFY(
            QDateTime::fromString(q.value(1).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
        QCOMPARE(q.value(2).toDouble(), paid);
        QCOMPARE(q.value(3).toDouble(), bonus);
        QCOMPARE(q.value(4).toString(), QStringLiteral("admin"));
        QVERIFY(!q.next());
        QCOMPARE(lastLog(env), QStringLiteral("会员卡 \"S1\" 续费！"));
    }

    void topUpCancelledOrFailedChangesNothing()
    {
        TestEnv env;
        addCardSettings(env);
        addMember(env, QStringLiteral("S1"), 1, 300, QStringLiteral("存一千送一百"));
        // The record cannot be written: the balance must stay as it was.
        env.refuseWrites(QStringLiteral("no_records"), QStringLiteral("T_xuFeiRec"),
                         QStringLiteral("insert"));
        TFrmMain main;
        showAll(main);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("S1")));
        bool stayedOpen = false;
        DialogDriver driver([&](QDialog& dlg) {
            auto* d = qobject_cast<TDLGhyXuFei*>(&dlg);
            if (!d)
                return int(QDialog::Rejected);
            d->paidBox()->setValue(1000);
            // A failed save must keep the dialog usable: confirm returns false, the result is not
            // Accepted, and the typed 1000 stays in the box for another try.
            stayedOpen = !d->confirm() && d->result() != QDialog::Accepted && d->paidBox()->value() == 1000;
            return int(QDialog::Rejected);
        });
        main.command(QStringLiteral("actTopUp"))->trigger();
        QVERIFY(stayedOpen);
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("保存失败，请检测数据库连接！")});
        // The failure is reported as an error-kind message, not a plain notice.
        QCOMPARE(env.mess().messages.first().kind, int(mkError));
        // Neither the stored balance nor the main list moves and no log row appears, so the
        // balance change does not outlive the refused record insert.
        QCOMPARE(balanceOf(env, QStringLiteral("S1")), 300.0);
        QCOMPARE(main.memberSet()->field(QStringLiteral("F_beginJE")).toDouble(), 300.0);
        QCOMPARE(records(env), 0);
        QVERIFY(env.value("select count(*) from LogRec").toInt() == 0);
    }

    // A top-up is kept under the card number the member has when it is
    // written; a member without one gets none, before or while the dialog is
    // open (another copy took the number away meanwhile).
    void topUpRecordsTheCardAsItStands()
    {
        TestEnv env;
        addCardSettings(env);
        addMember(env, QStringLiteral("S1"), 1, 300, QStringLiteral("不优惠"));
        addMember(env, QStringLiteral("S2"), 1, 300, QStringLiteral("不优惠"));
        addMember(env, QString(), 1, 300, QStringLiteral("不优惠"));
        TFrmMain main;
        showAll(main);
        // What another copy does while the dialog is open, by card.
        QHash<QString, QString> meanwhile{{QStringLiteral("S1"), QStringLiteral("S9")},
                                          {QStringLiteral("S2"), QString()}};
        QString current;
        bool confirmed = false;
        DialogDriver driver([&](QDialog& dlg) {
            auto* d = qobject_cast<TDLGhyXuFei*>(&dlg);
            if (!d)
                return int(QDialog::Rejected);
            // Does what another copy would do: the card number is changed under the open dialog
            // and F_rowver raised, so the write sees that the row changed. For the member without
            // a card this never runs, since no dialog opens.
            env.exec("update t_member set F_hycode=?, F_rowver=F_rowver+1 where F_hycode=?",
                     {meanwhile.value(current), current});
            d->paidBox()->setValue(100);
            confirmed = d->confirm();
            return int(confirmed ? QDialog::Accepted : QDialog::Rejected);
        });
        // Resets the per-run state and selects the member by name, because the card number is what
        // the driver changes.
        const auto topUp = [&](const QString& card) {
            current = card;
            confirmed = false;
            env.mess().clear();
            QVERIFY(
                main.memberSet()->locate(QStringLiteral("F_name"), QString(QStringLiteral("会员") + card)));
            main.command(QStringLiteral("actTopUp"))->trigger();
        };

        topUp(QStringLiteral("S1")); // replaced by S9 meanwhile
        QVERIFY(confirmed);
        // The record takes S9, the number the member holds at write time, and the balance is 300 +
        // 100 = 400 with no promotion.
        QCOMPARE(env.value("select F_HYcode from T_xuFeiRec").toString(), QStringLiteral("S9"));
        QCOMPARE(balanceOf(env, QStringLiteral("S9")), 400.0);

        topUp(QStringLiteral("S2")); // card number taken away meanwhile
        // Removing the number counts as a conflict: the record count stays at 1 and the S2 member
        // keeps 300.
        QVERIFY(!confirmed);
        QCOMPARE(env.mess().texts(), QStringList{store::conflictMessage()});
        QCOMPARE(env.value("select count(*) from T_xuFeiRec").toInt(), 1);
        QCOMPARE(
            env.value("select F_beginJE from t_member where F_name=?", {QStringLiteral("会员S2")}).toDouble(),
            300.0);

        // A member without a card number is stopped before any dialog, with its own message.
        topUp(QString()); // no card number at all: no dialog
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("会员卡号为空，不能续费！")});
        QCOMPARE(env.value("select count(*) from T_xuFeiRec").toInt(), 1);
        QCOMPARE(
            env.value("select F_beginJE from t_member where F_name=?", {QStringLiteral("会员")}).toDouble(),
            300.0);
    }

    // Two worker processes of this executable and this connection top up S1 at the same time: 150
    // + 150 + 50 top-ups of 1 from 0 must give a balance and a record count of 350, so no
    // concurrent update is lost or doubled.
    void twoProgramsToppingUpTheSameCardLoseNothing()
    {
        TestEnv env;
        addCardSettings(env);
        // A type 0 promotion with rate 1 under this name makes each top-up credit exactly the 1
        // paid.
        env.exec("insert into T_youhui(F_code,F_name,F_type,F_rate) values('0009','不优惠',0,1)");
        addMember(env, QStringLiteral("S1"), 1, 0, QStringLiteral("不优惠"));
        const int perWorker = 150;
        QProcess a;
        QProcess b;
        const QStringList args{QStringLiteral("--topup-worker"), env.databaseArg(),
                               QString::number(perWorker), QStringLiteral("S1")};
        // Both workers get the same arguments; main sees --topup-worker first and runs
        // runTopUpWorker instead of the tests.
        a.start(QCoreApplication::applicationFilePath(), args);
        b.start(QCoreApplication::applicationFilePath(), args);
        // This connection tops up at the same time.
        for (int i = 0; i < 50; ++i) {
            cardstore::TopUp t;
            t.memberId = env.value("select F_ID from t_member where F_hycode='S1'").toInt();
            t.paid = Money::fromYuan(1);
            t.promotion = QStringLiteral("不优惠");
            QCOMPARE(cardstore::topUp(env.dm(), t), store::Status::Ok);
        }
        // Each worker gets up to two minutes; a nonzero exit code points at the step in
        // runTopUpWorker that failed.
        QVERIFY(a.waitForFinished(120000));
        QVERIFY(b.waitForFinished(120000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        QCOMPARE(balanceOf(env, QStringLiteral("S1")), double(2 * perWorker + 50));
        QCOMPARE(records(env), 2 * perWorker + 50);
    }

    void transfer_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("source");
        QTest::addColumn<double>("targetBalance");
        // T1 starts at 300 and T2 at 50: moving 120 gives 180 and 170, the whole balance gives 0
        // and 350, and a transfer onto T1 itself leaves it at 300, read twice.
        QTest::newRow("120 from 300 to 50") << "T2" << false << 120.0 << 180.0 << 170.0;
        QTest::newRow("whole balance") << "T2" << true << 0.0 << 0.0 << 350.0;
        QTest::newRow("onto the same card") << "T1" << false << 120.0 << 300.0 << 300.0;
    }
    void transfer()
    {
        QFETCH(QString, target);
        QFETCH(bool, whole);
        QFETCH(double, amount);
        QFETCH(double, source);
        QFETCH(double, targetBalance);
        TestEnv env;
        addMember(env, QStringLiteral("T1"), 1, 300, {}, QStringLiteral("pw"));
        addMember(env, QStringLiteral("T2"), 1, 50);
        TFrmMain main;
        showAll(main);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("T1")));
        int shown = 0;
        // The transfer command asks for T1's password first; driveAfterPassword answers pw and
        // hands the transfer dialog on, and the unique_ptr owns the driver it returns.
        std::unique_ptr<DialogDriver> driver(driveAfterPassword(QStringLiteral("pw"), [&](QDialog& dlg) {
            auto* d = qobject_cast<TDLGhyZhuanZ*>(&dlg);
            if (!d)
                return int(QDialog::Rejected);
            ++shown;
            [&] {
                // The dialog opens on the whole-balance choice, with the amount fixed at the
                // source's 300 and read-only.
                QVERIFY(d->wholeButton()->isChecked());
                QCOMPARE(d->amountBox()->value(), 300.0);
                QVERIFY(d->amountBox()->isReadOnly());
                // Without a target nothing happens.
                QVERIFY(!d->confirm());
                QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("请选择转入会员卡号！")});
                env.mess().clear();
                d->searchBox()->setText(target);
                d->search();
                QCOMPARE(d->targetCard(), target);
                if (!whole) {
                    // Switching to a partial amount clears the box to 0 and makes it editable.
                    d->partButton()->setChecked(true);
                    QCOMPARE(d->amountBox()->value(), 0.0);
                    QVERIFY(!d->amountBox()->isReadOnly());
                    d->amountBox()->setValue(amount);
                }
                QVERIFY(d->confirm());
            }();
            return d->result();
        }));
        main.command(QStringLiteral("act604"))->trigger();
        QCOMPARE(shown, 1);
        // Any message fails the test, and the failure text lists all messages joined by |.
        QVERIFY2(env.mess().messages.isEmpty(), qPrintable(env.mess().texts().join(QLatin1Char('|'))));
        QCOMPARE(balanceOf(env, QStringLiteral("T1")), source);
        QCOMPARE(balanceOf(env, target), targetBalance);
        // The main list shows both new balances.
        QCOMPARE(main.memberSet()->field(QStringLiteral("F_beginJE")).toDouble(), source);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), target));
        QCOMPARE(main.memberSet()->field(QStringLiteral("F_beginJE")).toDouble(), targetBalance);
        QCOMPARE(lastLog(env), QStringLiteral("会员卡 \"T1\" 转帐成功！"));
    }

    // Builds the transfer dialog directly from T1's summary, without the command or its password
    // prompt.
    void transferSearchAndPicker()
    {
        TestEnv env;
        addMember(env, QStringLiteral("T1"), 1, 300);
        addMember(env, QStringLiteral("T21"), 1, 10);
        addMember(env, QStringLiteral("T22"), 1, 20);
        addMember(env, QStringLiteral("K9"), 0, 0);
        addMember(env, QStringLiteral("C9"), 2, 5);
        TFrmMain main;
        showAll(main);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("T1")));
        TDLGhyZhuanZ d(summaryOf(env, QStringLiteral("T1")), &main);
        // Only stored-value cards qualify.
        for (const char* text : {"K9", "C9", "nothing"}) {
            env.mess().clear();
            d.searchBox()->setText(QString::fromLatin1(text));
            d.search();
            // A discount card (type 0), a count-card (type 2) and an unknown number all get the
            // same message naming the typed text, and no target is set.
            QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("卡号： ") + QString::fromLatin1(text) +
                                                     QStringLiteral(" 不属于储值卡或不存在，请重新输入！")});
            QVERIFY(d.targetCard().isEmpty());
        }
        // Several matches: the picker shows them.
        d.searchBox()->setText(QStringLiteral("T2"));
        d.search();
        // T2 is a prefix of both T21 and T22, so search opens the picker with those two rows
        // instead of choosing one.
        QVERIFY(!d.pickerPanel()->isHidden());
        QVERIFY(d.targetCard().isEmpty());
        QCOMPARE(d.pickerGrid()->dataSet()->recordCount(), 2);
        d.cancelPick();
        QVERIFY(d.pickerPanel()->isHidden());
        QVERIFY(d.targetCard().isEmpty());
        // The search box took the first match.
        QCOMPARE(d.searchBox()->text(), QStringLiteral("T21"));
        d.searchBox()->setText(QStringLiteral("T2"));
        d.search();
        // The grid is moved to T22 first; pickCurrent takes the grid's current row as target and
        // hides the picker.
        d.pickerGrid()->dataSet()->locate(QStringLiteral("F_HYcode"), QStringLiteral("T22"));
        d.pickCurrent();
        QVERIFY(d.pickerPanel()->isHidden());
        QCOMPARE(d.targetCard(), QStringLiteral("T22"));
        // Amounts the source does not hold are refused.
        d.partButton()->setChecked(true);
        // 300.01 is one cent above T1's balance and 0 is not above zero; each is refused with its
        // own message and neither balance moves.
        d.amountBox()->setValue(300.01);
        env.mess().clear();
        QVERIFY(!d.confirm());
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("转入金额不能大于转出卡的卡内余额！")});
        d.amountBox()->setValue(0);
        env.mess().clear();
        QVERIFY(!d.confirm());
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("转入金额必须大于0！")});
        QCOMPARE(balanceOf(env, QStringLiteral("T1")), 300.0);
        QCOMPARE(balanceOf(env, QStringLiteral("T22")), 20.0);
    }

    // Only the credit to T2 is refused by the database; T1's debit must not stand either, so both
    // balances and the main list keep their values.
    void transferWhoseSecondWriteFailsChangesNothing()
    {
        TestEnv env;
        addMember(env, QStringLiteral("T1"), 1, 300);
        addMember(env, QStringLiteral("T2"), 1, 50);
        env.refuseWrites(QStringLiteral("no_credit"), QStringLiteral("t_member"),
                         QStringLiteral("update of F_beginJE"), QStringLiteral("new.F_hycode = 'T2'"));
        TFrmMain main;
        showAll(main);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("T1")));
        TDLGhyZhuanZ d(summaryOf(env, QStringLiteral("T1")), &main);
        d.searchBox()->setText(QStringLiteral("T2"));
        d.search();
        d.partButton()->setChecked(true);
        d.amountBox()->setValue(120);
        QVERIFY(!d.confirm());
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("保存失败，请检测数据库连接！")});
        QCOMPARE(balanceOf(env, QStringLiteral("T1")), 300.0);
        QCOMPARE(balanceOf(env, QStringLiteral("T2")), 50.0);
        QCOMPARE(main.memberSet()->field(QStringLiteral("F_beginJE")).toDouble(), 300.0);
    }

    // Another copy deletes the card the transfer goes to, or replaces the
    // card being replaced, while the dialog is open: the operator hears that
    // the card changed, and nothing is written over the other copy's work.
    void cardChangedMeanwhile()
    {
        TestEnv env;
        addMember(env, QStringLiteral("T1"), 1, 300);
        addMember(env, QStringLiteral("T2"), 1, 50);
        // addMember returns the member's F_ID, used later to read the row whatever its card number
        // has become.
        const int discount = addMember(env, QStringLiteral("D1"), 0, 0, {}, QStringLiteral("old"));
        TFrmMain main;
        showAll(main);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("T1")));
        TDLGhyZhuanZ d(summaryOf(env, QStringLiteral("T1")), &main);
        d.searchBox()->setText(QStringLiteral("T2"));
        d.search();
        // T2 is deleted after search picked it, so confirm must report a conflict instead of
        // debiting T1.
        env.exec("delete from t_member where F_hycode='T2'");
        QVERIFY(!d.confirm());
        QCOMPARE(env.mess().texts(), QStringList{store::conflictMessage()});
        QCOMPARE(balanceOf(env, QStringLiteral("T1")), 300.0);

        env.mess().clear();
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("D1")));
        DialogDriver driver([&](QDialog& dlg) {
            auto* r = qobject_cast<TDLGhyHuanKa*>(&dlg);
            if (!r)
                return int(QDialog::Rejected);
            // The card is renamed D2 with a raised F_rowver while the replacement dialog is open;
            // replacing it by D3 must fail as a conflict, leaving D2 stored and no log row.
            env.exec("update t_member set F_hycode='D2', F_rowver=F_rowver+1 where F_hycode='D1'");
            r->newCardBox()->setText(QStringLiteral("D3"));
            r->confirm();
            return r->result();
        });
        main.command(QStringLiteral("act603"))->trigger();
        QCOMPARE(env.mess().texts(), QStringList{store::conflictMessage()});
        QCOMPARE(env.value("select F_hycode from t_member where F_ID=?", {discount}).toString(),
                 QStringLiteral("D2"));
        QVERIFY(env.value("select count(*) from LogRec").toInt() == 0);
    }

    void replacement_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newCard");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmPassword");
        QTest::addColumn<QString>("message"); // empty: replaced
        // R1 is created with password old. Rows for a discount card (type 0) fill no password
        // boxes, and its password stays old.
        QTest::newRow("discount card, no password") << 0 << ""
                                                    << "NEW1"
                                                    << ""
                                                    << ""
                                                    << "";
        // Keeping the member's current number R1 is not taken as a duplicate.
        QTest::newRow("discount card keeps its own number") << 0 << ""
                                                            << "R1"
                                                            << ""
                                                            << ""
                                                            << "";
        // A number made only of blanks counts as empty.
        QTest::newRow("empty number") << 0 << ""
                                      << "  "
                                      << ""
                                      << ""
                                      << "新会员卡号不能为空，请重新输入！";
        QTest::newRow("another member's number") << 1 << "old"
                                                 << "OTHER"
                                                 << "n"
                                                 << "n"
                                                 << "会员卡号重复，请重新输入！";
        // The old password check is case-sensitive, so OLD does not match old.
        QTest::newRow("wrong old password") << 1 << "OLD"
                                            << "NEW1"
                                            << "n"
                                            << "n"
                                            << "会员卡旧密码不对，请重新输入！";
        QTest::newRow("new passwords differ") << 2 << "old"
                                              << "NEW1"
                                              << "n"
                                              << "m"
                                              << "新密码根确认密码不相符，请检查输入！";
        // Blanks around the passwords are trimmed before checking, so " old " matches and " n "
        // equals "n"; the trimmed new password is what gets stored.
        QTest::newRow("stored-value card") << 1 << " old "
                                           << "NEW1"
                                           << " n "
                                           << "n"
                                           << "";
        // A count-card may take an empty new password when both boxes are empty.
        QTest::newRow("count-card with empty new password") << 2 << "old"
                                                            << "NEW1"
                                                            << ""
                                                            << ""
                                                            << "";
    }
    void replacement()
    {
        QFETCH(int, type);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newCard);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmPassword);
        QFETCH(QString, message);
        TestEnv env;
        const int id = addMember(env, QStringLiteral("R1"), type, 10, {}, QStringLiteral("old"));
        addMember(env, QStringLiteral("OTHER"), 0, 0);
        // An earlier top-up under R1, used to check that replacement leaves old records under the
        // old number.
        env.exec("insert into T_xuFeiRec(F_HYcode,F_editDate,F_JFprice,F_YHprice,F_OperName) "
                 "values('R1','2024-01-01 00:00:00',10,0,'admin')");
        TFrmMain main;
        showAll(main);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("R1")));
        int prompts = 0;
        DialogDriver driver([&](QDialog& dlg) {
            // Any card password prompt is counted and rejected; replacement must not ask for one,
            // so prompts stays 0.
            if (qobject_cast<TDLGhyPSD*>(&dlg)) {
                ++prompts;
                return int(QDialog::Rejected);
            }
            auto* d = qobject_cast<TDLGhyHuanKa*>(&dlg);
            if (!d)
                return int(QDialog::Rejected);
            d->newCardBox()->setText(newCard);
            // Discount cards (type 0) leave the password boxes untouched.
            if (type != 0) {
                d->oldPasswordBox()->setText(oldPassword);
                d->newPasswordBox()->setText(newPassword);
                d->confirmPasswordBox()->setText(confirmPassword);
            }
            d->confirm();
            return d->result();
        });
        main.command(QStringLiteral("act603"))->trigger();
        QCOMPARE(prompts, 0);
        const QString stored = env.value("select F_hycode from t_member where F_ID=?", {id}).toString();
        const QString password = env.value("select F_PSword from t_member where F_ID=?", {id}).toString();
        // An empty expected message means success: the new number and trimmed password are stored,
        // the main list shows the new number, and the log names both numbers.
        if (message.isEmpty()) {
            QVERIFY(env.mess().messages.isEmpty());
            QCOMPARE(stored, newCard);
            QCOMPARE(password, type == 0 ? QStringLiteral("old") : newPassword.trimmed());
            QCOMPARE(main.memberSet()->field(QStringLiteral("F_hycode")).toString(), newCard);
            QCOMPARE(lastLog(env),
                     QStringLiteral("会员卡号 \"R1\" 改变卡号为 \"") + newCard + QStringLiteral("\" 成功！"));
            // Earlier top-up records keep the old number; the balance stays.
            QCOMPARE(env.value("select F_HYcode from T_xuFeiRec").toString(), QStringLiteral("R1"));
            QCOMPARE(balanceOf(env, newCard), 10.0);
        } else {
            // On a refusal exactly that message appears, and the number, password and log stay as
            // they were.
            QCOMPARE(env.mess().texts(), QStringList{message});
            QCOMPARE(stored, QStringLiteral("R1"));
            QCOMPARE(password, QStringLiteral("old"));
            QVERIFY(env.value("select count(*) from LogRec").toInt() == 0);
        }
    }

    // A password that cannot be read opens nothing: neither the card's own
    // (no prompt at all) nor the administrator's (only the card's counts).
    void unreadablePasswordsOpenNothing()
    {
        TestEnv env;
        addMember(env, QStringLiteral("P1"), 1, 10, {}, QStringLiteral("pw"));
        TFrmMain main;
        showAll(main);
        QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("P1")));
        // The prompt is answered with an empty password first, then pw; the loop stops once the
        // prompt accepts or the list runs out.
        QStringList typed{QString(), QStringLiteral("pw")};
        QStringList opened;
        DialogDriver driver([&](QDialog& dlg) {
            opened << dlg.windowTitle();
            if (auto* prompt = qobject_cast<TDLGhyPSD*>(&dlg)) {
                while (!typed.isEmpty() && prompt->result() != QDialog::Accepted) {
                    prompt->passwordBox()->setText(typed.takeFirst());
                    prompt->confirm();
                }
                return prompt->result();
            }
            return int(QDialog::Rejected);
        });

        // With the administrator password column renamed it cannot be read, so the empty password
        // must not pass as the administrator's; the column is restored right after the command.
        QVERIFY(env.exec("alter table OperList rename column F_PassWord to F_PassWordX"));
        main.command(QStringLiteral("act202"))->trigger();
        QVERIFY(env.exec("alter table OperList rename column F_PassWordX to F_PassWord"));
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("会员卡密码错误，请重新输入！")});
        QCOMPARE(opened.size(), 2); // the prompt, then the editor after the card's own password
        QVERIFY(opened.last() != opened.first());

        env.mess().clear();
        opened.clear();
        // With the card password column renamed the card's own password cannot be read, and the
        // command stops on the read failure before opening any dialog.
        QVERIFY(env.exec("alter table t_member rename column F_PSword to F_PSwordX"));
        main.command(QStringLiteral("act202"))->trigger();
        QVERIFY(env.exec("alter table t_member rename column F_PSwordX to F_PSword"));
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("操作失败，请检查数据连接... ")});
        QVERIFY(opened.isEmpty());

        // Card replacement: the old password is checked against the stored one only.
        env.mess().clear();
        // The column is renamed only around confirm, so the dialog opens normally but the stored
        // password cannot be read when checked; the empty old password must not pass, and P1 keeps
        // pw.
        DialogDriver replace([&](QDialog& dlg) {
            auto* d = qobject_cast<TDLGhyHuanKa*>(&dlg);
            if (!d)
                return int(QDialog::Rejected);
            d->newCardBox()->setText(QStringLiteral("P2"));
            d->oldPasswordBox()->setText(QString());
            d->newPasswordBox()->setText(QStringLiteral("n"));
            d->confirmPasswordBox()->setText(QStringLiteral("n"));
            env.exec("alter table t_member rename column F_PSword to F_PSwordX");
            d->confirm();
            env.exec("alter table t_member rename column F_PSwordX to F_PSword");
            return d->result();
        });
        main.command(QStringLiteral("act603"))->trigger();
        QCOMPARE(env.mess().texts(), QStringList{QStringLiteral("操作失败，请检查数据连接... ")});
        QCOMPARE(env.value("select F_hycode from t_member where F_PSword='pw'").toString(),
                 QStringLiteral("P1"));
    }
};

// A custom main lets the test executable double as the top-up worker: with --topup-worker first it
// skips QApplication and the tests entirely.
int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--topup-worker") == 0)
        return runTopUpWorker(argc, argv);
    QApplication app(argc, argv);
    // Fixing the DPI at 96 keeps widget metrics the same on every screen the tests run on.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestCardDialogs test;
    // Records the source path so QFINDTESTDATA can look beside this file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_carddialogs.moc"
