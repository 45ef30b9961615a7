#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Citizen identity numbers and mobile numbers as the identity lookup reads
// them. No database and no widgets here.
namespace identitycard {

// Why a number was refused, in the order the checks run.
enum class IdError
{
    None,
    Length,        // neither 15 nor 18 characters
    Month,         // month of birth not 1 to 12
    Day,           // day of birth not 1 to 31, or a date that does not exist
    Characters,    // a character other than a digit (X only as the 18th)
    CheckCharacter // the 18th character does not match the 17 before it
};

struct IdNumber
{
    IdError error = IdError::None;
    QString input;    // the number as read (trimmed, x made upper case)
    QString number18; // the 18-character form
    QDate birthDate;
    bool male = false;
    bool converted = false; // a 15-digit number turned into 18 characters

    bool isValid() const { return error == IdError::None; }
    // The six-digit region code at the head of the number.
    QString regionCode() const { return number18.left(6); }
};

// Reads a 15- or 18-character identity number. The checks run as the
// operator sees them: length, month, day, characters, then the date as a
// whole and the check character of an 18-character number.
IdNumber parse(const QString& text);

// The check character of the first 17 characters of a number (weights 7, 9,
// 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2; the sum modulo 11 picks
// from "10X98765432"). A null QChar when the text is not 17 digits.
QChar checkCharacter(const QString& first17);

// The 18-character form of a 15-digit number: region, "19", the rest, and
// the check character. Empty when the text is not 15 digits.
QString to18(const QString& number15);

// Region codes to look up for a number, most precise first: the county,
// its city ("xxxx00") and its province ("xx0000").
QStringList regionCandidates(const QString& number);

// The lines the lookup shows for a valid number (`region` empty: no line
// for it).
QStringList describe(const IdNumber& id, const QString& region);

// Message for a refused number (empty for IdError::None).
QString message(IdError error);

// Mobile numbers.
enum class MobileError
{
    None,
    Length,    // not 11 digits once blanks, dashes and a +86 prefix are gone
    Characters // a character other than a digit
};

struct Mobile
{
    MobileError error = MobileError::None;
    QString number; // the 11 digits
    bool isValid() const { return error == MobileError::None; }
    // The seven-digit prefix the mobile ranges are keyed by.
    int prefix() const { return number.left(7).toInt(); }
};

// Reads a mobile number: blanks (also ideographic ones), dashes, dots and
// brackets between the digits and a leading "+86", "0086" or "86" before
// the 11 digits are dropped.
Mobile parseMobile(const QString& text);

QString message(MobileError error);

} // namespace identitycard
