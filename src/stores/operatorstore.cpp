/*
 * Keeps operator accounts in OperList and their grants in OperLimit, which are joined by operator
 * name rather than id, and reads the Limits catalogue along with the menu each permission code
 * falls under. save works in one transaction. For an existing operator it first re-reads the row
 * and its grants and compares them with what the edit loaded. It then inserts or updates the row
 * and replaces the grants under the new name and under any different old name. remove deletes the
 * row and the grants for that name together, and refuses the administrator.
 */
#include "stores/operatorstore.h"

#include "core/dialect.h"
#include "core/dmdata.h"

#include <QSqlQuery>

namespace operatorstore {

bool isAdmin(const QString& name)
{
    // Both " Admin " and "ADMIN" count as the administrator.
    return name.trimmed().toLower() == QLatin1String("admin");
}

querystore::Statement list(TdmData& dm, bool withDisabled)
{
    querystore::Statement s;
    s.sql = QStringLiteral("select * from OperList");
    // Only builds the statement. F_flag holds the disabled flag, so without withDisabled the
    // dialect's false literal keeps just the enabled operators.
    if (!withDisabled)
        s.sql += QStringLiteral(" where F_flag = ") + dm.dialect().falseLiteral();
    s.sql += QStringLiteral(" order by F_ID");
    return s;
}

store::Status load(TdmData& dm, qint64 id, Operator* out)
{
    bool ok = false;
    const QVector<QVariantList> rows = store::readRows(
        dm,
        QStringLiteral(
            "select F_ID, F_Name, F_PassWord, F_Mem, F_Flag, F_xtFlag from OperList where F_ID = ?"),
        {id}, &ok);
    if (!ok)
        return store::Status::Failed;
    if (rows.isEmpty())
        return store::Status::NotFound;
    const QVariantList& r = rows.first();
    *out = Operator{r.at(0).toLongLong(), r.at(1).toString(), r.at(2).toString(),
                    r.at(3).toString(),   r.at(4).toBool(),   r.at(5).toBool()};
    return store::Status::Ok;
}

qint64 idOfName(TdmData& dm, const QString& name)
{
    return store::readValue(dm, QStringLiteral("select F_ID from OperList where F_Name = ?"),
                            {name.trimmed()})
        .toLongLong();
}

namespace {
const QStringList& menuCaptions()
{
    // Built once on first use; the caption at index n belongs to codes whose first digit is n+1.
    static const QStringList m{QStringLiteral("文件"), QStringLiteral("编辑"), QStringLiteral("输出"),
                               QStringLiteral("统计"), QStringLiteral("数据"), QStringLiteral("其他操作")};
    return m;
}
} // namespace

QString menuCaption(const QString& code)
{
    // For example, "305" gives 3 and so "统计". A first character outside 1 to 6, including a
    // non-digit that gives 0, falls back to "其他权限".
    const int menu = code.trimmed().left(1).toInt();
    return menu >= 1 && menu <= menuCaptions().size() ? menuCaptions().at(menu - 1)
                                                      : QStringLiteral("其他权限");
}

int menuOrder(const QString& caption)
{
    const int i = int(menuCaptions().indexOf(caption));
    // A caption not in the list, such as the fallback, sorts after all six menus at place 6.
    return i < 0 ? int(menuCaptions().size()) : i;
}

QVector<Permission> grantable(TdmData& dm)
{
    QVector<Permission> out;
    for (const QVariantList& r :
         store::readRows(dm, QStringLiteral("select F_code, F_name from Limits where F_flag = ") +
                                 dm.dialect().trueLiteral() + QStringLiteral(" order by F_ID")))
        if (!r.at(1).toString().trimmed().isEmpty())
            out << Permission{r.at(0).toString().trimmed(), r.at(1).toString()};
    return out;
}

QStringList grants(TdmData& dm, const QString& name)
{
    QStringList out;
    for (const QVariantList& r : store::readRows(
             dm, QStringLiteral("select F_lmtName from OperLimit where F_OperName = ? order by F_ID"),
             {name.trimmed()}))
        out << r.at(0).toString();
    return out;
}

namespace {

QStringList sortedFolded(QStringList names)
{
    // Trimmed, lower-cased and sorted so the comparison ignores order, letter case and surrounding
    // blanks; duplicates still count.
    for (QString& n : names)
        n = n.trimmed().toLower();
    names.sort();
    return names;
}

// Whether the operator still stands as the edit read it.
bool unchangedSince(store::Transaction& tx, const Loaded& loaded)
{
    // Read with the dialect's row-lock clause, so that the comparison and the write that follows
    // concern the same row.
    QSqlQuery row =
        tx.select(QStringLiteral("select F_Name, F_PassWord, F_Mem, F_Flag from OperList where F_ID = ?") +
                      tx.dm().dialect().lockRows(),
                  {loaded.op.id});
    // A deleted row and a failed read both give false; save tells the two apart by tx.ok().
    if (!tx.ok() || !row.next())
        return false;
    const bool same =
        row.value(0).toString() == loaded.op.name && row.value(1).toString() == loaded.op.storedPassword &&
        row.value(2).toString() == loaded.op.memo && row.value(3).toBool() == loaded.op.disabled;
    // Releases this result set before the next select on the transaction.
    row.finish();
    if (!same)
        return false;
    QStringList now;
    QSqlQuery grants = tx.select(QStringLiteral("select F_lmtName from OperLimit where F_OperName = ?"),
                                 {loaded.op.name.trimmed()});
    while (tx.ok() && grants.next())
        now << grants.value(0).toString();
    return tx.ok() && sortedFolded(now) == sortedFolded(loaded.grants);
}

} // namespace

store::Status save(TdmData& dm, Operator& op, const Loaded& loaded, const QStringList& granted)
{
    const QString name = op.name.trimmed();
    const QString loadedName = loaded.op.name;
    store::Transaction tx(dm);
    if (op.id != 0 && !unchangedSince(tx, loaded)) {
        // Changed or deleted by another copy since the edit began.
        if (tx.ok())
            tx.fail(store::Status::Conflict);
        return tx.result();
    }
    // A new operator always gets F_xtFlag false; an update writes back xtFlag as loaded.
    if (op.id == 0)
        tx.exec(
            QStringLiteral("insert into OperList(F_Name,F_PassWord,F_Mem,F_Flag,F_xtFlag) values(?,?,?,?,?)"),
            {name, op.storedPassword, op.memo, op.disabled, false});
    else
        tx.execExpect(1,
                      QStringLiteral("update OperList set F_Name = ?, F_PassWord = ?, F_Mem = ?, F_Flag = ?, "
                                     "F_xtFlag = ? where F_ID = ?"),
                      {name, op.storedPassword, op.memo, op.disabled, op.xtFlag, op.id});
    const QVariant newId = tx.lastInsertId();
    tx.exec(QStringLiteral("delete from OperLimit where F_OperName = ?"), {name});
    const QString old = loadedName.trimmed();
    // For example, renaming "clerk" to "till2" clears the grants under both names, while renaming
    // "clerk" to "Clerk" clears only the new spelling.
    if (op.id != 0 && !old.isEmpty() && old.compare(name, Qt::CaseInsensitive) != 0)
        tx.exec(QStringLiteral("delete from OperLimit where F_OperName = ?"), {old});
    for (const QString& limit : granted)
        tx.exec(QStringLiteral("insert into OperLimit(F_OperName,F_lmtName) values(?,?)"), {name, limit});
    if (!tx.commit())
        return tx.result();
    // op takes the new id and the trimmed name only after a successful commit.
    if (op.id == 0)
        op.id = newId.toLongLong();
    op.name = name;
    return store::Status::Ok;
}

store::Status remove(TdmData& dm, qint64 id, const QString& name)
{
    if (isAdmin(name))
        return store::Status::Refused;
    // The grants go with the operator, so that a later operator of the same
    // name does not inherit them.
    store::Transaction tx(dm);
    tx.exec(QStringLiteral("delete from OperList where F_ID = ?"), {id});
    // Grants are matched by the name passed in, so it must be the operator's stored name.
    tx.exec(QStringLiteral("delete from OperLimit where F_OperName = ?"), {name.trimmed()});
    tx.commit();
    return tx.result();
}

} // namespace operatorstore
