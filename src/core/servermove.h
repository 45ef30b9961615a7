#pragma once

#include "core/serverschema.h"

#include <QString>
#include <QStringList>
#include <functional>

// Moving a shop's database file onto a database server: the file's rows are
// copied into an empty server database in one transaction, counted and
// summed table by table on both sides, and kept only when everything agrees.
// The file itself is never written: it is read through a private copy that
// is brought up to the current version first.
namespace servermove {

enum class Status
{
    Ok,
    SourceMissing,     // no file at the path
    SourceDamaged,     // the file fails the engine's checks
    SourceNotMember,   // not a member database of this program
    SourceNewer,       // written by a newer version of the program
    SourceUnreadable,  // the private copy could not be made or opened
    ServerUnreachable, // the server refused the connection
    TargetForeign,     // the server database holds other tables
    TargetNewer,       // the server database is of a newer version
    TargetNotEmpty,    // the server database holds members, bills or goods
    CopyFailed,        // a statement of the copy failed; nothing was kept
    Mismatch           // the rows on the server differ from the file's; nothing was kept
};

struct Result
{
    Status status = Status::CopyFailed;
    QString detail;              // the engine's words or the differences found
    qint64 rows = 0;             // rows copied in all
    qint64 members = 0;          // of them members
    qint64 milliseconds = 0;     // in all
    qint64 copyMilliseconds = 0; // of them the copy and its check on the server
    QStringList tables;          // "name: rows" of every table copied
};

// Called after every batch: the table being copied, rows copied so far in
// all and the rows of the whole file.
using Progress = std::function<void(const QString& table, qint64 done, qint64 total)>;

Result moveToServer(const QString& sourceFile, const serverschema::ServerSettings& target,
                    const Progress& progress = {});

// The message for a result, in the program's words.
QString message(const Result& result);

// The tables whose rows make a server database "not empty" for a move.
const QStringList& dataTables();

} // namespace servermove

class QTextStream;

namespace servermove {

// The command line "--move-to-server <member.mdb> --host <host> [--port <n>]
// --database <name> --user <name> [--password-env <variable>]": the password
// is read from the named environment variable (PGPASSWORD when none is
// named), never from the command line. Reports to `out`, errors to `err`;
// returns the exit code (0 only when the move was kept).
int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace servermove
