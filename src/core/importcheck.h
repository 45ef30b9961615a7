#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Checking spreadsheet rows before they are written: every cell must suit its
// field, and a key (card number, goods code) may occur once only.
namespace importcheck {

enum class Kind
{
    Text,
    Integer,
    Number,
    Money, // stored rounded to cents
    Date,
    Bool
};

struct Field
{
    QString name;  // column of the table
    QString title; // shown to the operator
    Kind kind = Kind::Text;
    int width = 0; // longest text the column takes (0: no limit)
};

// Kind of a column from its declared type.
Kind kindOfDeclaredType(const QString& declared);

// The value the field gets from the cell's text. A blank cell gives an empty
// text for a text field and no value (null) for the others. False, with the
// reason in words for the operator, when the field cannot take the text.
bool convert(const Field& field, const QString& text, QVariant* value, QString* reason);

// Keys compare as the database compares them: letter case of A-Z ignored.
QString foldKey(const QString& key);

struct Problem
{
    int row = 0;    // index in the rows checked
    int column = 0; // index in the fields
    QString message;
};

struct Result
{
    QVector<QVariantList> values; // converted rows (rows with problems included)
    QVector<Problem> problems;    // in row order
    QVector<int> emptyRows;       // rows without key and name (not written)
};

struct Keys
{
    int keyColumn = -1;       // field index of the unique key, -1 when none
    int nameColumn = -1;      // field index of the name
    bool blankUnique = false; // a blank key counts as a value of its own
    QSet<QString> existing;   // folded keys already in the table
};

// Converts and checks every row (one text per field).
Result check(const QVector<Field>& fields, const QVector<QStringList>& rows, const Keys& keys);

} // namespace importcheck
