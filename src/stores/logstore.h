#pragma once

#include "core/storetx.h"
#include "stores/querystore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TdmData;

// The operation log (LogRec) as the log viewer and the shift handover read it.
namespace logstore {

// Text of the row every successful login writes.
QString loginText(); // "操作员登录成功！"

struct LogFilter
{
    querystore::DateRange dates; // day of the row
    QString operType;            // matches from its start
    QString operatorName;        // matches anywhere
};

// Every column of the rows, by day and time.
querystore::Statement rows(const LogFilter& f);

// Deletes, in one transaction, the rows of the filter numbered up to
// `upToId` (rows written after the list was shown stay), except the last
// login row of each operator: the shift handover takes the start of a shift
// still open from it. `removed` receives the number of rows deleted.
store::Status clear(TdmData& dm, const LogFilter& f, qint64 upToId, int* removed = nullptr);

// Number of the newest row (0 when the log is empty).
qint64 lastId(TdmData& dm);

// Values of the drop-down lists: the types and operators the log holds.
QStringList operTypes(TdmData& dm);
QStringList operatorNames(TdmData& dm);

// Date and time of the last successful login; invalid when there is none.
QDateTime lastLogin(TdmData& dm);

} // namespace logstore
