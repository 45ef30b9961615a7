/*
 * Reads and writes the kind-separated lists kept in t_code. entries loads one kind in F_ID order.
 * saveList compares the window's edited list with the list as loaded and writes the inserts,
 * updates and deletes in one store::Transaction. names and pointRatios supply the distinct values
 * for drop-down lists.
 */
#include "stores/codestore.h"

#include "core/dmdata.h"

#include <cmath>

namespace codestore {

namespace {

// Two nulls count as equal and a null never equals a set rate. Otherwise rates within 1e-9 are the
// same, so 0.1 + 0.2 matches 0.3.
bool sameRate(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return std::abs(a.toDouble() - b.toDouble()) < 1e-9;
}

// Blank values are skipped after trimming, but kept values are returned as stored.
QStringList firstColumn(TdmData& dm, const QString& sql, const QVariantList& params)
{
    QStringList out;
    for (const QVariantList& r : store::readRows(dm, sql, params)) {
        const QString v = r.value(0).toString();
        if (!v.trimmed().isEmpty())
            out << v;
    }
    return out;
}

} // namespace

QString ratioKind()
{
    return QStringLiteral("xiaofeijifen");
}

QVector<Entry> entries(TdmData& dm, const QString& kind, bool* ok)
{
    QVector<Entry> out;
    for (const QVariantList& r : store::readRows(
             dm,
             QStringLiteral(
                 "select F_ID, F_Name, F_LinkName, F_rate from t_code where F_type = ? order by F_ID"),
             {kind}, ok))
        out << Entry{r.at(0), r.at(1).toString(), r.at(2).toString(), r.at(3)};
    return out;
}

store::Status saveList(TdmData& dm, const QString& kind, const QVector<Entry>& loaded,
                       const QVector<Entry>& edited)
{
    // For points ratios the value is the rate, so an empty new row is one without a rate. For
    // other kinds it is one with a blank name.
    const bool rates = kind == ratioKind();
    QVariantList kept;
    store::Transaction tx(dm);
    for (const Entry& e : edited) {
        if (e.id.isNull()) {
            // A row added and left empty is not stored.
            if (rates ? e.rate.isNull() : e.name.trimmed().isEmpty())
                continue;
            tx.exec(QStringLiteral("insert into t_code(F_Name,F_type,F_LinkName,F_rate) values(?,?,?,?)"),
                    {e.name, kind, e.linkName, e.rate.isNull() ? QVariant(0.0) : e.rate});
            continue;
        }
        // Every edited row with an id counts as kept. A loaded id missing from this list is
        // deleted below.
        kept << e.id;
        const auto old =
            std::find_if(loaded.cbegin(), loaded.cend(), [&e](const Entry& l) { return l.id == e.id; });
        // Rows whose name and rate equal their loaded values are not written. Only these two are
        // compared, and the update writes only these plus the kind.
        if (old != loaded.cend() && old->name == e.name && sameRate(old->rate, e.rate))
            continue;
        // Exactly one affected row is required.
        tx.execExpect(1,
                      QStringLiteral("update t_code set F_Name = ?, F_type = ?, F_rate = ? where F_ID = ?"),
                      {e.name, kind, e.rate, e.id});
    }
    // Rows removed in the window are deleted by id.
    for (const Entry& l : loaded)
        if (!kept.contains(l.id))
            tx.exec(QStringLiteral("delete from t_code where F_ID = ?"), {l.id});
    tx.commit();
    // The status reflects every statement and the commit.
    return tx.result();
}

store::Status remove(TdmData& dm, const QVariant& id)
{
    store::Transaction tx(dm);
    tx.exec(QStringLiteral("delete from t_code where F_ID = ?"), {id});
    tx.commit();
    return tx.result();
}

QStringList names(TdmData& dm, const QString& kind)
{
    return firstColumn(
        dm, QStringLiteral("select distinct F_name from t_code where F_name <> '' and F_type = ?"), {kind});
}

QStringList unitNames(TdmData& dm)
{
    return names(dm, QStringLiteral("unit"));
}

QStringList clerkNames(TdmData& dm)
{
    return names(dm, QStringLiteral("empname"));
}

QStringList pointRatios(TdmData& dm)
{
    // Rates are returned as their text form, one per distinct stored value.
    return firstColumn(dm, QStringLiteral("select distinct F_rate from t_code where F_type = ?"),
                       {ratioKind()});
}

} // namespace codestore
