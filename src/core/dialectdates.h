#pragma once

#include "core/dialect.h"

#include <QString>

// Periods of the statistics: the pieces of SQL that turn a day into the
// first day of its period, kept apart from Dialect so that the class stays
// as every store includes it.
enum class DayPeriod
{
    Day,
    TenDays, // days 1-10, 11-20, 21-31 of a month
    Month
};

// First day of the day's period as "yyyy-MM-dd" text, from a "yyyy-MM-dd"
// text expression: the day itself, the 1st, 11th or 21st of its month, or
// the 1st of its month.
QString periodStart(const Dialect& dialect, const QString& dayExpr, DayPeriod period);
