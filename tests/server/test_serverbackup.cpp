// Backup and restore of a database on the server: dumps that are read back
// before they count, a restore that brings the old rows back in one step,
// and refusals that leave the database as it was.
#include "app/commands.h"
#include "core/backup.h"
#include "core/support.h"
#include "maintenance/TFrmDataBack.h"
#include "testenv.h"
#include "testserver.h"
#include "widgets/ui_support.h"

#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

// A member database on the test server, open as the program's connection.
struct ServerShop
{
    TestEnv env{false};
    TestServer server;
    bool open()
    {
        if (!server.ok())
            return false;
        QSqlDatabase db = server.db();
        QString error;
        if (!serverschema::createSchema(db, &error) || !env.dm().openServer(server.settings(), &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        env.dm().CurrentOperator = "admin";
        return true;
    }
    int members(const QString& card)
    {
        return env.value("select count(*) from t_member where F_hycode = ?", {card}).toInt();
    }
};

} // namespace

class TestServerBackup : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        commands::setExecHook(nullptr);
        filedialogs::setHandler(nullptr);
    }

    void backupThenRestoreBringsTheOldRowsBack()
    {
        ServerShop shop;
        QVERIFY2(shop.open(), qPrintable(shop.server.error()));
        QVERIFY(shop.env.exec(
            "insert into t_member(F_hycode, F_name, F_beginJE) values ('B1', '备份前', 12.3456)"));
        const QString dump = shop.env.dir() + "dp20240301.back";
        const backup::Result made = backup::writeBackup(shop.env.dm(), dump);
        QVERIFY2(made.status == backup::Status::Ok, qPrintable(made.detail));
        QVERIFY(QFile::exists(dump));
        QVERIFY(!QFile::exists(dump + ".part"));

        QVERIFY(shop.env.exec("insert into t_member(F_hycode, F_name) values ('A1', '备份后')"));
        QVERIFY(shop.env.exec("delete from t_member where F_hycode = 'B1'"));
        const backup::Result back = backup::restore(shop.env.dm(), dump);
        QVERIFY2(back.status == backup::Status::Ok, qPrintable(back.detail));
        QVERIFY(shop.env.dm().onServer());
        QCOMPARE(shop.members("B1"), 1);
        QCOMPARE(shop.members("A1"), 0);
        QCOMPARE(shop.env.value("select F_beginJE from t_member where F_hycode = 'B1'").toString(),
                 QStringLiteral("12.3456"));
        // New rows still get keys of their own after the restore.
        QVERIFY(shop.env.exec("insert into t_member(F_hycode, F_name) values ('N1', '恢复后')"));

        // The state before the restore was kept and restores in its turn.
        QVERIFY(QFile::exists(back.safetyCopy));
        QCOMPARE(int(backup::restore(shop.env.dm(), back.safetyCopy).status), int(backup::Status::Ok));
        QCOMPARE(shop.members("A1"), 1);
        QCOMPARE(shop.members("B1"), 0);

        // A dump carrying the name this second's safety copy would take (a
        // safety copy restored in the second it was made) is read, not
        // written over with the rows it is to replace.
        const QDateTime now = QDateTime::currentDateTime();
        QStringList clashes;
        for (int s = 0; s < 3; ++s) {
            clashes << shop.env.dir() + "before-restore-" + shop.server.settings().database + '-' +
                           now.addSecs(s).toString("yyyyMMdd-hhmmss") + ".back";
            QFile::remove(clashes.last()); // perhaps a safety copy of this test
            QVERIFY(QFile::copy(dump, clashes.last()));
        }
        const backup::Result fromClash = backup::restore(shop.env.dm(), clashes.first());
        QCOMPARE(int(fromClash.status), int(backup::Status::Ok));
        QVERIFY(!clashes.contains(fromClash.safetyCopy));
        QCOMPARE(shop.members("B1"), 1);
        QCOMPARE(shop.members("A1"), 0);
    }

    void badDumpIsRefusedAndNothingChanges_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("cut short") << "cut" << int(backup::Status::Damaged);
        QTest::newRow("not a dump") << "text" << int(backup::Status::NotDatabase);
        QTest::newRow("another database") << "foreign" << int(backup::Status::NotDatabase);
    }
    void badDumpIsRefusedAndNothingChanges()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        ServerShop shop;
        QVERIFY2(shop.open(), qPrintable(shop.server.error()));
        // A dump big enough that cutting it loses rows.
        QVERIFY(shop.env.exec("insert into t_member(F_hycode, F_name, F_mem) select 'C' || g, '会员' || g, "
                              "repeat(md5(g::text), 20) from generate_series(1, 3000) g"));
        const QString dump = shop.env.dir() + "dp.back";
        QCOMPARE(int(backup::writeBackup(shop.env.dm(), dump).status), int(backup::Status::Ok));
        QFile f(dump);
        if (kind == "cut") {
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() / 2));
        } else if (kind == "text") {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("会员资料\n");
        } else {
            // A sound dump of a database that is not a member database.
            TestServer other;
            QVERIFY(other.ok());
            QSqlQuery q(other.db());
            QVERIFY(q.exec("create table t_other (x integer)"));
            const serverschema::ServerSettings s = other.settings();
            QVERIFY(QFile::remove(dump));
            QProcess p;
            p.start(backup::serverTool("pg_dump"), {"-Fc", "-h", s.host, "-p", QString::number(s.port), "-U",
                                                    s.user, "-f", dump, "-d", s.database});
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
        }
        f.close();
        const int before = shop.env.value("select count(*) from t_member").toInt();
        QVERIFY(shop.env.exec("insert into t_member(F_hycode, F_name) values ('A1', '之后')"));
        const backup::Result r = backup::restore(shop.env.dm(), dump);
        QCOMPARE(int(r.status), status);
        QVERIFY(shop.env.dm().connected());
        QCOMPARE(shop.env.value("select count(*) from t_member").toInt(), before + 1);
        QVERIFY(r.safetyCopy.isEmpty());
    }

    // Another copy of the program on the same database: no restore.
    void otherSessionRefusesRestore()
    {
        ServerShop shop;
        QVERIFY2(shop.open(), qPrintable(shop.server.error()));
        const QString dump = shop.env.dir() + "dp.back";
        QCOMPARE(int(backup::writeBackup(shop.env.dm(), dump).status), int(backup::Status::Ok));
        QVERIFY(shop.env.exec("insert into t_member(F_hycode, F_name) values ('A1', '之后')"));
        {
            QSqlDatabase other = QSqlDatabase::addDatabase("QPSQL", "other-copy");
            const serverschema::ServerSettings s = shop.server.settings();
            other.setHostName(s.host);
            other.setPort(s.port);
            other.setDatabaseName(s.database);
            other.setUserName(s.user);
            other.setConnectOptions("application_name=membercard-other");
            QVERIFY(other.open());
            QCOMPARE(int(backup::restore(shop.env.dm(), dump).status), int(backup::Status::OtherCopies));
            other.close();
        }
        QSqlDatabase::removeDatabase("other-copy");
        QCOMPARE(shop.members("A1"), 1);
        QVERIFY(shop.env.dm().connected());
    }

    // The window on the server: a backup is followed by the compaction
    // question (the server's own maintenance); a restore asks and brings the
    // rows back.
    void throughTheWindow()
    {
        ServerShop shop;
        QVERIFY2(shop.open(), qPrintable(shop.server.error()));
        QVERIFY(shop.env.exec("insert into t_member(F_hycode, F_name) values ('B1', '备份前')"));
        TFrmDataBack dlg;
        dlg.pathEdit()->setText(shop.env.dir() + "bak");
        shop.env.mess().defaultAnswer = maYes;
        dlg.backupData();
        QCOMPARE(shop.env.mess().texts(), QStringList{} << QStringLiteral("当前目录") + shop.env.dir() +
                                                               "bak" + QStringLiteral(" 不存在，是否创建！")
                                                        << QStringLiteral("是否需要压缩当前数据库！")
                                                        << QStringLiteral("数据备份成功！"));
        const QString dump = shop.env.dm().backupTarget(shop.env.dir() + "bak");
        QVERIFY(QFile::exists(dump));

        QVERIFY(shop.env.exec("delete from t_member where F_hycode = 'B1'"));
        commands::setExecHook([](QDialog& d) {
            auto* box = qobject_cast<QInputDialog*>(&d);
            if (!box)
                return int(QDialog::Rejected);
            box->setTextValue("947253");
            return int(QDialog::Accepted);
        });
        filedialogs::setHandler([&](const QString&, const QString&, const QString&, bool) { return dump; });
        shop.env.mess().clear();
        shop.env.mess().answers = {maYes, maNo};
        dlg.recoverData();
        QCOMPARE(shop.env.mess().texts(),
                 QStringList({QStringLiteral("此操作将使上次备份以来的所有数据丢失，是否继续？"),
                              QStringLiteral("数据恢复成功,重新启动当前程序吗？")}));
        QVERIFY(dlg.restored());
        QCOMPARE(shop.members("B1"), 1);
    }
};

QTEST_MAIN(TestServerBackup)
#include "test_serverbackup.moc"
