#include "stores/memberliststore.h"

#include "core/dialect.h"
#include "core/dialectparts.h"
#include "core/serverschema.h"

#include <QSqlQuery>

namespace memberlist {

namespace {

// Columns of the member list: every column of t_member but the photo, which
// the windows that show it read by key.
const QString kMemberSelect = QStringLiteral(
    "select "
    "F_ID,F_code,F_name,F_sex,F_movephone,F_homephone,F_birthday,F_type,F_typeID,F_unit,F_address,F_postcode,"
    "F_minzu,F_email,F_hycode,F_jibie,F_rate,F_IFnew,F_fromDate,F_toDate,F_OperName,F_hyJF,F_beginJF,F_hyXF,"
    "F_beginXF,F_mem,F_useFlag,F_SFZcode,F_hyJE,F_beginJE,F_YHtype,F_PSword,F_HYstatus,F_ZJname,F_ZJcode,"
    "F_imagePath,F_empID from t_member");

QString searchColumn(SearchField f)
{
    switch (f) {
    case SearchField::Name:
        return QStringLiteral("F_name");
    case SearchField::HomePhone:
        return QStringLiteral("F_homephone");
    case SearchField::MobilePhone:
        return QStringLiteral("F_movephone");
    case SearchField::Unit:
        return QStringLiteral("F_unit");
    case SearchField::Address:
        return QStringLiteral("F_address");
    case SearchField::IdName:
        return QStringLiteral("F_ZJname");
    case SearchField::IdNumber:
        return QStringLiteral("F_ZJcode");
    case SearchField::Remark:
        return QStringLiteral("F_mem");
    case SearchField::None:
        break;
    }
    return {};
}

// Columns whose characters the search index also holds one by one (short
// patterns); phone and ID numbers are digits, which nearly every member has.
bool charIndexed(const QString& column)
{
    static const QStringList columns = {QStringLiteral("F_name"), QStringLiteral("F_unit"),
                                        QStringLiteral("F_address"), QStringLiteral("F_ZJname"),
                                        QStringLiteral("F_mem")};
    return columns.contains(column, Qt::CaseInsensitive);
}

// A phrase of the index's query language: the text between double quotes.
QString phrase(QString text)
{
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Whether the text is common among the first members in the list's order:
// at least one in 32 of the first 1024 (then the first page of 256 rows lies
// within about the first 8192 members, and reading the members in order finds
// it at once, while the index would first collect every member holding it).
// A sample of 1024 rows keeps this check well under a millisecond.
bool denseAtStart(const QSqlDatabase& db, const QString& column, const QString& like,
                  const QVariant& likeValue)
{
    if (!db.isValid() || !db.isOpen())
        return false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select count(*) from (select 1 from (select ") + column +
                   QStringLiteral(" from t_member order by F_ID limit 1024) m where ") + like +
                   QStringLiteral(" limit 32) n")))
        return false;
    q.addBindValue(likeValue);
    return q.exec() && q.next() && q.value(0).toInt() >= 32;
}

} // namespace

void addContains(store::SqlCondition& c, const QString& column, const QString& text, const QSqlDatabase& db)
{
    const QString v = text.trimmed();
    QString pattern = v;
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    const QVariant likeValue = QString(QLatin1Char('%') + pattern + QLatin1Char('%'));
    const Dialect dialect = db.isValid() ? Dialect::forDatabase(db) : Dialect();
    const QString like = containsLike(dialect, column, v);
    const QList<uint> chars = v.toUcs4();
    if (!dialect.hasMemberTextIndex()) {
        // The server chooses from its statistics of the column: a rare text
        // through the trigram index (patterns of three characters or more),
        // its members then put in order; a common one by reading the members
        // in key order, whose first page comes among the first members.
        if (!v.isEmpty() && !hasTrigram(v) &&
            serverschema::memberGramColumns().contains(column, Qt::CaseInsensitive) &&
            !denseAtStart(db, column, like, likeValue)) {
            // Without three letters or digits in a row, and not common: the
            // text itself (one or two characters) or each of its pairs is
            // among the column's characters and pairs. A common text is read
            // in key order (the server's estimate of it is too rough to leave
            // the choice to it).
            QStringList grams;
            if (chars.size() <= 2) {
                grams << v;
            } else {
                for (int i = 0; i + 1 < chars.size(); ++i)
                    grams << QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData() + i), 2);
            }
            QStringList items;
            QVariantList values;
            for (const QString& g : std::as_const(grams)) {
                items << QStringLiteral("lower(CAST(? AS text))");
                values << g;
            }
            c.add(serverschema::memberGrams(column) + QStringLiteral(" @> ARRAY[") +
                      items.join(QLatin1Char(',')) + QStringLiteral("] and ") + like,
                  values + QVariantList{likeValue});
            return;
        }
        c.add(like, {likeValue});
        return;
    }
    if (!v.isEmpty() && denseAtStart(db, column, like, likeValue)) {
        c.add(like, {likeValue});
        return;
    }
    if (chars.size() >= 3) {
        // Three characters or more: the trigrams of the text.
        c.add(QStringLiteral("F_ID in (select rowid from t_memtext where t_memtext match ?) and ") + like,
              {QString(QLatin1Char('{') + column + QStringLiteral("} : ") + phrase(v)), likeValue});
        return;
    }
    bool words = !chars.isEmpty() && charIndexed(column);
    QStringList spaced;
    for (const uint ch : chars) {
        words = words && QChar::isLetterOrNumber(ch);
        spaced << QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1);
    }
    if (words) {
        // One or two letters: the characters as consecutive words; texts too
        // long for the index are always candidates.
        c.add(QStringLiteral("F_ID in (select rowid from t_memchar where t_memchar match ?) and ") + like,
              {QString(QLatin1Char('{') + column + QStringLiteral("} : (") +
                       phrase(spaced.join(QLatin1Char(' '))) + QStringLiteral(" OR longtext)")),
               likeValue});
        return;
    }
    c.add(like, {likeValue});
}

TPagedQuery listQuery(const Filter& f, const QSqlDatabase& db)
{
    store::SqlCondition c;
    if (const QString col = searchColumn(f.field); !col.isEmpty())
        addContains(c, col, f.value, db);
    if (!f.classLikeCode.isEmpty())
        c.add(QStringLiteral("F_type") + plainLike(Dialect::forDatabase(db)),
              {QString(f.classLikeCode + QLatin1Char('%'))});
    const QString today = dates::text(f.today);
    const QString bound = dates::text(dates::noDateBound());
    switch (f.status) {
    case Status::Normal:
        // Not expired (and a real date) or no expiry at all; a null date is
        // neither. Each side is one range of the expiry index.
        if (today > bound)
            c.add(QStringLiteral("(F_toDate >= ? or F_toDate < ?)"), {today, bound});
        else
            c.add(QStringLiteral("(F_toDate > ? or F_toDate < ?)"), {bound, bound});
        break;
    case Status::Expired:
        c.add(QStringLiteral("(F_toDate > ? and F_toDate < ?)"), {bound, today});
        break;
    case Status::All:
        break;
    }
    if (f.item) {
        switch (f.item->kind) {
        case ItemKind::Level:
            c.add(QStringLiteral("F_jibie = ?"), {f.item->name});
            break;
        case ItemKind::CardType:
            c.add(QStringLiteral("F_IFnew = ?"), {f.item->cardType});
            break;
        case ItemKind::CardStatus:
            c.add(QStringLiteral("F_HYstatus = ?"), {f.item->name});
            break;
        case ItemKind::Nation:
            c.add(QStringLiteral("F_minzu = ?"), {f.item->name});
            break;
        }
    }
    return advancedQuery(c);
}

TPagedQuery advancedQuery(const store::SqlCondition& condition)
{
    TPagedQuery q;
    q.select = kMemberSelect;
    q.where = condition.where;
    q.params = condition.params;
    q.key = QStringLiteral("F_ID");
    return q;
}

TPagedQuery lookupQuery(const QString& text)
{
    const QString t = text.trimmed();
    store::SqlCondition c;
    c.add(QStringLiteral(
              "(F_hycode = ? or F_movephone = ? or F_homephone = ? or F_ZJcode = ? or F_SFZcode = ?)"),
          {t, t, t, t, t});
    return advancedQuery(c);
}

Statement consumptionBills(const QVariant& memberId)
{
    return {QStringLiteral(
                "select F_ID,F_code,F_date,F_editDate,F_empName,(F_totalprice * F_operFlag) as F_totalprice, "
                "(F_hyJF * F_operFlag) as F_hyJF,F_mem,F_JFtype,F_flag,F_Operflag,F_rowver from depotM where "
                "((F_empID = ?)and(F_flag = 1 or F_flag = 2 or F_flag = 4)) order by F_ID"),
            {memberId.isValid() ? memberId : QVariant(-1)}};
}

Statement redemptionBills(const QVariant& memberId)
{
    return {QStringLiteral("select * from depotM where ((F_empID = ?)and(F_flag = 3)) order by F_ID"),
            {memberId.isValid() ? memberId : QVariant(-1)}};
}

Statement billLines(const QString& billCode)
{
    return {QStringLiteral("select * from depotD where F_code = ? order by F_ID"), {billCode}};
}

Statement itemNames(ItemKind kind, const Dialect& dialect)
{
    switch (kind) {
    case ItemKind::Level:
        return {QStringLiteral("select F_name from T_jibie where (F_name <> '') order by F_code "), {}};
    case ItemKind::CardStatus:
        return {QStringLiteral("select distinct F_HYstatus as F_name from t_member where (F_useFlag = ") +
                    dialect.falseLiteral() + QStringLiteral(")and(F_HYstatus <> '') group by F_HYstatus"),
                {}};
    case ItemKind::Nation:
        return {
            QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = 'minzu'"),
            {}};
    case ItemKind::CardType:
        break;
    }
    return {};
}

} // namespace memberlist
