#pragma once

#include "core/storetx.h"

#include <QList>
#include <QString>

class TdmData;

// Actions of the main window's member commands on whole member rows.
namespace membercmdstore {

// Card status texts as stored.
QString cardUsable(); // "可  用"
QString cardLost();   // "不可用"

// Deletes a member with its bills and bill lines. Conflict when the member is
// gone already.
store::Status deleteMember(TdmData& dm, qint64 memberId);

// Reports a card lost or usable again. Conflict when the member is gone.
store::Status setCardStatus(TdmData& dm, qint64 memberId, const QString& status);

// Moves the members to the member class `className`; `changed` gets the ids
// whose rows were written (a member deleted meanwhile is left out).
store::Status changeClass(TdmData& dm, const QList<qint64>& memberIds, const QString& className,
                          QList<qint64>* changed = nullptr);

// Removes the blank rows a spreadsheet import can leave behind: members and
// goods without code and name; members without expiry never expire.
store::Status clearImportRows(TdmData& dm);

} // namespace membercmdstore
