#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class IniConfig;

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

// The connection of the configuration file, section "config": "engine" is
// "server" for a database server (anything else, or nothing, means the
// database file); "host", "port", "database" and "user" say where, and
// "password" holds the password in its stored form, never as typed.
bool configuredForServer(const IniConfig& config);
ServerSettings readSettings(const IniConfig& config);
// Writes the engine and the server's settings; false when the file cannot
// be written.
bool writeServerChoice(IniConfig& config, const ServerSettings& settings);
// Switches back to the database file (the server's settings stay for the
// next time they are wanted).
bool writeFileChoice(IniConfig& config);

// What a server database holds, read without changing anything.
enum class Contents
{
    Empty,  // no tables at all: a member database may be made in it
    Member, // a member database of this or an older version
    Newer,  // a member database of a newer version of the program
    Foreign // tables that are not a member database
};
struct Inspection
{
    Contents contents = Contents::Foreign;
    int version = 0;
    QString detail; // the server's words when it could not be read
};
bool inspect(const QSqlDatabase& db, Inspection* out);

// Opens a connection of its own, says what the database holds and closes
// again ("测试连接"). False when the server cannot be reached; `error`
// then has the server's words.
bool probe(const ServerSettings& settings, Inspection* out, QString* error = nullptr);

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
// The same inside a transaction the caller holds (nothing is committed or
// rolled back here); the database must hold no tables.
bool createSchemaInTransaction(QSqlDatabase& db, QString* error = nullptr);
// Sets each identity key's counter past the greatest key of its table.
bool resetKeyCounters(QSqlDatabase& db, QString* error = nullptr);

// The member texts that "contains" searches read (name, card number, phones,
// unit, address, ID name and number, remark), and the server's indexes of
// them: the trigram index of each, in the form Dialect::containsLike compares
// them, and, for the texts of words (name, unit, address, ID name, remark),
// the index of their single characters and pairs of characters, which serves
// searches for one or two characters.
QStringList memberSearchColumns();
QStringList memberGramColumns();
QStringList memberSearchIndexes();
// The indexed expression of a column's characters and pairs (text[]).
QString memberGrams(const QString& column);

// The work tables of one session (temporary tables, gone when it ends).
bool createScratchTables(QSqlDatabase& db, QString* error = nullptr);

// The name under which this copy of the program signs in to the server
// (other copies' sessions are told apart by it).
QString applicationName();

// Opens a connection named `connectionName` to the server. On failure the
// connection is removed again and `error` says why in the server's words.
bool open(const QString& connectionName, const ServerSettings& settings, QString* error = nullptr);

} // namespace serverschema
