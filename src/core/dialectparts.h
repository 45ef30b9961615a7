#pragma once

#include "core/dialect.h"

#include <QString>

class QSqlDatabase;

// Further pieces that differ between the file and the server, kept apart
// from Dialect so that the class stays as every store includes it.

// "<expr>" + plainLike(dialect): LIKE with a bound pattern whose backslashes
// are plain characters (class paths begin with them); only % and _ match.
QString plainLike(const Dialect& dialect);
// Order direction of a column that never holds a null (a key): without the
// place for nulls of Dialect::orderDirection, so that the server's plain
// index of the column gives the rows in order, forwards and backwards.
QString keyOrderDirection(const Dialect& dialect, bool descending);
// Dialect::containsLike for the pattern made of `text`: on a server a text
// without letters that have a case (Chinese, digits) is compared plainly,
// which gives the same rows several times faster than folding letter case.
QString containsLike(const Dialect& dialect, const QString& column, const QString& text);
// Whether the text holds three letters or digits in a row: the shortest piece
// the server's trigram index can look up.
bool hasTrigram(const QString& text);
// A text expression in the form that compares without letter case with the
// catalogue's keys (the server's caseless text type; the file's keys carry
// their own collation).
QString caselessText(const Dialect& dialect, const QString& expr);
// Sum of a column, 0 over no rows or only nulls: exact decimals on the
// server, a floating total in the file (which keeps amounts as such).
QString totalOf(const Dialect& dialect, const QString& expr);

// The server's form of compaction: reclaims the space of deleted rows and
// refreshes the planner's statistics on the open connection (outside any
// transaction). True only when the server did it.
bool compactServerDatabase(const QSqlDatabase& db);
