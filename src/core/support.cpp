/*
 * Routes operator messages through a replaceable handler, compacts a local SQLite file or a server
 * database, and turns passwords to and from a stored hex text. ShowMess falls back to standard
 * error while no handler is set, and setShowMessHandler hands back the handler it replaces so a
 * caller can put it back. CompactDatabase works on its own short-lived connection: it checks
 * integrity, merges the member text indexes, rewrites the file and empties the write-ahead log,
 * stopping at the first failed step. SavePass and GetPass run the same byte transform, so each
 * undoes the other.
 */
#include "core/support.h"

#include "core/dialectparts.h"

#include <QByteArray>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>

namespace {

ShowMessHandler& handler()
{
    // Created on first use; ShowMess and setShowMessHandler share this one handler.
    static ShowMessHandler h;
    return h;
}

// Key stream of the password transform; the stored form is hex text so that it
// survives any text column.
const QByteArray& passKey()
{
    static const QByteArray key = QByteArrayLiteral("Lx7#kQ2!mRw9@pZ4");
    return key;
}

} // namespace

int ShowMess(const QString& text, int kind)
{
    if (handler())
        return handler()(text, kind);
    std::fprintf(stderr, "[%d] %s\n", kind, qPrintable(text));
    // With no handler, a question is answered No and every other kind Yes, so a run without a
    // window never confirms a question.
    return kind == mkQuestion ? maNo : maYes;
}

ShowMessHandler setShowMessHandler(ShowMessHandler h)
{
    ShowMessHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

bool CompactDatabase(const QString& path, const QString& /*password*/)
{
    if (!QFile::exists(path))
        return false;
    // A fresh unique connection name, so this connection clashes neither with another compaction
    // nor with the program's own connections.
    const QString conn = QStringLiteral("compact-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        // This inner scope destroys db and q before removeDatabase, which Qt requires so that the
        // connection is no longer in use when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open()) {
            QSqlQuery q(db);
            // The full check before the file is rewritten; the rewrite is
            // committed with full sync like every other write.
            ok = q.exec(QStringLiteral("PRAGMA synchronous=FULL")) &&
                 q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() &&
                 q.value(0).toString() == QLatin1String("ok");
            // The search index of the member texts is merged into one
            // segment per table (saves leave small segments behind).
            for (const QString& table : {QStringLiteral("t_memtext"), QStringLiteral("t_memchar")}) {
                // Each step joins the `ok` chain, so after any failure the later statements are
                // not run; a table that does not exist is skipped.
                ok = ok && q.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"));
                q.addBindValue(table);
                ok = ok && q.exec() && q.next();
                // The SQLite full-text 'optimize' command, written as an insert into the table's
                // own hidden column.
                if (ok && q.value(0).toInt() > 0)
                    ok = q.exec(QStringLiteral("INSERT INTO ") + table + QLatin1Char('(') + table +
                                QStringLiteral(") VALUES ('optimize')"));
            }
            ok = ok && q.exec(QStringLiteral("VACUUM"));
            // The truncating checkpoint copies the log into the main file and leaves the log
            // empty.
            ok = ok && q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    return ok;
}

bool compactServerDatabase(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("VACUUM ANALYZE"));
}

QString SavePass(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    QByteArray bytes = plain.toUtf8();
    const QByteArray& key = passKey();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()] ^ static_cast<char>(i * 31));
    return QString::fromLatin1(bytes.toHex());
}

QString GetPass(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    QByteArray bytes = QByteArray::fromHex(stored.toLatin1());
    const QByteArray& key = passKey();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()] ^ static_cast<char>(i * 31));
    return QString::fromUtf8(bytes);
}
