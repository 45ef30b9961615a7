/*
 * Connects a TDBGrid to the stored layouts in gridlayoutstore through the data module dmData.
 * Loading filters the stored columns against the grid's open data set before replacing the grid's
 * columns. Saving writes grid->columns() in shown order. Both report a failure through ShowMess
 * with the same message.
 */
#include "widgets/gridlayout.h"

#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "stores/gridlayoutstore.h"
#include "widgets/dbgrid.h"

namespace {
const QString kOperFailed = QStringLiteral("操作失败，请检查数据连接... ");
} // namespace

bool LoadGridLayout(TDBGrid* grid, const QString& key)
{
    if (!grid || !dmData)
        return false;
    bool ok = false;
    // When dmData is not connected, load is never called and ok stays false, so a closed
    // connection is reported like a failed read.
    const QVector<TGridColumn> stored =
        dmData->connected() ? gridlayoutstore::load(*dmData, key, &ok) : QVector<TGridColumn>();
    if (!ok) {
        ShowMess(kOperFailed, mkError);
        return false;
    }
    const TDataSet* set = grid->dataSet();
    // Without a data set, or without known fields, every stored column is kept, since nothing can
    // be checked.
    const bool knowsFields = set && set->fieldCount() > 0;
    QVector<TGridColumn> columns;
    for (const TGridColumn& c : stored) {
        if (knowsFields && set->fieldIndex(c.fieldName) < 0 && grid->findColumn(c.fieldName) < 0)
            continue; // the result has no such column and the grid never showed one
        columns << c;
    }
    // When nothing is left, either because there were no stored rows or because all were filtered
    // out, the grid keeps its current columns.
    if (!columns.isEmpty())
        grid->setColumns(columns);
    return true;
}

bool SaveGridLayout(TDBGrid* grid, const QString& key)
{
    if (!grid || !dmData)
        return false;
    if (gridlayoutstore::save(*dmData, key, grid->columns()) != store::Status::Ok) {
        ShowMess(kOperFailed, mkError);
        return false;
    }
    return true;
}

bool ConfirmSaveGridLayout(TDBGrid* grid, const QString& key)
{
    if (ShowMess(QStringLiteral("真的要保存当前网格设置吗？"), mkQuestion) != maYes)
        return false;
    return SaveGridLayout(grid, key);
}
