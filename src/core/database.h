#pragma once

#include <QSqlDatabase>
#include <QString>

// Creating, checking and opening the member database file.
namespace database {

// Version of the tables this program writes; older files are brought up to it.
int schemaVersion();

enum class OpenStatus
{
    Ok,
    Missing,     // no file at the path
    Empty,       // a file of zero length (no data at all)
    NotDatabase, // not a database file
    Damaged,     // a database file whose header or catalogue cannot be read
    Foreign,     // a database, but not one of this program
    Newer,       // written by a newer version of the program
    ReadOnly,    // the file or its folder cannot be written
    Busy,        // another copy holds the file locked for too long
    Failed       // any other failure
};

struct OpenResult
{
    OpenStatus status = OpenStatus::Failed;
    QString detail; // the engine's own words, for the log
};

// What a file is, found by reading it only (nothing is written, no mode is
// changed): the header, the catalogue and the schema version. The whole file
// is not read; the full integrity check belongs to backup, restore and
// compaction.
enum class FileState
{
    Ok,
    Missing,
    Empty,
    Unreadable,
    NotDatabase,
    Damaged,
    Foreign,
    Newer,
    Busy
};
struct Inspection
{
    FileState state = FileState::Missing;
    int version = 0; // schema version of a member database
    QString detail;
};
Inspection inspect(const QString& filePath);
// How open() answers a file in that state: Ok for a file it goes on to open.
OpenStatus openStatusOf(FileState state);

// Opens the file as the connection `connectionName` once inspect() accepts
// it, switches it to write-ahead mode, brings its tables up to date and
// creates the work tables of the connection. On failure the connection is
// removed again; a refused file is left byte for byte as it was.
OpenResult open(const QString& connectionName, const QString& filePath);

// A connection of its own to a database file, closed and removed again when
// it goes. `mode` is the engine's open mode: "ro", "rw" (never creates a
// file) or "ro&immutable=1"; a writable connection runs with full sync.
class FileConnection
{
public:
    FileConnection(const QString& filePath, const char* mode);
    ~FileConnection();
    FileConnection(const FileConnection&) = delete;
    FileConnection& operator=(const FileConnection&) = delete;

    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    QSqlDatabase db() const;

private:
    QString m_name;
    bool m_open = false;
    QString m_error;
};

// Settings every connection to a member database runs with (full sync).
bool applyConnectionSettings(QSqlDatabase& db, QString* error = nullptr);

// Applies the upgrade steps an older file lacks.
bool upgrade(QSqlDatabase& db, QString* error = nullptr);

// Makes a new database with its initial rows at `filePath` unless a database
// file is there already. Any number of copies may call it at once: exactly
// one builds the file (under a name of its own) and publishes it complete,
// never over an existing file; a zero-length file is replaced.
enum class CreateResult
{
    Created,
    Existed,
    Failed
};
CreateResult ensureDatabase(const QString& filePath, QString* error = nullptr);

// Writes a new database with its initial rows. Refuses to touch an existing file.
bool createInitial(const QString& filePath, QString* error = nullptr);

// The statements of a script (";" at the end of a line ends a statement;
// lines starting with "--" are comments).
QStringList splitScript(const QString& text);
// The text of a script held in the resources; empty (and `error` set) when missing.
QString scriptText(const QString& resourcePath, QString* error = nullptr);

// Runs the statements of a script held in the resources (";" ends a statement).
bool runScript(QSqlDatabase& db, const QString& resourcePath, QString* error = nullptr);

// The work tables of one connection.
bool createScratchTables(QSqlDatabase& db, QString* error = nullptr);

// Declared width of a text column (0 when none is declared or unknown).
int columnWidth(const QSqlDatabase& db, const QString& table, const QString& column);
// The declared type of a column in the shipped schema ("VARCHAR(50) COLLATE
// NOCASE", "DATETIME", ...), empty when the table or column is unknown. The
// same on both engines: the server's columns are made from these.
QString declaredType(const QString& table, const QString& column);

} // namespace database
