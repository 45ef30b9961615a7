#pragma once

#include <QString>

class TdmData;

// Backup and restore of the database file in use. Copies are made by the
// database engine (consistent while other copies of the program write) and
// checked before they are reported good; a restore checks the chosen file,
// keeps the current file as a dated safety copy and replaces it in one step.
namespace backup {

// The engine's full integrity check on its own read-only connection; true
// only when the file is a database that passes it. `detail` gets the
// engine's words otherwise.
bool integrityCheck(const QString& file, QString* detail = nullptr);

// Schema version written in a member database file; 0 when the file is not
// a database of this program (or cannot be read).
int memberSchemaVersion(const QString& file);

// The same two for a dump of a server database: the restore program reads
// it whole (its table of contents and every row); the schema version of the
// member database in it, 0 when it holds none.
bool dumpCheck(const QString& file, QString* detail = nullptr);
int dumpSchemaVersion(const QString& file);

enum class Status
{
    Ok,
    CopyFailed,  // the engine could not write the copy (folder, disk, lock)
    CheckFailed, // the copy did not pass the integrity check; nothing kept
    NotDatabase, // restore: the chosen file is not a database of this program
    Damaged,     // restore: the chosen file fails the integrity check
    Newer,       // restore: written by a newer version of the program
    OtherCopies, // restore: other copies of the program are connected
    InUse,       // restore: the database file could not be replaced
    ReopenFailed // restore: the restored file did not open; the old data is back
};

struct Result
{
    Status status = Status::CopyFailed;
    QString detail;     // the engine's words, for the log
    QString safetyCopy; // restore: where the replaced file was kept
};

// On a database server the same routines work through the server's dump
// programs: a backup is a dump of the database, checked by reading it back
// whole; a restore checks the dump, counts the other sessions of the
// database, keeps a safety dump and replaces the database's contents in one
// transaction of the server (a dump that fails half way changes nothing).
// The password reaches the programs through their environment only.

// The server's dump program ("pg_dump", "pg_restore") to run: the one in the
// search path, else the newest installed one; empty when there is none.
QString serverTool(const QString& name);

// Writes a consistent copy of the connection's database to `target`
// (replacing a file of that name only once the new copy has passed the
// check). A failure leaves an earlier file of that name as it was.
Result writeBackup(TdmData& dm, const QString& target);

// Replaces the database in use by the backup file `source` and opens it.
// Refused, with nothing changed, when the file is not a good database of this
// program or of a newer version, or while other copies are connected. The
// connection is open again afterwards in every case.
Result restore(TdmData& dm, const QString& source);

// The folder a backup setting names: blank means "bak" beside the program,
// a relative path is taken from the program's folder.
QString resolveFolder(const QString& setting);

// Name of the safety copy kept beside `dbFile` at `stamp`.
QString safetyCopyName(const QString& dbFile, const QString& stamp);

} // namespace backup
