/*
 * Opens a backup for statements in one of two ways. On the file engine it opens the backup file
 * itself through a SQLite connection with a unique name. On the server it restores the dump with
 * pg_restore into an empty TestServer database. db() picks whichever of the two exists, and
 * value() and exec() run on it. save() writes a new dump over the backup file only in the server
 * case, since the SQLite file is changed in place. The constructor leaves its outcome in m_ok and
 * m_error.
 */
#include "backupcopy.h"

#include "core/backup.h"
#include "testenv.h"
#include "testserver.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Connection options shared by pg_restore and pg_dump; -w makes the tool fail rather than prompt
// for a password, so a run never waits on input.
QStringList serverArgs(const serverschema::ServerSettings& s)
{
    return {QStringLiteral("-h"), s.host, QStringLiteral("-p"), QString::number(s.port),
            QStringLiteral("-U"), s.user, QStringLiteral("-w")};
}

bool runTool(const QString& tool, const QStringList& args, QString* error)
{
    QProcess p;
    p.start(backup::serverTool(tool), args);
    // A tool that runs past two minutes, crashes or exits nonzero counts as failed; the error then
    // holds the tool's stderr followed by the process error string.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error =
            tool + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
        return false;
    }
    return true;
}

} // namespace

BackupCopy::BackupCopy(const QString& backupFile) : m_file(backupFile)
{
    if (!TestEnv::onServer()) {
        // A fresh UUID in the name lets several copies stay open at once without clashing in Qt's
        // connection registry.
        m_connection = QStringLiteral("backupcopy-") + QUuid::createUuid().toString(QUuid::Id128);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(backupFile);
        m_ok = db.open();
        if (!m_ok)
            m_error = db.lastError().text();
        return;
    }
    // An empty database is enough, because the restored dump brings the schema and rows with it.
    m_server = std::make_unique<TestServer>(TestServer::Empty);
    if (!m_server->ok()) {
        m_error = m_server->error();
        return;
    }
    const serverschema::ServerSettings s = m_server->settings();
    // --no-owner and --no-privileges keep the restore from needing the roles the dump was made
    // with; --exit-on-error makes a partial restore count as failure.
    m_ok = runTool(QStringLiteral("pg_restore"),
                   serverArgs(s) << QStringLiteral("--no-owner") << QStringLiteral("--no-privileges")
                                 << QStringLiteral("--exit-on-error") << QStringLiteral("-d") << s.database
                                 << backupFile,
                   &m_error);
}

BackupCopy::~BackupCopy()
{
    // Only the file case registers a connection here; the server connection belongs to m_server
    // and goes with it.
    if (!m_connection.isEmpty()) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

QSqlDatabase BackupCopy::db() const
{
    return m_server ? m_server->db() : QSqlDatabase::database(m_connection, false);
}

QVariant BackupCopy::value(const QString& sql, const QVariantList& params) const
{
    QSqlQuery q(db());
    q.prepare(sql);
    for (const QVariant& p : params)
        q.addBindValue(p);
    // A statement that runs but returns no row is treated like a failed one.
    if (!q.exec() || !q.next()) {
        qWarning("backup copy gave nothing: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return {};
    }
    return q.value(0);
}

bool BackupCopy::exec(const QString& sql)
{
    QSqlQuery q(db());
    if (q.exec(sql))
        return true;
    qWarning("backup copy: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

bool BackupCopy::save()
{
    // A file copy was already changed in place by exec().
    if (!m_server)
        return true;
    const serverschema::ServerSettings s = m_server->settings();
    // -Fc writes the custom format that pg_restore reads, so the saved backup can be opened again
    // by another BackupCopy.
    return runTool(QStringLiteral("pg_dump"),
                   serverArgs(s) << QStringLiteral("-Fc") << QStringLiteral("-f") << m_file
                                 << QStringLiteral("-d") << s.database,
                   &m_error);
}

bool BackupCopy::sound(const QString& backupFile, QString* detail)
{
    // The check follows the engine of this run, not what the file holds.
    return TestEnv::onServer() ? backup::dumpCheck(backupFile, detail)
                               : backup::integrityCheck(backupFile, detail);
}
