/*
 * Keeps card levels in T_jibie and promotion modes in T_youhui. Each save or delete runs one
 * transaction and ends through finish. A save first refuses a code or name that another row holds.
 * It then inserts the row when id is 0, or updates it by F_ID expecting exactly one row and
 * carries a rename over to the members that name it. A delete first reads the row's code and
 * refuses the built-in one. The writes are keyed by F_ID alone, so a keyed write that touches no
 * row means the row is gone, and it is reported as NotFound.
 */
#include "stores/cardsettingstore.h"

#include "core/dmdata.h"

namespace cardsettingstore {

namespace {

// Any count above zero means another row holds the value. The clause bound to ownId leaves out the
// row being edited, so saving a row under its own code or name is not a clash.
bool heldElsewhere(store::Transaction& tx, const QString& sql, const QString& value, int ownId)
{
    return tx.value(sql, {value, ownId}).toInt() > 0;
}

// A keyed write that touched no row surfaces as Conflict. Here the only way that happens is that
// the row was deleted, so it is reported as NotFound.
store::Status finish(store::Transaction& tx)
{
    tx.commit();
    return tx.result() == store::Status::Conflict ? store::Status::NotFound : tx.result();
}

// A missing row reads an empty code, which never matches the built-in one. The expectation of one
// deleted row then fails, and finish reports it as NotFound.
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

// A code, or a name, another row of the table holds: the save is refused.
// Members name their level and their mode, so two of one name could not be
// told apart (a member would always get the first one's rate).
void refuseClash(store::Transaction& tx, const QString& table, const QString& code, const QString& name,
                 int id, Clash* clash)
{
    // The code is checked first, so when both code and name clash, only Clash::Code is reported.
    const QString held = QStringLiteral("select count(*) from ") + table;
    Clash found = Clash::None;
    if (heldElsewhere(tx, held + QStringLiteral(" where F_code = ? and F_ID <> ?"), code, id))
        found = Clash::Code;
    else if (heldElsewhere(tx, held + QStringLiteral(" where F_name = ? and F_ID <> ?"), name, id))
        found = Clash::Name;
    if (found == Clash::None)
        return;
    if (clash)
        *clash = found;
    tx.fail(store::Status::Refused);
}

// An id of 0 (a new row) yields an empty name without querying.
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

// The clash is reset first, so a caller sees None whenever the refusal did not come from a clash.
store::Status saveLevel(TdmData& dm, const Level& l, Clash* clash)
{
    if (clash)
        *clash = Clash::None;
    store::Transaction tx(dm);
    refuseClash(tx, QStringLiteral("T_jibie"), l.code, l.name, l.id, clash);
    // These values are in the column order of both statements. The update appends the id for its
    // where clause.
    const QVariantList values{l.code, l.name, l.rate, l.begin, l.end};
    if (l.id > 0) {
        // This must be read before the update. Read afterwards, it would return the new name, and
        // carryRename would find no member under the old one.
        const QString oldName = nameOf(tx, QStringLiteral("T_jibie"), l.id);
        tx.execExpect(
            1,
            QStringLiteral("update T_jibie set F_code = ?,F_name = ?,F_rate = ?,F_begin = ?,F_end = ? "
                           "where F_ID = ?"),
            QVariantList(values) << l.id);
        // Members name their level: a rename takes them along (they dropped
        // out of the level filter, and their editor refused to save).
        store::carryRename(tx, QStringLiteral("T_jibie"), QStringLiteral("t_member"),
                           QStringLiteral("F_jibie"), oldName, l.name);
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
    refuseClash(tx, QStringLiteral("T_youhui"), m.code, m.name, m.id, clash);
    // Prices are bound in Money's stored form, the same form promotionOf reads back with
    // Money::fromValue.
    const QVariantList values{m.code, m.name, m.kind, m.rate, m.price1.toValue(), m.price2.toValue(), m.memo};
    if (m.id > 0) {
        const QString oldName = nameOf(tx, QStringLiteral("T_youhui"), m.id);
        tx.execExpect(
            1,
            QStringLiteral("update T_youhui set F_code = ?,F_name = ?,F_type = ?,F_rate = ?,F_price1 = ?,"
                           "F_price2 = ?,F_memo1 = ? where F_ID = ?"),
            QVariantList(values) << m.id);
        // A mode its members no longer find credits nothing at their next top-up.
        store::carryRename(tx, QStringLiteral("T_youhui"), QStringLiteral("t_member"),
                           QStringLiteral("F_YHtype"), oldName, m.name);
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
