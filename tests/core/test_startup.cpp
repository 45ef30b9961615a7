/*
 * Exercises the program's start: connecting to the local database file or a configured server, the
 * checks that refuse unusable files, and the folder dialog that follows a refusal. It also covers
 * the main window's first show, its close question and its reconnect command. Each test builds a
 * TestEnv for the data module, the recorded messages and the configuration. ChooserScript replaces
 * the choose-database dialog with scripted answers and records each title asked. Damaged or
 * foreign files are written directly with QFile or a separate named QSQLITE connection, and a
 * SHA-256 taken before and after shows whether connecting wrote anything.
 */
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/backup.h"
#include "core/config.h"
#include "core/database.h"
#include "core/dmdata.h"
#include "core/product.h"
#include "core/serverschema.h"
#include "core/support.h"
#include "maintenance/TDlgConnect.h"
#include "maintenance/serverform.h"
#include "testenv.h"
#include "testserver.h"

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// A file that cannot be opened hashes to an empty array, so two unreadable files compare equal.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Answers the "连接网络数据库" dialog from a list and records what it was asked.
struct ChooserScript
{
    // Answers are taken front first; once the list is empty the handler returns an empty string,
    // which ends the attempt in these tests without a connection.
    QStringList answers;
    QStringList titles;
    ChooserScript()
    {
        // The handler is installed globally and captures this, so the script must outlive every
        // connect call made while it is set.
        TdmData::setChooseDatabaseHandler([this](const QString& title, const QString&) {
            titles << title;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    // Clearing the handler keeps later tests from calling into a destroyed script.
    ~ChooserScript() { TdmData::setChooseDatabaseHandler(nullptr); }
};
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void firstStartCreatesTheDatabase()
    {
        TestEnv env(false);
        ChooserScript chooser;
        // With no database in the default location, ConnectDatabase must create one there without
        // asking.
        QVERIFY(env.dm().ConnectDatabase());
        QVERIFY(env.dm().connected());
        QVERIFY(chooser.titles.isEmpty());
        QCOMPARE(QDir::cleanPath(env.dm().databaseFile()), QDir::cleanPath(env.dbFile()));
        QCOMPARE(env.dm().QueryInt(QStringLiteral("select count(*) from OperList where F_Name = 'admin'")),
                 1);
        // Creation must not leave its temporary *.new file behind.
        QVERIFY(QDir(env.dir() + "data").entryList({"*.new"}, QDir::Files).isEmpty());
        // Write-ahead mode with full sync: a saved bill survives a power cut.
        QCOMPARE(env.dm().QueryText("pragma journal_mode"), QStringLiteral("wal"));
        // In SQLite, a synchronous value of 2 is FULL.
        QCOMPARE(env.dm().QueryInt("pragma synchronous"), 2);
    }

    void folderWithoutDatabaseAsksAndUsesTheChosenFolder()
    {
        TestEnv env(false);
        QTemporaryDir other;
        QVERIFY(database::createInitial(other.filePath(QStringLiteral("member.mdb"))));
        // The copy has another name, but member.mdb stays in the folder; the lines below show that
        // choosing other.mdb keeps only its folder, and member.mdb is the file opened.
        QFile::copy(other.filePath(QStringLiteral("member.mdb")),
                    other.filePath(QStringLiteral("other.mdb")));
        QTemporaryDir empty;
        // The configured folder holds no database, so the start must ask once.
        appenv::config().writeString(QStringLiteral("config"), QStringLiteral("ds"),
                                     empty.path() + QLatin1Char('/'));

        ChooserScript chooser;
        chooser.answers << other.filePath(QStringLiteral("other.mdb"));
        QVERIFY(env.dm().ConnectDatabase());
        QCOMPARE(chooser.titles, QStringList{QStringLiteral("连接网络数据库")});
        // The chosen folder is written back to the configuration with a trailing slash.
        QCOMPARE(appenv::config().readString(QStringLiteral("config"), QStringLiteral("ds")),
                 other.path() + QLatin1Char('/'));
        QCOMPARE(QFileInfo(env.dm().databaseFile()).fileName(), QStringLiteral("member.mdb"));
        QCOMPARE(QDir::cleanPath(QFileInfo(env.dm().databaseFile()).absolutePath()),
                 QDir::cleanPath(other.path()));
        // Nothing was created in the folder of the configuration.
        QVERIFY(QDir(empty.path()).entryList(QDir::Files).isEmpty());
    }

    void blanksAroundTheFolderAreKept()
    {
        TestEnv env(false);
        QTemporaryDir good;
        QVERIFY(database::createInitial(good.filePath(QStringLiteral("member.mdb"))));
        // The trimmed folder holds a database, the untrimmed one does not.
        appenv::config().writeString(QStringLiteral("config"), QStringLiteral("ds"),
                                     good.path() + QStringLiteral("/ "));
        ChooserScript chooser;
        QVERIFY(!env.dm().ConnectDatabase());
        QCOMPARE(chooser.titles.size(), 1);
    }

    void cancelledRetryEndsWithoutConnection()
    {
        TestEnv env(false);
        QTemporaryDir empty;
        // The chooser has no answers, so it returns an empty string at the one question and
        // connecting gives up.
        appenv::config().writeString(QStringLiteral("config"), QStringLiteral("ds"), empty.path());
        ChooserScript chooser;
        QVERIFY(!env.dm().ConnectDatabase());
        QVERIFY(!env.dm().connected());
        QCOMPARE(chooser.titles.size(), 1);
    }

    // A refused file is said why, then the folder dialog follows; the file
    // keeps every byte (no mode switch, no upgrade).
    void refusedFilesAreExplainedAndStayUntouched_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("text file") << "text"
                                   << "不是本软件的数据库文件";
        QTest::newRow("database cut short") << "cut"
                                            << "已损坏";
        QTest::newRow("catalogue overwritten") << "catalogue"
                                               << "已损坏";
        QTest::newRow("foreign database") << "foreign"
                                          << "不是本软件的数据库文件";
        QTest::newRow("newer version") << "newer"
                                       << "更高版本";
        QTest::newRow("empty file in a chosen folder") << "empty"
                                                       << "空文件";
    }
    void refusedFilesAreExplainedAndStayUntouched()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        TestEnv env(false);
        QTemporaryDir chosen;
        // In the default folder a zero-length file is replaced (see below);
        // in a folder of the configuration it is refused like the others.
        const QString file = kind == "empty" ? chosen.filePath("member.mdb") : env.dbFile();
        if (kind == "empty")
            appenv::config().writeString("config", "ds", chosen.path() + QLatin1Char('/'));
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (kind == "text") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Plain text repeated 300 times, so the file is not empty but holds no database
            // header.
            f.write(QByteArray("this is not a database\n").repeated(300));
        } else if (kind == "empty") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == "cut" || kind == "catalogue") {
            QVERIFY(database::createInitial(file));
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (kind == "cut") {
                // Dropping the last 1000 bytes leaves the file shorter than its header says.
                f.resize(f.size() - 1000);
            } else {
                f.seek(100);
                // SQLite's header is the first 100 bytes; overwriting from there damages the first
                // page, where the schema catalogue lives.
                f.write(QByteArray(3000, '\xA5'));
            }
        } else {
            if (kind == "newer")
                QVERIFY(database::createInitial(file));
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The "newer" file is the program's own database with its version raised; the
            // "foreign" file is a valid database holding only table x.
            QVERIFY(kind == "newer" ? q.exec("update cfg_Schema set F_version = 99")
                                    : q.exec("create table x(a)"));
            // The query is finished, the connection closed, the handle dropped and only then the
            // name removed; Qt warns about removing a connection still in use, and the file would
            // stay open.
            q.finish();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("fixture");
        }
        // The hash is taken after the fixture is written, so any write by the connection attempt
        // shows as a change.
        const QByteArray before = fileHash(file);
        ChooserScript chooser;
        QVERIFY(!env.dm().ConnectDatabase());
        QCOMPARE(env.mess().messages.size(), 1);
        QCOMPARE(env.mess().messages.first().kind, int(mkError));
        QVERIFY2(env.mess().last().contains(says), qPrintable(env.mess().last()));
        // The error names the file in native separators.
        QVERIFY(env.mess().last().contains(QDir::toNativeSeparators(file)));
        QCOMPARE(chooser.titles.size(), 1);
        QCOMPARE(fileHash(file), before);
        // No -wal file appears, because the refused file was never opened in write-ahead mode.
        QVERIFY(!QFile::exists(file + "-wal"));
    }

    // The engine opens files by address: characters that mean something in
    // an address are taken as part of the folder's name.
    void folderNamesWithAddressCharacters()
    {
        TestEnv env(false);
        QTemporaryDir base;
        // '#', '%41' and '?x=y' would change the meaning of an address if the path went into one
        // unescaped.
        const QString folder = base.filePath("门店 #1 %41?x=y");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(database::createInitial(folder + "/member.mdb"));
        appenv::config().writeString("config", "ds", folder + QLatin1Char('/'));
        ChooserScript chooser;
        QVERIFY(env.dm().ConnectDatabase());
        QVERIFY(chooser.titles.isEmpty());
        QCOMPARE(QDir(folder).entryList({"member.mdb*"}, QDir::Files).first(), QStringLiteral("member.mdb"));
        // Only the one folder exists under base, so nothing was made at a path cut short at one of
        // these characters.
        QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"门店 #1 %41?x=y"});
    }

    void zeroLengthDatabaseInTheDefaultFolderIsReplaced()
    {
        TestEnv env(false);
        // Unlike the "empty" row above, a zero-length file in the default folder is replaced
        // silently with a fresh database.
        QDir().mkpath(env.dir() + "data");
        QFile f(env.dbFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        ChooserScript chooser;
        QVERIFY(env.dm().ConnectDatabase());
        QVERIFY(chooser.titles.isEmpty());
        QVERIFY(env.mess().messages.isEmpty());
        QCOMPARE(env.dm().QueryInt("select count(*) from OperList where F_Name = 'admin'"), 1);
    }

    // Opening reads the header and the catalogue, not every page: a damaged
    // page of member rows is found by the full check of backup, restore and
    // compaction, and does not slow down every start.
    void openingDoesNotReadEveryPage()
    {
        TestEnv env(false);
        QVERIFY(database::createInitial(env.dbFile()));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fill");
            db.setDatabaseName(env.dbFile());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("create table t_filler(a text)"));
            // 2000 rows of 200 characters fill many pages beyond the catalogue.
            QVERIFY(q.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                           "insert into t_filler select printf('%0200d', i) from n"));
            // The truncating checkpoint moves every page into the main file and empties the log,
            // so the overwrite below hits real rows.
            QVERIFY(q.exec("pragma wal_checkpoint(truncate)"));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("fill");
        QFile f(env.dbFile());
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(f.size() - 3000);
        // 2000 bytes are overwritten 3000 bytes before the end, damaging a late page of rows while
        // the header and catalogue stay intact.
        f.write(QByteArray(2000, '\x5A'));
        f.close();
        // inspect still reports Ok, while the integrity check and compaction, which read every
        // page, both fail.
        QCOMPARE(database::inspect(env.dbFile()).state, database::FileState::Ok);
        QString detail;
        QVERIFY(!backup::integrityCheck(env.dbFile(), &detail));
        QVERIFY(!CompactDatabase(env.dbFile(), product::databasePassword()));
    }

    // A file shorter than its header says: damaged when at rest; while
    // another copy has it open (its log beside it), the file may be in the
    // middle of taking the log's pages back and is looked at again.
    void fileTakingBackItsLogIsNotDamaged()
    {
        TestEnv env(false);
        QVERIFY(database::createInitial(env.dbFile()));
        // Holding this connection open keeps the -wal file beside the database, the sign that
        // another copy has it open.
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(env.dbFile());
        QVERIFY(holder.open());
        QSqlQuery q(holder);
        QVERIFY(q.exec("create table t_filler(a text)"));
        QVERIFY(q.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 200) "
                       "insert into t_filler select printf('%0200d', i) from n"));
        QVERIFY(q.exec("pragma wal_checkpoint(truncate)"));
        QVERIFY(q.exec("select count(*) from t_filler") && q.next());
        q.finish();
        QVERIFY(QFile::exists(env.dbFile() + "-wal"));

        QFile f(env.dbFile());
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 full = f.size();
        // The last 8192 bytes are saved so the file can be cut short and restored several times.
        QVERIFY(f.seek(full - 8192));
        const QByteArray tail = f.read(8192);
        const auto cut = [&] { QVERIFY(f.resize(full - 8192)); };
        const auto restore = [&] {
            f.seek(full - 8192);
            f.write(tail);
            f.flush();
        };

        // The pages arrive while the file is looked at.
        cut();
        QElapsedTimer t;
        t.start();
        // The tail is written back after 300 ms from another thread; inspect must wait and look
        // again instead of reporting the short file as damaged at once.
        std::thread writer([&] {
            QThread::msleep(300);
            restore();
        });
        const database::Inspection seen = database::inspect(env.dbFile());
        writer.join();
        QCOMPARE(seen.state, database::FileState::Ok);
        // At least 300 ms elapsed shows that inspect waited for the pages.
        QVERIFY(t.elapsed() >= 300);

        // They never arrive: damaged, after a while.
        cut();
        t.restart();
        QCOMPARE(database::inspect(env.dbFile()).state, database::FileState::Damaged);
        // With the log present and no restore, inspect keeps looking for at least two seconds
        // before it reports Damaged.
        QVERIFY(t.elapsed() >= 2000);
        restore();

        // Closing the last connection removes the -wal file, so the database is now at rest.
        q = QSqlQuery();
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase("holder");
        QVERIFY(!QFile::exists(env.dbFile() + "-wal"));

        // At rest, a short file is damaged at once.
        cut();
        t.restart();
        QCOMPARE(database::inspect(env.dbFile()).state, database::FileState::Damaged);
        // Without a log beside it, the short file is reported in under a second, with no waiting.
        QVERIFY(t.elapsed() < 1000);
    }

    // Copies of the program started together on an empty folder: one complete
    // database each time, every copy connected, nobody told of a failure.
    void copiesStartingTogetherMakeOneDatabase()
    {
        // Thirty rounds with four processes make a race in creation likely to show.
        for (int round = 0; round < 30; ++round) {
            QTemporaryDir dir;
            std::vector<std::unique_ptr<QProcess>> copies;
            for (int i = 0; i < 4; ++i) {
                auto p = std::make_unique<QProcess>();
                // Every worker gets the same empty folder, with a trailing slash.
                p->start(QStringLiteral(START_WORKER), {dir.path() + QLatin1Char('/')});
                QVERIFY(p->waitForStarted());
                copies.push_back(std::move(p));
            }
            for (auto& p : copies) {
                // Every worker must report ready before any gets go, so all four start connecting
                // as close together as possible.
                while (!p->canReadLine())
                    QVERIFY(p->waitForReadyRead(20000));
                QCOMPARE(p->readLine(), QByteArray("ready\n"));
            }
            for (auto& p : copies)
                p->write("go\n");
            for (auto& p : copies) {
                QVERIFY(p->waitForFinished(60000));
                const QByteArray out = p->readAllStandardOutput();
                // A copy that failed or printed anything besides "connected" names the round and
                // its output.
                QVERIFY2(p->exitCode() == 0 && out == "connected\n",
                         qPrintable(QStringLiteral("round %1: %2").arg(round).arg(QString::fromUtf8(out))));
            }
            const QString file = dir.filePath("data/member.mdb");
            const database::Inspection seen = database::inspect(file);
            QCOMPARE(seen.state, database::FileState::Ok);
            QCOMPARE(seen.version, database::schemaVersion());
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "made");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // A half-made database would miss the admin operator, most Limits rows or the single
            // SysInfo row.
            QVERIFY(q.exec("select (select count(*) from OperList where F_Name = 'admin'), "
                           "(select count(*) from Limits), (select count(*) from SysInfo)") &&
                    q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QVERIFY(q.value(1).toInt() > 40);
            QCOMPARE(q.value(2).toInt(), 1);
            q.finish();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("made");
            const QStringList left =
                QDir(dir.filePath("data")).entryList({"*.new*"}, QDir::Files | QDir::Hidden);
            QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
        }
    }

    void dataFolderThatCannotBeWrittenIsReported()
    {
        TestEnv env(false);
        // "data" is a file, so no database can be made in it.
        QFile blocker(env.dir() + QStringLiteral("data"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ChooserScript chooser;
        QVERIFY(!env.dm().ConnectDatabase());
        QCOMPARE(env.mess().messages.size(), 1);
        QCOMPARE(env.mess().messages.first().kind, int(mkError));
        // The one error must say the folder has to be writable.
        QVERIFY(env.mess().last().contains(QStringLiteral("可以写入")));
        QCOMPARE(chooser.titles.size(), 1);
    }

    void readOnlyDatabaseIsReported()
    {
        if (TestEnv::onServer()) {
            // A server database that takes no writes is refused with the reason
            // before anything is written to it (no upgrade step runs).
            TestEnv env(false);
            TestServer server(TestServer::WithSchema);
            QVERIFY2(server.ok(), qPrintable(server.error()));
            // Making the whole server database read-only by default means any write attempt would
            // be refused.
            QVERIFY(QSqlQuery(server.db())
                        .exec("alter database " + server.settings().database +
                              " set default_transaction_read_only = on"));
            QVERIFY(serverschema::writeServerChoice(appenv::config(), server.settings()));
            ChooserScript chooser;
            QVERIFY(!env.dm().ConnectDatabase());
            QVERIFY(!env.dm().connected());
            QVERIFY2(env.mess().last().contains(QStringLiteral("只读")), qPrintable(env.mess().last()));
            QCOMPARE(chooser.titles.size(), 1);
            return;
        }
        // The superuser ignores file modes, so the read-only file would still open for writing.
        if (geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        TestEnv env(false);
        QVERIFY(database::createInitial(env.dbFile()));
        // Only read bits are left, so the file cannot be opened for writing.
        QFile::setPermissions(env.dbFile(), QFile::ReadOwner | QFile::ReadUser);
        ChooserScript chooser;
        QVERIFY(!env.dm().ConnectDatabase());
        QVERIFY(env.mess().last().contains(QStringLiteral("只读")));
        // The owner's write bit is restored before the environment is torn down.
        QFile::setPermissions(env.dbFile(), QFile::ReadOwner | QFile::WriteOwner);
    }

    void firstShowWork()
    {
        TestEnv env;
        // ibak = 1 and a backup folder in SysInfo make the first show take a backup.
        appenv::config().writeInteger(QStringLiteral("config"), QStringLiteral("ibak"), 1);
        appenv::config().writeBool(QStringLiteral("set"), QStringLiteral("detailflag"), false);
        env.exec(QStringLiteral("update SysInfo set F_BakPath = ?"),
                 {QString(env.dir() + QStringLiteral("bak"))});
        env.dm().CurrentOperator = QStringLiteral("Admin");
        TFrmMain main;
        main.show();
        // The first-show work is done by the time show returns.
        QVERIFY(main.firstShowDone());
        QCOMPARE(main.windowTitle(), QStringLiteral("澜岫会员管理软件 v2.30(企业版)"));
        QVERIFY(main.statusPanel(4)->text().startsWith(QLatin1Char(' ')));
        // Status panel 4 is padded to 20 characters, starting with a blank.
        QCOMPARE(main.statusPanel(4)->text().size(), 20);
        // detailflag stored as false shows as an unchecked box.
        QVERIFY(!main.detailCheck()->isChecked());
        // The clear-import action is visible to Admin; the next test hides it for other operators.
        QVERIFY(main.clearImportAction()->isVisible());
        // ibak = 1: today's backup was made (the folder question answered yes).
        QVERIFY(QFileInfo::exists(env.dm().backupTarget(env.dir() + QStringLiteral("bak"))));
        main.hide();
    }

    void clearImportHiddenForOtherOperators()
    {
        TestEnv env;
        env.dm().CurrentOperator = QStringLiteral("张三");
        TFrmMain main;
        main.show();
        QVERIFY(!main.clearImportAction()->isVisible());
        main.hide();
    }

    void closingAsksFirst()
    {
        TestEnv env;
        TFrmMain main;
        main.show();
        main.detailCheck()->setChecked(false);
        // Answering No refuses the close, keeps the window and writes no detailflag.
        env.mess().answers = {maNo};
        QVERIFY(!main.close());
        QVERIFY(main.isVisible());
        QCOMPARE(env.mess().last(), QStringLiteral("真的要退出“澜岫会员管理软件”吗？"));
        QVERIFY(appenv::config().readString(QStringLiteral("set"), QStringLiteral("detailflag")).isEmpty());
        env.mess().answers = {maYes};
        // After Yes the close goes through and the unchecked box is saved as "0".
        QVERIFY(main.close());
        QCOMPARE(appenv::config().readString(QStringLiteral("set"), QStringLiteral("detailflag")),
                 QStringLiteral("0"));
    }

    // "连接网络数据库" in the main window: the dialog of the start, offered
    // the database in use; a usable choice is kept for the next start and the
    // program offers to end; an unusable one is said why and offered again.
    // The open connection stays as it is in every case.
    void connectNetworkDatabaseCommand_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("kept");
        QTest::newRow("another database file") << "file" << true;
        QTest::newRow("folder without a database") << "empty folder" << false;
        QTest::newRow("file that is no database") << "text" << false;
        QTest::newRow("database server") << "server" << true;
        QTest::newRow("server database of another program") << "foreign server" << false;
        QTest::newRow("cancelled") << "cancel" << false;
    }
    void connectNetworkDatabaseCommand()
    {
        QFETCH(QString, kind);
        QFETCH(bool, kept);
        // Every row whose kind mentions a server needs the test server and is skipped without it.
        const bool serverChoice = kind.contains("server");
        if (serverChoice && !TestEnv::onServer())
            QSKIP("the server's choices need the test server (the run with MM_TEST_ENGINE=postgresql)");
        TestEnv env;
        QTemporaryDir other;
        if (kind == "file")
            QVERIFY(database::createInitial(other.filePath("member.mdb")));
        if (kind == "text") {
            QFile f(other.filePath("member.mdb"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("会员资料\n").repeated(500));
        }
        std::unique_ptr<TestServer> server;
        if (serverChoice) {
            server =
                std::make_unique<TestServer>(kind == "server" ? TestServer::WithSchema : TestServer::Empty);
            QVERIFY2(server->ok(), qPrintable(server->error()));
            if (kind == "foreign server")
                QVERIFY(QSqlQuery(server->db()).exec("create table notes (x integer)"));
        }
        // The configuration hash and the current connection are recorded to prove that a choice
        // not kept changes neither.
        const QByteArray configBefore = fileHash(appenv::configPath());
        const QString before = env.dm().databaseFile();
        const bool wasOnServer = env.dm().onServer();

        TFrmMain main;
        QStringList offered; // what the dialog showed each time: engine and reason
        // The hook stands in for the dialog's exec and records, for each showing, the engine
        // selected and the reason shown. The first showing is filled in and confirmed; a second
        // showing is rejected, so a refused choice ends after one retry.
        commands::setExecHook([&](QDialog& d) {
            auto* dlg = qobject_cast<TDlgConnect*>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            offered << QString(dlg->serverChoice()->isChecked() ? "server: " : "file: ") +
                           dlg->reasonLabel()->text();
            if (kind == "cancel" || offered.size() > 1)
                return int(QDialog::Rejected);
            if (serverChoice) {
                dlg->setServerMode(true);
                const serverschema::ServerSettings s = server->settings();
                dlg->serverForm()->hostEdit()->setText(s.host);
                dlg->serverForm()->portEdit()->setValue(s.port);
                dlg->serverForm()->databaseEdit()->setText(s.database);
                dlg->serverForm()->userEdit()->setText(s.user);
                dlg->serverForm()->passwordEdit()->clear();
            } else {
                dlg->setServerMode(false);
                dlg->fileEdit()->setText(QDir::toNativeSeparators(other.filePath("member.mdb")));
            }
            // confirm checks the choice and sets the dialog's result, which the hook returns as
            // the exec result.
            dlg->confirm();
            return dlg->result();
        });
        // No is the answer to the question about quitting, so the program keeps running.
        env.mess().answers = {maNo};
        main.connectNetworkDatabase();
        commands::setExecHook(nullptr);

        // Offered the database in use first.
        QVERIFY(!offered.isEmpty());
        QVERIFY(offered.first().startsWith(wasOnServer ? "server: " : "file: "));
        if (kept) {
            QCOMPARE(offered.size(), 1);
            QCOMPARE(env.mess().texts(),
                     QStringList{"数据库连接已更改，重新启动程序后使用新的数据库。现在退出程序吗？"});
            QVERIFY(!main.quitForNewDatabase());
            // The configuration is read again from disk to see what the command wrote.
            appenv::config().reload();
            QCOMPARE(serverschema::configuredForServer(appenv::config()), serverChoice);
            if (serverChoice) {
                QCOMPARE(serverschema::readSettings(appenv::config()).database, server->settings().database);
            } else {
                QCOMPARE(QDir::cleanPath(TdmData::databaseFolder()), QDir::cleanPath(other.path()));
            }
            // The next start opens the chosen database.
            env.dm().closeConnection();
            QVERIFY(env.dm().ConnectDatabase());
            QCOMPARE(env.dm().onServer(), serverChoice);
            if (!serverChoice)
                QCOMPARE(QDir::cleanPath(env.dm().databaseFile()),
                         QDir::cleanPath(other.filePath("member.mdb")));
            return;
        }
        QCOMPARE(fileHash(appenv::configPath()), configBefore);
        QVERIFY(env.dm().connected());
        QCOMPARE(env.dm().onServer(), wasOnServer);
        QCOMPARE(env.dm().databaseFile(), before);
        if (kind == "cancel") {
            QCOMPARE(offered.size(), 1);
            QVERIFY(env.mess().messages.isEmpty());
            return;
        }
        // Said why, then offered again with the reason.
        QCOMPARE(offered.size(), 2);
        QCOMPARE(env.mess().messages.size(), 1);
        QCOMPARE(env.mess().messages.first().kind, int(mkError));
        // The second showing's reason ends with the error that was just shown.
        QVERIFY(offered.at(1).endsWith(env.mess().last()));
        // Each refused kind has its own phrase: no database file in the folder, not this program's
        // database file, or not this program's database.
        const QString says = kind == "empty folder" ? "中没有数据库文件"
                             : kind == "text"       ? "不是本软件的数据库文件"
                                                    : "不是本软件的数据库";
        QVERIFY2(env.mess().last().contains(says), qPrintable(env.mess().last()));
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
