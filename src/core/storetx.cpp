#include "core/storetx.h"

#include "core/dialect.h"
#include "core/dmdata.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

namespace store {

QString conflictMessage()
{
    return QStringLiteral("该记录已被其他操作员修改或删除，请刷新后重试！");
}

namespace {
thread_local bool t_concurrentFailure = false;
thread_local QString t_duplicateColumn;

// The unique keys whose values the operator types, by the index that holds
// them (the server names it) and by table and column (the file names those).
struct OperatorKey
{
    const char* index;
    const char* table;
    const char* column;
};
const OperatorKey kOperatorKeys[] = {
    {"ux_member_hycode", "t_member", "F_hycode"}, {"ux_jibie_code", "T_jibie", "F_code"},
    {"ux_youhui_code", "T_youhui", "F_code"},     {"ux_youhui_name", "T_youhui", "F_name"},
    {"ux_goods_code", "t_goods", "F_code"},       {"ux_goodlb_code", "T_goodLB", "F_code"},
    {"ux_gooddh_code", "T_goodDH", "F_code"},     {"ux_operlist_name", "OperList", "F_Name"},
    {"ux_limits_name", "Limits", "F_name"},
};

// Server states of a transaction given up for a concurrent one:
// serialization failure, deadlock, and a clash on a unique key that the
// program makes itself (a bill number or a summary row another copy wrote
// first: running the action again takes the next one).
bool concurrentState(const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    return code == QLatin1String("40001") || code == QLatin1String("40P01") ||
           (code == QLatin1String("23505") && !operatorValueTaken(e));
}
} // namespace

bool lastFailureWasConcurrent()
{
    return t_concurrentFailure;
}

QString duplicateColumn()
{
    return t_duplicateColumn;
}

bool operatorValueTaken(const QSqlError& error, QString* column)
{
    const QString words = error.databaseText() + QLatin1Char('\n') + error.driverText();
    // The server: 'duplicate key value violates unique constraint "<index>"'
    // (state 23505); the file: 'UNIQUE constraint failed: <table>.<column>'.
    const bool server = error.nativeErrorCode() == QLatin1String("23505");
    if (!server && !words.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive))
        return false;
    for (const OperatorKey& k : kOperatorKeys) {
        const QString mark =
            server ? QString(QLatin1Char('"') + QLatin1String(k.index) + QLatin1Char('"'))
                   : QString(QLatin1String(k.table) + QLatin1Char('.') + QLatin1String(k.column));
        if (words.contains(mark, Qt::CaseInsensitive)) {
            if (column)
                *column = QLatin1String(k.column);
            return true;
        }
    }
    return false;
}

void pauseBeforeRetry(int attempt)
{
    const int base = 5 * qMin(attempt, 6);
    QThread::msleep(static_cast<unsigned long>(base + QRandomGenerator::global()->bounded(base * 2)));
}

namespace {
// Binds the values in order to a prepared statement and runs it.
bool execBound(QSqlQuery& q, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& p = params.at(i);
        // Flags are small integers on both engines; the server does not
        // compare or store a truth value in them.
        if (p.typeId() == QMetaType::Bool)
            q.bindValue(i, p.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(p.toBool() ? 1 : 0));
        else
            q.bindValue(i, dates::boundValue(p));
    }
    return q.exec();
}

bool prepareBound(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    return q.prepare(sql) && execBound(q, params);
}
} // namespace

Transaction::Transaction(TdmData& dm) : m_dm(dm)
{
    t_concurrentFailure = false;
    t_duplicateColumn.clear();
    QSqlQuery q(dm.ADOcnn());
    m_active = dm.connected() && q.exec(dm.dialect().beginWrite());
    if (!m_active) {
        m_status = Status::Failed;
        qWarning("transaction: %s", qPrintable(q.lastError().text()));
    }
}

Transaction::~Transaction()
{
    if (m_active) {
        QSqlQuery q(m_dm.ADOcnn());
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

bool Transaction::run(QSqlQuery& q, const QString& sql, const QVariantList& params, bool prepared)
{
    if (!ok())
        return false;
    if (!(prepared ? execBound(q, params) : prepareBound(q, sql, params))) {
        qWarning("store: %s [%s]", qPrintable(q.lastError().text()), qPrintable(sql.left(200)));
        failedOn(q.lastError());
        return false;
    }
    m_rows = q.numRowsAffected();
    // The server's driver asks for the key with a statement of its own that
    // fails (and spoils the transaction) after anything but an insert into
    // a table with a generated key: ask only after inserts.
    m_lastId = QVariant();
    m_lastInsert = false;
    if (m_dm.dialect().kind() == Dialect::SQLite)
        m_lastId = q.lastInsertId();
    else if (sql.trimmed().startsWith(QLatin1String("insert"), Qt::CaseInsensitive))
        m_lastInsert = true;
    return true;
}

QVariant Transaction::lastInsertId()
{
    if (m_lastInsert && ok()) {
        m_lastInsert = false;
        QSqlQuery q(m_dm.ADOcnn());
        if (q.exec(QStringLiteral("select lastval()")) && q.next())
            m_lastId = q.value(0);
        else
            fail();
    }
    return m_lastId;
}

bool Transaction::exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery* q = nullptr;
    bool prepared = false;
    for (auto& [text, kept] : m_prepared)
        if (text == sql) {
            q = &kept;
            prepared = true;
            break;
        }
    // A bounded number are kept: an action whose statements all differ
    // keeps no more of them open on the server than a few.
    constexpr size_t kKept = 32;
    if (!q && m_prepared.size() < kKept) {
        m_prepared.emplace_back(sql, QSqlQuery(m_dm.ADOcnn()));
        q = &m_prepared.back().second;
    }
    if (!q) {
        QSqlQuery once(m_dm.ADOcnn());
        return run(once, sql, params);
    }
    const bool done = run(*q, sql, params, prepared);
    q->finish();            // no rows of it stay pending until the commit
    if (!done && !prepared) // not kept: a statement that failed to prepare is prepared anew
        m_prepared.pop_back();
    return done;
}

bool Transaction::execExpect(int rows, const QString& sql, const QVariantList& params)
{
    if (!exec(sql, params))
        return false;
    if (m_rows != rows) {
        m_status = Status::Conflict;
        return false;
    }
    return true;
}

QVariant Transaction::value(const QString& sql, const QVariantList& params, bool* found)
{
    if (found)
        *found = false;
    QSqlQuery q(m_dm.ADOcnn());
    q.setForwardOnly(true);
    if (!run(q, sql, params) || !q.next())
        return QVariant();
    if (found)
        *found = true;
    return q.value(0);
}

QSqlQuery Transaction::select(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(m_dm.ADOcnn());
    q.setForwardOnly(true);
    if (!run(q, sql, params))
        return QSqlQuery(m_dm.ADOcnn());
    return q;
}

void Transaction::failedOn(const QSqlError& error)
{
    QString column;
    if (operatorValueTaken(error, &column)) {
        m_status = Status::Duplicate;
        t_duplicateColumn = column;
        return;
    }
    if (m_dm.dialect().kind() == Dialect::PostgreSQL && concurrentState(error)) {
        m_status = Status::Conflict;
        t_concurrentFailure = true;
        return;
    }
    m_status = Status::Failed;
}

void Transaction::fail(Status status)
{
    if (m_status == Status::Ok)
        m_status = status == Status::Ok ? Status::Failed : status;
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    QSqlQuery q(m_dm.ADOcnn());
    if (m_status != Status::Ok) {
        q.exec(QStringLiteral("ROLLBACK"));
        m_active = false;
        return false;
    }
    if (!q.exec(QStringLiteral("COMMIT"))) {
        qWarning("commit: %s", qPrintable(q.lastError().text()));
        const QSqlError error = q.lastError();
        q.exec(QStringLiteral("ROLLBACK"));
        m_active = false;
        failedOn(error);
        return false;
    }
    m_active = false;
    return true;
}

QVariant readValue(TdmData& dm, const QString& sql, const QVariantList& params, bool* ok)
{
    QSqlQuery q(dm.ADOcnn());
    q.setForwardOnly(true);
    const bool done = dm.connected() && prepareBound(q, sql, params);
    if (!done)
        qWarning("store: %s", qPrintable(q.lastError().text()));
    if (ok)
        *ok = done;
    return done && q.next() ? q.value(0) : QVariant();
}

QVector<QVariantList> readRows(TdmData& dm, const QString& sql, const QVariantList& params, bool* ok)
{
    QVector<QVariantList> rows;
    QSqlQuery q(dm.ADOcnn());
    q.setForwardOnly(true);
    const bool done = dm.connected() && prepareBound(q, sql, params);
    if (!done)
        qWarning("store: %s", qPrintable(q.lastError().text()));
    if (ok)
        *ok = done;
    if (!done)
        return rows;
    const int n = q.record().count();
    while (q.next()) {
        QVariantList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r << q.value(i);
        rows << r;
    }
    return rows;
}

bool execOne(TdmData& dm, const QString& sql, const QVariantList& params, int expectRows, Status* status)
{
    QSqlQuery q(dm.ADOcnn());
    bool done = dm.connected() && prepareBound(q, sql, params);
    Status s = done ? Status::Ok : Status::Failed;
    if (!done)
        qWarning("store: %s", qPrintable(q.lastError().text()));
    else if (expectRows >= 0 && q.numRowsAffected() != expectRows) {
        done = false;
        s = Status::Conflict;
    }
    if (status)
        *status = s;
    return done;
}

void carryRename(Transaction& tx, const QString& table, const QString& refTable, const QString& refColumn,
                 const QString& oldName, const QString& newName)
{
    if (oldName.isEmpty() || oldName == newName || !tx.ok())
        return;
    if (tx.value(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where F_name = ?"),
                 {oldName})
            .toInt() > 0)
        return;
    tx.exec(QStringLiteral("update ") + refTable + QStringLiteral(" set ") + refColumn +
                QStringLiteral(" = ?, F_rowver = F_rowver + 1 where ") + refColumn + QStringLiteral(" = ?"),
            {newName, oldName});
}

} // namespace store
