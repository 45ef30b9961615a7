#pragma once

#include "core/importcheck.h"
#include "core/storetx.h"

#include <QString>
#include <QVector>

class TdmData;

// Reading the import mapping and writing imported members or goods.
namespace importstore {

// One row of the mapping: which sheet column feeds which field.
struct MappingRow
{
    QString field;  // column of the target table
    QString title;  // display name of the field
    QString column; // sheet column; blank: not imported
};

// The offered fields of a target table ("t_member" or "t_goods") in stored order.
QVector<MappingRow> mapping(TdmData& dm, const QString& table);

// The fields with the kind of value and the width each column takes.
QVector<importcheck::Field> fields(TdmData& dm, const QString& table, const QVector<MappingRow>& mapping);

// Where the unique key and the name are among `fields`, and the keys the
// table holds already.
importcheck::Keys keys(TdmData& dm, const QString& table, const QVector<importcheck::Field>& fields);

// Writes the rows (one value per field, rows of the check's `emptyRows`
// left out by the caller) in one transaction and runs the follow-up
// statements of the table: rows without key and name are removed, and new
// members get their own id in F_empID, the far-future expiry when none was
// given and current points and consumption from the initial ones.
store::Status write(TdmData& dm, const QString& table, const QVector<importcheck::Field>& fields,
                    const QVector<QVariantList>& rows);

} // namespace importstore
