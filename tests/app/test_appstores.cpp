// The stores behind the login, password, company and member command windows,
// and the company name where the main window shows it.
#include "app/TFrmCompany.h"
#include "app/TFrmMain.h"
#include "core/product.h"
#include "core/support.h"
#include "stores/cardstore.h"
#include "stores/companystore.h"
#include "stores/loginstore.h"
#include "stores/membercmdstore.h"
#include "stores/memberstore.h"
#include "testenv.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Inserts a usable ordinary member and returns its F_ID, looked up by card code, which each test
// keeps unique.
qint64 addMember(TestEnv& env, const QString& card, const QString& name = QStringLiteral("张三"))
{
    env.exec("insert into t_member(F_hycode, F_name, F_HYstatus, F_type) values (?, ?, '可  用', '普通')",
             {card, name});
    return env.value("select F_ID from t_member where F_hycode = ?", {card}).toLongLong();
}
} // namespace

class TestAppStores : public QObject
{
    Q_OBJECT
private slots:
    void login_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expected");
        // The seeded admin logs in with an empty password.
        QTest::newRow("admin with its empty password") << "admin"
                                                       << "" << int(loginstore::Check::Ok);
        QTest::newRow("name in another letter case") << "ADMIN"
                                                     << "" << int(loginstore::Check::Ok);
        QTest::newRow("operator with password") << "李四"
                                                << "pw 1" << int(loginstore::Check::Ok);
        // The password is compared exactly: dropping or adding a blank fails with WrongPassword.
        QTest::newRow("password without its blank") << "李四"
                                                    << "pw" << int(loginstore::Check::WrongPassword);
        QTest::newRow("password with a trailing blank") << "李四"
                                                        << "pw 1 " << int(loginstore::Check::WrongPassword);
        // A disabled operator is refused the same way as an unknown name.
        QTest::newRow("disabled operator") << "王五"
                                           << "" << int(loginstore::Check::NoOperator);
        QTest::newRow("unknown operator") << "nobody"
                                          << "" << int(loginstore::Check::NoOperator);
        // The quoted text is treated as a plain name that matches no operator.
        QTest::newRow("quote in the name") << "a' or '1'='1"
                                           << "" << int(loginstore::Check::NoOperator);
    }
    void login()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, expected);
        TestEnv env;
        env.exec("insert into OperList(F_Name, F_PassWord, F_Flag) values ('李四', ?, 0)",
                 {SavePass("pw 1")});
        env.exec("insert into OperList(F_Name, F_PassWord, F_Flag) values ('王五', '', 1)");
        QCOMPARE(int(loginstore::checkLogin(env.dm(), name, password)), expected);
        // Disabled operators are still offered by name.
        QVERIFY(loginstore::operatorNames(env.dm()).contains("王五"));
    }

    void passwordChange()
    {
        TestEnv env;
        env.exec("insert into OperList(F_Name, F_PassWord, F_Flag) values ('李四', ?, 0)", {SavePass("old")});
        loginstore::OperatorPassword row;
        // readPassword fills row with the operator's id and the password as plain text.
        QCOMPARE(loginstore::readPassword(env.dm(), "李四", &row), store::Status::Ok);
        QCOMPARE(row.password, QStringLiteral("old"));
        // The new password's blanks are kept, and the next line's login only succeeds with them.
        QCOMPARE(loginstore::savePassword(env.dm(), row.id, " new "), store::Status::Ok);
        QCOMPARE(int(loginstore::checkLogin(env.dm(), "李四", " new ")), int(loginstore::Check::Ok));
        QCOMPARE(loginstore::readPassword(env.dm(), "nobody", &row), store::Status::NotFound);
        // The operator was deleted by another copy meanwhile: nothing is written.
        QCOMPARE(loginstore::readPassword(env.dm(), "李四", &row), store::Status::Ok);
        env.exec("delete from OperList where F_Name = '李四'");
        // Saving by the id of a row that no longer exists reports Conflict instead of Ok.
        QCOMPARE(loginstore::savePassword(env.dm(), row.id, "x"), store::Status::Conflict);
    }

    void companyRoundTripAndRefusal()
    {
        TestEnv env;
        // The spy counts nameChanged emissions, so a refused save must emit none.
        QSignalSpy changed(companystore::notifier(), &companystore::Notifier::nameChanged);
        companystore::Company c;
        c.name = " 澜岫商店 ";
        c.address = "北京市朝阳区建国路八十八号"; // longer than the column
        // Starts at Name so the test can see save overwrite it with the field that caused the
        // refusal.
        companystore::Field tooLong = companystore::Name;
        // The refused save writes nothing, so the company name stays empty.
        QCOMPARE(companystore::save(env.dm(), c, &tooLong), store::Status::Refused);
        QCOMPARE(tooLong, companystore::Address);
        QCOMPARE(companystore::companyName(env.dm()), QString());
        QCOMPARE(changed.count(), 0);

        c.address = "建国路88号";
        c.profile = "第一行\n第二行";
        QCOMPARE(companystore::save(env.dm(), c), store::Status::Ok);
        companystore::Company back;
        QCOMPARE(companystore::load(env.dm(), &back), store::Status::Ok);
        // Loading returns the name trimmed of its blanks and the profile with its line break.
        QCOMPARE(back.name, QStringLiteral("澜岫商店"));
        QCOMPARE(back.address, QStringLiteral("建国路88号"));
        QCOMPARE(back.profile, QStringLiteral("第一行\n第二行"));
        // One emission, from the successful save, carrying the trimmed name.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("澜岫商店"));
    }

    // A file without its company row: the save makes the row instead of
    // saying "saved" while nothing was written.
    void companySaveWithoutRowMakesIt()
    {
        TestEnv env;
        // Removes the company row so save must insert one instead of updating nothing.
        env.exec("delete from SysInfo");
        companystore::Company c;
        QCOMPARE(companystore::load(env.dm(), &c), store::Status::NotFound);
        c.name = "分店";
        QCOMPARE(companystore::save(env.dm(), c), store::Status::Ok);
        QCOMPARE(env.value("select count(*) from SysInfo").toInt(), 1);
        QCOMPARE(companystore::companyName(env.dm()), QStringLiteral("分店"));
    }

    void companyNameInTheMainWindow()
    {
        TestEnv env;
        TFrmMain main;
        main.show();
        // Before a company is saved, the title is the product name and version, and status panel 5
        // shows the product name.
        QCOMPARE(main.windowTitle(), product::name() + product::version());
        QCOMPARE(main.statusPanel(5)->text(), product::name());
        TFrmCompany dlg;
        // The F_Code box holds the company name in this dialog.
        dlg.box("F_Code")->setText("澜岫美发");
        QVERIFY(dlg.save());
        // Saving updates an open main window at once: the title gains the company name after a
        // separator, and panel 5 shows the name.
        QCOMPARE(main.windowTitle(), QStringLiteral("澜岫会员管理软件 v2.30(企业版) - 澜岫美发"));
        QCOMPARE(main.statusPanel(5)->text(), QStringLiteral("澜岫美发"));
        main.hide();
        // A later start shows it from the first show on.
        TFrmMain again;
        again.show();
        QCOMPARE(again.statusPanel(5)->text(), QStringLiteral("澜岫美发"));
        again.hide();
    }

    void memberDeletionTakesItsBills()
    {
        TestEnv env;
        const qint64 id = addMember(env, "A001");
        const qint64 other = addMember(env, "A002");
        // Each member owns one bill in depotM and depotD.
        env.exec("insert into depotM(F_code, F_empID) values ('XF1', ?), ('XF2', ?)", {id, other});
        env.exec("insert into depotD(F_Code, F_empID) values ('XF1', ?), ('XF2', ?)", {id, other});
        // Removing the member takes its own bills and leaves the other member's.
        QCOMPARE(memberstore::remove(env.dm(), int(id)), store::Status::Ok);
        QCOMPARE(env.value("select count(*) from depotM").toInt(), 1);
        QCOMPARE(env.value("select count(*) from depotD where F_empID = ?", {id}).toInt(), 0);
        // Deleted meanwhile by another copy: said, not reported done.
        QCOMPARE(memberstore::remove(env.dm(), int(id)), store::Status::NotFound);
    }

    void cardStatusMovesTheRowVersion()
    {
        TestEnv env;
        const qint64 id = addMember(env, "A001");
        // Keeps the row version so the status change can be shown to advance it.
        const int before = env.value("select F_rowver from t_member where F_ID = ?", {id}).toInt();
        QCOMPARE(cardstore::setLost(env.dm(), int(id), true), store::Status::Ok);
        QCOMPARE(env.value("select F_HYstatus from t_member where F_ID = ?", {id}).toString(),
                 QStringLiteral("不可用"));
        QVERIFY(env.value("select F_rowver from t_member where F_ID = ?", {id}).toInt() > before);
        env.exec("delete from t_member");
        // With the member gone, setLost reports NotFound.
        QCOMPARE(cardstore::setLost(env.dm(), int(id), false), store::Status::NotFound);
    }

    void classChangeAndImportRows()
    {
        TestEnv env;
        const qint64 a = addMember(env, "A001");
        const qint64 b = addMember(env, "A002");
        QList<qint64> changed;
        // 99999 matches no member, so changed lists only the ids that were actually updated.
        QCOMPARE(membercmdstore::changeClass(env.dm(), {a, b, 99999}, "金卡会员", &changed),
                 store::Status::Ok);
        QCOMPARE(changed, (QList<qint64>{a, b}));
        QCOMPARE(env.value("select count(*) from t_member where F_type = '金卡会员'").toInt(), 2);

        const int members = env.value("select count(*) from t_member").toInt();
        // Null-code member and goods rows, and a null F_toDate, are what clearImportRows must tidy
        // up.
        env.exec("insert into t_member(F_hycode, F_name) values (null, null)");
        env.exec("insert into t_goods(F_code, F_name) values (null, null)");
        env.exec("update t_member set F_toDate = null where F_ID = ?", {a});
        // Null-code rows are deleted, so the member count returns to its earlier value, and the
        // null F_toDate is filled with a fixed date.
        QCOMPARE(membercmdstore::clearImportRows(env.dm()), store::Status::Ok);
        QCOMPARE(env.value("select count(*) from t_member").toInt(), members);
        QCOMPARE(env.value("select count(*) from t_goods where F_code is null").toInt(), 0);
        QVERIFY(env.value("select F_toDate from t_member where F_ID = ?", {a})
                    .toString()
                    .startsWith("3000-08-14"));
    }
};

// One test executable per file, with the moc include for the class declared here.
QTEST_MAIN(TestAppStores)
#include "test_appstores.moc"
