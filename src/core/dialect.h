#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class QSqlDatabase;

// The pieces of SQL that differ between the embedded database and a server.
// Everything else the program writes is plain SQL with bound values.
class Dialect
{
public:
    enum Kind
    {
        SQLite,
        PostgreSQL
    };

    explicit Dialect(Kind kind = SQLite) : m_kind(kind) {}
    static Dialect forDatabase(const QSqlDatabase& db);

    Kind kind() const { return m_kind; }

    // Today's date as an expression of type date ("yyyy-MM-dd" text on SQLite).
    QString today() const;
    // expr plus a number of days; both arguments are SQL expressions.
    QString addDays(const QString& dateExpr, const QString& daysExpr) const;
    // Day of month and month (1..12) of a date expression, as integers.
    QString dayOf(const QString& dateExpr) const;
    QString monthOf(const QString& dateExpr) const;
    // Whole days from a to b (b - a).
    QString daysBetween(const QString& a, const QString& b) const;
    // Substring, 1-based, and length of a text.
    QString mid(const QString& expr, int start, int length) const;
    QString length(const QString& expr) const;
    // A date-time column as the text stamp "yyyy-MM-dd hh:mm:ss" that the bill
    // headers keep, so that both can share one column of a union.
    QString stampText(const QString& expr) const;
    // "select ... " + limit(n) restricts to the first n rows.
    QString limit(int n) const;
    // Null-safe equality with a bound value: "<expr>" + sameAsBound().
    QString sameAsBound() const;
    // Order direction with the file engine's place for nulls (first in an
    // ascending order, last in a descending one) on both engines.
    QString orderDirection(bool descending) const;
    QString trueLiteral() const;
    QString falseLiteral() const;
    // Statement that starts a writing transaction which takes the write lock
    // at once, so that a read-then-write inside it cannot lose another
    // copy's change.
    QString beginWrite() const;
    // Whether the search index of the member texts (t_memtext, t_memchar)
    // exists: the database file has it; a server searches without it.
    bool hasMemberTextIndex() const { return m_kind == SQLite; }
    // "<column> contains the bound LIKE pattern" without regard to letter
    // case, "\\" escaping "%", "_" and itself. On a server the column is
    // compared as text so that the trigram index of the member texts (see
    // serverschema::memberSearchIndexes) serves the search.
    QString containsLike(const QString& column) const;
    // A money column changed by a bound amount and kept at cents:
    // "round(col + ?, 2)". Balances are always written as changes.
    QString moneyAdd(const QString& column) const;

    // Ending of a select inside a writing transaction that reads rows it is
    // about to change (balances, points, stock): locks them on the server
    // until the transaction ends. Empty on the file, whose writing
    // transaction holds the whole file already.
    QString lockRows() const;

    // Values for date and date-time columns.
    QVariant dateValue(const QDate& d) const;
    QVariant dateTimeValue(const QDateTime& dt) const;

private:
    Kind m_kind;
};

// Date conventions shared by every window.
namespace dates {
// No date set: written when a date is not given.
QDate noDate();                         // 1900-08-14
QDate noDateBound();                    // 1901-08-14: earlier dates count as no date
QDate neverExpires();                   // 3000-08-14
QString text(const QDate& d);           // "yyyy-MM-dd"
QString stampText(const QDateTime& dt); // "yyyy-MM-dd hh:mm:ss"
// A value as it is bound into a statement. A date-time goes as the wall-clock
// text its column keeps: the server's driver would send the instant in
// universal time, which the server turns back into a wall clock in its own
// zone, and a list read by key from a server in another zone than the
// counter's skipped or repeated rows.
QVariant boundValue(const QVariant& v);
// Reads a stored date (text, date or date-time) back; invalid when empty.
QDate fromValue(const QVariant& v);
// Grid text of a stored date: empty when it sorts before 1901-08-14.
QString displayText(const QVariant& v);
} // namespace dates
