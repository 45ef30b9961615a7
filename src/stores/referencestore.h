#pragma once

#include "core/storetx.h"

#include <QString>
#include <QVector>

class TdmData;

// Reads of the reference tables behind the identity lookup: area and post
// codes of the cities (PostCode), region codes of identity numbers (EmpCard)
// and ranges of mobile number prefixes (HandCard).
namespace referencestore {

struct PostCodeRow
{
    QString areaCode;
    QString postCode;
    QString county;
    QString province;
};

// Rows whose area code, post code, county or province equals `value`
// (trimmed), by area code.
store::Status findPostCodes(TdmData& dm, const QString& value, QVector<PostCodeRow>* rows);

// Name of the region of an identity number: its county code, else its
// city's ("xxxx00"), else its province's ("xx0000"). Empty when none is known.
store::Status regionName(TdmData& dm, const QString& number, QString* name);

struct MobilePlace
{
    bool found = false;
    QString area; // province
    QString city;
    QString areaCode; // telephone area code
    QString carrier;
};

// The range that holds a seven-digit mobile prefix.
store::Status mobilePlace(TdmData& dm, int prefix, MobilePlace* place);

} // namespace referencestore
