/*
 * Looks up three reference tables: post and area codes by any of four values, the region name of
 * an identity number, and the place and carrier of a mobile prefix. Each function empties its
 * output first, returns Failed when a read fails, and returns Ok otherwise, even when nothing
 * matched.
 */
#include "stores/referencestore.h"

#include "core/dialect.h"
#include "core/dmdata.h"
#include "core/identitycard.h"

namespace referencestore {

store::Status findPostCodes(TdmData& dm, const QString& value, QVector<PostCodeRow>* rows)
{
    rows->clear();
    const QString v = value.trimmed();
    bool ok = false;
    // The trimmed value is bound once per column, so a row matches when any one of the four equals
    // it; rows with the same area code keep table order through F_ID.
    const QVector<QVariantList> found = store::readRows(
        dm,
        QStringLiteral("select F_AreaCode, F_PostCode, F_County, F_Province from PostCode "
                       "where F_AreaCode = ? or F_PostCode = ? or F_County = ? or F_Province = ? "
                       "order by F_AreaCode, F_ID"),
        {v, v, v, v}, &ok);
    if (!ok)
        return store::Status::Failed;
    for (const QVariantList& r : found)
        rows->append(
            {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
    return store::Status::Ok;
}

store::Status regionName(TdmData& dm, const QString& number, QString* name)
{
    name->clear();
    // Candidates are tried in the order regionCandidates gives them and the first code with a row
    // decides; a failed read stops with Failed, and no match leaves the name empty with Ok.
    for (const QString& code : identitycard::regionCandidates(number)) {
        bool ok = false;
        const QVector<QVariantList> rows =
            store::readRows(dm, QStringLiteral("select F_County from EmpCard where F_Code = ?"), {code}, &ok);
        if (!ok)
            return store::Status::Failed;
        if (!rows.isEmpty()) {
            *name = rows.first().value(0).toString();
            return store::Status::Ok;
        }
    }
    return store::Status::Ok;
}

store::Status mobilePlace(TdmData& dm, int prefix, MobilePlace* place)
{
    *place = MobilePlace();
    // The ranges do not overlap: the one that begins last at or before the
    // prefix is the only candidate (one step down the index).
    bool ok = false;
    const QVector<QVariantList> rows =
        store::readRows(dm,
                        QStringLiteral("select F_Area, F_City, F_AreaCode, F_HandCard from "
                                       "(select * from HandCard where F_Bcode <= ? order by F_Bcode desc") +
                            dm.dialect().limit(1) + QStringLiteral(") r where F_Ecode >= ?"),
                        {prefix, prefix}, &ok);
    if (!ok)
        return store::Status::Failed;
    // A prefix in a gap finds no row: with ranges 1300000–1300999 and 1301500–1301999, prefix
    // 1301200 picks the first range, whose end is too low, so found stays false.
    if (rows.isEmpty())
        return store::Status::Ok;
    const QVariantList& r = rows.first();
    place->found = true;
    place->area = r.value(0).toString();
    place->city = r.value(1).toString();
    place->areaCode = r.value(2).toString();
    place->carrier = r.value(3).toString();
    return store::Status::Ok;
}

} // namespace referencestore
