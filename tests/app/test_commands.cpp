/*
 * Drives the member window's commands end to end against a TestEnv database and checks the
 * messages shown, the table rows left behind and the LogRec entries written, plus a few
 * stand-alone rules for card passwords, e-mail addresses and the company window. Helpers in the
 * anonymous namespace insert members and bills with bound SQL, read the log, and locate rows in
 * the member set. Modal dialogs are answered through commands::setExecHook, and tests that install
 * a hook reset it to nullptr before they end. Queued env.mess().answers reply to yes/no questions,
 * and env.failWrites makes chosen writes fail so a test can check that nothing is left half done.
 */
#include "app/TFrmCompany.h"
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/calc.h"
#include "core/cardpassword.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "members/TDLGhyPSD.h"
#include "testenv.h"
#include "widgets/dbgrid.h"
#include "widgets/griddialogs.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QtTest>

namespace {
// Inserts a member with the given card code, type, status and password, named from the card, and
// returns the new F_ID by looking the card up again. Every member gets the same far-off F_toDate
// and F_useFlag 0.
int addMember(TestEnv& env, const QString& card, int type, const QString& status,
              const QString& password = {})
{
    env.exec(
        QStringLiteral("insert into t_member(F_hycode,F_name,F_IFnew,F_HYstatus,F_PSword,F_toDate,F_useFlag) "
                       "values(?,?,?,?,?,'3000-08-14',0)"),
        {card, QString(QStringLiteral("会员") + card), type, status, password});
    return env.value(QStringLiteral("select F_ID from t_member where F_hycode=?"), {card}).toInt();
}
// Adds one bill header and one detail line for a member. F_OperFlag is derived from the flag: flag
// 2 or 3 stores -1 and any other flag stores 1, so DH20240101001 with flag 3 gets -1 while the XF
// bills with flag 1 get 1. Both tables carry the member id in F_empID, which the deletion tests
// count on.
void addBill(TestEnv& env, int memberId, const QString& code, int flag)
{
    env.exec(QStringLiteral("insert into depotM(F_code,F_date,F_empID,F_totalprice,F_hyJF,F_OperFlag,F_flag) "
                            "values(?,'2024-01-01 10:00:00',?,10,1,?,?)"),
             {code, memberId, flag == 2 || flag == 3 ? -1 : 1, flag});
    env.exec(
        QStringLiteral("insert into depotD(F_empID,F_Code,F_GoodCode,F_Amount,F_Price,F_Rate,F_TotalPrice) "
                       "values(?,?,'G1',1,10,1,10)"),
        {memberId, code});
}
// Returns every log text in insertion order, so a test can compare the whole log, or check that it
// is still empty.
QStringList logTexts(TestEnv& env)
{
    QStringList out;
    QSqlQuery q(env.dm().ADOcnn());
    q.exec(QStringLiteral("select F_OperType from LogRec order by F_ID"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}
// Answers every password prompt with the given text (and cancels if it is refused).
struct PromptAnswer
{
    // Text typed into every password prompt; prompts counts how many prompts reached the hook.
    QString password;
    int prompts = 0;
    explicit PromptAnswer(const QString& p) : password(p)
    {
        // The lambda captures this, so the object must outlive every dialog run while it is
        // installed; the destructor clears the hook for that reason.
        commands::setExecHook([this](QDialog& dlg) {
            if (auto* prompt = qobject_cast<TDLGhyPSD*>(&dlg)) {
                ++prompts;
                prompt->passwordBox()->setText(password);
                // confirm() runs the dialog's own password check, and the dialog's result is read
                // back instead of assuming success, so a refused password reports Rejected.
                prompt->confirm();
                return prompt->result() == QDialog::Accepted ? int(QDialog::Accepted)
                                                             : int(QDialog::Rejected);
            }
            // Any other dialog is cancelled, so only the password prompt can let a command go on.
            return int(QDialog::Rejected);
        });
    }
    ~PromptAnswer() { commands::setExecHook(nullptr); }
};
void selectMember(TFrmMain& main, const QString& card)
{
    // QVERIFY returns from this helper only, so a failed locate does not stop the calling test by
    // itself.
    QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), card));
}
// Reads F_HYstatus straight from the table, which shows what was written whatever the member set
// shows.
QString status(TestEnv& env, const QString& card)
{
    return env.value(QStringLiteral("select F_HYstatus from t_member where F_hycode=?"), {card}).toString();
}
} // namespace

class TestCommands : public QObject
{
    Q_OBJECT
private slots:
    // A card with status 不可用 refuses every card and bill command with its own message, and 取消挂失
    // (act602) turns it back on after the card password.
    void lostCardRefusesCardAndBillCommands()
    {
        TestEnv env;
        addMember(env, QStringLiteral("L1"), 1, QStringLiteral("不可用"), QStringLiteral("pw"));
        TFrmMain main;
        main.show();
        // The tests click the first status button before they select a member, so the member set
        // holds the inserted rows.
        main.statusButton(0)->click();
        selectMember(main, QStringLiteral("L1"));
        struct Case
        {
            const char* action;
            const char* message;
        };
        const Case cases[] = {
            {"actBillNew", "会员卡不可用！"},         {"actBillEdit", "会员卡不可用！"},
            {"actBillDelete", "会员卡不可用！"},      {"act603", "会员卡不可用，不能换卡！"},
            {"act604", "会员卡不可用，不能续费！"},   {"act605", "会员卡不可用，不能续费！"},
            {"actTopUp", "会员卡不可用，不能续费！"}, {"act601", "此会员卡已经挂失！"},
        };
        // The messages are cleared before each action, so each action must show exactly its one
        // message and nothing more.
        for (const Case& c : cases) {
            env.mess().clear();
            main.command(QLatin1String(c.action))->trigger();
            QCOMPARE(env.mess().texts(), QStringList{QString::fromUtf8(c.message)});
        }
        // "取消挂失" goes through with the card password.
        PromptAnswer answer(QStringLiteral("pw"));
        env.mess().clear();
        main.command(QStringLiteral("act602"))->trigger();
        QCOMPARE(answer.prompts, 1);
        // The stored status has two blanks inside, and the comparison is exact, so the command
        // must write it in that spacing.
        QCOMPARE(status(env, QStringLiteral("L1")), QStringLiteral("可  用"));
        QCOMPARE(main.memberSet()->field(QStringLiteral("F_HYstatus")).toString(), QStringLiteral("可  用"));
        QCOMPARE(logTexts(env), QStringList{QStringLiteral("会员卡 \"L1\" 启用！")});
    }

    // A type 0 card with no password: no password hook is installed here, and the queued yes/no
    // answer alone decides whether the loss report goes ahead.
    void lossReportOfADiscountCard()
    {
        TestEnv env;
        addMember(env, QStringLiteral("D1"), 0, QStringLiteral("可  用"));
        TFrmMain main;
        main.show();
        main.statusButton(0)->click();
        selectMember(main, QStringLiteral("D1"));
        // Answering no must leave both the status and the log untouched.
        env.mess().answers = {maNo};
        main.command(QStringLiteral("act601"))->trigger();
        QCOMPARE(env.mess().last(), QStringLiteral("真的要挂失会员卡号为 \"D1\" 的卡吗？"));
        QCOMPARE(status(env, QStringLiteral("D1")), QStringLiteral("可  用"));
        QVERIFY(logTexts(env).isEmpty());
        env.mess().answers = {maYes};
        main.command(QStringLiteral("act601"))->trigger();
        QCOMPARE(status(env, QStringLiteral("D1")), QStringLiteral("不可用"));
        QCOMPARE(logTexts(env), QStringList{QStringLiteral("会员卡 \"D1\" 挂失！")});
    }

    // A wrong password is refused with a message, and neither the status nor the log changes.
    void lossReportWithAWrongPasswordChangesNothing()
    {
        TestEnv env;
        addMember(env, QStringLiteral("S1"), 1, QStringLiteral("可  用"), QStringLiteral("right"));
        TFrmMain main;
        main.show();
        main.statusButton(0)->click();
        selectMember(main, QStringLiteral("S1"));
        // The operator is not admin, so the master-key rule checked in cardPasswordRules cannot
        // accept the wrong password.
        env.dm().CurrentOperator = QStringLiteral("clerk");
        PromptAnswer answer(QStringLiteral("wrong"));
        main.command(QStringLiteral("act601"))->trigger();
        QCOMPARE(env.mess().last(), QStringLiteral("会员卡密码错误，请重新输入！"));
        QCOMPARE(status(env, QStringLiteral("S1")), QStringLiteral("可  用"));
        QVERIFY(logTexts(env).isEmpty());
    }

    // Deleting member A1 removes its row, its bill headers and its bill lines, and it leaves B1's
    // bill and the T_xuFeiRec row alone.
    void deletingAMemberRemovesItsBills()
    {
        TestEnv env;
        const int a = addMember(env, QStringLiteral("A1"), 1, QStringLiteral("可  用"));
        const int b = addMember(env, QStringLiteral("B1"), 1, QStringLiteral("可  用"));
        addBill(env, a, QStringLiteral("XF20240101001"), 1);
        addBill(env, a, QStringLiteral("DH20240101001"), 3);
        addBill(env, b, QStringLiteral("XF20240101002"), 1);
        env.exec(QStringLiteral("insert into T_xuFeiRec(F_HYcode,F_JFprice) values('A1',100)"));
        TFrmMain main;
        main.show();
        main.statusButton(0)->click();
        selectMember(main, QStringLiteral("A1"));
        main.command(QStringLiteral("act203"))->trigger();
        // No answer is queued for this confirmation, yet the deletion below goes through. The text
        // joins its two lines with \r.
        QCOMPARE(env.mess().messages.first().text,
                 QStringLiteral("删除当前会员，将删除当前会员所有相关资料，\r真的要删除当前会员会员A1吗？"));
        QCOMPARE(env.value(QStringLiteral("select count(*) from t_member where F_ID=?"), {a}).toInt(), 0);
        QCOMPARE(env.value(QStringLiteral("select count(*) from depotM where F_empID=?"), {a}).toInt(), 0);
        QCOMPARE(env.value(QStringLiteral("select count(*) from depotD where F_empID=?"), {a}).toInt(), 0);
        QCOMPARE(env.value(QStringLiteral("select count(*) from depotM where F_empID=?"), {b}).toInt(), 1);
        QCOMPARE(env.value(QStringLiteral("select count(*) from T_xuFeiRec")).toInt(), 1);
        QCOMPARE(logTexts(env), QStringList{QStringLiteral("删除会员卡 \"A1\" 的资料！")});
        // The member set is refreshed after the deletion, so the deleted card can no longer be
        // located.
        QVERIFY(!main.memberSet()->locate(QStringLiteral("F_hycode"), QStringLiteral("A1")));
    }

    // A failure on the last deletion undoes the earlier ones as well: the member row and its
    // depotD line are still there afterwards, and nothing is logged.
    void failedDeletionLeavesEverything()
    {
        TestEnv env;
        const int a = addMember(env, QStringLiteral("A1"), 1, QStringLiteral("可  用"));
        addBill(env, a, QStringLiteral("XF20240101001"), 1);
        // The last of the three deletions fails.
        env.failWrites("block_depotm", "delete", "depotM");
        TFrmMain main;
        main.show();
        main.statusButton(0)->click();
        selectMember(main, QStringLiteral("A1"));
        main.command(QStringLiteral("act203"))->trigger();
        QCOMPARE(env.mess().last(), QStringLiteral("操作失败，请检查连接..."));
        QCOMPARE(env.value(QStringLiteral("select count(*) from t_member where F_ID=?"), {a}).toInt(), 1);
        QCOMPARE(env.value(QStringLiteral("select count(*) from depotD where F_empID=?"), {a}).toInt(), 1);
        QCOMPARE(env.value(QStringLiteral("select count(*) from depotM where F_empID=?"), {a}).toInt(), 1);
        QVERIFY(logTexts(env).isEmpty());
    }

    // Changing the class needs selected grid rows. With nothing selected only a message appears,
    // and with rows 0 and 1 selected both members get the class returned by the picker.
    void classChangeNeedsSelectedRows()
    {
        TestEnv env;
        addMember(env, QStringLiteral("C1"), 0, QStringLiteral("可  用"));
        addMember(env, QStringLiteral("C2"), 0, QStringLiteral("可  用"));
        TFrmMain main;
        main.show();
        main.statusButton(0)->click();
        // The caption hook answers only the picker titled 类型名称, and every other caption request
        // gets an empty string. The C++ literal "\\\\VIP" is the text \\VIP. The SQL literal
        // '\\\\VIP' below is also \\VIP, because SQLite does not treat a backslash as an escape
        // character.
        griddialogs::setCaptionHook([](const QString& title, bool picker, const QString&) {
            return title == QStringLiteral("类型名称") && picker ? QStringLiteral("\\\\VIP") : QString();
        });
        main.memberGrid()->clearSelection();
        main.command(QStringLiteral("actChangeClass"))->trigger();
        QCOMPARE(env.mess().last(), QStringLiteral("请选择需要更改会员类型的会员资料！"));
        QCOMPARE(env.value(QStringLiteral("select count(*) from t_member where F_type = '\\\\VIP'")).toInt(),
                 0);
        main.memberGrid()->selectRows({0, 1});
        main.command(QStringLiteral("actChangeClass"))->trigger();
        QCOMPARE(env.value(QStringLiteral("select count(*) from t_member where F_type = '\\\\VIP'")).toInt(),
                 2);
        griddialogs::setCaptionHook(nullptr);
    }

    // "更改所选会员分类" moves the selected members, and only them, to the
    // class chosen in the batch dialog; a failing row leaves every member as
    // it was.
    void batchClassChangeMovesSelectedMembers()
    {
        // Four members, all moved to the class \\OLD and named after their own card, so later
        // comparisons can list every member with its class.
        TestEnv env;
        for (const char* card : {"K1", "K2", "K3", "K4"})
            addMember(env, QString::fromLatin1(card), 0, QStringLiteral("可  用"));
        env.exec(QStringLiteral("update t_member set F_type = '\\\\OLD', F_name = F_hycode"));
        TFrmMain main;
        main.show();
        main.statusButton(0)->click();
        QString chosen = QStringLiteral("\\\\VIP\\GOLD");
        QStringList opened;
        // Records every dialog title. A dialog counts as the batch dialog only if it has a
        // read-only edtType box. OK is clicked once with nothing chosen to show that the dialog
        // does not accept, then again after the class has been typed, and the dialog's own result
        // is returned.
        commands::setExecHook([&](QDialog& dlg) {
            opened << dlg.windowTitle();
            auto* box = dlg.findChild<QLineEdit*>(QStringLiteral("edtType"));
            if (!box || !box->isReadOnly())
                return int(QDialog::Rejected);
            auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("btnOK"));
            ok->click(); // nothing chosen yet: stays open
            if (dlg.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            box->setText(chosen);
            ok->click();
            return dlg.result();
        });
        // Lists K-members as card=class, for example K1=\\OLD, using SQLite's || concatenation, in
        // card order so the lists compare directly.
        auto types = [&env] {
            QStringList out;
            QSqlQuery q(env.dm().ADOcnn());
            q.exec(QStringLiteral(
                "select F_hycode || '=' || F_type from t_member where F_hycode like 'K%' order by F_hycode"));
            while (q.next())
                out << q.value(0).toString();
            return out;
        };
        const QString oldPath = QStringLiteral("\\\\OLD");
        const QStringList before{"K1=" + oldPath, "K2=" + oldPath, "K3=" + oldPath, "K4=" + oldPath};

        main.memberGrid()->clearSelection();
        // With no selection the command stops at a message before any dialog opens.
        main.command(QStringLiteral("act208"))->trigger();
        QCOMPARE(env.mess().last(), QStringLiteral("请选择需要更改会员类型的会员资料！"));
        QVERIFY(opened.isEmpty());

        QList<int> rows;
        // Row numbers are read back from the set after each locate rather than assumed, so K3
        // stays unselected whatever order the grid uses.
        for (const char* card : {"K1", "K2", "K4"}) {
            QVERIFY(main.memberSet()->locate(QStringLiteral("F_hycode"), QString::fromLatin1(card)));
            rows << main.memberSet()->currentRow();
        }
        main.memberGrid()->selectRows(rows);
        env.mess().answers = {maNo};
        // The confirmation comes before the dialog: answering no opens no dialog and changes no
        // class.
        main.command(QStringLiteral("act208"))->trigger();
        QCOMPARE(env.mess().last(), QStringLiteral("真的要改变当前所选会员的分类吗？"));
        QVERIFY(opened.isEmpty());
        QCOMPARE(types(), before);

        // One of the three cannot be written: none is moved.
        env.failWrites("block_k4", "update of F_type", "t_member", "old.F_hycode = 'K4'");
        main.command(QStringLiteral("act208"))->trigger();
        QCOMPARE(opened, QStringList{"批量修改会员分类"});
        QCOMPARE(env.mess().last(), QStringLiteral("操作失败，请检查数据连接... "));
        QCOMPARE(types(), before);
        env.dropFailure("block_k4", "t_member");

        main.command(QStringLiteral("act208"))->trigger();
        // Only the three selected members move. K3 keeps \\OLD, and the member set holds the new
        // class for each selected row without a refresh.
        QCOMPARE(types(), (QStringList{"K1=" + chosen, "K2=" + chosen, "K3=" + oldPath, "K4=" + chosen}));
        for (int row : rows)
            QCOMPARE(main.memberSet()->value(row, QStringLiteral("F_type")).toString(), chosen);

        chosen.clear(); // cancelled dialog: nothing changes
        // A hook that rejects every dialog cancels the batch dialog, and the count of VIP classes
        // stays at the three from before.
        commands::setExecHook([](QDialog&) { return int(QDialog::Rejected); });
        main.command(QStringLiteral("act208"))->trigger();
        QCOMPARE(env.value(QStringLiteral("select count(*) from t_member where F_type like '%VIP%'")).toInt(),
                 3);
        commands::setExecHook(nullptr);
    }

    // "导出会员手机号码" / "导出会员电子信箱": the rows of the main list (or every
    // member) into a GBK text file in the program folder, blanks skipped,
    // which is then opened.
    void contactExportWritesGbkLines()
    {
        TestEnv env;
        // The table is emptied first, so the rbAll export sees only E1 to E4.
        env.exec(QStringLiteral("delete from t_member"));
        const QStringList cards{"E1", "E2", "E3", "E4"};
        for (const QString& card : cards)
            addMember(env, card, 0, QStringLiteral("可  用"));
        env.exec(QStringLiteral("update t_member set F_movephone = ?, F_email = ? where F_hycode = 'E1'"),
                 {"13800001111", "张三@例子.中国"});
        env.exec(QStringLiteral("update t_member set F_movephone = ?, F_email = ? where F_hycode = 'E2'"),
                 {"   ", ""});
        env.exec(QStringLiteral("update t_member set F_movephone = ?, F_email = ? where F_hycode = 'E3'"),
                 {"13912345678", "li@x.cn"});
        env.exec(QStringLiteral("update t_member set F_movephone = ?, F_email = ? where F_hycode = 'E4'"),
                 {"13700000000", "wang@x.cn"});
        TFrmMain main;
        main.show();
        // The advanced search narrows the main list to E1, E2 and E3, which the rbCurrent exports
        // use.
        store::SqlCondition first3;
        first3.add(QStringLiteral("F_hycode in ('E1','E2','E3')"));
        main.applyAdvancedSearch(first3);
        QCOMPARE(main.memberSet()->recordCount(), 3);

        QStringList opened;
        // The old handler is kept and put back at the end, and opening a file here only records
        // its path.
        const auto oldOpen = TdmData::setOpenFileHandler([&opened](const QString& path) {
            opened << path;
            return true;
        });
        QString caption;
        bool all = false;
        QString fileName = QStringLiteral("contacts");
        // The hook refuses any dialog whose edtFileName does not start with the current time in
        // yyyyMMddhh form. Otherwise it types the name, picks rbAll or rbCurrent and clicks
        // Export. The export happens on that click, and the caption is read afterwards to catch
        // the row count it shows. The dialog is then closed as Rejected.
        commands::setExecHook([&](QDialog& dlg) {
            auto* box = dlg.findChild<QLineEdit*>(QStringLiteral("edtFileName"));
            if (!box || box->text() != QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhh")))
                return int(QDialog::Rejected);
            box->setText(fileName);
            dlg.findChild<QRadioButton*>(all ? QStringLiteral("rbAll") : QStringLiteral("rbCurrent"))
                ->setChecked(true);
            dlg.findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
            caption = dlg.windowTitle();
            return int(QDialog::Rejected);
        });
        // Reads the export back as GBK, and gives an empty string if the file cannot be opened.
        auto readGbk = [](const QString& path) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                return QString();
            QStringDecoder gbk("GBK");
            return QString(gbk.decode(f.readAll()));
        };
        // The export lands in the environment's folder as the typed name plus .txt, and that path
        // is the one handed to the opener.
        const QString path = env.dir() + QStringLiteral("contacts.txt");

        main.command(QStringLiteral("act307"))->trigger();
        QCOMPARE(opened, QStringList{path});
        // E2's blank phone and empty e-mail are skipped, so only two lines are written, each
        // ending in \r\n.
        QCOMPARE(readGbk(path), QStringLiteral("13800001111\r\n13912345678\r\n"));
        QCOMPARE(caption, QStringLiteral("导出会员手机号码( 3 )")); // rows read, the blank one too

        main.command(QStringLiteral("act308"))->trigger();
        QCOMPARE(readGbk(path), QStringLiteral("张三@例子.中国\r\nli@x.cn\r\n"));
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(raw.readAll().startsWith(QByteArray("\xd5\xc5\xc8\xfd@"))); // 张三 in GBK
        raw.close();
        QCOMPARE(caption, QStringLiteral("导出会员电子信箱( 3 )"));

        all = true; // every member, whatever the list shows; the file is replaced
        main.command(QStringLiteral("act307"))->trigger();
        // E4 appears although the list still shows only three rows, and the file holds only this
        // export's lines.
        QCOMPARE(readGbk(path), QStringLiteral("13800001111\r\n13912345678\r\n13700000000\r\n"));

        fileName = QStringLiteral("  "); // no name: refused, nothing opened
        opened.clear();
        main.command(QStringLiteral("act307"))->trigger();
        // A name of blanks counts as empty, so nothing is written or opened.
        QCOMPARE(env.mess().last(), QStringLiteral("生成的文件名字不能为空！"));
        QVERIFY(opened.isEmpty());

        commands::setExecHook(nullptr);
        TdmData::setOpenFileHandler(oldOpen);
    }

    // Double-clicking a row opens the member editor only for an operator with the edit right. For
    // the clerk nothing opens and no message is shown either.
    void doubleClickNeedsTheEditRight()
    {
        TestEnv env;
        addMember(env, QStringLiteral("D1"), 0, QStringLiteral("可  用"));
        env.dm().CurrentOperator = QStringLiteral("clerk");
        TFrmMain main;
        main.show();
        main.statusButton(0)->click();
        QStringList opened;
        commands::setExecHook([&opened](QDialog& dlg) {
            opened << dlg.objectName();
            return int(QDialog::Rejected);
        });
        // The grid's signal is emitted directly instead of simulating a mouse double click.
        emit main.memberGrid()->rowDoubleClicked(0);
        QVERIFY(opened.isEmpty());
        QVERIFY(env.mess().messages.isEmpty());
        env.dm().CurrentOperator = QStringLiteral("admin");
        emit main.memberGrid()->rowDoubleClicked(0);
        QCOMPARE(opened.size(), 1); // the member editor
        commands::setExecHook(nullptr);
    }

    void saveGridOnPageTwoWithFocusInLines()
    {
        TestEnv env;
        TFrmMain main;
        main.show();
        // On detail page 2 the focused grid decides which grid settings are saved: the line grid
        // uses key duihuanmingxi with its sheet name, and the header grid uses duihuantotal.
        main.setDetailPage(2);
        main.redeemLineGrid()->setFocus();
        QString key;
        QString sheet;
        QCOMPARE(main.focusedBillGrid(&key, &sheet), main.redeemLineGrid());
        QCOMPARE(key, QStringLiteral("duihuanmingxi"));
        QCOMPARE(sheet, QStringLiteral("商品兑换记录明细"));
        const int col = main.redeemLineGrid()->findColumn(QStringLiteral("F_GoodName"));
        TGridColumn c = main.redeemLineGrid()->column(col);
        // The column is changed through a copy and set back, so the saved caption comes from the
        // grid's current column list.
        c.title = QStringLiteral("礼品名称");
        main.redeemLineGrid()->setColumn(col, c);
        main.command(QStringLiteral("actBillSave"))->trigger();
        QCOMPARE(env.mess().messages.first().text, QStringLiteral("真的要保存当前网格设置吗？"));
        // The new title is stored in cfg_Grid under the grid key and the column's field name.
        QCOMPARE(env.value(QStringLiteral("select F_caption from cfg_Grid where F_name='duihuanmingxi' and "
                                          "F_fieldname='F_GoodName'"))
                     .toString(),
                 QStringLiteral("礼品名称"));
        // focusedBillGrid accepts a missing sheet pointer, and only the key is checked here.
        main.redeemGrid()->setFocus();
        QCOMPARE(main.focusedBillGrid(&key), main.redeemGrid());
        QCOMPARE(key, QStringLiteral("duihuantotal"));
    }

    void compactionReopensTheConnection()
    {
        TestEnv env;
        addMember(env, QStringLiteral("K1"), 0, QStringLiteral("可  用"));
        TFrmMain main;
        main.show();
        main.statusButton(0)->click();
        // Two rows although only K1 is added, so the environment starts with one member of its
        // own.
        QCOMPARE(main.memberSet()->recordCount(), 2);
        main.command(QStringLiteral("act504"))->trigger();
        QCOMPARE(env.mess().last(), QStringLiteral("压缩数据库成功！"));
        // After compaction the member set is empty, but the connection is open again, so a refresh
        // brings the two rows back.
        QCOMPARE(main.memberSet()->recordCount(), 0);
        QVERIFY(env.dm().connected());
        main.command(QStringLiteral("actRefresh"))->trigger();
        QCOMPARE(main.memberSet()->recordCount(), 2);
    }

    void clearImportRows()
    {
        TestEnv env;
        // A member with neither card nor name, a member whose F_toDate is null, and a goods row
        // with neither code nor name.
        env.exec(QStringLiteral("insert into t_member(F_hycode,F_name) values(null,null)"));
        env.exec(QStringLiteral("insert into t_member(F_hycode,F_name,F_toDate) values('E1','x',null)"));
        env.exec(QStringLiteral("insert into t_goods(F_code,F_name) values(null,null)"));
        TFrmMain main;
        main.show();
        main.command(QStringLiteral("actClearImport"))->trigger();
        QCOMPARE(env.mess().last(), QStringLiteral("清空导入空行成功！"));
        QCOMPARE(env.value(QStringLiteral("select count(*) from t_member where F_hycode is null")).toInt(),
                 0);
        // Clearing import rows deletes the rows with no code. It also fills E1's null F_toDate
        // with the same far-off date that addMember writes.
        QCOMPARE(env.value(QStringLiteral("select F_toDate from t_member where F_hycode='E1'")).toDate(),
                 QDate(3000, 8, 14));
        QCOMPARE(env.value(QStringLiteral("select count(*) from t_goods")).toInt(), 0);
    }

    void toolsWithoutAProgramSaySo()
    {
        TestEnv env;
        TFrmMain main;
        // With PATH pointing to a folder that does not exist, the calculator cannot be found, and
        // the command reports that instead of starting anything.
        qputenv("PATH", QByteArray("/nonexistent"));
        main.command(QStringLiteral("actCalc"))->trigger();
        QCOMPARE(env.mess().last(), QStringLiteral("系统中没有找到计算器程序，请先安装！"));
    }

    void cardPasswordRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("oper");
        QTest::addColumn<bool>("accepted");
        // Rules shown by the rows: an empty stored password accepts an empty or blank entry, the
        // letter case must match, blanks around the entry are trimmed, and the master key works
        // only when the operator is Admin.
        QTest::newRow("empty password, empty entry") << QString() << QString() << "clerk" << true;
        QTest::newRow("empty password, blanks") << QStringLiteral("   ") << QString() << "clerk" << true;
        QTest::newRow("exact") << QStringLiteral("Abc") << QStringLiteral("Abc") << "clerk" << true;
        QTest::newRow("letter case differs")
            << QStringLiteral("abc") << QStringLiteral("Abc") << "clerk" << false;
        QTest::newRow("blanks around ignored")
            << QStringLiteral("  Abc ") << QStringLiteral("Abc") << "clerk" << true;
        QTest::newRow("admin master key")
            << QStringLiteral("boss") << QStringLiteral("Abc") << "Admin" << true;
        QTest::newRow("master key not for others")
            << QStringLiteral("boss") << QStringLiteral("Abc") << "clerk" << false;
    }
    void cardPasswordRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, oper);
        QFETCH(bool, accepted);
        // The master key is passed in as its own argument, here boss, rather than read from the
        // database.
        QCOMPARE(cardPasswordAccepted(typed, stored, oper, QStringLiteral("boss")), accepted);
    }

    void passwordPromptHeadings()
    {
        TestEnv env;
        // The first argument selects the heading: 1 asks for the stored-value card password and 2
        // for the counted card password. The last argument set to true switches the title to the
        // loss report.
        TDLGhyPSD one(1, QStringLiteral("S1"), QStringLiteral("n"), QStringLiteral("p"), false);
        QCOMPARE(one.windowTitle(), QStringLiteral("会员口令"));
        QCOMPARE(one.heading(), QStringLiteral("请输入储值卡密码"));
        TDLGhyPSD two(2, QStringLiteral("S1"), QStringLiteral("n"), QStringLiteral("p"), false);
        QCOMPARE(two.heading(), QStringLiteral("请输入计次卡密码"));
        TDLGhyPSD loss(0, QStringLiteral("S1"), QStringLiteral("n"), QStringLiteral("p"), true);
        QCOMPARE(loss.windowTitle(), QStringLiteral("会员挂失"));
        // Master key through the dialog: admin's stored password.
        env.exec(QStringLiteral("update OperList set F_PassWord = ? where F_Name = 'admin'"),
                 {SavePass(QStringLiteral("boss"))});
        env.dm().CurrentOperator = QStringLiteral("admin");
        one.passwordBox()->setText(QStringLiteral("boss"));
        one.confirm();
        QCOMPARE(one.result(), int(QDialog::Accepted));
    }

    void emailCheck_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << QStringLiteral("a@b.com") << true;
        QTest::newRow("short domain") << QStringLiteral("a@b.c") << false;
        QTest::newRow("no dot") << QStringLiteral("a@bcomx") << false;
        QTest::newRow("double dot") << QStringLiteral("a..b@c.com") << false;
        QTest::newRow("nothing before @") << QStringLiteral("@b.com") << false;
        QTest::newRow("no @") << QStringLiteral("ab.com") << false;
        QTest::newRow("blank inside") << QStringLiteral("a b@c.com") << false;
        QTest::newRow("chinese") << QStringLiteral("张@b.com") << false;
        QTest::newRow("underscore and dash") << QStringLiteral("a_b-c@d-e.org") << true;
        QTest::newRow("two-letter country domain") << QStringLiteral("a@bcd.cn") << true;
        QTest::newRow("dot right before the end") << QStringLiteral("a@bcde.c") << false;
    }
    void emailCheck()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(calc::isValidEmail(address), valid);
    }

    void companyWindow()
    {
        TestEnv env;
        QStringList opened;
        // urlOpener is a settable function, and replacing it records each URL instead of opening
        // it.
        TFrmCompany::urlOpener() = [&opened](const QString& url) {
            opened << url;
            return true;
        };
        TFrmCompany dlg;
        dlg.box(QStringLiteral("F_Code"))->setText(QStringLiteral(" 澜岫商店 "));
        dlg.box(QStringLiteral("F_Name"))->setText(QStringLiteral("北京市朝阳区建国路八十八号"));
        // The address has 13 characters and is refused with the 10-character limit. The typed text
        // stays in the box, and SysInfo is not written.
        QVERIFY(!dlg.save());
        QVERIFY(env.mess().last().contains(QStringLiteral("联系地址最多只能输入10个字符")));
        QCOMPARE(dlg.box(QStringLiteral("F_Name"))->text(), QStringLiteral("北京市朝阳区建国路八十八号"));
        QCOMPARE(env.value(QStringLiteral("select F_Code from SysInfo")).toString(), QString());
        dlg.box(QStringLiteral("F_Name"))->setText(QStringLiteral("建国路88号"));
        dlg.profileBox()->setPlainText(QStringLiteral("第一行\n第二行"));
        QVERIFY(dlg.save());
        // Saving trims the blanks around the code and keeps SysInfo at a single row.
        QCOMPARE(env.mess().last(), QStringLiteral("当前更改成功！"));
        QCOMPARE(env.value(QStringLiteral("select F_Code from SysInfo")).toString(),
                 QStringLiteral("澜岫商店"));
        QCOMPARE(env.value(QStringLiteral("select count(*) from SysInfo")).toInt(), 1);
        // clear() empties the boxes, and load() reads the saved values back, including the
        // profile's line break.
        dlg.clear();
        QVERIFY(dlg.box(QStringLiteral("F_Code"))->text().isEmpty());
        dlg.load();
        QCOMPARE(dlg.box(QStringLiteral("F_Name"))->text(), QStringLiteral("建国路88号"));
        QCOMPARE(dlg.profileBox()->toPlainText(), QStringLiteral("第一行\n第二行"));

        dlg.box(QStringLiteral("F_Homepage"))->setText(QStringLiteral("www.example.cn"));
        dlg.openHomePage();
        dlg.box(QStringLiteral("F_Homepage"))->setText(QStringLiteral("http://shop.cn"));
        dlg.openHomePage();
        dlg.box(QStringLiteral("F_Email"))->setText(QStringLiteral("a..b@c.com"));
        dlg.openEmail();
        dlg.box(QStringLiteral("F_Email"))->setText(QStringLiteral(" boss@shop.cn "));
        dlg.openEmail();
        QCOMPARE(opened,
                 (QStringList{QStringLiteral("http://www.example.cn"), QStringLiteral("http://shop.cn"),
                              QStringLiteral("mailto:boss@shop.cn?subject")}));
    }
};

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
