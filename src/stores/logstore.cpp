/*
 * Lists, filters and clears the operation log in LogRec. condition turns a LogFilter into a WHERE
 * clause with parameters; rows uses it for the window's statement and clear uses it for the
 * delete, adding an upper id bound and protecting the latest login entry of each operator. The
 * login text is shared by every query that looks for logins, so it must match what is written on
 * login.
 */
#include "stores/logstore.h"

#include "core/dialect.h"
#include "core/dmdata.h"

namespace logstore {

namespace {

store::SqlCondition condition(const LogFilter& f)
{
    store::SqlCondition c;
    if (f.dates.from)
        c.add(QStringLiteral("F_OperDate >= ?"), {dates::text(*f.dates.from)});
    // The upper bound is the next day with <, so the whole "to" day is included whatever time the
    // entry has.
    if (f.dates.to)
        c.add(QStringLiteral("F_OperDate < ?"), {dates::text(f.dates.to->addDays(1))});
    const QString oper = f.operatorName.trimmed();
    if (!oper.isEmpty())
        c.add(QStringLiteral("F_EmpName LIKE ? ESCAPE '\\'"), {querystore::containsPattern(oper)});
    const QString type = f.operType.trimmed();
    if (!type.isEmpty())
        c.add(QStringLiteral("F_OperType LIKE ? ESCAPE '\\'"), {querystore::startsPattern(type)});
    return c;
}

QStringList firstColumn(TdmData& dm, const QString& sql)
{
    QStringList out;
    for (const QVariantList& row : store::readRows(dm, sql))
        out << row.value(0).toString();
    return out;
}

} // namespace

QString loginText()
{
    return QStringLiteral("操作员登录成功！");
}

querystore::Statement rows(const LogFilter& f)
{
    const store::SqlCondition c = condition(f);
    querystore::Statement s;
    s.sql = QStringLiteral("select * from LogRec");
    if (!c.isEmpty())
        s.sql += QStringLiteral(" where ") + c.where;
    s.params = c.params;
    s.order = QStringList{QStringLiteral("F_OperDate"), QStringLiteral("F_OperTime"), QStringLiteral("F_ID")};
    return s;
}

store::Status clear(TdmData& dm, const LogFilter& f, qint64 upToId, int* removed)
{
    store::SqlCondition c = condition(f);
    // upToId keeps rows logged after the window read its list out of the delete.
    c.add(QStringLiteral("F_ID <= ?"), {upToId});
    // Each operator's newest login entry is excluded from every clear, so lastLogin and the
    // per-operator history survive.
    c.add(
        QStringLiteral("F_ID not in (select max(F_ID) from LogRec where F_OperType = ? group by F_EmpName)"),
        {loginText()});
    store::Transaction tx(dm);
    tx.exec(QStringLiteral("delete from LogRec where ") + c.where, c.params);
    const int n = tx.rowsAffected();
    // The count of removed rows is reported only after the commit succeeded; on failure *removed
    // is left untouched.
    if (!tx.commit())
        return tx.result();
    if (removed)
        *removed = n;
    return store::Status::Ok;
}

qint64 lastId(TdmData& dm)
{
    return store::readValue(dm, QStringLiteral("select max(F_ID) from LogRec")).toLongLong();
}

QStringList operTypes(TdmData& dm)
{
    return firstColumn(dm, QStringLiteral("select distinct F_OperType from LogRec where F_OperType <> ''"));
}

QStringList operatorNames(TdmData& dm)
{
    return firstColumn(dm, QStringLiteral("select distinct F_EmpName from LogRec where F_EmpName <> ''"));
}

QDateTime lastLogin(TdmData& dm)
{
    const QVector<QVariantList> r =
        store::readRows(dm,
                        QStringLiteral("select F_OperDate, F_OperTime from LogRec where F_OperType = ? "
                                       "order by F_ID desc ") +
                            dm.dialect().limit(1),
                        {loginText()});
    if (r.isEmpty())
        return {};
    const QDate d = dates::fromValue(r[0].value(0));
    const QTime t = QTime::fromString(r[0].value(1).toString().trimmed(), QStringLiteral("hh:mm:ss"));
    // A row with an unreadable date gives a null QDateTime; an unreadable time falls back to
    // midnight of that date.
    if (!d.isValid())
        return {};
    return QDateTime(d, t.isValid() ? t : QTime(0, 0));
}

} // namespace logstore
