/*
 * Fills three reference tables from the shipped resource. readRows parses the text into three
 * Table objects, load deletes the old rows, and insertRows writes each table in multi-row
 * statements. Any failure stops at once and reports the error text. Nothing here commits or rolls
 * back, so the deletions are undone only by the caller's transaction.
 */
#include "core/referencedata.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>

// Q_INIT_RESOURCE must be called outside a namespace, so it is wrapped here.
static void initReferenceResources()
{
    Q_INIT_RESOURCE(core);
}

namespace referencedata {

namespace {

struct Table
{
    const char* insert; // "INSERT INTO t(columns)"
    int columns;
    // The first `numbers` columns are bound as doubles and the rest as text.
    int numbers; // the first columns that hold numbers
    QVector<QStringList> rows;

    QVariant value(qsizetype row, int column) const
    {
        // A short row yields an empty string for a missing cell, so a number column then gets 0
        // and a text column gets NULL.
        const QString v = rows.at(row).value(column);
        if (column < numbers)
            return v.toDouble();
        // A null QVariant of string type binds as SQL NULL rather than as empty text.
        return v.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v);
    }
};

// Reads the shipped file. Sections start with "@name"; a mobile range is
// written as the distance of its first prefix from the end of the range
// before, its length less one and the number of its place (province, city,
// area code, carrier), so that the file stays small.
bool readRows(Table& emp, Table& post, Table& hand, QString* error)
{
    initReferenceResources();
    QFile f(QStringLiteral(":/db/refdata.tsv"));
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("missing resource ") + f.fileName();
        return false;
    }
    const QString text = QString::fromUtf8(f.readAll());
    QString section;
    QVector<QStringList> places;
    // end holds the end of the previous mobile range across lines. For example, with end 0, the
    // cells "1300000" and "9999" give 1300000–1309999, and then "1" and "9999" give
    // 1310000–1319999.
    qint64 end = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('@'))) {
            section = line.mid(1).toString();
            continue;
        }
        const QList<QStringView> cells = line.split(QLatin1Char('\t'));
        if (section == QLatin1String("EmpCard") && cells.size() >= 2) {
            emp.rows.append({cells[0].toString(), cells[1].toString()});
        } else if (section == QLatin1String("PostCode") && cells.size() >= 4) {
            post.rows.append(
                {cells[0].toString(), cells[1].toString(), cells[2].toString(), cells[3].toString()});
        } else if (section == QLatin1String("HandPlace") && cells.size() >= 4) {
            places.append(
                {cells[0].toString(), cells[1].toString(), cells[2].toString(), cells[3].toString()});
        } else if (section == QLatin1String("HandCard") && cells.size() >= 3) {
            // Rows are decoded in file order, so reordering or dropping HandCard lines shifts
            // every later range.
            const qint64 begin = end + cells[0].toLongLong();
            end = begin + cells[1].toLongLong();
            const qsizetype place = cells[2].toInt();
            // The place index is checked against the HandPlace rows read so far, so those rows
            // must come before the ranges that refer to them; an unknown index fails the whole
            // load.
            if (place < 0 || place >= places.size()) {
                if (error)
                    *error = QStringLiteral("reference rows: unknown place ") + cells[2].toString();
                return false;
            }
            // Six cells result: begin, end, then the four place cells, matching HandCard's six
            // columns.
            hand.rows.append(QStringList{QString::number(begin), QString::number(end)} + places.at(place));
        }
    }
    return true;
}

bool fail(const QSqlQuery& q, QString* error)
{
    if (error)
        *error = q.lastError().text();
    return false;
}

// Inserts the rows of a table, many rows to a statement: the statements,
// not the rows, are the cost here.
bool insertRows(QSqlDatabase& db, const Table& t, QString* error)
{
    // With 100 rows per statement, HandCard's 6 columns need 600 placeholders.
    const int perStatement = 100;
    QString marks = QStringLiteral("(?");
    for (int c = 1; c < t.columns; ++c)
        marks += QStringLiteral(",?");
    marks += QLatin1Char(')');
    QSqlQuery full(db);
    QString sql = QLatin1String(t.insert) + QStringLiteral(" VALUES ") + marks;
    for (int r = 1; r < perStatement; ++r)
        sql += QLatin1Char(',') + marks;
    if (!full.prepare(sql))
        return fail(full, error);
    qsizetype at = 0;
    // Only whole batches go through `full`. For 250 rows, two statements carry rows 0–199 and `at`
    // stops at 200.
    for (; at + perStatement <= t.rows.size(); at += perStatement) {
        int p = 0;
        for (int r = 0; r < perStatement; ++r)
            for (int c = 0; c < t.columns; ++c)
                full.bindValue(p++, t.value(at + r, c));
        if (!full.exec())
            return fail(full, error);
    }
    QSqlQuery one(db);
    // The single-row statement is prepared only when rows remain; the 50 leftovers of the example
    // then go one by one.
    if (at < t.rows.size() && !one.prepare(QLatin1String(t.insert) + QStringLiteral(" VALUES ") + marks))
        return fail(one, error);
    for (; at < t.rows.size(); ++at) {
        for (int c = 0; c < t.columns; ++c)
            one.bindValue(c, t.value(at, c));
        if (!one.exec())
            return fail(one, error);
    }
    return true;
}

} // namespace

bool load(QSqlDatabase& db, QString* error)
{
    // Each column count must match its INSERT list. HandCard's numbers = 2 binds begin and end as
    // numbers.
    Table emp{"INSERT INTO EmpCard(F_Code,F_County)", 2, 0, {}};
    Table post{"INSERT INTO PostCode(F_AreaCode,F_PostCode,F_County,F_Province)", 4, 0, {}};
    Table hand{"INSERT INTO HandCard(F_Bcode,F_Ecode,F_Area,F_City,F_AreaCode,F_HandCard)", 6, 2, {}};
    if (!readRows(emp, post, hand, error))
        return false;

    QSqlQuery q(db);
    // All three tables are emptied before any insert, so a failed insert leaves earlier tables
    // filled and later ones empty until the caller rolls back.
    for (const char* table : {"EmpCard", "PostCode", "HandCard"})
        if (!q.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)))
            return fail(q, error);
    for (const Table* t : {&emp, &post, &hand})
        if (!insertRows(db, *t, error))
            return false;
    return true;
}

} // namespace referencedata
