/*
 * Builds filtered SQL statements for the goods, category and gift lists, and loads, saves and
 * deletes single rows. Goods and gifts carry F_rowver: an update or delete matches both id and
 * version, bumps it and requires one affected row. These writes are wrapped in
 * store::retryConcurrent. tempCode holds the codes already picked, and both picker lists exclude
 * them. The category with code "000000" is refused for edit and delete.
 */
#include "stores/goodsstore.h"

#include "core/dmdata.h"

#include <algorithm>

namespace goodsstore {

namespace {

// Patterns are matched with backslash as the escape character.
const QString kLike = QStringLiteral(" LIKE ? ESCAPE '\\'");

store::SqlCondition goodsCondition(const GoodsFilter& f)
{
    store::SqlCondition c;
    const QString type = f.category.trimmed();
    // A category matches goods whose F_type starts with it.
    if (!type.isEmpty())
        c.add(QStringLiteral("F_type") + kLike, {querystore::startsPattern(type)});
    const QString text = f.text.trimmed();
    if (!text.isEmpty()) {
        // One contains-pattern is bound three times, once for each placeholder.
        const QString p = querystore::containsPattern(text);
        c.add(QStringLiteral("(F_code") + kLike + QStringLiteral(" or F_name") + kLike +
                  QStringLiteral(" or F_address") + kLike + QLatin1Char(')'),
              {p, p, p});
    }
    return c;
}

// The is-not-null guard matters because a null in a NOT IN subquery makes the test unknown for
// every row, which would hide all goods.
const QString kNotPicked =
    QStringLiteral("not (F_code in (select F_code from tempCode where F_code is not null))");

// The condition's parameters are passed in the order its placeholders were added, and lists always
// sort by F_code.
querystore::Statement statement(const QString& head, const store::SqlCondition& c)
{
    querystore::Statement s;
    s.sql = head;
    if (!c.isEmpty())
        s.sql += QStringLiteral(" where ") + c.where;
    s.sql += QStringLiteral(" order by F_code");
    s.params = c.params;
    return s;
}

// The table name is concatenated into the SQL, so it is passed only as fixed text from this file.
// The code is trimmed before the lookup.
qint64 idOf(TdmData& dm, const QString& table, const QString& code)
{
    return store::readValue(dm,
                            QStringLiteral("select F_ID from ") + table + QStringLiteral(" where F_code = ?"),
                            {code.trimmed()})
        .toLongLong();
}

} // namespace

QString serviceCategoryCode()
{
    return QStringLiteral("000000");
}

QString serviceCategoryName()
{
    return QStringLiteral("服务类");
}

querystore::Statement list(const GoodsFilter& f)
{
    return statement(QStringLiteral("select * from t_goods"), goodsCondition(f));
}

// The exclusion of picked codes comes first, and the filter's parameters follow because the
// exclusion has none.
querystore::Statement pickerList(const GoodsFilter& f)
{
    store::SqlCondition c;
    c.add(kNotPicked);
    const store::SqlCondition g = goodsCondition(f);
    if (!g.isEmpty())
        c.add(g.where, g.params);
    return statement(QStringLiteral("select * from t_goods"), c);
}

store::Status load(TdmData& dm, qint64 id, Goods* out)
{
    bool ok = false;
    const QVector<QVariantList> rows = store::readRows(
        dm,
        QStringLiteral("select F_ID, F_rowver, F_type, F_code, F_name, F_spec, F_address, F_unit, "
                       "F_price1, F_price2, F_amount, F_rate, F_mem from t_goods where F_ID = ?"),
        {id}, &ok);
    if (!ok)
        return store::Status::Failed;
    if (rows.isEmpty())
        return store::Status::NotFound;
    // The indices follow the column order of the select above.
    const QVariantList& r = rows.first();
    Goods g;
    g.id = r.at(0).toLongLong();
    g.rowver = r.at(1).toLongLong();
    g.type = r.at(2).toString();
    g.code = r.at(3).toString();
    g.name = r.at(4).toString();
    g.spec = r.at(5).toString();
    g.address = r.at(6).toString();
    g.unit = r.at(7).toString();
    g.price1 = Money::fromValue(r.at(8));
    g.price2 = Money::fromValue(r.at(9));
    g.amount = r.at(10).toDouble();
    g.rate = r.at(11).toDouble();
    g.memo = r.at(12).toString();
    *out = g;
    return store::Status::Ok;
}

qint64 idOfCode(TdmData& dm, const QString& code)
{
    return idOf(dm, QStringLiteral("t_goods"), code);
}

static store::Status saveOnce(TdmData& dm, Goods& g)
{
    // The rate is clamped to 0..1, so 1.5 is saved as 1. The caller's value changes only after the
    // commit.
    const double rate = std::clamp(g.rate, 0.0, 1.0);
    // Unit prices keep the four places the editor takes, as the bills'
    // prices do (in cents, 0.0125 was kept as 0.01 and 0.004 as a free 0).
    const auto price = [](const Money& m) { return QVariant(m.roundedTo(Money::kDecimals).toDouble()); };
    QVariantList params{g.type.trimmed(),    g.code.trimmed(), g.name.trimmed(), g.spec.trimmed(),
                        g.address.trimmed(), g.unit.trimmed(), price(g.price1),  price(g.price2)};
    store::Transaction tx(dm);
    // An id of 0 means a new row. Only the insert writes F_amount, so saving an existing article
    // never changes its stock.
    if (g.id == 0) {
        params << g.amount << rate << g.memo;
        tx.exec(QStringLiteral("insert into t_goods(F_type,F_code,F_name,F_spec,F_address,F_unit,F_price1,"
                               "F_price2,F_amount,F_rate,F_mem,F_rowver) values(?,?,?,?,?,?,?,?,?,?,?,0)"),
                params);
    } else {
        // The values are appended in placeholder order: rate, memo, then id and version for the
        // where clause.
        params << rate << g.memo << g.id << g.rowver;
        tx.execExpect(1,
                      QStringLiteral("update t_goods set F_type = ?, F_code = ?, F_name = ?, F_spec = ?, "
                                     "F_address = ?, F_unit = ?, F_price1 = ?, F_price2 = ?, F_rate = ?, "
                                     "F_mem = ?, F_rowver = F_rowver + 1 where F_ID = ? and F_rowver = ?"),
                      params);
    }
    // The new id is taken before the commit ends the transaction.
    const QVariant newId = tx.lastInsertId();
    if (!tx.commit())
        return tx.result();
    // The struct is changed only after a successful commit, so a failed attempt leaves it as it
    // was for the next try.
    g.rate = rate;
    if (g.id == 0) {
        g.id = newId.toLongLong();
        g.rowver = 0;
    } else {
        // Matches the F_rowver + 1 of the update, so a following save from the same struct passes
        // the version check.
        ++g.rowver;
    }
    return store::Status::Ok;
}

store::Status save(TdmData& dm, Goods& g)
{
    return store::retryConcurrent([&] { return saveOnce(dm, g); });
}

static store::Status removeOnce(TdmData& dm, qint64 id, qint64 rowver)
{
    store::Transaction tx(dm);
    // A delete with an outdated version affects no row and fails the one-row expectation.
    tx.execExpect(1, QStringLiteral("delete from t_goods where F_ID = ? and F_rowver = ?"), {id, rowver});
    tx.commit();
    return tx.result();
}

store::Status remove(TdmData& dm, qint64 id, qint64 rowver)
{
    return store::retryConcurrent([&] { return removeOnce(dm, id, rowver); });
}

bool resetPicked(TdmData& dm)
{
    // Clears every picked code, for example before a new picking session.
    return store::execOne(dm, QStringLiteral("delete from tempCode"));
}

bool rememberPicked(TdmData& dm, const QString& code)
{
    return store::execOne(dm, QStringLiteral("insert into tempCode(F_code) values(?)"), {code});
}

// ------------------------------------------------------------ categories

querystore::Statement categories()
{
    return {QStringLiteral("select * from T_goodLB order by F_code"), {}};
}

QStringList categoryNames(TdmData& dm)
{
    QStringList out;
    for (const QVariantList& r :
         store::readRows(dm, QStringLiteral("select distinct F_name from T_goodLB where F_name <> ''")))
        out << r.value(0).toString();
    return out;
}

bool categoryExists(TdmData& dm, const QString& name)
{
    // A category exists when a case-insensitive, trimmed name lookup finds any spelling.
    return !categoryNamed(dm, name).isEmpty();
}

QString categoryNamed(TdmData& dm, const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return {};
    // Among names equal apart from case and spaces, the one with the lowest code is returned,
    // trimmed.
    return store::readValue(
               dm,
               QStringLiteral(
                   "select trim(F_name) from T_goodLB where lower(trim(F_name)) = lower(?) order by F_code"),
               {n})
        .toString();
}

qint64 categoryIdOfCode(TdmData& dm, const QString& code)
{
    return idOf(dm, QStringLiteral("T_goodLB"), code);
}

store::Status saveCategory(TdmData& dm, Category& c)
{
    store::Transaction tx(dm);
    if (c.id == 0) {
        tx.exec(QStringLiteral("insert into T_goodLB(F_code,F_name) values(?,?)"),
                {c.code.trimmed(), c.name.trimmed()});
    } else {
        // The service category cannot be edited. The transaction is marked Refused.
        if (tx.value(QStringLiteral("select F_code from T_goodLB where F_ID = ?"), {c.id}).toString() ==
            serviceCategoryCode())
            tx.fail(store::Status::Refused);
        // The old name is read before the update so the goods filed under it can be moved to the
        // new name.
        const QString oldName = tx.value(QStringLiteral("select F_name from T_goodLB where F_ID = ?"), {c.id})
                                    .toString()
                                    .trimmed();
        tx.execExpect(1, QStringLiteral("update T_goodLB set F_code = ?, F_name = ? where F_ID = ?"),
                      {c.code.trimmed(), c.name.trimmed(), c.id});
        // The goods name their category: a rename takes them along (they
        // dropped out of its filter, and a new article could not be filed
        // under the old name).
        store::carryRename(tx, QStringLiteral("T_goodLB"), QStringLiteral("t_goods"),
                           QStringLiteral("F_type"), oldName, c.name.trimmed());
    }
    const QVariant newId = tx.lastInsertId();
    if (!tx.commit())
        return tx.result();
    if (c.id == 0)
        c.id = newId.toLongLong();
    return store::Status::Ok;
}

store::Status removeCategory(TdmData& dm, qint64 id)
{
    store::Transaction tx(dm);
    // The service category cannot be deleted either.
    if (tx.value(QStringLiteral("select F_code from T_goodLB where F_ID = ?"), {id}).toString() ==
        serviceCategoryCode())
        tx.fail(store::Status::Refused);
    tx.execExpect(1, QStringLiteral("delete from T_goodLB where F_ID = ?"), {id});
    tx.commit();
    return tx.result();
}

// ------------------------------------------------------------ gifts

querystore::Statement gifts()
{
    return {QStringLiteral("select * from T_goodDH order by F_code"), {}};
}

querystore::Statement giftPickerList(const QString& text)
{
    store::SqlCondition c;
    // Same exclusion as the goods picker, with code and name as the only searched columns.
    c.add(kNotPicked);
    const QString t = text.trimmed();
    if (!t.isEmpty()) {
        const QString p = querystore::containsPattern(t);
        c.add(QStringLiteral("(F_code") + kLike + QStringLiteral(" or F_name") + kLike + QLatin1Char(')'),
              {p, p});
    }
    return statement(QStringLiteral("select * from T_goodDH"), c);
}

store::Status loadGift(TdmData& dm, qint64 id, Gift* out)
{
    bool ok = false;
    const QVector<QVariantList> rows = store::readRows(
        dm,
        QStringLiteral(
            "select F_ID, F_rowver, F_code, F_name, F_amount, F_jifen from T_goodDH where F_ID = ?"),
        {id}, &ok);
    if (!ok)
        return store::Status::Failed;
    if (rows.isEmpty())
        return store::Status::NotFound;
    const QVariantList& r = rows.first();
    Gift g;
    g.id = r.at(0).toLongLong();
    g.rowver = r.at(1).toLongLong();
    g.code = r.at(2).toString();
    g.name = r.at(3).toString();
    // The loaded stock is kept so a save can write the difference instead of the value.
    g.amount = g.loadedAmount = r.at(4).toDouble();
    g.points = r.at(5).toDouble();
    *out = g;
    return store::Status::Ok;
}

qint64 giftIdOfCode(TdmData& dm, const QString& code)
{
    return idOf(dm, QStringLiteral("T_goodDH"), code);
}

static store::Status saveGiftOnce(TdmData& dm, Gift& g)
{
    store::Transaction tx(dm);
    if (g.id == 0) {
        // A new gift stores its amount as given, starting at version 0.
        tx.exec(
            QStringLiteral("insert into T_goodDH(F_code,F_name,F_amount,F_jifen,F_rowver) values(?,?,?,?,0)"),
            {g.code.trimmed(), g.name.trimmed(), g.amount, g.points});
    } else {
        // Redemptions change the stock by amounts; the operator's change is
        // applied the same way, so that a redemption made meanwhile stays.
        tx.execExpect(
            1,
            QStringLiteral(
                "update T_goodDH set F_code = ?, F_name = ?, F_amount = coalesce(F_amount, 0) + ?, "
                "F_jifen = ?, F_rowver = F_rowver + 1 where F_ID = ? and F_rowver = ?"),
            {g.code.trimmed(), g.name.trimmed(), g.amount - g.loadedAmount, g.points, g.id, g.rowver});
    }
    const QVariant newId = tx.lastInsertId();
    if (!tx.commit())
        return tx.result();
    if (g.id == 0) {
        g.id = newId.toLongLong();
        g.rowver = 0;
    } else {
        ++g.rowver;
    }
    // After a save, the new amount becomes the baseline. If the stock was loaded as 10 and saved
    // as 12, the update adds 2, and a later save at 15 adds only 3 more.
    g.loadedAmount = g.amount;
    return store::Status::Ok;
}

store::Status saveGift(TdmData& dm, Gift& g)
{
    return store::retryConcurrent([&] { return saveGiftOnce(dm, g); });
}

static store::Status removeGiftOnce(TdmData& dm, qint64 id, qint64 rowver)
{
    // Same versioned delete as for goods: an outdated version leaves the gift in place.
    store::Transaction tx(dm);
    tx.execExpect(1, QStringLiteral("delete from T_goodDH where F_ID = ? and F_rowver = ?"), {id, rowver});
    tx.commit();
    return tx.result();
}

store::Status removeGift(TdmData& dm, qint64 id, qint64 rowver)
{
    return store::retryConcurrent([&] { return removeGiftOnce(dm, id, rowver); });
}

} // namespace goodsstore
