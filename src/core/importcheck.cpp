/*
 * Converts the text cells of imported spreadsheet rows into typed values for their fields and
 * reports every cell or key that cannot be written. check walks the rows in order and skips rows
 * with neither key nor name. It passes each cell to convert, which dispatches on the field's Kind
 * using the local parseNumber and parseDate helpers. It then compares the row's key, folded by
 * foldKey, with the keys already in the table and with earlier rows of the batch. Rows with
 * problems are still returned with their converted values.
 */
#include "core/importcheck.h"

#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace importcheck {

// Substring tests run in a fixed order and the first match wins: INTEGER and BIGINT are Integer,
// DATETIME is Date, and anything unmatched is Text.
Kind kindOfDeclaredType(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return Kind::Integer;
    if (t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL")))
        return Kind::Money;
    if (t.contains(QLatin1String("DOUBLE")) || t.contains(QLatin1String("REAL")) ||
        t.contains(QLatin1String("FLOAT")))
        return Kind::Number;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return Kind::Date;
    if (t.contains(QLatin1String("BOOL")))
        return Kind::Bool;
    return Kind::Text;
}

namespace {

bool parseNumber(QString text, double* out)
{
    text.remove(QChar(0xFFE5)).remove(QChar(0xA5));
    text = text.trimmed();
    // A comma separates thousands only ("1,234.5"); "39,90" is no 3990.
    if (text.contains(QLatin1Char(','))) {
        // One to three leading digits, then complete groups of three: "1,234.5" passes, while
        // "39,90" and "1,23,456" fail.
        static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d*)?$"));
        if (!grouped.match(text).hasMatch())
            return false;
        text.remove(QLatin1Char(','));
    }
    bool ok = false;
    // The C locale fixes '.' as the decimal point; on failure *out is left untouched.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(v)) {
        *out = v;
        return true;
    }
    return false;
}

QDate parseDate(const QString& text)
{
    // Accepts '-', '/', '.' or the year and month characters as separators, an optional day
    // character, and a time that is matched but dropped. A match with an impossible day returns an
    // invalid date without trying the other forms.
    static const QRegularExpression ymd(QStringLiteral(
        "^(\\d{4})[-/.年](\\d{1,2})[-/.月](\\d{1,2})日?(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
    const QRegularExpressionMatch m = ymd.match(text);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // An eight-digit text that is no valid date falls through and then fails the serial bound
    // below.
    if (text.size() == 8 && text.front() != QLatin1Char('0')) {
        const QDate d = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        if (d.isValid())
            return d;
    }
    // A date cell stored as a plain number: days since 1899-12-30.
    double serial = 0;
    // Fractions and zero are refused, so only whole day counts from 1 upward make dates.
    if (parseNumber(text, &serial) && serial >= 1 && serial < 2958466 && serial == std::floor(serial))
        return QDate(1899, 12, 30).addDays(qint64(serial));
    return {};
}

} // namespace

bool convert(const Field& field, const QString& text, QVariant* value, QString* reason)
{
    const QString t = text.trimmed();
    if (field.kind == Kind::Text) {
        // Text fields keep the untrimmed cell and count its blanks against the width; the other
        // kinds use the trimmed text.
        if (field.width > 0 && text.size() > field.width) {
            *reason = QStringLiteral("超过%1个字符").arg(field.width);
            return false;
        }
        *value = text;
        return true;
    }
    if (t.isEmpty()) {
        *value = QVariant();
        return true;
    }
    switch (field.kind) {
    case Kind::Integer: {
        double v = 0;
        // Whole values only: "1,000" and "12.0" become integers, while "12.5" fails.
        if (parseNumber(t, &v) && v == std::floor(v) && std::fabs(v) < 9e15) {
            *value = qlonglong(v);
            return true;
        }
        *reason = QStringLiteral("不是整数");
        return false;
    }
    case Kind::Number: {
        double v = 0;
        if (parseNumber(t, &v)) {
            *value = v;
            return true;
        }
        *reason = QStringLiteral("不是数字");
        return false;
    }
    case Kind::Money: {
        double v = 0;
        if (parseNumber(t, &v) && std::fabs(v) < 1e13) {
            *value = Money::fromDouble(v).toValue();
            return true;
        }
        *reason = QStringLiteral("不是金额");
        return false;
    }
    case Kind::Date: {
        const QDate d = parseDate(t);
        if (d.isValid()) {
            *value = d;
            return true;
        }
        *reason = QStringLiteral("不是有效的日期");
        return false;
    }
    case Kind::Bool: {
        static const QStringList yes{QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("是"),
                                     QStringLiteral("y"), QStringLiteral("yes")};
        static const QStringList no{QStringLiteral("0"), QStringLiteral("false"), QStringLiteral("否"),
                                    QStringLiteral("n"), QStringLiteral("no")};
        if (yes.contains(t, Qt::CaseInsensitive) || no.contains(t, Qt::CaseInsensitive)) {
            *value = yes.contains(t, Qt::CaseInsensitive);
            return true;
        }
        *reason = QStringLiteral("不是“是”或“否”");
        return false;
    }
    case Kind::Text:
        break;
    }
    return false;
}

QString foldKey(const QString& key)
{
    QString out = key;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

Result check(const QVector<Field>& fields, const QVector<QStringList>& rows, const Keys& keys)
{
    Result r;
    r.values.reserve(rows.size());
    QHash<QString, int> seen; // folded key -> first row
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList& row = rows.at(i);
        const auto textAt = [&row](int c) { return c >= 0 ? row.value(c) : QString(); };
        // Rows without key and name are the empty rows the import drops.
        if (keys.keyColumn >= 0 && textAt(keys.keyColumn).trimmed().isEmpty() &&
            (keys.nameColumn < 0 || textAt(keys.nameColumn).trimmed().isEmpty())) {
            // Empty rows are recognised only when a key column is set. The empty QVariantList
            // keeps values aligned with rows, index for index.
            r.emptyRows << i;
            r.values << QVariantList();
            continue;
        }
        QVariantList values;
        values.reserve(fields.size());
        for (int c = 0; c < fields.size(); ++c) {
            QVariant v;
            QString reason;
            // A failed cell still contributes its null value below, so every row keeps one entry
            // per field.
            if (!convert(fields.at(c), row.value(c), &v, &reason))
                r.problems << Problem{i, c,
                                      QStringLiteral("第%1行“%2”：“%3”%4")
                                          .arg(i + 1)
                                          .arg(fields.at(c).title, row.value(c), reason)};
            values << v;
        }
        // The key is checked and stored without the blanks around it, as
        // every window keeps card numbers and codes: "A001 " is A001.
        const QString key = textAt(keys.keyColumn).trimmed();
        // The trimmed key replaces the value only for a text key; keys of other types keep their
        // converted value.
        if (keys.keyColumn >= 0 && values.value(keys.keyColumn).typeId() == QMetaType::QString)
            values[keys.keyColumn] = key;
        r.values << values;
        if (keys.keyColumn < 0)
            continue;
        if (key.isEmpty() && !keys.blankUnique)
            continue;
        const QString folded = foldKey(key);
        const QString title = fields.at(keys.keyColumn).title;
        // Keys already in the table are reported before repeats within the batch. seen holds only
        // the first row of each folded key, so every later repeat, such as "a001" after "A001",
        // names that first row.
        if (keys.existing.contains(folded))
            r.problems << Problem{
                i, keys.keyColumn,
                QStringLiteral("第%1行“%2”：“%3”在系统中已经存在").arg(i + 1).arg(title, key)};
        else if (seen.contains(folded))
            r.problems << Problem{i, keys.keyColumn,
                                  QStringLiteral("第%1行“%2”：“%3”与第%4行重复")
                                      .arg(i + 1)
                                      .arg(title, key)
                                      .arg(seen.value(folded) + 1)};
        else
            seen.insert(folded, i);
    }
    return r;
}

} // namespace importcheck
