/*
 * Exercises the class-tree editor TFrmTreeCodeMan, the class picker and classtree::renameClass
 * against a fresh TestEnv database per slot. Classes are seeded straight into t_treecode with
 * addClass and read back with treeRows, so each test checks both the stored rows and the dialog's
 * QTreeWidget. Caption prompts are answered by a CaptionAnswers guard, and modal dialogs by an
 * ExecWith guard. Each guard installs a global hook in its constructor and clears it in its
 * destructor. Message boxes go through env.mess(): its texts are checked, and its answers list
 * scripts the replies, where 2 is taken as "no".
 */
#include "admin/TFrmTreeCodeMan.h"
#include "admin/classpicker.h"
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "stores/memberstore.h"
#include "stores/classtree.h"
#include "widgets/griddialogs.h"
#include "testenv.h"

#include <QAction>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Writes the row directly, with no dialog. The path goes to F_likecode and the tree kind to
// F_flag. The C++ literal "\\\\Retail" is the stored text \\Retail, and each deeper level adds one
// backslash, as in \\Retail\Food.
void addClass(TestEnv& env, const QString& code, const QString& name, const QString& path,
              const QString& kind = QStringLiteral("memtype"))
{
    env.exec(QStringLiteral("insert into t_treecode(F_code,F_name,F_likecode,F_flag) values(?,?,?,?)"),
             {code, name, path, kind});
}

// code -> "name|path" of every class of a tree.
QMap<QString, QString> treeRows(TestEnv& env, const QString& kind = QStringLiteral("memtype"))
{
    // Keyed by code, so a whole tree compares equal to a QMap literal whatever order the rows come
    // back in.
    QMap<QString, QString> out;
    QSqlQuery q(env.dm().ADOcnn());
    q.prepare(QStringLiteral("select F_code,F_name,F_likecode from t_treecode where F_flag=?"));
    q.addBindValue(kind);
    q.exec();
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toString() + QLatin1Char('|') + q.value(2).toString());
    return out;
}

// Answers the caption dialog with the given names in turn and keeps the titles asked.
struct CaptionAnswers
{
    // Consumed front first, one per prompt.
    QStringList answers;
    // Each prompt's title and preset text are recorded in call order, even after the answers run
    // out.
    QStringList titles;
    QStringList presets;
    explicit CaptionAnswers(QStringList a) : answers(std::move(a))
    {
        // The lambda captures this, so the guard must outlive every prompt it answers. The bool
        // argument is ignored. Once the answers are used up, it returns an empty string, which the
        // dialog treats as a cancelled prompt.
        griddialogs::setCaptionHook([this](const QString& title, bool, const QString& text) {
            titles << title;
            presets << text;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    // Clears the hook rather than restoring an earlier one. When guards nest, the newest one
    // answers, and once it is destroyed no hook is left.
    ~CaptionAnswers() { griddialogs::setCaptionHook(nullptr); }
};

// Runs every dialog through the function instead of a blocking loop.
struct ExecWith
{
    // Same lifetime rule as CaptionAnswers: the hook is global until the guard dies. The braces
    // around some ExecWith guards end the hook before the asserts.
    explicit ExecWith(std::function<int(QDialog&)> fn) { commands::setExecHook(std::move(fn)); }
    ~ExecWith() { commands::setExecHook(nullptr); }
};

// The node data lives under Qt::UserRole in column 0, and item must not be null.
TreeNodeData nodeOf(QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).value<TreeNodeData>();
}

// The fixture of the examples: 001 with 001001 and 001002, 001002 with 001002001.
void exampleTree(TestEnv& env)
{
    // Five memtype classes: 001 has two children, 001002 has one, and 002 is a top-level leaf.
    addClass(env, "001", "Retail", "\\\\Retail");
    addClass(env, "001001", "Food", "\\\\Retail\\Food");
    addClass(env, "001002", "Drink", "\\\\Retail\\Drink");
    addClass(env, "001002001", "Tea", "\\\\Retail\\Drink\\Tea");
    addClass(env, "002", "Other", "\\\\Other");
}

} // namespace

class TestClassTree : public QObject
{
    Q_OBJECT
private slots:
    // Codes are the parent's code plus a three-digit counter under the root node 000. Root
    // children get 001 and 002, and the first child of 002 gets 002001. Paths are built from the
    // parent's path plus the trimmed name.
    void newClassesTakeTheNextCodes()
    {
        TestEnv env;
        TFrmTreeCodeMan dlg(QStringLiteral("memtype"), false);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("会员类型资料"));
        QCOMPARE(dlg.tree()->topLevelItem(0)->text(0), QStringLiteral("会员类型"));
        // The first answer has blanks on both sides, and the stored name is trimmed to "Retail".
        CaptionAnswers names({"  Retail ", "Service", "Food"});

        // Empty tree: a child of the root gets 001, a sibling of 001 gets 002.
        QVERIFY(dlg.selectCode("000"));
        dlg.addChild();
        // The new node becomes current, so the following addSibling is relative to 001.
        QCOMPARE(nodeOf(dlg.tree()->currentItem()).code, QStringLiteral("001"));
        dlg.addSibling();
        QCOMPARE(nodeOf(dlg.tree()->currentItem()).code, QStringLiteral("002"));
        QVERIFY(dlg.selectCode("002"));
        dlg.addChild();
        // Titles name the selected node by code and name, with a different suffix for child and
        // sibling.
        QCOMPARE(names.titles,
                 (QStringList{"添加 000 会员类型 子类", "添加 001 Retail 同类", "添加 002 Service 子类"}));
        QCOMPARE(treeRows(env), (QMap<QString, QString>{{"001", "Retail|\\\\Retail"},
                                                        {"002", "Service|\\\\Service"},
                                                        {"002001", "Food|\\\\Service\\Food"}}));
        QCOMPARE(dlg.tree()->currentItem()->parent()->text(0), QStringLiteral("Service"));

        // The root takes no siblings; a cancelled name adds nothing.
        env.mess().clear();
        // Clears the message log first, so the comparison sees only the refusal.
        QVERIFY(dlg.selectCode("000"));
        dlg.addSibling();
        QCOMPARE(env.mess().texts(), QStringList{"不能增加根节点的同类节点，该节点只能增加子节点！"});
        // Three answers were consumed, so the hook returns an empty string and the row count stays
        // at 3.
        dlg.addChild(); // no answer left: cancelled
        QCOMPARE(treeRows(env).size(), 3);
    }

    // The next code is one past the highest existing child code, not the child count. Under 001
    // the children are 001001 and 001002, so Toys gets 001003. The sibling of 001001 is then
    // 001004, and the child of 001002 after 001002001 is 001002002. The goodtype row 001009 would
    // push the sibling to 001010 if kinds were mixed.
    void childCodeAfterAGrandchild()
    {
        TestEnv env;
        exampleTree(env);
        // The same code 001 in the goods tree: codes only have to be unique within one F_flag.
        addClass(env, "001", "Goods", "\\\\Goods", "goodtype");
        addClass(env, "001009", "Other tree", "\\\\Goods\\Other tree", "goodtype");
        TFrmTreeCodeMan dlg(QStringLiteral("memtype"), false);
        // The tree as loaded: 001002001 under 001002 under 001.
        QTreeWidgetItem* retail = dlg.tree()->topLevelItem(0)->child(0);
        QCOMPARE(retail->childCount(), 2);
        QCOMPARE(nodeOf(retail->child(1)->child(0)).code, QStringLiteral("001002001"));
        CaptionAnswers names({"Toys", "Bakery", "Coffee"});
        QVERIFY(dlg.selectCode("001"));
        dlg.addChild();
        QVERIFY(dlg.selectCode("001001"));
        dlg.addSibling();
        QVERIFY(dlg.selectCode("001002"));
        dlg.addChild();
        const auto rows = treeRows(env);
        QCOMPARE(rows.value("001003"), QStringLiteral("Toys|\\\\Retail\\Toys"));
        QCOMPARE(rows.value("001004"), QStringLiteral("Bakery|\\\\Retail\\Bakery"));
        QCOMPARE(rows.value("001002002"), QStringLiteral("Coffee|\\\\Retail\\Drink\\Coffee"));
        QCOMPARE(treeRows(env, "goodtype").size(), 2); // the other tree is left alone
    }

    // A rename rewrites the class, the paths of its descendants, and member F_type values equal to
    // the old path or starting with it plus one backslash. M3 (\\RetailX) has no separator after
    // the prefix, and M4 holds the name only further down, so both stay.
    void renameCarriesTheClassesAndMembersBelow()
    {
        TestEnv env;
        exampleTree(env);
        const auto member = [&env](const char* card, const char* type) {
            env.exec(QStringLiteral("insert into t_member(F_hycode,F_name,F_type) values(?,?,?)"),
                     {QString::fromUtf8(card), QStringLiteral("m"), QString::fromUtf8(type)});
        };
        member("M1", "\\\\Retail");
        member("M2", "\\\\Retail\\Drink\\Tea");
        member("M3", "\\\\RetailX");       // another class that merely starts alike
        member("M4", "\\\\Other\\Retail"); // and one with the name further down
        // An editor holds M1 as it was before the rename.
        memberstore::Member held;
        QCOMPARE(int(memberstore::load(env.dm(),
                                       env.value(QStringLiteral("select F_ID from t_member where F_hycode='M1'")).toInt(),
                                       &held)),
                 int(store::Status::Ok));
        TFrmTreeCodeMan dlg(QStringLiteral("memtype"), false);
        CaptionAnswers names({"Shop"});
        QVERIFY(dlg.selectCode("001"));
        dlg.renameNode();
        // The prompt title names the class by code and name, and the preset is its current name.
        QCOMPARE(names.titles, QStringList{"修改类别 001 Retail 子类"});
        QCOMPARE(names.presets, QStringList{"Retail"});
        const auto rows = treeRows(env);
        QCOMPARE(rows.value("001"), QStringLiteral("Shop|\\\\Shop"));
        QCOMPARE(rows.value("001001"), QStringLiteral("Food|\\\\Shop\\Food"));
        QCOMPARE(rows.value("001002001"), QStringLiteral("Tea|\\\\Shop\\Drink\\Tea"));
        QCOMPARE(rows.value("002"), QStringLiteral("Other|\\\\Other"));
        const auto type = [&env](const char* card) {
            return env
                .value(QStringLiteral("select F_type from t_member where F_hycode=?"),
                       {QString::fromUtf8(card)})
                .toString();
        };
        QCOMPARE(type("M1"), QStringLiteral("\\\\Shop"));
        QCOMPARE(type("M2"), QStringLiteral("\\\\Shop\\Drink\\Tea"));
        QCOMPARE(type("M3"), QStringLiteral("\\\\RetailX"));
        QCOMPARE(type("M4"), QStringLiteral("\\\\Other\\Retail"));
        // Its save would write the old class back: refused.
        QCOMPARE(int(memberstore::saveEdit(env.dm(), held, Money())), int(store::Status::Conflict));
        QCOMPARE(type("M1"), QStringLiteral("\\\\Shop"));
        // The window shows the new paths too.
        QVERIFY(dlg.selectPath("\\\\Shop\\Drink\\Tea"));
        QCOMPARE(dlg.tree()->currentItem()->text(0), QStringLiteral("Tea"));

        // The same name in other letter case writes nothing.
        env.failWrites("nowrite", "update", "t_treecode");
        CaptionAnswers again({"SHOP"});
        QVERIFY(dlg.selectCode("001"));
        env.mess().clear();
        dlg.renameNode();
        QVERIFY(env.mess().messages.isEmpty());
        QCOMPARE(treeRows(env).value("001"), QStringLiteral("Shop|\\\\Shop"));
    }

    // The member update fails after the class rows were due to change. The tree rows still equal
    // the snapshot, so the class update does not persist either. The failure shows a kind 3
    // message, and the widget keeps the old name.
    void renameThatFailsChangesNothing()
    {
        TestEnv env;
        exampleTree(env);
        env.exec(QStringLiteral(
            "insert into t_member(F_hycode,F_name,F_type) values('M1','m','\\\\Retail\\Food')"));
        env.failWrites("nomember", "update", "t_member");
        const auto before = treeRows(env);
        TFrmTreeCodeMan dlg(QStringLiteral("memtype"), false);
        CaptionAnswers names({"Shop"});
        QVERIFY(dlg.selectCode("001"));
        dlg.renameNode();
        QCOMPARE(env.mess().last(), QStringLiteral("数据连接失败，请与作者联系... "));
        QCOMPARE(env.mess().messages.last().kind, 3);
        QCOMPARE(treeRows(env), before);
        QCOMPARE(dlg.tree()->currentItem()->text(0), QStringLiteral("Retail"));
    }

    // Another copy deleted the class: the rename is refused and nothing moves.
    void renameOfAClassDeletedMeanwhile()
    {
        // The class is removed behind the dialog's back; the store call gets the kind, code, old
        // path, a single backslash and the new name.
        TestEnv env;
        exampleTree(env);
        env.exec(QStringLiteral(
            "insert into t_member(F_hycode,F_name,F_type) values('M1','m','\\\\Other')"));
        env.exec(QStringLiteral("delete from t_treecode where F_code='002'"));
        const auto before = treeRows(env);
        const classtree::Result r =
            classtree::renameClass(env.dm(), QStringLiteral("memtype"), QStringLiteral("002"),
                                   QStringLiteral("\\\\Other"), QStringLiteral("\\"), QStringLiteral("Else"));
        // Refused with the shared conflict text, and neither the tree nor the member's type moves.
        QCOMPARE(int(r.status), int(classtree::Result::Refused));
        QCOMPARE(r.message, store::conflictMessage());
        QCOMPARE(treeRows(env), before);
        QCOMPARE(env.value(QStringLiteral("select F_type from t_member where F_hycode='M1'")).toString(),
                 QStringLiteral("\\\\Other"));
    }

    // A delete removes the class and every descendant within its own tree kind.
    void deleteTakesTheWholeBranch()
    {
        TestEnv env;
        exampleTree(env);
        addClass(env, "001", "Goods", "\\\\Goods", "goodtype");
        TFrmTreeCodeMan dlg(QStringLiteral("memtype"), false);
        // A leaf: asked by code and name; "no" keeps it.
        QVERIFY(dlg.selectCode("002"));
        // One scripted "no"; the next deleteNode has no scripted answer and goes ahead.
        env.mess().answers = {2};
        dlg.deleteNode();
        // The leaf prompt joins code and name without a space.
        QCOMPARE(env.mess().last(), QStringLiteral("真的要删除当前节点 “002Other” 吗？"));
        QCOMPARE(treeRows(env).size(), 5);
        // A class with children.
        QVERIFY(dlg.selectCode("001"));
        dlg.deleteNode();
        QCOMPARE(env.mess().last(), QStringLiteral("此节点包含有子节点，真的要删除所有的子节点吗？"));
        // All four rows of the 001 branch are gone, while the goodtype class with the same code
        // 001 survives.
        QCOMPARE(treeRows(env).keys(), QStringList{"002"});
        QCOMPARE(treeRows(env, "goodtype").keys(), QStringList{"001"});
        QCOMPARE(dlg.tree()->topLevelItem(0)->childCount(), 1);
        // The root can be neither renamed nor deleted.
        QVERIFY(dlg.selectCode("000"));
        // The action is disabled on the root, and calling deleteNode and renameNode directly still
        // changes nothing.
        QVERIFY(!dlg.findChild<QAction*>("actDelete")->isEnabled());
        dlg.deleteNode();
        dlg.renameNode();
        QCOMPARE(treeRows(env).keys(), QStringList{"002"});
    }

    void unusualNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message"); // empty: stored as typed
        QTest::newRow("quotes") << QStringLiteral("O'Brien \"VIP\"") << QString();
        QTest::newRow("percent and underscore") << QStringLiteral("100%_金卡") << QString();
        QTest::newRow("backslash") << QStringLiteral("A\\B")
                                   << QStringLiteral(
                                          "类别名称中不能含有“\\”字符，它用来分隔类别的各级名称！");
        QTest::newRow("200 characters")
            << QString(200, QLatin1Char('x')) << QStringLiteral("类别名称不能超过 50 个字符！");
        QTest::newRow("path too long for the members")
            << QString(49, QChar(0x4F1A))
            << QStringLiteral("会员类别的完整路径不能超过 50 个字符，请使用较短的类别名称！");
        QTest::newRow("existing name")
            << QStringLiteral("other") << QStringLiteral("同一级别中已有名为“other”的类别，请重新输入！");
    }
    // Adds under the root, where 001 exists, so an accepted name gets code 002 and path \\name.
    void unusualNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        TestEnv env;
        addClass(env, "001", "Other", "\\\\Other");
        TFrmTreeCodeMan dlg(QStringLiteral("memtype"), false);
        CaptionAnswers names({name});
        QVERIFY(dlg.selectCode("000"));
        dlg.addChild();
        if (message.isEmpty()) {
            QVERIFY(env.mess().messages.isEmpty());
            QCOMPARE(treeRows(env).value("002"), name + QStringLiteral("|\\\\") + name);
            QCOMPARE(dlg.tree()->currentItem()->text(0), name);
            // Renaming to the same kind of name works too.
            CaptionAnswers rename({name + QStringLiteral("'")});
            dlg.renameNode();
            QCOMPARE(treeRows(env).value("002"),
                     name + QStringLiteral("'|\\\\") + name + QStringLiteral("'"));
        } else {
            QCOMPARE(env.mess().texts(), QStringList{message});
            QCOMPARE(treeRows(env).size(), 1);
            // The root still has only its single child, 001.
            QCOMPARE(dlg.tree()->topLevelItem(0)->childCount(), 1);
            // A rename to it is refused the same way.
            QVERIFY(dlg.selectCode("001"));
            CaptionAnswers rename({name});
            env.mess().clear();
            dlg.renameNode();
            // "other" differs from 001's own name "Other" only in case, so the rename is a no-op
            // with no message.
            if (name != QLatin1String("other")) // the class's own name in other case: nothing to do
                QCOMPARE(env.mess().texts(), QStringList{message});
            QCOMPARE(treeRows(env).value("001"), QStringLiteral("Other|\\\\Other"));
        }
    }

    // A failed insert shows the connection-error message and adds no widget item. The goodtype
    // kind also changes the window title and the root caption.
    void failedInsertLeavesTheTree()
    {
        TestEnv env;
        env.failWrites("noinsert", "insert", "t_treecode");
        TFrmTreeCodeMan dlg(QStringLiteral("goodtype"), false);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("商品类型资料"));
        QCOMPARE(dlg.tree()->topLevelItem(0)->text(0), QStringLiteral("商品类型"));
        CaptionAnswers names({"Food"});
        dlg.addChild();
        QCOMPARE(env.mess().last(), QStringLiteral("数据连接失败，请与作者联系... "));
        QCOMPARE(dlg.tree()->topLevelItem(0)->childCount(), 0);
    }

    // PickClass opens the editor in pick mode through the exec hook, selects the passed path, and
    // returns the chosen node's path. Choosing the root shows a message and leaves the dialog
    // open, so the hook then picks Tea. A rejected dialog yields an empty string. The Return key
    // accepts only in pick mode, and in editor mode the result stays 0.
    void pickerReturnsTheChosenPath()
    {
        TestEnv env;
        exampleTree(env);
        QString seen;
        bool pickMode = false;
        ExecWith hook([&](QDialog& d) {
            auto& dlg = dynamic_cast<TFrmTreeCodeMan&>(d);
            pickMode = dlg.pickMode();
            seen = dlg.tree()->currentItem() ? nodeOf(dlg.tree()->currentItem()).likeCode : QString();
            // The root is refused and the window stays.
            dlg.selectCode("000");
            dlg.confirmPick();
            // If the root had been accepted, the hook returns at once, and the path check below
            // fails.
            if (dlg.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            dlg.selectCode("001002001");
            dlg.confirmPick();
            return dlg.result();
        });
        QCOMPARE(PickClass(nullptr, "memtype", "\\\\Retail\\Food"), QStringLiteral("\\\\Retail\\Drink\\Tea"));
        QVERIFY(pickMode);
        QCOMPARE(seen, QStringLiteral("\\\\Retail\\Food"));
        QCOMPARE(env.mess().texts(), QStringList{"不能选择根节点！"});

        // Cancelled: nothing chosen.
        ExecWith cancel([](QDialog&) { return int(QDialog::Rejected); });
        QCOMPARE(PickClass(nullptr, "memtype", "\\\\Retail"), QString());

        // Enter picks in pick mode only.
        TFrmTreeCodeMan picker(QStringLiteral("memtype"), true);
        QVERIFY(picker.selectCode("002"));
        QTest::keyClick(picker.tree(), Qt::Key_Return);
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QCOMPARE(picker.chosenPath(), QStringLiteral("\\\\Other"));
        TFrmTreeCodeMan editor(QStringLiteral("memtype"), false);
        QVERIFY(editor.selectCode("002"));
        QTest::keyClick(editor.tree(), Qt::Key_Return);
        QCOMPARE(editor.result(), 0);
    }

    // act105 opens the member tree. After the dialog closes, even when rejected, the main window's
    // class tree reloads with the added class, stays expanded, and a log row is written. act106
    // opens the goods tree and writes no log row, so the count stays 1. The caption dialog's class
    // button runs the picker through the exec hook and puts the chosen path into its text.
    void commandsAndTheCaptionDialogsPicker()
    {
        TestEnv env;
        exampleTree(env);
        TFrmMain main;
        main.show();
        // "会员类型": the main window's tree and log follow.
        QString kind;
        {
            ExecWith hook([&](QDialog& d) {
                auto& dlg = dynamic_cast<TFrmTreeCodeMan&>(d);
                kind = dlg.kind();
                // Lives only for this hook call, so the Wholesale answer is used inside the
                // dialog.
                CaptionAnswers names({"Wholesale"});
                dlg.selectCode("000");
                dlg.addChild();
                return int(QDialog::Rejected);
            });
            main.command("act105")->trigger();
        }
        QCOMPARE(kind, QStringLiteral("memtype"));
        QTreeWidgetItem* root = main.classTree()->topLevelItem(0);
        // Retail, Other and the new Wholesale.
        QCOMPARE(root->childCount(), 3);
        QCOMPARE(root->child(2)->text(0), QStringLiteral("Wholesale"));
        QVERIFY(root->isExpanded());
        QCOMPARE(env.value("select F_OperType from LogRec order by F_ID desc").toString(),
                 QStringLiteral("会员类型资料设置！"));
        // "商品类型" opens the goods tree and logs nothing.
        {
            ExecWith hook([&](QDialog& d) {
                kind = dynamic_cast<TFrmTreeCodeMan&>(d).kind();
                return int(QDialog::Rejected);
            });
            main.command("act106")->trigger();
        }
        QCOMPARE(kind, QStringLiteral("goodtype"));
        QCOMPARE(env.value("select count(*) from LogRec").toInt(), 1);

        // The class button of the caption dialog picks a member class.
        ExecWith pick([](QDialog& d) {
            auto& dlg = dynamic_cast<TFrmTreeCodeMan&>(d);
            dlg.selectCode("001001");
            dlg.confirmPick();
            return dlg.result();
        });
        // The true argument gives the dialog its class-pick button.
        TFrmCaptionInput caption(QStringLiteral("类型名称"), true);
        caption.findChild<QToolButton*>("btnPickClass")->click();
        QCOMPARE(caption.text(), QStringLiteral("\\\\Retail\\Food"));
    }
};

QTEST_MAIN(TestClassTree)
#include "test_classtree.moc"
