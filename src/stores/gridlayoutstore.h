#pragma once

#include "core/grid/gridcolumn.h"
#include "core/storetx.h"

#include <QString>
#include <QVector>

class TdmData;

// Stored grid layouts: table cfg_Grid, one row per column of a grid key.
namespace gridlayoutstore {

// The stored columns of the key in their order, rows with an empty field
// name left out. *ok is false when the read failed.
QVector<TGridColumn> load(TdmData& dm, const QString& key, bool* ok = nullptr);

// Writes every column (title, width, read-only, visible, order, alignment,
// display format, footer value and type) into the stored row of the key and
// the column's field, in one transaction. Rows are only updated: a column
// without a row saves nothing.
store::Status save(TdmData& dm, const QString& key, const QVector<TGridColumn>& columns);

} // namespace gridlayoutstore
