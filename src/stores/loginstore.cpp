/*
 * Reads and writes operator rows of OperList for the login and password windows. Stored passwords
 * always go through GetPass before use and through SavePass before writing. When several rows
 * share a name, the one with the lowest F_ID is used.
 */
#include "stores/loginstore.h"

#include "core/dmdata.h"
#include "core/support.h"

namespace loginstore {

QStringList operatorNames(TdmData& dm, bool* ok)
{
    QStringList names;
    const QVector<QVariantList> rows = store::readRows(
        dm, QStringLiteral("select F_name from OperList where F_name <> '' order by F_ID"), {}, ok);
    for (const QVariantList& r : rows) {
        const QString n = r.value(0).toString();
        if (!n.trimmed().isEmpty())
            names << n;
    }
    return names;
}

Check checkLogin(TdmData& dm, const QString& name, const QString& password)
{
    bool ok = false;
    const QVector<QVariantList> rows =
        store::readRows(dm,
                        QStringLiteral("select F_PassWord from OperList where F_name = ? and F_flag = ") +
                            dm.dialect().falseLiteral() + QStringLiteral(" order by F_ID"),
                        {name}, &ok);
    if (!ok)
        return Check::Failed;
    if (rows.isEmpty())
        return Check::NoOperator;
    // The typed password is compared exactly with GetPass of the stored text, with no trimming or
    // case folding.
    return GetPass(rows.first().value(0).toString()) == password ? Check::Ok : Check::WrongPassword;
}

store::Status readPassword(TdmData& dm, const QString& name, OperatorPassword* out)
{
    bool ok = false;
    const QVector<QVariantList> rows = store::readRows(
        dm, QStringLiteral("select F_ID, F_PassWord from OperList where F_Name = ? order by F_ID"), {name},
        &ok);
    if (!ok)
        return store::Status::Failed;
    if (rows.isEmpty())
        return store::Status::NotFound;
    if (out) {
        out->id = rows.first().value(0).toLongLong();
        out->password = GetPass(rows.first().value(1).toString());
    }
    return store::Status::Ok;
}

store::Status savePassword(TdmData& dm, qint64 id, const QString& plain)
{
    store::Transaction tx(dm);
    // Expecting exactly one changed row makes a vanished id fail the transaction instead of
    // reporting Ok.
    tx.execExpect(1, QStringLiteral("update OperList set F_PassWord = ? where F_ID = ?"),
                  {SavePass(plain), id});
    tx.commit();
    return tx.result();
}

} // namespace loginstore
