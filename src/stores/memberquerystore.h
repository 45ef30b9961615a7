#pragma once

#include "core/storetx.h"

#include <QDate>
#include <QString>
#include <optional>

class Dialect;

// The conditions of the member query dialog and the where clause they make
// over t_member, every value bound.
namespace memberquery {

// A date range; an end left empty leaves that side open.
struct Range
{
    std::optional<QDate> from;
    std::optional<QDate> to;
};

struct Conditions
{
    // Texts are trimmed; an empty text adds no condition. Name, unit,
    // address and e-mail match anywhere in the field, the others from its
    // start. "%", "_" and quotes are plain characters.
    QString name;
    QString sex;
    QString mobile;
    QString classPath; // member class like-code: the class and its subclasses
    QString nation;
    QString unit;
    QString postcode;
    QString address;
    QString homePhone;
    QString email;
    QString cardNo;
    QString level;
    std::optional<int> cardType; // stored F_IFnew (0..2)

    std::optional<Range> issued;   // F_fromDate
    std::optional<Range> expires;  // F_toDate
    std::optional<Range> birthday; // month and day of F_birthday, year ignored
};

// The where clause of the conditions, joined with AND (empty: every member).
// A birthday range whose "from" day falls after its "to" day runs over the
// year end; members without a birthday never match a birthday range.
store::SqlCondition condition(const Conditions& c, const Dialect& dialect);

} // namespace memberquery
