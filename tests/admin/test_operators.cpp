/*
 * Tests for the operator list window (TfrmOperGl), the permission editor (TFrmLimitGl), and how
 * saved permissions control the main window's commands after login. Each slot builds a fresh
 * TestEnv and seeds OperList and OperLimit through the helpers in the anonymous namespace. It then
 * drives the dialogs directly, or through an ExecWith hook that replaces the modal loop, and reads
 * the tables back with grants and operators. Shown messages are captured by env.mess() and
 * compared as text, and queued answers stand in for the user's choices. Several cases open an
 * editor, change its row with env.exec, and expect the save to be refused with
 * store::conflictMessage.
 */
#include "admin/TFrmLimitGl.h"
#include "admin/TfrmOperGl.h"
#include "app/TFrmLogin.h"
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/dataset.h"
#include "core/storetx.h"
#include "core/support.h"
#include "testenv.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Writes the operator row directly, passing the password through SavePass so it is stored the same
// way the dialogs store it. disabled becomes F_Flag 1 and enabled becomes 0. The defaults give an
// enabled operator with an empty password and no memo.
void addOperator(TestEnv& env, const QString& name, const QString& password = QString(),
                 bool disabled = false, const QString& memo = QString())
{
    env.exec(QStringLiteral("insert into OperList(F_Name,F_PassWord,F_Flag,F_Mem) values(?,?,?,?)"),
             {name, SavePass(password), disabled ? 1 : 0, memo});
}

// Inserts one OperLimit row per name, in list order, without checking the Limits catalogue, so a
// test can seed a permission name that no checkbox offers.
void grant(TestEnv& env, const QString& name, const QStringList& limits)
{
    for (const QString& l : limits)
        env.exec(QStringLiteral("insert into OperLimit(F_OperName,F_lmtName) values(?,?)"), {name, l});
}

// Returns the operator's permission names in F_ID order, which is insertion order, so comparing
// against a literal list also checks the order of the writes. The result is empty for an unknown
// name.
QStringList grants(TestEnv& env, const QString& name)
{
    QStringList out;
    QSqlQuery q(env.dm().ADOcnn());
    q.prepare(QStringLiteral("select F_lmtName from OperLimit where F_OperName=? order by F_ID"));
    q.addBindValue(name);
    q.exec();
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Counts every OperList row, including the admin row each fresh TestEnv already holds. That is why
// two additions give 3 and a failed save leaves 1.
int operators(TestEnv& env)
{
    return env.value(QStringLiteral("select count(*) from OperList")).toInt();
}

// Runs every dialog through the function instead of a blocking loop.
struct ExecWith
{
    // Installs fn as the exec hook only while this object lives, and the destructor removes it.
    // Scope the object so that dialogs opened later run normally.
    explicit ExecWith(std::function<int(QDialog&)> fn) { commands::setExecHook(std::move(fn)); }
    ~ExecWith() { commands::setExecHook(nullptr); }
};

// Makes the named operator the list's current record and reports whether it was found;
// editOperator and deleteOperator act on that record.
bool locate(TfrmOperGl& list, const QString& name)
{
    return list.list()->locate(QStringLiteral("F_Name"), name);
}

} // namespace

class TestOperators : public QObject
{
    Q_OBJECT
private slots:
    // Covers the whole path from a new-operator dialog, through the stored rows, to which
    // main-window actions a freshly logged-in operator sees.
    void savedPermissionsAreExactlyTheCommandsAfterLogin()
    {
        TestEnv env;
        TFrmMain main;
        TfrmOperGl list;
        bool cleared = false;
        {
            // The hook fills the form as a user would, with blanks around the name and one inside
            // the password. Returning Rejected ends the dialog without a modal loop.
            ExecWith hook([&cleared](QDialog& d) {
                auto& dlg = dynamic_cast<TFrmLimitGl&>(d);
                dlg.nameBox()->setEditText(QStringLiteral(" 收银员 "));
                dlg.passwordBox()->setText(QStringLiteral("p w"));
                dlg.confirmBox()->setText(QStringLiteral("p w"));
                dlg.descriptionBox()->setPlainText(QStringLiteral("前台\n晚班"));
                dlg.setTicked(
                    {QStringLiteral("公司信息"), QStringLiteral("会员类型"), QStringLiteral("导入商品资料")});
                // Mode new stays open, cleared for the next operator.
                cleared = dlg.save() && dlg.nameBox()->currentText().isEmpty() && dlg.ticked().isEmpty() &&
                          dlg.passwordBox()->text().isEmpty() && dlg.result() == 0;
                return int(QDialog::Rejected);
            });
            // In new mode the list opens the editor, and the hook above runs inside this call.
            list.addOperator();
        }
        QVERIFY(cleared);
        // The stored name has its surrounding blanks trimmed, while the password keeps its inner
        // blank, as the GetPass comparison below expects.
        QCOMPARE(list.list()->field(QStringLiteral("F_Name")).toString(), QStringLiteral("收银员"));
        QCOMPARE(list.descriptionBox()->toPlainText(), QStringLiteral("前台\n晚班"));
        QCOMPARE(GetPass(env.value("select F_PassWord from OperList where F_Name='收银员'").toString()),
                 QStringLiteral("p w"));
        QCOMPARE(grants(env, "收银员"), (QStringList{"公司信息", "会员类型", "导入商品资料"}));

        // Clearing the current operator makes the startup login below choose who is active.
        env.dm().CurrentOperator.clear();
        TFrmLogin login(TFrmLogin::StartUp);
        login.nameBox()->setEditText(QStringLiteral("收银员"));
        login.passwordBox()->setText(QStringLiteral("p w"));
        login.confirm();
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QSqlQuery q(env.dm().ADOcnn());
        // Every catalogue code must have a main-window action named "act" plus the code. Only 101,
        // 105 and 506, the codes of the three ticked names, may be visible.
        q.exec(QStringLiteral("select F_code from Limits order by F_code"));
        int checked = 0;
        while (q.next()) {
            const QString code = q.value(0).toString();
            QAction* a = main.command(QStringLiteral("act") + code);
            QVERIFY2(a, qPrintable(code));
            const bool granted =
                code == QLatin1String("101") || code == QLatin1String("105") || code == QLatin1String("506");
            QVERIFY2(a->isVisible() == granted, qPrintable(code));
            ++checked;
        }
        // The catalogue holds 47 codes, so this proves the loop checked every one.
        QCOMPARE(checked, 47);
        // The first digit of a code picks its menu. Code 506 keeps the 数据 menu visible, while no
        // granted code starts with 2, so the 编辑 menu is hidden.
        QVERIFY(main.menu(QStringLiteral("数据"))->menuAction()->isVisible());
        QVERIFY(!main.menu(QStringLiteral("编辑"))->menuAction()->isVisible());
    }

    void adminIsProtected()
    {
        TestEnv env;
        // Renames the admin row to mixed case, so the protection must not rely on the exact
        // lowercase spelling.
        env.exec("update OperList set F_Name='Admin' where lower(F_Name)='admin'");
        addOperator(env, "张三");
        TfrmOperGl list;
        int opened = 0;
        // The hook only counts dialogs that open. A protected operator must be refused before any
        // dialog appears.
        ExecWith hook([&opened](QDialog&) {
            ++opened;
            return int(QDialog::Rejected);
        });
        QVERIFY(locate(list, "Admin"));
        list.editOperator();
        QCOMPARE(env.mess().last(), QStringLiteral("此用户为系统默认用户，不能修改和编辑！"));
        list.deleteOperator();
        QCOMPARE(env.mess().last(), QStringLiteral("此用户为系统默认用户，不能删除！"));
        QCOMPARE(env.mess().messages.last().kind, 3);
        QCOMPARE(opened, 0);
        // Both refusals leave admin and 张三 in place.
        QCOMPARE(operators(env), 2);
        // Another operator opens normally.
        QVERIFY(locate(list, "张三"));
        list.editOperator();
        QCOMPARE(opened, 1);
    }

    void renameKeepsThePermissions()
    {
        TestEnv env;
        addOperator(env, "张三", "old", false, "备注");
        grant(env, "张三", {"新增", "导出", "会员换卡"});
        // This name has no catalogue row, so no checkbox can show it.
        grant(env, "张三", {"已不存在的权限"});
        TfrmOperGl list;
        QVERIFY(locate(list, "张三"));
        QStringList loaded;
        ExecWith hook([&loaded](QDialog& d) {
            auto& dlg = dynamic_cast<TFrmLimitGl&>(d);
            // ticked() reports only checkboxes that exist. The stale name therefore drops out of
            // what is loaded and is not written back on save.
            loaded = dlg.ticked();
            // The edit form prefills both password boxes with the stored password read back as
            // plain text, and the description with F_Mem.
            loaded << dlg.passwordBox()->text() << dlg.confirmBox()->text()
                   << dlg.descriptionBox()->toPlainText();
            dlg.nameBox()->setEditText(QStringLiteral("李四"));
            dlg.save();
            // Returning the dialog's own result lets the list see Accepted and move its current
            // record to the new name.
            return dlg.result();
        });
        list.editOperator();
        QCOMPARE(loaded, (QStringList{"新增", "导出", "会员换卡", "old", "old", "备注"}));
        QCOMPARE(grants(env, "李四"), (QStringList{"新增", "导出", "会员换卡"}));
        // The permissions move to the new name rather than being copied, so the old name keeps no
        // rows.
        QVERIFY(grants(env, "张三").isEmpty());
        QCOMPARE(env.value("select count(*) from OperList where F_Name='李四'").toInt(), 1);
        QCOMPARE(list.list()->field(QStringLiteral("F_Name")).toString(), QStringLiteral("李四"));
    }

    // Each row gives the dialog mode, the typed name, password and confirmation, and the single
    // message the refused save must show.
    void refusals_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        const int n = TFrmLimitGl::New;
        const int e = TFrmLimitGl::Edit;
        // A name made only of blanks is empty once trimmed.
        QTest::newRow("empty name") << n << QStringLiteral("   ") << QString() << QString()
                                    << QStringLiteral("操作员名称不能为空！");
        QTest::newRow("confirmation differs")
            << n << QStringLiteral("王五") << QStringLiteral("a") << QStringLiteral("a ")
            << QStringLiteral("验正码不正确，请重新确认输入！");
        // The padded name matches the existing 张三 after trimming.
        QTest::newRow("duplicate") << n << QStringLiteral(" 张三 ") << QString() << QString()
                                   << QStringLiteral("操作员名称重复，请重新输入！");
        // Duplicate detection ignores letter case, so ADMIN collides with the seeded admin row.
        QTest::newRow("duplicate in other case") << n << QStringLiteral("ADMIN") << QString() << QString()
                                                 << QStringLiteral("操作员名称重复，请重新输入！");
        // Edit mode opens 张三 and tries to take the name of the other operator, 李四.
        QTest::newRow("renamed to another's name") << e << QStringLiteral("李四") << QString() << QString()
                                                   << QStringLiteral("操作员名称重复，请重新输入！");
        // 200 characters against a 50-character limit.
        QTest::newRow("200 characters") << n << QString(200, QLatin1Char('n')) << QString() << QString()
                                        << QStringLiteral("操作员名称不能超过 50 个字符！");
        // Both boxes hold 100 copies of one non-ASCII character, so the refusal comes from length
        // and not from a mismatch.
        QTest::newRow("password too long")
            << n << QStringLiteral("王五") << QString(100, QChar(0x5BC6)) << QString(100, QChar(0x5BC6))
            << QStringLiteral("密码太长，请输入较短的密码！");
    }
    void refusals()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        TestEnv env;
        addOperator(env, "张三");
        addOperator(env, "李四");
        grant(env, "张三", {"新增"});
        const QVariant id = env.value("select F_ID from OperList where F_Name='张三'");
        // The id is passed only in edit mode. New mode gets a null QVariant.
        TFrmLimitGl dlg(TFrmLimitGl::Mode(mode), mode == TFrmLimitGl::Edit ? id : QVariant());
        dlg.nameBox()->setEditText(name);
        dlg.passwordBox()->setText(password);
        dlg.confirmBox()->setText(confirm);
        dlg.setTicked({QStringLiteral("导出")});
        // Every case ticks 导出, so a refusal must also leave 张三's existing grant untouched.
        QVERIFY(!dlg.save());
        QCOMPARE(env.mess().texts(), QStringList{message});
        // Three rows means admin plus the two seeded operators, with nothing added or renamed.
        QCOMPARE(operators(env), 3);
        QCOMPARE(grants(env, "张三"), QStringList{"新增"});
        QCOMPARE(dlg.nameBox()->currentText(), name); // the input stays for correction
    }

    void namesAreStoredAsTyped()
    {
        TestEnv env;
        addOperator(env, "张三", "pw");
        const QVariant id = env.value("select F_ID from OperList where F_Name='张三'");
        // A quote, a double quote, a backslash and the LIKE wildcards %_ must be stored exactly as
        // typed and matched literally.
        const QString name = QStringLiteral("O'Neil \"x\" \\ %_");
        TFrmLimitGl dlg(TFrmLimitGl::Edit, id);
        dlg.nameBox()->setEditText(name);
        // Empty password boxes store SavePass of an empty string, as the F_PassWord check below
        // compares.
        dlg.passwordBox()->clear();
        dlg.confirmBox()->clear();
        dlg.disabledBox()->setChecked(true);
        // tickAll ticks every offered box, which gives all 47 grants.
        dlg.tickAll(true);
        QVERIFY(dlg.save());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(env.value("select F_Name from OperList where F_ID=?", {id}).toString(), name);
        QCOMPARE(env.value("select F_PassWord from OperList where F_ID=?", {id}).toString(),
                 SavePass(QString()));
        QCOMPARE(env.value("select F_Flag from OperList where F_ID=?", {id}).toInt(), 1);
        QCOMPARE(grants(env, name).size(), 47);
        // Saving again under its own name is no duplicate.
        TFrmLimitGl again(TFrmLimitGl::Edit, id);
        QCOMPARE(again.nameBox()->currentText(), name);
        QVERIFY(again.disabledBox()->isChecked());
        QVERIFY(again.save());
    }

    void failedSaveWritesNothing()
    {
        TestEnv env;
        // Makes inserts into OperLimit fail. The operator row written earlier in the same save
        // must not survive, since the count stays at admin's 1.
        env.failWrites("nogrant", "insert", "OperLimit");
        TFrmLimitGl dlg(TFrmLimitGl::New);
        dlg.nameBox()->setEditText(QStringLiteral("王五"));
        dlg.setTicked({QStringLiteral("导出")});
        QVERIFY(!dlg.save());
        QCOMPARE(env.mess().last(), QStringLiteral("保存失败，请检测数据库连接！"));
        QCOMPARE(env.mess().messages.last().kind, 3);
        QCOMPARE(operators(env), 1);
        // After a failed save the form keeps what was typed and ticked.
        QCOMPARE(dlg.nameBox()->currentText(), QStringLiteral("王五"));
        QCOMPARE(dlg.ticked(), QStringList{"导出"});
    }

    // Another copy deleted the operator being edited: the save is refused
    // with the conflict message and writes no grants for it.
    void editOfAnOperatorDeletedElsewhere()
    {
        TestEnv env;
        addOperator(env, "张三", "pw");
        const QVariant id = env.value("select F_ID from OperList where F_Name='张三'");
        // The editor reads the row before it is deleted underneath it.
        TFrmLimitGl dlg(TFrmLimitGl::Edit, id);
        env.exec("delete from OperList where F_ID=?", {id});
        dlg.setTicked({QStringLiteral("导出")});
        QVERIFY(!dlg.save());
        QCOMPARE(env.mess().texts(), QStringList{store::conflictMessage()});
        QCOMPARE(operators(env), 1);
        QVERIFY(grants(env, "张三").isEmpty());
        QCOMPARE(dlg.ticked(), QStringList{"导出"});
    }

    // Another copy changes the operator while the editor is open: the save
    // is refused and the other copy's change stands.
    void editOfAnOperatorChangedElsewhere_data()
    {
        // Each row is SQL run as if by another copy after the editor has read 张三: three column
        // changes and two grant changes.
        QTest::addColumn<QString>("change");
        QTest::newRow("password") << QString("update OperList set F_PassWord='%1' where F_Name='张三'")
                                         .arg(SavePass(QStringLiteral("new")));
        QTest::newRow("disabled") << "update OperList set F_Flag=1 where F_Name='张三'";
        QTest::newRow("description") << "update OperList set F_Mem='夜班' where F_Name='张三'";
        QTest::newRow("right taken") << "delete from OperLimit where F_OperName='张三'";
        QTest::newRow("right given") << "insert into OperLimit(F_OperName,F_lmtName) values('张三','删除')";
    }
    void editOfAnOperatorChangedElsewhere()
    {
        QFETCH(QString, change);
        TestEnv env;
        addOperator(env, "张三", "old", false, "白班");
        grant(env, "张三", {"导出"});
        const QVariant id = env.value("select F_ID from OperList where F_Name='张三'");
        // Snapshots the operator's password, memo and flag plus the grants, so any write by the
        // refused save shows up as a difference.
        const auto state = [&env]() -> QString {
            return env.rowsText("select F_PassWord, F_Mem, F_Flag from OperList where F_Name='张三'") + "/" +
                   grants(env, "张三").join(',');
        };
        TFrmLimitGl dlg(TFrmLimitGl::Edit, id);
        QVERIFY(env.exec(change));
        // The state after the outside change is the baseline the refused save must leave alone.
        const QString changed = state();
        dlg.setTicked({QStringLiteral("导出"), QStringLiteral("新增")});
        QVERIFY(!dlg.save());
        QCOMPARE(env.mess().texts(), QStringList{store::conflictMessage()});
        QCOMPARE(state(), changed);

        // Read again, the edit goes through.
        env.mess().clear();
        // A fresh editor reads the current values, so the same ticks now save.
        TFrmLimitGl again(TFrmLimitGl::Edit, id);
        again.setTicked({QStringLiteral("导出"), QStringLiteral("新增")});
        QVERIFY(again.save());
        QStringList now = grants(env, "张三");
        // Sorted because only the resulting set matters here, not the write order.
        now.sort();
        QCOMPARE(now, (QStringList{"导出", "新增"}));
    }

    void listDisabledAndDelete()
    {
        TestEnv env;
        addOperator(env, "张三", QString(), false, "白班");
        addOperator(env, "停用", QString(), true);
        grant(env, "张三", {"新增"});
        TfrmOperGl list;
        // Disabled operators are hidden until the box is checked, which brings the count from 2 to
        // 3.
        QCOMPARE(list.list()->recordCount(), 2); // admin and 张三
        list.showDisabledBox()->setChecked(true);
        QCOMPARE(list.list()->recordCount(), 3);
        QVERIFY(locate(list, "张三"));
        QCOMPARE(list.descriptionBox()->toPlainText(), QStringLiteral("白班"));
        // The queued answer 2 makes the first confirmation decline, as the unchanged count shows.
        // The second call, with the queue empty, deletes.
        env.mess().answers = {2};
        list.deleteOperator();
        QCOMPARE(env.mess().last(), QStringLiteral("真的要删除当前操作员 \"张三\" 吗？"));
        QCOMPARE(operators(env), 3);
        list.deleteOperator();
        QCOMPARE(operators(env), 2);
        // Deleting an operator also removes its OperLimit rows.
        QVERIFY(grants(env, "张三").isEmpty());
        QCOMPARE(list.list()->recordCount(), 2);

        // Only offered catalogue rows can be ticked.
        env.exec("update Limits set F_flag=0 where F_code='503'");
        TFrmLimitGl dlg(TFrmLimitGl::New);
        QCOMPARE(dlg.limitBoxes().size(), 46);
        for (QCheckBox* box : dlg.limitBoxes())
            QVERIFY(box->text() != QStringLiteral("数据备份恢复"));
    }

    // Every permission is shown with its whole name, under the menu that
    // holds its command, and the dialog fits a 1024x768 screen.
    void permissionsShownInFullByMenu()
    {
        TestEnv env;
        TFrmLimitGl dlg(TFrmLimitGl::New);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The dialog must fit within 1024 pixels wide and 700 high. The message reports the actual
        // size when it does not.
        QVERIFY2(dlg.width() <= 1024 && dlg.height() <= 700,
                 qPrintable(QString::number(dlg.width()) + QLatin1Char('x') + QString::number(dlg.height())));
        const QStringList menus{"文件", "编辑", "输出", "统计", "数据", "其他操作"};
        QSqlQuery q(env.dm().ADOcnn());
        q.exec(QStringLiteral("select F_code, F_name from Limits where F_flag = 1 order by F_ID"));
        int shown = 0;
        QStringList groupOrder;
        while (q.next()) {
            const QString code = q.value(0).toString();
            const QString name = q.value(1).toString();
            QCheckBox* box = nullptr;
            // Finds the box by its text. If two boxes shared a name, the last one found would be
            // used.
            for (QCheckBox* b : dlg.findChildren<QCheckBox*>())
                if (b->text() == name)
                    box = b;
            QVERIFY2(box, qPrintable(name));
            QVERIFY2(box->isVisible(), qPrintable(name));
            // A width below the size hint would mean a truncated label.
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(name));
            const QRect inDialog(box->mapTo(&dlg, QPoint(0, 0)), box->size());
            QVERIFY2(dlg.rect().contains(inDialog), qPrintable(name));
            auto* group = qobject_cast<QGroupBox*>(box->parentWidget());
            QVERIFY2(group, qPrintable(name));
            // The first digit of the code picks the group title. For example, "503" gives 5, which
            // is index 4, 数据. A digit outside 1–6 gives an empty title and fails the comparison.
            QCOMPARE(group->title(), menus.value(code.left(1).toInt() - 1));
            if (!groupOrder.contains(group->title()))
                groupOrder << group->title();
            ++shown;
        }
        QCOMPARE(shown, 47);
        QCOMPARE(groupOrder, menus);
        // Ticking by the keyboard: Enter moves on, Space ticks.
        QCheckBox* first = dlg.limitBoxes().first();
        first->setFocus();
        // Space on the focused box ticks exactly that one permission.
        QTest::keyClick(first, Qt::Key_Space);
        QCOMPARE(dlg.ticked(), QStringList{first->text()});
    }

    void commandCentresAndLogs()
    {
        TestEnv env;
        TFrmMain main;
        // A fixed size and position make the centring of the list window measurable.
        main.resize(1000, 700);
        main.move(50, 40);
        main.show();
        // Starts far away, so the check fails if the hook never sees a TfrmOperGl.
        QPoint offset(1000, 1000);
        ExecWith hook([&](QDialog& d) {
            if (qobject_cast<TfrmOperGl*>(&d))
                offset = d.geometry().center() - main.frameGeometry().center();
            return int(QDialog::Rejected);
        });
        // act103 opens the operator list through the exec hook and writes a log row.
        main.command(QStringLiteral("act103"))->trigger();
        // The two centres may differ by less than 20 pixels in total across x and y.
        QVERIFY2(offset.manhattanLength() < 20, qPrintable(QString::number(offset.manhattanLength())));
        QCOMPARE(env.value("select F_OperType from LogRec order by F_ID desc").toString(),
                 QStringLiteral("修改用户权限记录！"));
    }
};

// QTEST_MAIN supplies main() and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestOperators)
#include "test_operators.moc"
