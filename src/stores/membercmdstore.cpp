/*
 * Holds member commands that write many rows at once. changeClassOnce sets the class of each
 * member in a single transaction and bumps F_rowver on each one. changeClass repeats that attempt
 * through store::retryConcurrent. clearImportRows gives a far expiry date to members that have
 * none and deletes member and goods rows that have neither a code nor a name.
 */
#include "stores/membercmdstore.h"

#include "core/dialect.h"
#include "core/dmdata.h"

namespace membercmdstore {

static store::Status changeClassOnce(TdmData& dm, const QList<qint64>& memberIds, const QString& className,
                                     QList<qint64>* changed)
{
    QList<qint64> done;
    store::Transaction tx(dm);
    for (qint64 id : memberIds) {
        tx.exec(QStringLiteral("update t_member set F_type = ?, F_rowver = F_rowver + 1 where F_ID = ?"),
                {className, id});
        // A member deleted meanwhile updates zero rows, so its id is left out.
        if (tx.ok() && tx.rowsAffected() == 1)
            done << id;
    }
    tx.commit();
    if (changed)
        *changed = tx.result() == store::Status::Ok ? done : QList<qint64>();
    return tx.result();
}

store::Status changeClass(TdmData& dm, const QList<qint64>& memberIds, const QString& className,
                          QList<qint64>* changed)
{
    // A clash with another copy writing one of the members (a bill, a
    // top-up) is run again, as every other write of several rows is.
    return store::retryConcurrent([&] { return changeClassOnce(dm, memberIds, className, changed); });
}

store::Status clearImportRows(TdmData& dm)
{
    store::Transaction tx(dm);
    // The date is converted by the dialect, so each database stores it in its own date form.
    tx.exec(QStringLiteral("update t_member set F_toDate = ? where F_toDate is null"),
            {dm.dialect().dateValue(dates::neverExpires())});
    tx.exec(QStringLiteral("delete from t_member where F_HYcode is null and F_name is null"));
    tx.exec(QStringLiteral("delete from t_goods where F_code is null and F_name is null"));
    tx.commit();
    return tx.result();
}

} // namespace membercmdstore
