/*
 * Builds the SQL pieces and bound values that differ between the SQLite file and a PostgreSQL
 * server, choosing each form by the Dialect's kind, which forDatabase takes from the connection's
 * driver name. The free functions beside the class take the Dialect as an argument and add pattern
 * matching, key ordering, totals and period starts. The dates namespace turns dates into the text
 * forms stored in the columns and reads them back. Each method returns a text piece that the
 * caller splices into a statement, while the values themselves are still bound as parameters.
 */
#include "core/dialect.h"

#include "core/dialectdates.h"
#include "core/dialectparts.h"

#include <QSqlDatabase>
#include <QSqlDriver>

// Any driver name other than QPSQL yields the SQLite forms.
Dialect Dialect::forDatabase(const QSqlDatabase& db)
{
    return Dialect(db.driverName() == QLatin1String("QPSQL") ? PostgreSQL : SQLite);
}

QString Dialect::today() const
{
    return m_kind == SQLite ? QStringLiteral("date('now','localtime')") : QStringLiteral("CURRENT_DATE");
}

// SQLite's date() takes a modifier text such as '5 days', so the day count is put in parentheses
// and joined with ' days'. On the server a date plus an integer is a date, hence the casts. With
// daysExpr 5, SQLite gets date(d, (5) || ' days').
QString Dialect::addDays(const QString& dateExpr, const QString& daysExpr) const
{
    if (m_kind == SQLite)
        return QStringLiteral("date(") + dateExpr + QStringLiteral(", (") + daysExpr +
               QStringLiteral(") || ' days')");
    return QStringLiteral("(CAST(") + dateExpr + QStringLiteral(" AS date) + (") + daysExpr +
           QStringLiteral(")::int)");
}

// strftime gives two-digit text such as '07', which the cast turns into 7. EXTRACT gives a number
// that is cast in the same way, so both branches yield integers.
QString Dialect::dayOf(const QString& dateExpr) const
{
    if (m_kind == SQLite)
        return QStringLiteral("CAST(strftime('%d', ") + dateExpr + QStringLiteral(") AS INTEGER)");
    return QStringLiteral("CAST(EXTRACT(DAY FROM CAST(") + dateExpr +
           QStringLiteral(" AS date)) AS INTEGER)");
}

QString Dialect::monthOf(const QString& dateExpr) const
{
    if (m_kind == SQLite)
        return QStringLiteral("CAST(strftime('%m', ") + dateExpr + QStringLiteral(") AS INTEGER)");
    return QStringLiteral("CAST(EXTRACT(MONTH FROM CAST(") + dateExpr +
           QStringLiteral(" AS date)) AS INTEGER)");
}

// SQLite subtracts the Julian day numbers of the two dates, and date() first drops any time part.
// On the server, subtracting one date from another already gives whole days. Both give 4 when b is
// four days after a, and a negative count when b is earlier.
QString Dialect::daysBetween(const QString& a, const QString& b) const
{
    if (m_kind == SQLite)
        return QStringLiteral("CAST(julianday(date(") + b + QStringLiteral(")) - julianday(date(") + a +
               QStringLiteral(")) AS INTEGER)");
    return QStringLiteral("(CAST(") + b + QStringLiteral(" AS date) - CAST(") + a +
           QStringLiteral(" AS date))");
}

// substr takes a 1-based start and a length on both engines, so there is no branch.
QString Dialect::mid(const QString& expr, int start, int length) const
{
    return QStringLiteral("substr(") + expr + QLatin1Char(',') + QString::number(start) + QLatin1Char(',') +
           QString::number(length) + QLatin1Char(')');
}

QString Dialect::length(const QString& expr) const
{
    return QStringLiteral("length(") + expr + QLatin1Char(')');
}

// The first eight characters of "yyyy-MM-dd" are "yyyy-MM-", so appending '01' gives the first of
// the month. The ten-day case compares the zero-padded day as text: '05' gives '01', '15' gives
// '11', and '25' or '31' gives '21'.
QString periodStart(const Dialect&, const QString& dayExpr, DayPeriod period)
{
    // Plain text pieces: both engines take substr, || and comparisons of the
    // two-digit day as text.
    const QString month = QStringLiteral("substr(") + dayExpr + QStringLiteral(", 1, 8)");
    switch (period) {
    case DayPeriod::Day:
        return dayExpr;
    case DayPeriod::Month:
        return QStringLiteral("(") + month + QStringLiteral(" || '01')");
    case DayPeriod::TenDays: {
        const QString day = QStringLiteral("substr(") + dayExpr + QStringLiteral(", 9, 2)");
        return QStringLiteral("(") + month + QStringLiteral(" || case when ") + day +
               QStringLiteral(" <= '10' then '01' when ") + day +
               QStringLiteral(" <= '20' then '11' else '21' end)");
    }
    }
    // Reached only for a value outside the three enumerators, which returns the day unchanged.
    return dayExpr;
}

QString Dialect::limit(int n) const
{
    return QStringLiteral(" LIMIT ") + QString::number(n);
}

// A plain = with a null is never true. SQLite's IS treats two nulls as equal, and the server needs
// IS NOT DISTINCT FROM for the same meaning.
QString Dialect::sameAsBound() const
{
    return m_kind == SQLite ? QStringLiteral(" is ?") : QStringLiteral(" is not distinct from ?");
}

// SQLite's like already ignores the case of ASCII letters. The server needs ilike, and the column
// is cast to text so that non-text columns match too.
QString Dialect::containsLike(const QString& column) const
{
    if (m_kind == SQLite)
        return column + QStringLiteral(" like ? escape '\\'");
    return QStringLiteral("CAST(") + column + QStringLiteral(" AS text) ilike ? escape '\\'");
}

// to_char writes the layout that the SQLite column already holds as text. The cast gives the union
// column a single text type on the server.
QString Dialect::stampText(const QString& expr) const
{
    if (m_kind == SQLite)
        return QStringLiteral("CAST(") + expr + QStringLiteral(" AS TEXT)");
    return QStringLiteral("CAST(to_char(") + expr + QStringLiteral(", 'YYYY-MM-DD HH24:MI:SS') AS CITEXT)");
}

// The server's default puts nulls last in ascending order and first in descending order, the
// reverse of SQLite, so the place for nulls is spelled out on the server.
QString Dialect::orderDirection(bool descending) const
{
    if (m_kind == SQLite)
        return descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    return descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" ASC NULLS FIRST");
}

QString plainLike(const Dialect& dialect)
{
    // The server's LIKE takes a backslash as its escape unless told otherwise.
    return dialect.kind() == Dialect::SQLite ? QStringLiteral(" like ?")
                                             : QStringLiteral(" like ? escape ''");
}

QString keyOrderDirection(const Dialect&, bool descending)
{
    // The same on both engines: without nulls, their places do not matter.
    return descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
}

// Counts consecutive letters or digits by code point, so a character outside the basic plane
// counts once; any other character resets the run. 'ab-cd' never reaches 3 and gives false, while
// 'a-bcd' gives true at 'd'.
bool hasTrigram(const QString& text)
{
    int run = 0;
    for (const uint ch : text.toUcs4()) {
        run = QChar::isLetterOrNumber(ch) ? run + 1 : 0;
        if (run >= 3)
            return true;
    }
    return false;
}

QString containsLike(const Dialect& dialect, const QString& column, const QString& text)
{
    if (dialect.kind() == Dialect::SQLite)
        return dialect.containsLike(column);
    // A text that equals both its lower and its upper case has no cased letters (digits, Chinese,
    // punctuation), so plain like finds the same rows as ilike.
    const bool caseless = text.toLower() == text.toUpper();
    const QString operand = QStringLiteral("CAST(") + column + QStringLiteral(" AS text)");
    // With three letters or digits in a row, the trigram index can serve the search, so the column
    // is compared as text in the form that the index covers.
    if (hasTrigram(text))
        return operand + (caseless ? QStringLiteral(" like") : QStringLiteral(" ilike")) +
               QStringLiteral(" ? escape '\\'");
    // For a shorter text the trigram index would hand back every row it
    // holds (seconds at a million members): the column is compared in a form
    // the index does not cover, and the server reads the members in key
    // order or scans them. Texts with letters compare in lower case, as
    // "ilike" does.
    if (caseless)
        return QLatin1Char('(') + operand + QStringLiteral(" COLLATE \"C\") like ? escape '\\'");
    // lower() is applied to both sides, so the bound pattern is folded as well: '%Ab%' matches as
    // '%ab%'.
    return QStringLiteral("lower(") + operand + QStringLiteral(") like lower(?) escape '\\'");
}

QString caselessText(const Dialect& dialect, const QString& expr)
{
    if (dialect.kind() == Dialect::SQLite)
        return expr;
    return QStringLiteral("CAST(") + expr + QStringLiteral(" AS CITEXT)");
}

// SQLite's total() gives 0.0 over no rows or only nulls, where sum() would give null. On the
// server, coalesce gives the same 0.
QString totalOf(const Dialect& dialect, const QString& expr)
{
    if (dialect.kind() == Dialect::SQLite)
        return QStringLiteral("total(") + expr + QLatin1Char(')');
    // Amounts are exact decimals on the server: summed as such (a sum of
    // binary fractions drifts from the cents), and numbers kept as text too.
    return QStringLiteral("coalesce(sum(CAST(") + expr + QStringLiteral(" AS numeric)), 0)");
}

QString Dialect::trueLiteral() const
{
    // Flags are small integers on both engines.
    return QStringLiteral("1");
}

QString Dialect::falseLiteral() const
{
    return QStringLiteral("0");
}

// IMMEDIATE takes SQLite's write lock at BEGIN rather than at the first write. Under serializable
// isolation, the server makes a conflicting concurrent transaction fail instead of letting its
// change be lost.
QString Dialect::beginWrite() const
{
    return m_kind == SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                            : QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE");
}

// On the server both the column and the bound amount are cast to numeric, so the addition is exact
// before rounding to two places.
QString Dialect::moneyAdd(const QString& column) const
{
    if (m_kind == SQLite)
        return QStringLiteral("round(") + column + QStringLiteral(" + ?, 2)");
    return QStringLiteral("round(CAST(") + column + QStringLiteral(" AS numeric) + CAST(? AS numeric), 2)");
}

QString Dialect::lockRows() const
{
    return m_kind == SQLite ? QString() : QStringLiteral(" FOR UPDATE");
}

// An invalid date binds as a null QVariant. SQLite gets "yyyy-MM-dd" text, and the server gets the
// QDate itself.
QVariant Dialect::dateValue(const QDate& d) const
{
    if (!d.isValid())
        return QVariant();
    if (m_kind == SQLite)
        return dates::text(d);
    return d;
}

// Both engines get the same text stamp; an invalid date-time binds as null.
QVariant Dialect::dateTimeValue(const QDateTime& dt) const
{
    if (!dt.isValid())
        return QVariant();
    return dates::stampText(dt);
}

namespace dates {
QDate noDate()
{
    return QDate(1900, 8, 14);
}
QDate noDateBound()
{
    return QDate(1901, 8, 14);
}
QDate neverExpires()
{
    return QDate(3000, 8, 14);
}
QString text(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
QString stampText(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
// Only a non-null QDateTime is changed. An invalid one binds as a null of string type.
// Milliseconds are kept only when non-zero, so a whole-second value binds exactly as stampText
// writes it.
QVariant boundValue(const QVariant& v)
{
    if (v.typeId() != QMetaType::QDateTime || v.isNull())
        return v;
    const QDateTime dt = v.toDateTime();
    if (!dt.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return dt.time().msec() == 0 ? stampText(dt) : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

// A date-time gives its date part. Any other value is read as trimmed text and rejected when
// shorter than eight characters. Otherwise the first ten characters are tried as yyyy-MM-dd and
// then as yyyy/MM/dd, so a stamp with a time after the date still yields its date.
QDate fromValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default:
        break;
    }
    const QString s = v.toString().trimmed();
    if (s.size() < 8)
        return {};
    QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(s.left(10), QStringLiteral("yyyy/MM/dd"));
    return d;
}

// Invalid values give empty text, as do dates before noDateBound, such as the noDate marker.
QString displayText(const QVariant& v)
{
    const QDate d = fromValue(v);
    if (!d.isValid() || d < noDateBound())
        return {};
    return text(d);
}
} // namespace dates
