#pragma once

#include <QSqlDatabase>
#include <QString>

// The reference rows that come with every database: region codes of
// identity numbers (EmpCard), telephone area and post codes of the cities
// (PostCode) and the ranges of mobile number prefixes (HandCard). They are
// built by tools/refdata from maintained packages into the resource
// ":/db/refdata.tsv".
namespace referencedata {

// Replaces the rows of the three tables by the shipped ones. Runs inside the
// caller's transaction (it opens none of its own).
bool load(QSqlDatabase& db, QString* error = nullptr);

} // namespace referencedata
