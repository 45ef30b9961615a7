#pragma once

#include "core/storetx.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <QVector>

class TdmData;

// The members the reminders window lists: cards expiring soon, birthdays in
// a month and birthdays in the next days. Each list has the same columns
// (fields()) with the day count F_num last; members without the date in
// question are left out.
namespace reminderstore {

enum class List
{
    Expiry,     // cards expiring between today and `setting` days from today
    MonthBirth, // birthdays in month `setting`
    DayBirth,   // birthdays within `setting` days from today (today included)
};

struct Rows
{
    QStringList fields;
    QVector<QVariantList> rows;
};

QStringList fields();
// Reads a list for the day `today`; rows ordered by F_num, then card number.
store::Status load(TdmData& dm, List list, int setting, const QDate& today, Rows* out);

} // namespace reminderstore
