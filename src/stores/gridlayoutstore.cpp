/*
 * Loads and saves the column layout of a grid, kept in cfg_Grid as one row per grid key and field
 * name. load turns each row, taken in F_order, into a TGridColumn and passes the stored alignment
 * and footer type through the two helpers below, so unknown codes become defaults. The footer
 * takes the column's alignment and display format. save only updates rows that already exist and
 * writes each column's position in the vector as its new F_order.
 */
#include "stores/gridlayoutstore.h"

#include "core/dmdata.h"

namespace gridlayoutstore {

namespace {
// A value that does not convert to an integer, or that lies outside AlignLeft..AlignRight, gives
// the caller's fallback.
int alignmentOf(const QVariant& stored, int fallback)
{
    bool ok = false;
    const int a = stored.toInt(&ok);
    return ok && a >= TGridColumn::AlignLeft && a <= TGridColumn::AlignRight ? a : fallback;
}

// Only FooterText and FooterSum are kept; a null value or any other code becomes FooterNone, both
// on reading and on writing.
int footerTypeOf(const QVariant& stored)
{
    const int t = stored.toInt();
    return t == TGridColumn::FooterText || t == TGridColumn::FooterSum ? t : TGridColumn::FooterNone;
}
} // namespace

QVector<TGridColumn> load(TdmData& dm, const QString& key, bool* ok)
{
    const QVector<QVariantList> rows = store::readRows(
        dm,
        QStringLiteral("select F_fieldname,F_caption,F_width,F_visible,F_readonly,F_alignment,"
                       "F_displayFormat,F_footerValue,F_footerType from cfg_Grid "
                       "where (F_name = ? and F_fieldname <> '') order by F_order"),
        {key}, ok);
    QVector<TGridColumn> columns;
    for (const QVariantList& r : rows) {
        const QString field = r.value(0).toString().trimmed();
        if (field.isEmpty())
            continue;
        TGridColumn c;
        c.fieldName = field;
        c.title = r.value(1).toString();
        // A null stored width keeps TGridColumn's default width instead of turning into 0.
        c.width = r.value(2).isNull() ? c.width : r.value(2).toInt();
        c.visible = r.value(3).toBool();
        c.readOnly = r.value(4).toBool();
        c.alignment = alignmentOf(r.value(5), TGridColumn::AlignLeft);
        c.footerAlignment = c.alignment;
        c.displayFormat = r.value(6).toString();
        c.footerFormat = c.displayFormat;
        c.footerValue = r.value(7).toString();
        c.footerType = footerTypeOf(r.value(8));
        columns << c;
    }
    return columns;
}

store::Status save(TdmData& dm, const QString& key, const QVector<TGridColumn>& columns)
{
    const QString name = key.toLower();
    store::Transaction tx(dm);
    // The loop index is stored as F_order, so after a save the vector's order is the order the
    // next load returns.
    for (int i = 0; i < columns.size(); ++i) {
        const TGridColumn& c = columns.at(i);
        tx.exec(QStringLiteral("update cfg_grid set F_caption = ?,F_width = ?,F_readonly = ?,"
                               "F_visible = ?,F_order = ?,F_alignMent = ?,F_displayFormat = ?,"
                               "F_footerValue = ?,F_footerType = ? "
                               "where (F_name = ? and F_fieldname = ?) "),
                {c.title, c.width, c.readOnly ? 1 : 0, c.visible ? 1 : 0, i, c.alignment, c.displayFormat,
                 c.footerValue, footerTypeOf(c.footerType), name, c.fieldName});
    }
    tx.commit();
    return tx.result();
}

} // namespace gridlayoutstore
