/*
 * Reads and writes members of t_member for the member editor and serves its drop-down look-ups.
 * load maps one row, read in kColumns order, through fromRow, and summaryOf and loadSummary cut
 * that down to a MemberSummary. add and saveEdit each run one transaction inside
 * store::retryConcurrent, and each first checks through taken that no other member holds the card
 * number. saveEdit also derives points and consumption from the member's bills in depotM. remove
 * deletes the member, its bill lines and its bills in one transaction, with statstore taking the
 * bills out of the summary rows before the deletes and putting back what remains after them.
 */
#include "stores/memberstore.h"

#include "core/cardcalc.h"
#include "core/dmdata.h"
#include "core/pinyin.h"
#include "stores/statstore.h"

namespace memberstore {

namespace {

// fromRow reads these columns by position, so their order and count must match its reads one for
// one. A column added here without a read there shifts every later field.
const QString kColumns = QStringLiteral(
    "F_ID,F_rowver,F_name,F_sex,F_movephone,F_birthday,F_type,F_unit,F_postcode,F_address,F_homephone,"
    "F_minzu,F_email,F_ZJname,F_ZJcode,F_hycode,F_jibie,F_rate,F_IFnew,F_fromDate,F_toDate,F_beginXF,F_hyXF,"
    "F_beginJF,F_hyJF,F_mem,F_imagePath,F_empImage,F_OperName,F_YHtype,F_beginJE,F_PSword,F_HYstatus");

// Each next() hands out r[i] and advances i, so every call consumes exactly one column.
// QVariantList::value yields an invalid QVariant past the end, so a short row leaves the trailing
// fields at 0 or empty rather than failing.
Member fromRow(const QVariantList& r)
{
    Member m;
    int i = 0;
    const auto next = [&r, &i] { return r.value(i++); };
    const auto text = [&next] { return next().toString(); };
    m.id = next().toInt();
    m.rowVersion = next().toLongLong();
    m.name = text();
    m.sex = text().trimmed();
    m.movePhone = text();
    m.birthday = next();
    m.type = text();
    m.unit = text();
    m.postcode = text();
    m.address = text();
    m.homePhone = text();
    m.nation = text();
    m.email = text();
    m.idName = text();
    m.idCode = text();
    m.cardNo = text();
    m.level = text();
    m.rate = next().toDouble();
    const QVariant type = next();
    // A null F_IFnew becomes -1, which is kept apart from every stored type number; cardType()
    // maps either one through kinds::cardTypeOf.
    m.storedCardType = type.isNull() ? -1 : type.toInt();
    m.fromDate = next();
    m.toDate = next();
    m.beginConsumption = Money::fromValue(next());
    m.consumption = Money::fromValue(next());
    m.beginPoints = next().toDouble();
    m.points = next().toDouble();
    m.memo = text();
    m.imagePath = text();
    m.image = next().toByteArray();
    m.operatorName = text();
    m.promotion = text();
    m.balance = Money::fromValue(next());
    m.password = text();
    m.status = text();
    return m;
}

QVariant imageValue(const QByteArray& image)
{
    // An empty photo is bound as a null QByteArray variant, so the column gets SQL NULL rather
    // than an empty blob.
    return image.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(image);
}

bool taken(store::Transaction& tx, const QString& cardNo, int ownId)
{
    // This is the same test as cardNoTaken, but it runs in the caller's transaction, so the check
    // and the write after it share one transaction. A blank number never clashes. add passes ownId
    // 0 because its member has no row yet.
    if (cardNo.trimmed().isEmpty())
        return false;
    return tx.value(QStringLiteral("select count(*) from t_member where F_hycode = ? and F_ID <> ?"),
                    {cardNo.trimmed(), ownId})
               .toInt() > 0;
}

} // namespace

store::Status load(TdmData& dm, int id, Member* out)
{
    bool ok = false;
    const auto rows = store::readRows(
        dm, QStringLiteral("select ") + kColumns + QStringLiteral(" from t_member where F_ID = ?"), {id},
        &ok);
    // Returns Failed when the query fails and NotFound when it succeeds without a row; *out is
    // written only on Ok.
    if (!ok)
        return store::Status::Failed;
    if (rows.isEmpty())
        return store::Status::NotFound;
    *out = fromRow(rows.first());
    return store::Status::Ok;
}

MemberSummary summaryOf(const Member& m)
{
    MemberSummary s;
    s.id = m.id;
    s.cardNo = m.cardNo;
    s.name = m.name;
    s.cardType = m.cardType();
    s.status = m.status;
    s.rate = m.rate;
    s.balance = m.balance;
    s.points = m.points;
    s.rowVersion = m.rowVersion;
    return s;
}

store::Status loadSummary(TdmData& dm, int id, MemberSummary* out)
{
    Member m;
    const store::Status s = load(dm, id, &m);
    if (s == store::Status::Ok)
        *out = summaryOf(m);
    return s;
}

bool cardNoTaken(TdmData& dm, const QString& cardNo, int ownId)
{
    // Reads outside any transaction, so the answer can be stale by the time a write follows; add
    // and saveEdit check again with taken.
    if (cardNo.trimmed().isEmpty())
        return false;
    return store::readValue(dm,
                            QStringLiteral("select count(*) from t_member where F_hycode = ? and F_ID <> ?"),
                            {cardNo.trimmed(), ownId})
               .toInt() > 0;
}

namespace {
// The member's own columns, F_name to F_toDate, in the order of the insert
// and the update below.
QVariantList personalValues(const Member& m)
{
    // These are sixteen values, so in both statements the values after them start at the
    // seventeenth placeholder.
    return {m.name,      m.sex,    m.movePhone, m.birthday, m.type,  m.unit,           m.postcode, m.address,
            m.homePhone, m.nation, m.email,     m.cardNo,   m.level, m.storedCardType, m.fromDate, m.toDate};
}
} // namespace

static store::Status addOnce(TdmData& dm, const Member& m, int* newId)
{
    store::Transaction tx(dm);
    // A taken number marks the transaction with Refused, and that status comes back through
    // tx.result() once the commit fails.
    if (taken(tx, m.cardNo, 0))
        tx.fail(store::Status::Refused);
    // Writes thirty-two columns: the sixteen personal values plus sixteen more in the listed
    // column order. F_pyInit gets the name's pinyin initials, a column that kColumns does not read
    // back.
    tx.exec(
        QStringLiteral("insert into t_member(F_name,F_sex,F_movephone,F_birthday,F_type,F_unit,F_postcode,"
                       "F_address,F_homephone,F_minzu,F_email,F_hycode,F_jibie,F_IFnew,F_fromDate,F_toDate,"
                       "F_beginXF,F_hyXF,F_beginJF,F_hyJF,F_mem,F_imagepath,F_rate,F_operName,F_YHtype,"
                       "F_beginJE,F_PSword,F_HYstatus,F_ZJname,F_ZJcode,F_empImage,F_pyInit) "
                       "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        personalValues(m) + QVariantList{m.beginConsumption.toValue(), m.consumption.toValue(), m.beginPoints,
                                         m.points, m.memo, m.imagePath, m.rate, m.operatorName, m.promotion,
                                         m.balance.toValue(), m.password, m.status, m.idName, m.idCode,
                                         imageValue(m.image), pinyinInitials(m.name)});
    // Read before commit, while the insert is the transaction's last statement; *newId is set only
    // once the commit has succeeded.
    const int id = tx.lastInsertId().toInt();
    if (!tx.commit())
        return tx.result();
    if (newId)
        *newId = id;
    return store::Status::Ok;
}

store::Status add(TdmData& dm, const Member& m, int* newId)
{
    // A clash with another copy's write (a server's serialisation check) is
    // run again, as the other writes of several rows are.
    return store::retryConcurrent([&] { return addOnce(dm, m, newId); });
}

static store::Status saveEditOnce(TdmData& dm, const Member& m, Money balanceChange, qint64* newVersion)
{
    store::Transaction tx(dm);
    if (taken(tx, m.cardNo, m.id))
        tx.fail(store::Status::Refused);
    // Points and accumulated consumption follow from the bills.
    const double billPoints =
        tx.value(QStringLiteral("select sum(F_hyJF * F_OperFlag) from depotM where F_EmpID = ?"), {m.id})
            .toDouble();
    const Money billTotals = Money::fromValue(tx.value(
        QStringLiteral("select sum(F_totalprice) from depotM where F_EmpID = ? and F_OperFlag = 1"), {m.id}));
    // Keyed by the row version as loaded: a member changed or deleted by
    // another copy meanwhile touches no row and the save is refused.
    tx.execExpect(
        1,
        QStringLiteral("update t_member set F_name = ?,F_sex = ?,F_movephone = ?,F_birthday = ?,F_type = ?,"
                       "F_unit = ?,F_postcode = ?,F_address = ?,F_homephone = ?,F_minzu = ?,F_email = ?,"
                       "F_hycode = ?,F_jibie = ?,F_IFnew = ?,F_fromDate = ?,F_toDate = ?,F_hyXF = ?,"
                       "F_hyJF = ?,F_mem = ?,F_imagePath = ?,F_rate = ?,F_operName = ?,F_beginJE = ") +
            dm.dialect().moneyAdd(QStringLiteral("coalesce(F_beginJE,0)")) +
            QStringLiteral(
                ",F_PSword = ?,F_HYstatus = ?,F_ZJname = ?,F_ZJcode = ?,F_empImage = ?,F_pyInit = ?,"
                "F_rowver = F_rowver + 1 where F_ID = ? and F_rowver = ?"),
        personalValues(m) +
            QVariantList{cardcalc::memberConsumption(m.beginConsumption, billTotals).toValue(),
                         cardcalc::memberPoints(m.beginPoints, billPoints), m.memo, m.imagePath, m.rate,
                         m.operatorName, balanceChange.toValue(), m.password, m.status, m.idName, m.idCode,
                         imageValue(m.image), pinyinInitials(m.name), m.id, m.rowVersion});
    if (!tx.commit())
        return tx.result();
    // The update itself raised F_rowver by one, so a member loaded at version 7 is now at 8
    // without being read again.
    if (newVersion)
        *newVersion = m.rowVersion + 1;
    return store::Status::Ok;
}

store::Status saveEdit(TdmData& dm, const Member& m, Money balanceChange, qint64* newVersion)
{
    // A row changed by another copy since it was loaded stays a Conflict:
    // only a clash of the server's serialisation check is run again.
    return store::retryConcurrent([&] { return saveEditOnce(dm, m, balanceChange, newVersion); });
}

store::Status remove(TdmData& dm, int id)
{
    store::Transaction tx(dm);
    tx.execExpect(1, QStringLiteral("delete from t_member where F_ID = ?"), {id});
    // The summary rows lose the member's bills; a bill of another member that
    // loses lines of this member comes back with the lines it keeps.
    const QStringList codes = statstore::memberBillCodes(tx, id);
    // Order matters here. The codes must be read and their bills subtracted while the bills and
    // lines still exist, and the codes are added back only after the deletes.
    statstore::applyCodes(tx, codes, -1);
    tx.exec(QStringLiteral("delete from depotD where F_empID = ?"), {id});
    tx.exec(QStringLiteral("delete from depotM where F_empID = ?"), {id});
    statstore::applyCodes(tx, codes, 1);
    tx.commit();
    // A row count mismatch on the member delete shows as Conflict, which for a delete means the
    // member was already gone, so it is reported as NotFound. tx.result() also carries any commit
    // failure.
    return tx.result() == store::Status::Conflict ? store::Status::NotFound : tx.result();
}

QStringList levelNames(TdmData& dm)
{
    QStringList out;
    for (const QVariantList& r :
         store::readRows(dm, QStringLiteral("select F_name from T_jibie where F_name <> '' order by F_code")))
        out << r.value(0).toString();
    return out;
}

double levelRate(TdmData& dm, const QString& level)
{
    // An unknown level gives whatever readValue returns for no row, converted to a double; an
    // invalid QVariant becomes 0.
    return store::readValue(dm, QStringLiteral("select F_rate from T_jibie where F_name = ? order by F_code"),
                            {level})
        .toDouble();
}

QStringList promotionNames(TdmData& dm, CardType type)
{
    // Other card types carry no promotion modes and get an empty list without a query.
    if (type != CardType::StoredValue && type != CardType::Count)
        return {};
    // Grouping by name drops repeated names, and ordering by the smallest F_ID keeps each name
    // where it first appears.
    const QString sql =
        type == CardType::Count
            ? QStringLiteral(
                  "select F_name from T_youhui where F_type = 2 group by F_name order by min(F_ID)")
            : QStringLiteral(
                  "select F_name from T_youhui where F_type <> 2 group by F_name order by min(F_ID)");
    QStringList out;
    for (const QVariantList& r : store::readRows(dm, sql))
        out << r.value(0).toString();
    return out;
}

int promotionKind(TdmData& dm, const QString& name)
{
    bool ok = false;
    const QVariant v =
        store::readValue(dm, QStringLiteral("select F_type from T_youhui where F_name = ? order by F_ID"),
                         {name.trimmed()}, &ok);
    // A missing row and a null F_type both give -1. The name is trimmed before matching.
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

QStringList nationNames(TdmData& dm)
{
    QStringList out;
    // Returns distinct names of type 'minzu', skipping blanks, in no set order.
    for (const QVariantList& r : store::readRows(
             dm,
             QStringLiteral("select distinct F_name from t_code where F_name <> '' and F_type = 'minzu'")))
        out << r.value(0).toString();
    return out;
}

} // namespace memberstore
