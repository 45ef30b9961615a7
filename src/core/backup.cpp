#include "core/backup.h"

#include "core/config.h"
#include "core/database.h"
#include "core/dmdata.h"
#include "core/presence.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QVersionNumber>
#include <filesystem>
#include <functional>
#include <system_error>

namespace backup {

namespace {

// `base` + `suffix`, or base-2, base-3 ... + suffix where that file exists.
QString unusedName(const QString& base, const QString& suffix)
{
    QString name = base + suffix;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n) + suffix;
    return name;
}

std::filesystem::path fsPath(const QString& file)
{
    return std::filesystem::path(file.toStdU16String());
}

// Moves `from` over `to` in one step (the old `to` is replaced, never missing).
bool replaceFile(const QString& from, const QString& to, QString* detail)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    if (ec && detail)
        *detail = QString::fromStdString(ec.message());
    return !ec;
}

// Copies the database of an open connection to `target` through the engine.
bool vacuumInto(const QSqlDatabase& db, const QString& target, QString* detail)
{
    QFile::remove(target);
    QSqlQuery q(db);
    if (q.prepare(QStringLiteral("VACUUM INTO ?"))) {
        q.addBindValue(target);
        if (q.exec())
            return true;
    }
    if (detail)
        *detail = q.lastError().text();
    QFile::remove(target);
    return false;
}

// A copy made by the engine keeps the write-ahead mode of its source; a
// backup file is better one self-contained file.
bool makeSelfContained(const QString& file, QString* detail)
{
    database::FileConnection c(file, "rw");
    QSqlQuery q(c.db());
    if (c.isOpen() && q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")))
        return true;
    if (detail)
        *detail = c.isOpen() ? q.lastError().text() : c.error();
    return false;
}

// A copy written by `write` beside `target` as "<target>.part", checked by
// `check`, and put in place of `target` only when it passes; the part is
// removed on any failure.
Result publishChecked(const QString& target, const std::function<bool(const QString&, QString*)>& write,
                      const std::function<bool(const QString&, QString*)>& check)
{
    Result r;
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!write(part, &r.detail)) {
        QFile::remove(part);
        r.status = Status::CopyFailed;
        return r;
    }
    if (!check(part, &r.detail)) {
        QFile::remove(part);
        r.status = Status::CheckFailed;
        return r;
    }
    if (!replaceFile(part, target, &r.detail)) {
        QFile::remove(part);
        r.status = Status::CopyFailed;
        return r;
    }
    r.status = Status::Ok;
    return r;
}

// A copy in `target`'s folder, checked: the file is kept only when it passes.
Result copyChecked(const QSqlDatabase& db, const QString& target)
{
    return publishChecked(
        target, [&db](const QString& part, QString* detail) { return vacuumInto(db, part, detail); },
        [](const QString& part, QString* detail) {
            return makeSelfContained(part, detail) && integrityCheck(part, detail);
        });
}

// ---- database server

// Runs a dump program against the server with the password in its
// environment. `output` gets what it wrote to its standard output.
bool runServerTool(const QString& tool, QStringList args, const serverschema::ServerSettings& server,
                   QString* detail, QByteArray* output = nullptr, int timeoutMs = 3600 * 1000)
{
    const QString program = serverTool(tool);
    if (program.isEmpty()) {
        *detail = tool + QStringLiteral(" not found");
        return false;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), server.password);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.setArguments(args);
    if (!output)
        p.setStandardOutputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(30000)) {
        *detail = p.errorString();
        return false;
    }
    if (output) {
        while (p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(timeoutMs);
            *output += p.readAllStandardOutput();
        }
        *output += p.readAllStandardOutput();
    }
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        *detail = tool + QStringLiteral(" did not finish");
        return false;
    }
    const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *detail = err.isEmpty() ? tool + QStringLiteral(" failed") : err;
        return false;
    }
    return true;
}

QStringList serverArgs(const serverschema::ServerSettings& s)
{
    return {QStringLiteral("-h"), s.host, QStringLiteral("-p"), QString::number(s.port),
            QStringLiteral("-U"), s.user, QStringLiteral("-w")};
}

// The dump is one the restore program reads whole: its table of contents and
// every row. False with the program's words otherwise.
bool readsWhole(const QString& file, QString* detail, bool* isDump = nullptr)
{
    serverschema::ServerSettings none;
    if (isDump)
        *isDump = false;
    QByteArray list;
    if (!runServerTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}, none, detail, &list))
        return false;
    if (isDump)
        *isDump = true;
    return runServerTool(QStringLiteral("pg_restore"), {QStringLiteral("-f"), QProcess::nullDevice(), file},
                         none, detail);
}

// Schema version of the member database in a dump; 0 when it holds none.
int versionInDump(const QString& file)
{
    serverschema::ServerSettings none;
    QByteArray out;
    QString detail;
    if (!runServerTool(QStringLiteral("pg_restore"),
                       {QStringLiteral("--data-only"), QStringLiteral("--table=cfg_schema"),
                        QStringLiteral("-f"), QStringLiteral("-"), file},
                       none, &detail, &out))
        return 0;
    // COPY <schema>.cfg_schema (f_version) FROM stdin;  then one row per line.
    const QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
    int version = 0;
    bool inRows = false;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("COPY ")) && line.contains(QLatin1String("cfg_schema")))
            inRows = true;
        else if (inRows && line == QLatin1String("\\."))
            break;
        else if (inRows)
            version = std::max(version, line.trimmed().toInt());
    }
    return version;
}

// A dump of the server database at `target`, kept only once it reads back whole.
Result dumpChecked(const serverschema::ServerSettings& server, const QString& target)
{
    return publishChecked(
        target,
        [&server](const QString& part, QString* detail) {
            return runServerTool(QStringLiteral("pg_dump"),
                                 serverArgs(server)
                                     << QStringLiteral("-Fc") << QStringLiteral("--no-owner")
                                     << QStringLiteral("--no-privileges") << QStringLiteral("-f") << part
                                     << QStringLiteral("-d") << server.database,
                                 server, detail);
        },
        [](const QString& part, QString* detail) { return readsWhole(part, detail); });
}

// Other sessions of the database than the ones of this program copy. The
// server lists a session for a moment after its program has gone (the dump
// programs this copy ran just before): a count above zero is looked at again
// for up to two seconds before it stands.
int otherSessions(TdmData& dm)
{
    QSqlQuery q(dm.ADOcnn());
    q.prepare(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                             "and pid <> pg_backend_pid() and application_name <> ? "
                             "and backend_type = 'client backend'")); // not the server's own workers
    q.bindValue(0, serverschema::applicationName());
    int others = 0;
    for (int look = 0; look < 20; ++look) {
        if (look > 0)
            QThread::msleep(100);
        if (!q.exec() || !q.next())
            return 1; // cannot tell: as good as in use
        others = q.value(0).toInt();
        q.finish();
        if (others == 0)
            break;
    }
    return others;
}

bool restoreDump(const serverschema::ServerSettings& server, const QString& file, QString* detail)
{
    return runServerTool(QStringLiteral("pg_restore"),
                         serverArgs(server)
                             << QStringLiteral("--clean") << QStringLiteral("--if-exists")
                             << QStringLiteral("--single-transaction") << QStringLiteral("--no-owner")
                             << QStringLiteral("--no-privileges") << QStringLiteral("-d") << server.database
                             << file,
                         server, detail);
}

Result restoreOnServer(TdmData& dm, const QString& source)
{
    Result r;
    const serverschema::ServerSettings server = dm.serverSettings();
    bool isDump = false;
    if (!readsWhole(source, &r.detail, &isDump)) {
        r.status = isDump ? Status::Damaged : Status::NotDatabase;
        return r;
    }
    const int version = versionInDump(source);
    if (version == 0) {
        r.status = Status::NotDatabase;
        return r;
    }
    if (version > database::schemaVersion()) {
        r.status = Status::Newer;
        return r;
    }
    if (otherSessions(dm) > 0) {
        r.status = Status::OtherCopies;
        return r;
    }

    // The current data, as it stands, beside the chosen dump.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    // A name of its own: a dump restored within the second its safety copy
    // was made (the copy of a copy) must not be written over.
    const QString safety = unusedName(QFileInfo(source).absolutePath() + QStringLiteral("/before-restore-") +
                                          server.database + QLatin1Char('-') + stamp,
                                      QStringLiteral(".back"));
    const Result kept = dumpChecked(server, safety);
    if (kept.status != Status::Ok) {
        r.status = Status::CopyFailed;
        r.detail = kept.detail;
        return r;
    }
    r.safetyCopy = safety;
    // The safety dump takes its time: a copy that connected meanwhile
    // would write into data about to be replaced, and its work would be in
    // neither.
    if (otherSessions(dm) > 0) {
        r.status = Status::OtherCopies;
        return r;
    }

    dm.closeConnection();
    QString reopenError;
    if (!restoreDump(server, source, &r.detail)) {
        // One transaction on the server: nothing of it stayed.
        dm.openServer(server, &reopenError);
        r.status = Status::CopyFailed;
        return r;
    }
    if (dm.openServer(server, &reopenError)) {
        r.status = Status::Ok;
        return r;
    }
    r.detail = reopenError;
    r.status = Status::ReopenFailed;
    QString again;
    if (restoreDump(server, safety, &again))
        dm.openServer(server, &reopenError);
    return r;
}

} // namespace

QString serverTool(const QString& name)
{
    const QString inPath = QStandardPaths::findExecutable(name);
    if (!inPath.isEmpty())
        return inPath;
    // Debian keeps each version's programs in a folder of their own.
    QString best;
    QVersionNumber bestVersion;
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    for (const QString& v : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString candidate = versions.filePath(v + QStringLiteral("/bin/") + name);
        const QVersionNumber n = QVersionNumber::fromString(v);
        if (QFileInfo(candidate).isExecutable() && (best.isEmpty() || n > bestVersion)) {
            best = candidate;
            bestVersion = n;
        }
    }
    return best;
}

bool integrityCheck(const QString& file, QString* detail)
{
    database::FileConnection c(file, "ro");
    if (!c.isOpen()) {
        if (detail)
            *detail = c.error().isEmpty() ? QStringLiteral("cannot open ") + file : c.error();
        return false;
    }
    QSqlQuery q(c.db());
    if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
        if (detail)
            *detail = q.lastError().text();
        return false;
    }
    QStringList findings;
    while (q.next())
        findings << q.value(0).toString();
    const bool ok = findings == QStringList{QStringLiteral("ok")};
    if (!ok && detail)
        *detail = findings.join(QLatin1Char('\n'));
    return ok;
}

bool dumpCheck(const QString& file, QString* detail)
{
    QString words;
    const bool ok = readsWhole(file, &words);
    if (!ok && detail)
        *detail = words.isEmpty() ? QStringLiteral("cannot read ") + file : words;
    return ok;
}

int dumpSchemaVersion(const QString& file)
{
    return versionInDump(file);
}

int memberSchemaVersion(const QString& file)
{
    database::FileConnection c(file, "ro");
    if (!c.isOpen())
        return 0;
    QSqlQuery q(c.db());
    if (!q.exec(
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND lower(name) IN "
                           "('t_member','depotm','depotd','operlist','cfg_grid','sysinfo','cfg_schema')")) ||
        !q.next() || q.value(0).toInt() != 7)
        return 0;
    if (!q.exec(QStringLiteral("SELECT max(F_version) FROM cfg_Schema")) || !q.next())
        return 0;
    return std::max(1, q.value(0).toInt());
}

QString resolveFolder(const QString& setting)
{
    const QString folder = setting.trimmed();
    if (folder.isEmpty())
        return appenv::programDir() + QStringLiteral("bak");
    if (QDir::isRelativePath(folder))
        return appenv::programDir() + folder;
    return folder;
}

QString safetyCopyName(const QString& dbFile, const QString& stamp)
{
    return dbFile + QStringLiteral(".before-restore-") + stamp;
}

Result writeBackup(TdmData& dm, const QString& target)
{
    if (dm.onServer())
        return dumpChecked(dm.serverSettings(), target);
    return copyChecked(dm.ADOcnn(), target);
}

// The file as its bytes, with its write-ahead file: the safety copy of a
// database the engine cannot read through (damaged pages), which is when a
// shop most needs its restore. No other copy writes at this point.
static bool byteCopy(QSqlDatabase db, const QString& live, const QString& safety)
{
    // What the log holds goes into the file first where the engine can.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    for (const char* tail : {"", "-wal"})
        QFile::remove(safety + QLatin1String(tail));
    const QString wal = live + QStringLiteral("-wal");
    return QFile::copy(live, safety) &&
           (QFileInfo(wal).size() == 0 || QFile::copy(wal, safety + QStringLiteral("-wal")));
}

Result restore(TdmData& dm, const QString& source)
{
    if (dm.onServer())
        return restoreOnServer(dm, source);
    Result r;
    const QString live = dm.databaseFile();

    // The chosen file is examined in a private copy beside the database
    // (with its write-ahead file, if it has one), so that putting it in place
    // later is a rename on one disk and the chosen file is never touched.
    const QString incoming = live + QStringLiteral(".restoring");
    struct Cleanup
    {
        QString file;
        ~Cleanup()
        {
            if (!file.isEmpty())
                for (const char* tail : {"", "-wal", "-shm", "-journal"})
                    QFile::remove(file + QLatin1String(tail));
        }
    } cleanup{incoming};
    for (const char* tail : {"", "-wal", "-shm", "-journal"})
        QFile::remove(incoming + QLatin1String(tail));
    if (!QFile::copy(source, incoming)) {
        r.status = Status::CopyFailed;
        return r;
    }
    if (QFileInfo::exists(source + QStringLiteral("-wal")))
        QFile::copy(source + QStringLiteral("-wal"), incoming + QStringLiteral("-wal"));
    // A copy takes the permissions of its source: a backup kept read-only
    // (a disc, a protected folder) must not become a database that takes
    // no writes.
    for (const char* tail : {"", "-wal"}) {
        const QString part = incoming + QLatin1String(tail);
        if (QFileInfo::exists(part))
            QFile::setPermissions(part, QFile::permissions(part) | QFileDevice::ReadOwner |
                                            QFileDevice::WriteOwner);
    }

    // A sound database of this program, not of a newer version.
    if (!makeSelfContained(incoming, &r.detail)) {
        r.status = r.detail.contains(QLatin1String("not a database"), Qt::CaseInsensitive)
                       ? Status::NotDatabase
                       : Status::Damaged;
        return r;
    }
    if (!integrityCheck(incoming, &r.detail)) {
        r.status = Status::Damaged;
        return r;
    }
    const int version = memberSchemaVersion(incoming);
    if (version == 0) {
        r.status = Status::NotDatabase;
        return r;
    }
    if (version > database::schemaVersion()) {
        r.status = Status::Newer;
        return r;
    }
    if (presence::othersConnected(live) > 0) {
        r.status = Status::OtherCopies;
        return r;
    }

    // The current data, as it stands, beside it.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString safety = unusedName(safetyCopyName(live, stamp), QString());
    const Result kept = copyChecked(dm.ADOcnn(), safety);
    if (kept.status != Status::Ok && !byteCopy(dm.ADOcnn(), live, safety)) {
        r.status = Status::CopyFailed;
        r.detail = kept.detail;
        return r;
    }
    r.safetyCopy = safety;

    dm.closeConnection();
    QString reopenError;
    // The engine removes the write-ahead file when the last connection
    // closes; one that stays belongs to a copy that connected meanwhile.
    if (QFileInfo::exists(live + QStringLiteral("-wal")) || !replaceFile(incoming, live, &r.detail)) {
        dm.openFile(live, &reopenError);
        r.status = Status::InUse;
        return r;
    }
    QFile::remove(live + QStringLiteral("-shm"));
    if (dm.openFile(live, &reopenError)) {
        r.status = Status::Ok;
        return r;
    }

    // The restored file does not open here: the data in use before comes back.
    r.detail = reopenError;
    r.status = Status::ReopenFailed;
    const QString safetyWal = safety + QStringLiteral("-wal");
    if (QFile::copy(safety, incoming) && replaceFile(incoming, live, nullptr)) {
        QFile::remove(live + QStringLiteral("-wal"));
        QFile::remove(live + QStringLiteral("-shm"));
        if (QFileInfo::exists(safetyWal)) // a safety copy kept as bytes
            QFile::copy(safetyWal, live + QStringLiteral("-wal"));
        dm.openFile(live, &reopenError);
    }
    return r;
}

} // namespace backup
