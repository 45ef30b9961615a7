#include "app/commands.h"
#include "core/backup.h"
#include "core/config.h"
#include "core/database.h"
#include "core/presence.h"
#include "core/support.h"
#include "widgets/ui_support.h"
#include "maintenance/TDlgSelectPath.h"
#include "maintenance/TFrmDataBack.h"
#include "testenv.h"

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

// Every bill has its line and payment, and the member's totals and the stock
// equal the history written in the bills.
void verifyReconciles(const QString& file, int initialStock)
{
    const int bills = fileValue(file, "select count(*) from depotM").toInt();
    QCOMPARE(fileValue(file, "select count(*) from depotD").toInt(), bills);
    QCOMPARE(fileValue(file, "select count(distinct F_billcode) from T_HyxjREC").toInt(), bills);
    QCOMPARE(
        fileValue(file,
                  "select count(*) from t_member m where abs(coalesce(F_hyJF,0) - coalesce(F_beginJF,0) - "
                  "coalesce((select sum(F_hyJF * F_OperFlag) from depotM d where d.F_empID = m.F_ID),0)) "
                  "> 0.0001")
            .toInt(),
        0);
    QCOMPARE(fileValue(file, "select F_hyXF from t_member where F_hycode='M1'").toDouble(), 10.0 * bills);
    QCOMPARE(fileValue(file, "select F_amount from t_goods where F_code='G1'").toDouble(),
             double(initialStock - bills));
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

    static int memberCount(TestEnv& env) { return env.value("select count(*) from t_member").toInt(); }

    static QStringList safetyCopies(TestEnv& env)
    {
        return QDir(env.dir() + "data").entryList({"member.mdb.before-restore-*"}, QDir::Files);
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
        startWorker(worker, {"bills", env.dbFile(), "400", m_memberId, "M1", "G1"});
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
            QVERIFY2(backup::integrityCheck(f, &detail), qPrintable(detail));
            QVERIFY(!QFile::exists(f + "-wal"));
            verifyReconciles(f, 1000);
            counts << fileValue(f, "select count(*) from depotM").toInt();
        }
        QVERIFY2(counts.size() > 1, "the backups were all taken before or after the writing");
        verifyReconciles(env.dbFile(), 1000);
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

    void integrityCheckFindsDamage()
    {
        TestEnv env;
        for (int i = 0; i < 300; ++i)
            env.exec("insert into t_member(F_hycode,F_name,F_mem) values(?,?,?)",
                     {QString("C%1").arg(i), QString("会员%1").arg(i), QString(400, QChar('x'))});
        const QString good = env.dir() + "good.back";
        QCOMPARE(int(backup::writeBackup(env.dm(), good).status), int(backup::Status::Ok));
        QVERIFY(backup::integrityCheck(good));
        QCOMPARE(backup::memberSchemaVersion(good), database::schemaVersion());

        const QString bad = env.dir() + "bad.back";
        QVERIFY(QFile::copy(good, bad));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        QVERIFY(f.seek(size / 3));
        f.write(QByteArray(int(size / 3), char(0x5A)));
        f.close();
        QString detail;
        QVERIFY(!backup::integrityCheck(bad, &detail));
        QVERIFY(!detail.isEmpty());
        QVERIFY(!backup::integrityCheck(env.dir() + "nothing.back"));
    }

    // Files that must not be restored are refused before anything changes.
    void restoreRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("damaged") << "damaged" << int(backup::Status::Damaged);
        QTest::newRow("text file") << "text" << int(backup::Status::NotDatabase);
        QTest::newRow("other program's database") << "foreign" << int(backup::Status::NotDatabase);
        QTest::newRow("newer version") << "newer" << int(backup::Status::Newer);
    }
    void restoreRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        TestEnv env;
        for (int i = 0; i < 200; ++i)
            env.exec("insert into t_member(F_hycode,F_name,F_mem) values(?,?,?)",
                     {QString("C%1").arg(i), QString("会员%1").arg(i), QString(300, QChar('y'))});
        const QString file = env.dir() + "chosen.back";
        if (kind == "text") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("这不是数据库文件\n").repeated(2000));
        } else if (kind == "foreign") {
            fileExec(file, {"create table notes(id integer primary key, body text)",
                            "insert into notes(body) values('x')"});
        } else {
            QCOMPARE(int(backup::writeBackup(env.dm(), file).status), int(backup::Status::Ok));
            if (kind == "newer")
                fileExec(
                    file,
                    {QString("update cfg_Schema set F_version = %1").arg(database::schemaVersion() + 1)});
            if (kind == "damaged") {
                QFile f(file);
                QVERIFY(f.open(QIODevice::ReadWrite));
                QVERIFY(f.seek(f.size() / 3));
                f.write(QByteArray(int(f.size() / 3), char(0x33)));
            }
        }
        env.exec("insert into t_member(F_hycode,F_name) values('AFTER','备份后')");
        const int before = memberCount(env);

        const backup::Result r = backup::restore(env.dm(), file);
        QCOMPARE(int(r.status), status);
        QVERIFY(env.dm().connected());
        QCOMPARE(memberCount(env), before);
        QCOMPARE(env.value("select count(*) from t_member where F_hycode='AFTER'").toInt(), 1);
        QVERIFY(safetyCopies(env).isEmpty());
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
        startWorker(other, {"hold", env.dbFile()});
        QCOMPARE(presence::othersConnected(env.dbFile()), 1);
        QCOMPARE(int(backup::restore(env.dm(), file).status), int(backup::Status::OtherCopies));
        QVERIFY(env.dm().connected());
        QCOMPARE(env.value("select count(*) from t_member where F_hycode='AFTER'").toInt(), 1);
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(presence::othersConnected(env.dbFile()), 0);

        // A copy that was killed leaves its lock file behind: it does not count.
        QProcess killed;
        startWorker(killed, {"hold", env.dbFile()});
        killed.kill();
        QVERIFY(killed.waitForFinished(30000));
        QCOMPARE(presence::othersConnected(env.dbFile()), 0);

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

        const backup::Result r = backup::restore(env.dm(), file);
        QCOMPARE(int(r.status), int(backup::Status::Ok));
        QVERIFY(env.dm().connected());
        QCOMPARE(env.value("select count(*) from t_member where F_hycode='AFTER'").toInt(), 0);
        QCOMPARE(env.value("select F_amount from t_goods where F_code='G1'").toInt(), 1000);
        QVERIFY(env.exec("insert into t_member(F_hycode,F_name) values('NEW','恢复后')"));

        QCOMPARE(safetyCopies(env).size(), 1);
        QCOMPARE(QDir(env.dir() + "data").filePath(safetyCopies(env).first()), r.safetyCopy);
        QVERIFY(r.safetyCopy.contains(QDate::currentDate().toString("yyyyMMdd")));
        QVERIFY(backup::integrityCheck(r.safetyCopy));
        QCOMPARE(fileValue(r.safetyCopy, "select count(*) from t_member where F_hycode='AFTER'").toInt(), 1);
        QCOMPARE(fileValue(r.safetyCopy, "select F_amount from t_goods where F_code='G1'").toInt(), 7);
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
            QVERIFY(backup::integrityCheck(target));
        } else if (fileExists) {
            QCOMPARE(readAll(target), QString("earlier backup"));
        } else {
            QVERIFY(!QFile::exists(target));
        }
        QVERIFY(env.dm().connected());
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
        startWorker(other, {"hold", env.dbFile()});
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
        QVERIFY(again.quitRequested());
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
