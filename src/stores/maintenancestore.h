#pragma once

#include "core/storetx.h"

#include <QString>
#include <array>

class TdmData;

// Backup settings and the clearing of data groups.
namespace maintenancestore {

// The backup folder kept in the company record (empty when none is set).
QString backupFolder(TdmData& dm);
store::Status saveBackupFolder(TdmData& dm, const QString& folder);

// The groups that can be cleared, in the order in which they run.
enum ClearGroup
{
    Members,      // member records but the walk-in member "0000"
    Consumption,  // consumption, return-free sale and count-card bills
    Redemption,   // redemption and return bills
    TopUps,       // top-up records
    Payments,     // cash payment records
    Goods,        // goods
    StockRecords, // stock in and return records
    Categories,   // goods categories but the built-in ones
    Gifts,        // gifts
    MemberClasses,
    CodeLists,
    GroupCount
};
using ClearSelection = std::array<bool, GroupCount>;

// Deletes the rows of every chosen group in one transaction. Rows that
// refer to deleted rows go with them (lines with their bill, bills, top-ups
// and payments with their member, stock records with their goods), so that
// nothing left behind points to a row that is gone. Either every chosen group
// is cleared or, on failure, none.
store::Status clearData(TdmData& dm, const ClearSelection& groups);

} // namespace maintenancestore
