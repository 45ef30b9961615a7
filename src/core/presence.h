#pragma once

#include <QString>

// Which copies of the program are connected to a database file. Each copy
// holds a lock file named after its machine and process in a folder beside
// the database while it is connected; the lock is released when the copy
// disconnects, and the lock of a copy that ended without releasing it is
// recognised as stale and removed.
namespace presence {

// Marks this copy as connected to the file (again: no effect).
void join(const QString& dbFile);
// This copy no longer uses the file.
void leave(const QString& dbFile);
// Number of other running copies connected to the file.
int othersConnected(const QString& dbFile);
// The folder that holds the lock files of a database file.
QString folderFor(const QString& dbFile);

} // namespace presence
