#include "stores/cardsettingstore.h"

#include "core/dmdata.h"

namespace cardsettingstore {

namespace {

bool heldElsewhere(store::Transaction& tx, const QString& sql, const QString& value, int ownId)
{
    return tx.value(sql, {value, ownId}).toInt() > 0;
}

store::Status finish(store::Transaction& tx)
{
    tx.commit();
    return tx.result() == store::Status::Conflict ? store::Status::NotFound : tx.result();
}

store::Status deleteRow(TdmData& dm, const QString& table, int id)
{
    store::Transaction tx(dm);
    if (tx.value(QStringLiteral("select F_code from ") + table + QStringLiteral(" where F_ID = ?"), {id})
            .toString()
            .trimmed() == builtInCode())
        tx.fail(store::Status::Refused);
    tx.execExpect(1, QStringLiteral("delete from ") + table + QStringLiteral(" where F_ID = ?"), {id});
    return finish(tx);
}

// Members name their level and their promotion mode: a rename takes them
// along (a mode they no longer find credits nothing at their next top-up; a
// level they no longer find leaves them out of the level filter). Raised row
// versions keep an open member editor from writing the old name back. While
// another row keeps the old name, the members stay with that one.
void renameInMembers(store::Transaction& tx, const QString& table, const QString& memberColumn,
                     const QString& oldName, const QString& newName)
{
    if (oldName.isEmpty() || oldName == newName || !tx.ok())
        return;
    if (tx.value(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where F_name = ?"),
                 {oldName})
            .toInt() > 0)
        return;
    tx.exec(QStringLiteral("update t_member set ") + memberColumn +
                QStringLiteral(" = ?, F_rowver = F_rowver + 1 where ") + memberColumn +
                QStringLiteral(" = ?"),
            {newName, oldName});
}

QString nameOf(store::Transaction& tx, const QString& table, int id)
{
    return id > 0
               ? tx.value(QStringLiteral("select F_name from ") + table + QStringLiteral(" where F_ID = ?"),
                          {id})
                     .toString()
               : QString();
}

} // namespace

QString builtInCode()
{
    return QStringLiteral("0000");
}

querystore::Statement levelList()
{
    return {QStringLiteral("select F_ID,F_code,F_name,F_rate,F_begin,F_end from T_jibie order by F_code"),
            {}};
}

querystore::Statement modeList()
{
    return {QStringLiteral("select F_ID,F_code,F_name,F_type,F_rate,F_price1,F_price2,F_memo1 from T_youhui "
                           "order by F_code"),
            {}};
}

store::Status saveLevel(TdmData& dm, const Level& l, Clash* clash)
{
    if (clash)
        *clash = Clash::None;
    store::Transaction tx(dm);
    // Members name their level: two of one name could not be told apart (a
    // member would always get the first one's rate).
    Clash found = Clash::None;
    if (heldElsewhere(tx, QStringLiteral("select count(*) from T_jibie where F_code = ? and F_ID <> ?"),
                      l.code, l.id))
        found = Clash::Code;
    else if (heldElsewhere(tx, QStringLiteral("select count(*) from T_jibie where F_name = ? and F_ID <> ?"),
                           l.name, l.id))
        found = Clash::Name;
    if (found != Clash::None) {
        if (clash)
            *clash = found;
        tx.fail(store::Status::Refused);
    }
    const QVariantList values{l.code, l.name, l.rate, l.begin, l.end};
    if (l.id > 0) {
        const QString oldName = nameOf(tx, QStringLiteral("T_jibie"), l.id);
        tx.execExpect(
            1,
            QStringLiteral("update T_jibie set F_code = ?,F_name = ?,F_rate = ?,F_begin = ?,F_end = ? "
                           "where F_ID = ?"),
            QVariantList(values) << l.id);
        renameInMembers(tx, QStringLiteral("T_jibie"), QStringLiteral("F_jibie"), oldName, l.name);
    } else
        tx.exec(QStringLiteral("insert into T_jibie(F_code,F_name,F_rate,F_begin,F_end) values(?,?,?,?,?)"),
                values);
    return finish(tx);
}

store::Status saveMode(TdmData& dm, const Mode& m, Clash* clash)
{
    if (clash)
        *clash = Clash::None;
    store::Transaction tx(dm);
    Clash found = Clash::None;
    if (heldElsewhere(tx, QStringLiteral("select count(*) from T_youhui where F_code = ? and F_ID <> ?"),
                      m.code, m.id))
        found = Clash::Code;
    else if (heldElsewhere(tx, QStringLiteral("select count(*) from T_youhui where F_name = ? and F_ID <> ?"),
                           m.name, m.id))
        found = Clash::Name;
    if (found != Clash::None) {
        if (clash)
            *clash = found;
        tx.fail(store::Status::Refused);
    }
    const QVariantList values{m.code, m.name, m.kind, m.rate, m.price1.toValue(), m.price2.toValue(), m.memo};
    if (m.id > 0) {
        const QString oldName = nameOf(tx, QStringLiteral("T_youhui"), m.id);
        tx.execExpect(
            1,
            QStringLiteral("update T_youhui set F_code = ?,F_name = ?,F_type = ?,F_rate = ?,F_price1 = ?,"
                           "F_price2 = ?,F_memo1 = ? where F_ID = ?"),
            QVariantList(values) << m.id);
        renameInMembers(tx, QStringLiteral("T_youhui"), QStringLiteral("F_YHtype"), oldName, m.name);
    } else
        tx.exec(QStringLiteral("insert into T_youhui(F_code,F_name,F_type,F_rate,F_price1,F_price2,F_memo1) "
                               "values(?,?,?,?,?,?,?)"),
                values);
    return finish(tx);
}

store::Status deleteLevel(TdmData& dm, int id)
{
    return deleteRow(dm, QStringLiteral("T_jibie"), id);
}

store::Status deleteMode(TdmData& dm, int id)
{
    return deleteRow(dm, QStringLiteral("T_youhui"), id);
}

} // namespace cardsettingstore
