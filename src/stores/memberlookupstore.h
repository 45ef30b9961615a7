#pragma once

#include <QString>
#include <QVector>

class TdmData;

// The quick lookup of the main window: members found by card number,
// mobile number, name or the pinyin initials of the name while the operator
// types. Every statement is served by an index.
namespace memberlookup {

struct Candidate
{
    int id = 0;
    QString cardNo;
    QString name;
    QString mobile;
    QString level;
};

// Up to `limit` members for the text, best first: the card number equal to
// the text, then card numbers, mobile numbers, names and pinyin initials
// beginning with it, then mobile numbers containing it (four digits or
// more: the tail of a number). Letter case does not matter; an empty text
// finds nobody.
QVector<Candidate> find(TdmData& dm, const QString& text, int limit = 10);

// The member whose card number is the text (letter case aside); 0 if none.
int byCardNumber(TdmData& dm, const QString& text);

} // namespace memberlookup
