#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The member database on a PostgreSQL server. Its tables, indexes and
// initial rows are made from the same scripts as the database file: each
// statement of the file's form is turned into the server's form here, so
// that the two can never drift apart.
namespace serverschema {

// Where the server is and who signs in. `host` may be a folder, which means
// the server's local socket in that folder.
struct ServerSettings
{
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
};

// One statement of the file's form in the server's form; empty when the
// statement has no counterpart on the server (the file's own settings and
// triggers). Types: integer keys become identity columns, texts compared
// without letter case become case-insensitive texts, date columns
// timestamps, numbers with fractions exact decimals, flags small integers
// and pictures byte arrays.
QString serverStatement(const QString& fileStatement);
// A whole script of the file's form (";" ends a statement).
QStringList serverScript(const QString& fileScript);

// Creates the tables, indexes and initial rows in an empty server database,
// in one transaction. Refuses a database that already holds tables.
bool createSchema(QSqlDatabase& db, QString* error = nullptr);

// The member texts that "contains" searches read (name, card number, phones,
// unit, address, ID name and number, remark), and the server's trigram index
// of each, in the form Dialect::containsLike compares them.
QStringList memberSearchColumns();
QStringList memberSearchIndexes();

// The work tables of one session (temporary tables, gone when it ends).
bool createScratchTables(QSqlDatabase& db, QString* error = nullptr);

// Opens a connection named `connectionName` to the server. On failure the
// connection is removed again and `error` says why in the server's words.
bool open(const QString& connectionName, const ServerSettings& settings, QString* error = nullptr);

} // namespace serverschema
