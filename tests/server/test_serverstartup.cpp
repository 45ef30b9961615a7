// Start-up on a database server: the connection kept in Config.ini (the
// password never as typed), the server opened when the configuration says
// so, and the connection dialog when it cannot be, saying why.
#include "core/config.h"
#include "core/database.h"
#include "core/support.h"
#include "maintenance/TDlgConnect.h"
#include "maintenance/serverform.h"
#include "testenv.h"
#include "testserver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Reads the whole file as UTF-8. An unreadable file gives an empty string, which the engine=server
// check then rejects.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Answers the connection dialog and records why it was shown.
struct ConnectScript
{
    // The reason given with each call, in order; its size counts how often the dialog was shown.
    QStringList reasons;
    // By default the dialog is declined: the choice is left as given and false is returned.
    std::function<bool(TdmData::ConnectionChoice&)> answer = [](TdmData::ConnectionChoice&) { return false; };
    // The handler captures this, so the script must stay where it is and alive while the program
    // may call it; a copy would leave the handler pointing at the original.
    ConnectScript()
    {
        TdmData::setConnectHandler([this](TdmData::ConnectionChoice& c) {
            reasons << c.reason;
            return answer(c);
        });
    }
    // Removing the handler keeps later tests from calling into a destroyed script.
    ~ConnectScript() { TdmData::setConnectHandler(nullptr); }
};

// Counts the tables in the connection's current schema. It gives -1 when the query fails or
// returns no row, so a failure never looks like an empty database.
int tables(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.exec("select count(*) from information_schema.tables where table_schema = current_schema()");
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class TestServerStartup : public QObject
{
    Q_OBJECT
private slots:
    void settingsKeepThePasswordTransformed()
    {
        TestEnv env(false);
        serverschema::ServerSettings s;
        s.host = "db.shop.lan";
        s.port = 6543;
        s.database = "shop";
        s.user = "clerk";
        // The password holds '=', ';' and a non-ASCII letter, and the round trip below must give
        // it back exactly.
        s.password = "Pa55=wörd;";
        QVERIFY(!serverschema::configuredForServer(appenv::config()));
        QVERIFY(serverschema::writeServerChoice(appenv::config(), s));
        const QString text = readAll(appenv::configPath());
        // The file on disk must not hold the password as typed.
        QVERIFY(!text.contains("Pa55"));
        QVERIFY(text.contains("engine=server"));
        // Reset so the settings are read back from the file, not from memory.
        appenv::resetConfig();
        QVERIFY(serverschema::configuredForServer(appenv::config()));
        const serverschema::ServerSettings back = serverschema::readSettings(appenv::config());
        QCOMPARE(back.host, s.host);
        QCOMPARE(back.port, s.port);
        QCOMPARE(back.database, s.database);
        QCOMPARE(back.user, s.user);
        QCOMPARE(back.password, s.password);
        // Switching back to the file turns off the server choice but keeps the server settings.
        QVERIFY(serverschema::writeFileChoice(appenv::config()));
        QVERIFY(!serverschema::configuredForServer(appenv::config()));
        QCOMPARE(serverschema::readSettings(appenv::config()).host, s.host); // kept for next time
    }

    void opensTheConfiguredServer()
    {
        TestEnv env(false);
        TestServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        QSqlDatabase sdb = server.db();
        QVERIFY(serverschema::createSchema(sdb));
        QVERIFY(serverschema::writeServerChoice(appenv::config(), server.settings()));
        ConnectScript dialog;
        // The configured server has the schema, so it opens without the dialog, and the schema's
        // admin operator is there.
        QVERIFY(env.dm().ConnectDatabase());
        QVERIFY(env.dm().onServer());
        QVERIFY(dialog.reasons.isEmpty());
        QCOMPARE(env.dm().QueryInt("select count(*) from OperList where F_Name = 'admin'"), 1);
    }

    // An empty database gets the member tables only when the operator agrees.
    void emptyDatabaseAfterAsking_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(maYes);
        QTest::newRow("no") << int(maNo);
    }
    void emptyDatabaseAfterAsking()
    {
        QFETCH(int, answer);
        TestEnv env(false);
        TestServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        QVERIFY(serverschema::writeServerChoice(appenv::config(), server.settings()));
        env.mess().answers = {answer};
        ConnectScript dialog;
        // The question is asked once, and only a yes builds the tables and lets the connection
        // succeed.
        QCOMPARE(env.dm().ConnectDatabase(), answer == maYes);
        QCOMPARE(env.mess().messages.size(), 1);
        QVERIFY(
            env.mess().messages.first().text.contains(QStringLiteral("是空的，是否在其中建立会员数据库？")));
        if (answer == maYes) {
            QVERIFY(env.dm().onServer());
            QVERIFY(dialog.reasons.isEmpty());
            QCOMPARE(env.dm().QueryInt("select count(*) from t_member where F_hycode = '0000'"), 1);
        } else {
            // On no, the dialog follows once, saying the database has no member data. The default
            // answer declines it, and the server keeps no table.
            QCOMPARE(dialog.reasons.size(), 1);
            QVERIFY(dialog.reasons.first().contains(QStringLiteral("中没有会员数据")));
            QCOMPARE(tables(server.db()), 0);
        }
    }

    // Why the dialog is shown: the server cannot be reached, or its
    // database is of a newer version; the operator then picks the file.
    void dialogSaysWhyAndTakesTheFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unreachable") << "unreachable" << QStringLiteral("无法连接数据库服务器");
        QTest::newRow("newer") << "newer" << QStringLiteral("由更高版本的本软件建立");
        QTest::newRow("foreign") << "foreign" << QStringLiteral("不是本软件的数据库");
    }
    void dialogSaysWhyAndTakesTheFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TestEnv env(false);
        TestServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        QSqlDatabase sdb = server.db();
        serverschema::ServerSettings s = server.settings();
        // Each kind breaks the server differently: an unknown database name, a schema of version
        // 99, or another program's table in the schema.
        if (kind == "unreachable")
            s.database = "no_such_database";
        else if (kind == "newer") {
            QVERIFY(serverschema::createSchema(sdb));
            QSqlQuery(sdb).exec("update cfg_Schema set F_version = 99");
        } else {
            QSqlQuery(sdb).exec("create table other_program (x integer)");
        }
        QVERIFY(serverschema::writeServerChoice(appenv::config(), s));
        // This is the file the operator picks; the answer below returns it with server turned off.
        const QString file = env.dir() + "shop/member.mdb";
        QVERIFY(QDir().mkpath(env.dir() + "shop"));
        QVERIFY(database::createInitial(file));
        ConnectScript dialog;
        dialog.answer = [&](TdmData::ConnectionChoice& c) {
            c.server = false;
            c.file = file;
            return true;
        };
        QVERIFY(env.dm().ConnectDatabase());
        QCOMPARE(dialog.reasons.size(), 1);
        QVERIFY2(dialog.reasons.first().contains(reason), qPrintable(dialog.reasons.first()));
        QVERIFY(!env.dm().onServer());
        QCOMPARE(env.dm().databaseFile(), file);
        // Taking the file writes the file choice, so the next start does not try the server.
        QVERIFY(!serverschema::configuredForServer(appenv::config()));
        if (kind == "newer") {
            QSqlQuery q(sdb);
            QVERIFY(q.exec("select F_version from cfg_Schema") && q.next());
            QCOMPARE(q.value(0).toInt(), 99); // refused, not touched
        }
    }

    // A file that cannot be opened: the dialog says so, the operator names
    // the server, and the program opens it and keeps the choice.
    void missingFileThenServer()
    {
        TestEnv env(false);
        TestServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        QSqlDatabase sdb = server.db();
        QVERIFY(serverschema::createSchema(sdb));
        // The data folder points to a path that does not exist, so the file cannot be opened.
        appenv::config().writeString("config", "ds", env.dir() + "nowhere/");
        ConnectScript dialog;
        dialog.answer = [&](TdmData::ConnectionChoice& c) {
            c.server = true;
            c.settings = server.settings();
            return true;
        };
        QVERIFY(env.dm().ConnectDatabase());
        QVERIFY(env.dm().onServer());
        QCOMPARE(dialog.reasons.size(), 1);
        QVERIFY(dialog.reasons.first().startsWith(QStringLiteral("无法打开数据库文件")));
        // After a reset the configuration still names the server, so the dialog's choice was
        // saved.
        appenv::resetConfig();
        QVERIFY(serverschema::configuredForServer(appenv::config()));
        QCOMPARE(serverschema::readSettings(appenv::config()).database, server.settings().database);
    }

    void connectionDialog()
    {
        TestEnv env(false);
        TestServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        // The dialog starts from a file and a reason. It shows the reason and opens on the file
        // option with the server form disabled.
        TdmData::ConnectionChoice start;
        start.file = env.dir() + "data/member.mdb";
        start.reason = QStringLiteral("无法连接数据库服务器 x");
        TDlgConnect dlg(start);
        QCOMPARE(dlg.reasonLabel()->text(), start.reason);
        QVERIFY(dlg.fileChoice()->isChecked());
        QVERIFY(!dlg.serverForm()->isEnabled());

        dlg.serverChoice()->setChecked(true);
        QVERIFY(dlg.serverForm()->isEnabled());
        // Confirming with an empty host shows a message, and the dialog is not accepted.
        dlg.confirm();
        QCOMPARE(env.mess().last(), QStringLiteral("请输入服务器地址！"));
        QCOMPARE(dlg.result(), int(QDialog::Rejected));

        const serverschema::ServerSettings s = server.settings();
        dlg.serverForm()->hostEdit()->setText(s.host);
        dlg.serverForm()->portEdit()->setValue(s.port);
        dlg.serverForm()->databaseEdit()->setText(s.database);
        dlg.serverForm()->userEdit()->setText(s.user);
        dlg.serverForm()->passwordEdit()->setText("secret");
        // No schema was made on this server, so the test reports the database as empty.
        QVERIFY(dlg.serverForm()->testConnection());
        QCOMPARE(dlg.serverForm()->testResult(), QStringLiteral("连接成功，该数据库是空的。"));
        dlg.confirm();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The choice carries the password exactly as typed.
        const TdmData::ConnectionChoice c = dlg.choice();
        QVERIFY(c.server);
        QCOMPARE(c.settings.database, s.database);
        QCOMPARE(c.settings.password, QStringLiteral("secret"));

        // After acceptance the form can still be tested; a missing database gives a result that
        // starts with the failure prefix.
        dlg.serverForm()->databaseEdit()->setText("no_such_database");
        QVERIFY(!dlg.serverForm()->testConnection());
        QVERIFY(dlg.serverForm()->testResult().startsWith(QStringLiteral("连接失败：")));
    }
};

QTEST_MAIN(TestServerStartup)
#include "test_serverstartup.moc"
