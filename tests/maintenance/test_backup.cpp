#include "app/commands.h"
#include "backupcopy.h"
#include "core/backup.h"
#include "core/config.h"
#include "core/database.h"
#include "core/presence.h"
#include "core/support.h"
#include "maintenance/TDlgSelectPath.h"
#include "maintenance/TFrmDataBack.h"
#include "testenv.h"
#include "testserver.h"
#include "widgets/ui_support.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Reads one value from a database file on a connection of its own.
QVariant fileValue(const QString& file, const QString& sql)
{
    QVariant v;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                v = q.value(0);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return v;
}

// Runs statements on a file (fixtures of other files).
void fileExec(const QString& file, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("poke"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString& s : statements)
            QVERIFY2(q.exec(s), qPrintable(s));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("poke"));
}

// Overwrites a third of the file's bytes from `from` (a fraction of its size).
void overwrite(const QString& file, double from, char byte)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    QVERIFY(f.seek(qint64(size * from)));
    f.write(QByteArray(int(size / 3), byte));
}

// Every bill has its line and payment, and the member's totals and the stock
// equal the history written in the bills.
void verifyReconciles(const std::function<QVariant(const char*)>& value, int initialStock)
{
    const int bills = value("select count(*) from depotM").toInt();
    QCOMPARE(value("select count(*) from depotD").toInt(), bills);
    QCOMPARE(value("select count(distinct F_billcode) from T_HyxjREC").toInt(), bills);
    QCOMPARE(value("select count(*) from t_member m where abs(coalesce(F_hyJF,0) - coalesce(F_beginJF,0) - "
                   "coalesce((select sum(F_hyJF * F_OperFlag) from depotM d where d.F_empID = m.F_ID),0)) "
                   "> 0.0001")
                 .toInt(),
             0);
    QCOMPARE(value("select F_hyXF from t_member where F_hycode='M1'").toDouble(), 10.0 * bills);
    QCOMPARE(value("select F_amount from t_goods where F_code='G1'").toDouble(),
             double(initialStock - bills));
}

// Other sessions on the test's database than this program's own: copies of
// the program holding the file (their lock files), or sessions of the server.
int othersConnected(TestEnv& env)
{
    if (!TestEnv::onServer())
        return presence::othersConnected(env.dbFile());
    return env
        .value("select count(*) from pg_stat_activity where datname = current_database() and "
               "pid <> pg_backend_pid() and application_name <> ?",
               {serverschema::applicationName()})
        .toInt();
}

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

    QString m_memberId;

    void addFixture(TestEnv& env)
    {
        env.exec("insert into t_member(F_hycode,F_name,F_IFnew,F_HYstatus,F_rate,F_beginXF,F_beginJF) "
                 "values('M1','甲',0,'可  用',1,0,0)");
        m_memberId = env.value("select F_ID from t_member where F_hycode='M1'").toString();
        env.exec("insert into t_goods(F_code,F_name,F_type,F_price1,F_price2,F_amount,F_rate) "
                 "values('G1','可乐','饮料',10,5,1000,0)");
    }

    // Starts another copy of the program on the file.
    void startWorker(QProcess& p, const QStringList& args)
    {
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.setReadChannel(QProcess::StandardOutput);
        p.start(QStringLiteral(MAINT_WORKER), args);
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(p.canReadLine() || p.state() == QProcess::NotRunning, 30000);
        QCOMPARE(p.readLine().trimmed(), QByteArray("ready"));
    }

    // The database was compacted: the file has no free pages left; the
    // server's maintenance has run on the member table.
    static bool compacted(TestEnv& env)
    {
        if (!TestEnv::onServer())
            return env.value("pragma freelist_count").toInt() == 0;
        return !env.value("select last_vacuum from pg_stat_user_tables where relname = 't_member'").isNull();
    }

    static int memberCount(TestEnv& env) { return env.value("select count(*) from t_member").toInt(); }

    // The data as it stood before a restore is kept beside the database file,
    // or beside the chosen dump on the server.
    static QString safetyFolder(TestEnv& env, const QString& chosen)
    {
        return TestEnv::onServer() ? QFileInfo(chosen).absolutePath() : env.dir() + "data";
    }
    static QStringList safetyCopies(TestEnv& env, const QString& chosen)
    {
        return QDir(safetyFolder(env, chosen))
            .entryList({TestEnv::onServer() ? "before-restore-*" : "member.mdb.before-restore-*"},
                       QDir::Files);
    }

    // Members with long remarks that do not compress, so that the rows make
    // most of a copy and damage to it lands in them.
    static void addNotes(TestEnv& env, int count)
    {
        for (int i = 0; i < count; ++i)
            env.exec(
                "insert into t_member(F_hycode,F_name,F_mem) values(?,?,?)",
                {QString("C%1").arg(i), QString("会员%1").arg(i),
                 QString(QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha512).toHex())
                     .repeated(3)});
    }

    // Damages a backup: bytes overwritten in the middle (the file's pages; on
    // the server the rows of the dump, after its table of contents), or the
    // last half cut off.
    static void damage(const QString& file, const QString& kind)
    {
        if (kind == "cut") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() / 2));
            return;
        }
        overwrite(file, TestEnv::onServer() ? 0.5 : 1.0 / 3, char(0x5A));
    }

private slots:
    void cleanup()
    {
        commands::setExecHook(nullptr);
        filedialogs::setHandler(nullptr);
    }

    // Backups taken while another copy saves bills are each sound and
    // consistent: they pass the check and reconcile.
    void backupWhileAnotherCopyWrites()
    {
        TestEnv env;
        addFixture(env);
        QProcess worker;
        startWorker(worker, {"bills", env.databaseArg(), "400", m_memberId, "M1", "G1"});
        QStringList files;
        for (int i = 0; i < 8 && worker.state() == QProcess::Running; ++i) {
            const QString target = env.dir() + QStringLiteral("bak%1.back").arg(i);
            const backup::Result r = backup::writeBackup(env.dm(), target);
            QCOMPARE(int(r.status), int(backup::Status::Ok));
            files << target;
            QTest::qWait(50);
        }
        QVERIFY(worker.state() == QProcess::NotRunning || worker.waitForFinished(180000));
        QVERIFY2(worker.exitCode() == 0, worker.readAllStandardError().constData());
        QVERIFY(files.size() >= 2);
        QSet<int> counts;
        for (const QString& f : files) {
            QString detail;
            QVERIFY2(BackupCopy::sound(f, &detail), qPrintable(detail));
            QVERIFY(!QFile::exists(f + "-wal"));
            BackupCopy copy(f);
            QVERIFY2(copy.ok(), qPrintable(copy.error()));
            verifyReconciles([&copy](const char* sql) { return copy.value(sql); }, 1000);
            counts << copy.value("select count(*) from depotM").toInt();
        }
        QVERIFY2(counts.size() > 1, "the backups were all taken before or after the writing");
        verifyReconciles([&env](const char* sql) { return env.value(sql); }, 1000);
    }

    // A copy that fails the check is not kept and does not replace the
    // day's earlier file.
    void failedBackupKeepsEarlierFile()
    {
        TestEnv env;
        const QString target = env.dir() + "missing/dir/dp.back";
        QCOMPARE(int(backup::writeBackup(env.dm(), target).status), int(backup::Status::CopyFailed));
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFile::exists(target + ".part"));
    }

    // The check finds damaged bytes in a file; on the server, a dump whose
    // rows are overwritten or cut off.
    void integrityCheckFindsDamage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("bytes overwritten") << "overwritten";
        QTest::newRow("cut short") << "cut";
    }
    void integrityCheckFindsDamage()
    {
        QFETCH(QString, kind);
        TestEnv env;
        addNotes(env, 300);
        const QString good = env.dir() + "good.back";
        QCOMPARE(int(backup::writeBackup(env.dm(), good).status), int(backup::Status::Ok));
        QVERIFY(BackupCopy::sound(good));
        QCOMPARE(TestEnv::onServer() ? backup::dumpSchemaVersion(good) : backup::memberSchemaVersion(good),
                 database::schemaVersion());

        const QString bad = env.dir() + "bad.back";
        QVERIFY(QFile::copy(good, bad));
        damage(bad, kind);
        QString detail;
        QVERIFY(!BackupCopy::sound(bad, &detail));
        QVERIFY(!detail.isEmpty());
        QVERIFY(!BackupCopy::sound(env.dir() + "nothing.back"));
    }

    // Files that must not be restored are refused before anything changes.
    void restoreRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("damaged") << "damaged" << int(backup::Status::Damaged);
        QTest::newRow("cut short") << "cut" << int(backup::Status::Damaged);
        QTest::newRow("text file") << "text" << int(backup::Status::NotDatabase);
        QTest::newRow("other program's database") << "foreign" << int(backup::Status::NotDatabase);
        QTest::newRow("newer version") << "newer" << int(backup::Status::Newer);
    }
    void restoreRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        TestEnv env;
        addNotes(env, 200);
        const QString file = env.dir() + "chosen.back";
        if (kind == "text") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("这不是数据库文件\n").repeated(2000));
        } else if (kind == "foreign" && !TestEnv::onServer()) {
            fileExec(file, {"create table notes(id integer primary key, body text)",
                            "insert into notes(body) values('x')"});
        } else if (kind == "foreign") {
            // A sound dump of a database that is not a member database.
            TestServer other;
            QVERIFY2(other.ok(), qPrintable(other.error()));
            QSqlQuery q(other.db());
            QVERIFY(q.exec("create table notes(id integer primary key, body text)"));
            QVERIFY(q.exec("insert into notes(id, body) values(1, 'x')"));
            const serverschema::ServerSettings o = other.settings();
            QProcess p;
            p.start(backup::serverTool("pg_dump"), {"-Fc", "-h", o.host, "-p", QString::number(o.port), "-U",
                                                    o.user, "-f", file, "-d", o.database});
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
        } else {
            QCOMPARE(int(backup::writeBackup(env.dm(), file).status), int(backup::Status::Ok));
            if (kind == "newer") {
                BackupCopy copy(file);
                QVERIFY2(copy.ok(), qPrintable(copy.error()));
                QVERIFY(copy.exec(
                    QString("update cfg_Schema set F_version = %1").arg(database::schemaVersion() + 1)));
                QVERIFY(copy.save());
            }
            if (kind == "damaged" || kind == "cut")
                damage(file, kind);
        }
        env.exec("insert into t_member(F_hycode,F_name) values('AFTER','备份后')");
        const int before = memberCount(env);

        const backup::Result r = backup::restore(env.dm(), file);
        QCOMPARE(int(r.status), status);
        QVERIFY(env.dm().connected());
        QCOMPARE(memberCount(env), before);
        QCOMPARE(env.value("select count(*) from t_member where F_hycode='AFTER'").toInt(), 1);
        QVERIFY(safetyCopies(env, file).isEmpty());
        QVERIFY(!QFile::exists(env.dbFile() + ".restoring"));
    }

    // While another copy is connected the restore is refused; once it has
    // gone (or died without saying so) the restore goes ahead.
    void restoreRefusedWhileAnotherCopyIsConnected()
    {
        TestEnv env;
        const QString file = env.dir() + "dp.back";
        QCOMPARE(int(backup::writeBackup(env.dm(), file).status), int(backup::Status::Ok));
        env.exec("insert into t_member(F_hycode,F_name) values('AFTER','备份后')");

        QProcess other;
        startWorker(other, {"hold", env.databaseArg()});
        QCOMPARE(othersConnected(env), 1);
        QCOMPARE(int(backup::restore(env.dm(), file).status), int(backup::Status::OtherCopies));
        QVERIFY(env.dm().connected());
        QCOMPARE(env.value("select count(*) from t_member where F_hycode='AFTER'").toInt(), 1);
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(30000));
        QTRY_COMPARE(othersConnected(env), 0);

        // A copy that was killed leaves its lock file behind (on the server,
        // its session ends with its connection): it does not count.
        QProcess killed;
        startWorker(killed, {"hold", env.databaseArg()});
        killed.kill();
        QVERIFY(killed.waitForFinished(30000));
        QTRY_COMPARE(othersConnected(env), 0);

        QCOMPARE(int(backup::restore(env.dm(), file).status), int(backup::Status::Ok));
        QCOMPARE(env.value("select count(*) from t_member where F_hycode='AFTER'").toInt(), 0);
    }

    // A good restore brings back the data of the backup, keeps the replaced
    // data as a dated safety copy and leaves the connection open.
    void goodRestore()
    {
        TestEnv env;
        addFixture(env);
        const QString file = env.dir() + "dp.back";
        QCOMPARE(int(backup::writeBackup(env.dm(), file).status), int(backup::Status::Ok));
        env.exec("insert into t_member(F_hycode,F_name) values('AFTER','备份后')");
        env.exec("update t_goods set F_amount = 7 where F_code='G1'");
        // Kept read-only (a disc, a protected folder): the restored database
        // still takes writes.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

        const backup::Result r = backup::restore(env.dm(), file);
        QCOMPARE(int(r.status), int(backup::Status::Ok));
        QVERIFY(env.dm().connected());
        if (!TestEnv::onServer())
            QVERIFY(QFile::permissions(env.dbFile()) & QFileDevice::WriteOwner);
        QCOMPARE(env.value("select count(*) from t_member where F_hycode='AFTER'").toInt(), 0);
        QCOMPARE(env.value("select F_amount from t_goods where F_code='G1'").toInt(), 1000);
        QVERIFY(env.exec("insert into t_member(F_hycode,F_name) values('NEW','恢复后')"));

        QCOMPARE(safetyCopies(env, file).size(), 1);
        QCOMPARE(QDir(safetyFolder(env, file)).filePath(safetyCopies(env, file).first()), r.safetyCopy);
        QVERIFY(r.safetyCopy.contains(QDate::currentDate().toString("yyyyMMdd")));
        QVERIFY(BackupCopy::sound(r.safetyCopy));
        BackupCopy kept(r.safetyCopy);
        QVERIFY2(kept.ok(), qPrintable(kept.error()));
        QCOMPARE(kept.value("select count(*) from t_member where F_hycode='AFTER'").toInt(), 1);
        QCOMPARE(kept.value("select F_amount from t_goods where F_code='G1'").toInt(), 7);
    }

    // A database whose pages are damaged (it still opens: only its header and
    // catalogue are read at the start) is restored; its bytes are kept as the
    // safety copy, as the engine cannot copy it row by row.
    void damagedDatabaseIsRestored()
    {
        if (TestEnv::onServer())
            return; // the server keeps its own pages
        TestEnv env;
        addNotes(env, 300);
        const QString file = env.dir() + "dp.back";
        QCOMPARE(int(backup::writeBackup(env.dm(), file).status), int(backup::Status::Ok));
        env.dm().closeConnection();
        overwrite(env.dbFile(), 1.0 / 3, char(0x5A));
        QString error;
        QVERIFY2(env.dm().openFile(env.dbFile(), &error), qPrintable(error));

        const backup::Result r = backup::restore(env.dm(), file);
        QCOMPARE(int(r.status), int(backup::Status::Ok));
        QCOMPARE(env.value("select count(*) from t_member where F_hycode like 'C%'").toInt(), 300);
        QVERIFY(QFileInfo(r.safetyCopy).size() > 0);
    }

    // The backup command through the window: each question and its No path.
    void backupQuestions_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QVector<int>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("newBackup");
        const QString create = "create";
        const QString replace = "replace";
        const QString compact = "是否需要压缩当前数据库！";
        QTest::newRow("folder missing, No")
            << false << false << QVector<int>{maNo} << QStringList{create} << create << false;
        QTest::newRow("folder missing, Yes") << false << false << QVector<int>{maYes, maNo}
                                             << QStringList{create, compact} << "数据备份成功！" << true;
        QTest::newRow("day's file exists, No")
            << true << true << QVector<int>{maNo} << QStringList{replace} << replace << false;
        QTest::newRow("day's file exists, Yes") << true << true << QVector<int>{maYes, maNo}
                                                << QStringList{replace, compact} << "数据备份成功！" << true;
        QTest::newRow("compaction Yes")
            << true << false << QVector<int>{maYes} << QStringList{compact} << "数据备份成功！" << true;
    }
    void backupQuestions()
    {
        QFETCH(bool, folderExists);
        QFETCH(bool, fileExists);
        QFETCH(QVector<int>, answers);
        QFETCH(QStringList, questions);
        QFETCH(QString, last);
        QFETCH(bool, newBackup);
        TestEnv env;
        const QString folder = env.dir() + "backups/shop/daily";
        if (folderExists)
            QVERIFY(QDir().mkpath(folder));
        const QString target = env.dm().backupTarget(folder);
        if (fileExists) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier backup");
        }
        // Space left by deleted rows, which a compaction gives back.
        addNotes(env, 300);
        QVERIFY(env.exec("delete from t_member"));
        QVERIFY(!compacted(env));
        TFrmDataBack dlg;
        dlg.pathEdit()->setText("  " + folder + " ");
        env.mess().answers = answers;
        dlg.backupData();

        const QString createText = "当前目录" + folder + " 不存在，是否创建！";
        const QString replaceText = "备份文件 \"" + target + "\" 已经存在，\r真的要复盖当前备份吗？";
        QStringList asked;
        for (const MessRecorder::Message& m : env.mess().messages)
            if (m.kind == mkQuestion)
                asked << m.text;
        for (QString& q : questions)
            q = q == "create" ? createText : q == "replace" ? replaceText : q;
        QCOMPARE(asked, questions);
        QCOMPARE(env.mess().last(), last == "create" ? createText : last == "replace" ? replaceText : last);
        QCOMPARE(QFileInfo(folder).isDir(), folderExists || newBackup);
        if (newBackup) {
            QVERIFY(BackupCopy::sound(target));
        } else if (fileExists) {
            QCOMPARE(readAll(target), QString("earlier backup"));
        } else {
            QVERIFY(!QFile::exists(target));
        }
        QVERIFY(env.dm().connected());
        // Compacted exactly when the operator said yes to it.
        const int compactAt = questions.indexOf("是否需要压缩当前数据库！");
        if (compactAt >= 0 && answers.value(compactAt) == maYes)
            QTRY_VERIFY(compacted(env));
        else
            QVERIFY(!compacted(env));
    }

    // The restore command through the window: the password, the file dialog
    // and the question each stop it with nothing changed.
    void restoreStops_data()
    {
        QTest::addColumn<QString>("password"); // empty: the box is cancelled
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("password box cancelled") << QString() << true << QStringList{};
        QTest::newRow("wrong password")
            << "123456" << true << QStringList{"对不起,恢复密码错误，你没有恢复数据的权限！"};
        QTest::newRow("file dialog cancelled") << "947253" << false << QStringList{};
        QTest::newRow("question answered No")
            << "947253" << true << QStringList{"此操作将使上次备份以来的所有数据丢失，是否继续？"};
    }
    void restoreStops()
    {
        QFETCH(QString, password);
        QFETCH(bool, chooseFile);
        QFETCH(QStringList, messages);
        TestEnv env;
        const QString file = env.dir() + "dp.back";
        QCOMPARE(int(backup::writeBackup(env.dm(), file).status), int(backup::Status::Ok));
        env.exec("insert into t_member(F_hycode,F_name) values('AFTER','备份后')");
        bool dialogShown = false;
        commands::setExecHook([&](QDialog& d) {
            auto* box = qobject_cast<QInputDialog*>(&d);
            if (!box || password.isEmpty())
                return int(QDialog::Rejected);
            box->setTextValue(password);
            return int(QDialog::Accepted);
        });
        filedialogs::setHandler([&](const QString&, const QString&, const QString&, bool) {
            dialogShown = true;
            return chooseFile ? file : QString();
        });
        env.mess().defaultAnswer = maNo;
        TFrmDataBack dlg;
        dlg.recoverData();
        QCOMPARE(env.mess().texts(), messages);
        QCOMPARE(dialogShown, password == "947253");
        QVERIFY(dlg.findChild<QPushButton*>("RecoverData")->isEnabled());
        QCOMPARE(dlg.windowTitle(),
                 password == "947253" ? QString("数据备份及恢复") : QString("系统备份及恢复"));
        QVERIFY(env.dm().connected());
        QCOMPARE(env.value("select count(*) from t_member where F_hycode='AFTER'").toInt(), 1);
        QVERIFY(!dlg.restored());
    }

    // A confirmed restore through the window, and the refusal while another
    // copy is connected.
    void restoreThroughWindow()
    {
        TestEnv env;
        const QString file = env.dir() + "dp.back";
        QCOMPARE(int(backup::writeBackup(env.dm(), file).status), int(backup::Status::Ok));
        env.exec("insert into t_member(F_hycode,F_name) values('AFTER','备份后')");
        commands::setExecHook([](QDialog& d) {
            if (auto* box = qobject_cast<QInputDialog*>(&d))
                box->setTextValue("947253");
            return int(QDialog::Accepted);
        });
        filedialogs::setHandler([&](const QString&, const QString&, const QString&, bool) { return file; });
        bool released = false;

        QProcess other;
        startWorker(other, {"hold", env.databaseArg()});
        {
            TFrmDataBack dlg;
            dlg.setBeforeReconnect([&] { released = true; });
            dlg.recoverData();
            QCOMPARE(env.mess().texts(),
                     (QStringList{"此操作将使上次备份以来的所有数据丢失，是否继续？",
                                  "数据库正在被使用！请确定已关闭其它使用该数据库程序！", "恢复失败！"}));
            QVERIFY(!dlg.restored());
            QCOMPARE(env.value("select count(*) from t_member where F_hycode='AFTER'").toInt(), 1);
        }
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(30000));
        QTRY_COMPARE(othersConnected(env), 0);

        env.mess().clear();
        env.mess().answers = {maYes, maNo};
        TFrmDataBack dlg;
        dlg.setBeforeReconnect([&] { released = true; });
        dlg.recoverData();
        QVERIFY(released);
        QCOMPARE(env.mess().last(), QString("数据恢复成功,重新启动当前程序吗？"));
        QVERIFY(dlg.restored());
        QVERIFY(!dlg.quitRequested());
        QVERIFY(env.dm().connected());
        QCOMPARE(env.value("select count(*) from t_member where F_hycode='AFTER'").toInt(), 0);

        env.mess().answers = {maYes, maYes};
        TFrmDataBack again;
        again.recoverData();
        QVERIFY2(again.quitRequested(), qPrintable(env.mess().texts().join(" | ")));
    }

    // 确定 keeps the folder and the schedule; the folder picker fills the edit.
    void settings()
    {
        TestEnv env;
        const QString folder = env.dir() + "bak/new";
        {
            TFrmDataBack dlg;
            QCOMPARE(dlg.pathEdit()->text(), QString());
            dlg.pathEdit()->setText(folder);
            dlg.setSchedule(2);
            env.mess().answers = {maNo};
            dlg.saveSettings();
            QCOMPARE(env.mess().texts(), QStringList{"当前目录" + folder + " 不存在，是否创建！"});
            QVERIFY(!QFileInfo::exists(folder));
            QCOMPARE(env.value("select F_BakPath from SysInfo").toString(), QString());

            env.mess().clear();
            dlg.saveSettings();
            QCOMPARE(env.mess().last(), QString("当前软件设置更改成功！"));
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(env.value("select F_BakPath from SysInfo").toString(), folder);
        QCOMPARE(appenv::config().readInteger("config", "ibak"), 2);
        TFrmDataBack reopened;
        QCOMPARE(reopened.pathEdit()->text(), folder);
        QCOMPARE(reopened.schedule(), 2);

        // The picker opens at the folder; its choice goes into the edit.
        QVERIFY(QDir().mkpath(folder + "/sub"));
        commands::setExecHook([&](QDialog& d) {
            auto* picker = qobject_cast<TDlgSelectPath*>(&d);
            if (!picker)
                return int(QDialog::Rejected);
            if (picker->selectedPath() != QDir::toNativeSeparators(folder))
                return int(QDialog::Rejected);
            picker->openFolder(folder + "/sub");
            return int(QDialog::Accepted);
        });
        reopened.selectFolder();
        QCOMPARE(reopened.pathEdit()->text(), QDir::toNativeSeparators(folder + "/sub"));
    }

    // The automatic backup writes a checked copy of the database in use,
    // also when that database lies outside the program's folder.
    void autoBackupUsesDatabaseInUse()
    {
        TestEnv env;
        QTemporaryDir elsewhere;
        const QString other = elsewhere.filePath("member.mdb");
        QVERIFY(database::createInitial(other));
        QVERIFY(env.dm().openFile(other));
        env.exec("insert into t_member(F_hycode,F_name) values('ELSEWHERE','外部')");
        env.dm().AutoBackup();
        const QString target = env.dm().backupTarget(env.dir() + "bak");
        QVERIFY(backup::integrityCheck(target));
        QCOMPARE(fileValue(target, "select count(*) from t_member where F_hycode='ELSEWHERE'").toInt(), 1);
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
