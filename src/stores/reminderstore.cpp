/*
 * Reads the members of one reminder list and ranks them by a day count. load builds the WHERE
 * clause for the chosen list and reads the kColumns columns from t_member. It then computes a
 * count for each row from its expiry date or birthday and appends it as the last column, the F_num
 * that fields() names. Finally it sorts by that count, then by column 7.
 */
#include "stores/reminderstore.h"

#include "core/dialect.h"
#include "core/dmdata.h"
#include "core/reminderdays.h"

#include <algorithm>

namespace reminderstore {

namespace {

// Order matters: fields() appends F_num after these, load finds the date column by its name here,
// and the sort's tie-break reads index 7, F_hycode, so a column inserted before it shifts that
// index.
const QString kColumns =
    QStringLiteral("F_ID,F_code,F_name,F_birthday,F_sex,F_address,F_email,F_hycode,F_jibie,F_rate,"
                   "F_fromDate,F_toDate,F_hyJF,F_hyXF,F_movePhone,F_homephone");

} // namespace

QStringList fields()
{
    QStringList f = kColumns.split(QLatin1Char(','));
    f.append(QStringLiteral("F_num"));
    return f;
}

store::Status load(TdmData& dm, List list, int setting, const QDate& today, Rows* out)
{
    const Dialect& d = dm.dialect();
    QString where;
    QVariantList params;
    QString dateField;
    switch (list) {
    case List::Expiry:
        dateField = QStringLiteral("F_toDate");
        // The stored value may carry a time: the upper bound takes the whole day.
        where = QStringLiteral("F_toDate >= ? AND F_toDate < ? AND F_toDate > ?");
        // A negative setting counts as 0. With setting 7 the exclusive upper bound is today plus 8
        // days, so cards ending at any time on the seventh day count. The last term drops members
        // whose date is not after dates::noDateBound().
        params << dates::text(today) << dates::text(today.addDays(std::max(setting, 0) + 1))
               << dates::text(dates::noDateBound());
        break;
    case List::MonthBirth:
        dateField = QStringLiteral("F_birthday");
        where = d.monthOf(QStringLiteral("F_birthday")) + QStringLiteral(" = ? AND F_birthday > ?");
        params << setting << dates::text(dates::noDateBound());
        break;
    case List::DayBirth: {
        dateField = QStringLiteral("F_birthday");
        // Each due day becomes a key month*100+day (the fifth of March is 305) with its own
        // placeholder, compared with the same expression built from the birthday.
        const QList<int> keys = reminderdays::dueMonthDays(today, setting);
        QStringList marks;
        for (int key : keys) {
            marks << QStringLiteral("?");
            params << key;
        }
        where = QString(d.monthOf(QStringLiteral("F_birthday")) + QStringLiteral("*100+") +
                        d.dayOf(QStringLiteral("F_birthday")) + QStringLiteral(" IN (") +
                        marks.join(QLatin1Char(',')) + QStringLiteral(") AND F_birthday > ?"));
        params << dates::text(dates::noDateBound());
        break;
    }
    }
    bool ok = false;
    QVector<QVariantList> rows = store::readRows(
        dm, QString(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM t_member WHERE ") + where),
        params, &ok);
    if (!ok)
        return store::Status::Failed;
    const int dateCol = static_cast<int>(kColumns.split(QLatin1Char(',')).indexOf(dateField));
    const int cardCol = 7;
    QVector<QVariantList> kept;
    kept.reserve(rows.size());
    for (QVariantList& row : rows) {
        const QDate date = dates::fromValue(row.value(dateCol));
        int num = 0;
        switch (list) {
        case List::Expiry:
            num = reminderdays::daysToExpiry(date, today);
            break;
        case List::MonthBirth:
            num = reminderdays::dayInMonthOffset(date, today);
            break;
        case List::DayBirth:
            // The statement matched on month and day; the day count decides.
            if (!reminderdays::birthdayDue(date, today, setting))
                continue;
            num = reminderdays::daysToBirthday(date, today);
            break;
        }
        row.append(num);
        kept.append(row);
    }
    // Stable, so rows equal in count and card keep the database order; the card compares as text,
    // so "A10" sorts before "A9".
    std::stable_sort(kept.begin(), kept.end(), [cardCol](const QVariantList& a, const QVariantList& b) {
        const int na = a.last().toInt(), nb = b.last().toInt();
        if (na != nb)
            return na < nb;
        return a.value(cardCol).toString() < b.value(cardCol).toString();
    });
    out->fields = fields();
    out->rows = kept;
    return store::Status::Ok;
}

} // namespace reminderstore
