#pragma once

#include "core/storetx.h"

#include <QList>
#include <QString>

class TdmData;

// Actions of the main window's member commands on whole member rows.
namespace membercmdstore {

// Moves the members to the member class `className`; `changed` gets the ids
// whose rows were written (a member deleted meanwhile is left out).
store::Status changeClass(TdmData& dm, const QList<qint64>& memberIds, const QString& className,
                          QList<qint64>* changed = nullptr);

// Removes the blank rows a spreadsheet import can leave behind: members and
// goods without code and name; members without expiry never expire.
store::Status clearImportRows(TdmData& dm);

} // namespace membercmdstore
