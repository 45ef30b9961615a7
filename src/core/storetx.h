#pragma once

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>
#include <utility>
#include <vector>

class TdmData;

// The statement runner of the stores. Every writing action of a store runs
// inside one Transaction; reads outside a transaction use readValue/readRows.
// Nothing here speaks to the operator: a store returns a Status and the
// window chooses the message.
namespace store {

enum class Status
{
    Ok,
    Failed,   // a statement failed; everything was rolled back
    Conflict, // the row was changed or deleted by another copy since it was loaded
    NotFound, // the row asked for does not exist
    Refused,  // a check of the store refused the action (the store says which)
    Duplicate // a value the operator typed (card number, code, name) is taken
              // already; duplicateColumn() says which
};

// A piece of a where clause with its bound values, built from fixed pieces by
// a store (never from typed text) and joined with " AND " by the statement
// that uses it.
struct SqlCondition
{
    QString where; // e.g. "(F_name LIKE ? AND F_sex = ?)"; empty: no condition
    QVariantList params;

    bool isEmpty() const { return where.isEmpty(); }
    // Appends a condition joined with AND.
    void add(const QString& piece, const QVariantList& values = {})
    {
        where = where.isEmpty() ? piece : where + QStringLiteral(" AND ") + piece;
        params += values;
    }
};

// The message for Status::Conflict.
QString conflictMessage();

// Whether the last writing transaction of this thread was given up by the
// server because another copy's transaction ran at the same time (it could
// not be serialised with it, the two waited on each other, or both wrote
// the same new key). Such a transaction reports Status::Conflict; running
// the whole action again normally succeeds.
bool lastFailureWasConcurrent();
// The column of the operator's value that the last Status::Duplicate of this
// thread found taken ("F_hycode", "F_code", "F_name"...); empty otherwise.
QString duplicateColumn();
// Whether a database error is a clash on a unique key whose values the
// operator types; `column` gets that key's column. Clashes on the keys the
// program makes itself (bill numbers, summary rows, tree codes) are not.
bool operatorValueTaken(const QSqlError& error, QString* column = nullptr);
// A short, slightly random pause growing with the attempt.
void pauseBeforeRetry(int attempt);

// Runs a writing action (a callable returning Status that makes its own
// Transaction) and runs it again, a few times with a short pause, while it
// fails only because of a concurrent transaction. Still failing after that,
// the action's Conflict stands and the window shows conflictMessage().
template <typename Action> Status retryConcurrent(Action&& action)
{
    const int kTries = 20;
    for (int attempt = 1;; ++attempt) {
        const Status s = action();
        if (s != Status::Conflict || !lastFailureWasConcurrent() || attempt >= kTries)
            return s;
        pauseBeforeRetry(attempt);
    }
}

class Transaction
{
public:
    // Begins a writing transaction that takes the write lock at once.
    explicit Transaction(TdmData& dm);
    ~Transaction(); // rolls back unless committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Began, and no statement has failed so far.
    bool ok() const { return m_status == Status::Ok && m_active; }
    Status status() const { return m_status; }

    // Runs a statement with its values bound in order to the "?" marks. Once a
    // statement has failed every later call does nothing and returns false.
    bool exec(const QString& sql, const QVariantList& params = {});
    // An update or delete by key that must touch exactly `rows` rows; any other
    // count fails the transaction with Status::Conflict.
    bool execExpect(int rows, const QString& sql, const QVariantList& params = {});
    // First column of the first row; invalid when there is no row or on failure
    // (`found` tells the two apart from a null value).
    QVariant value(const QString& sql, const QVariantList& params = {}, bool* found = nullptr);
    // A read inside the transaction, positioned before its first row. An
    // inactive query on failure (and the transaction fails).
    QSqlQuery select(const QString& sql, const QVariantList& params = {});
    // Rows changed and the key made by the last statement.
    int rowsAffected() const { return m_rows; }
    QVariant lastInsertId();

    // Marks the transaction failed (a check of the store refused it).
    void fail(Status status = Status::Failed);
    // Commits; false (and rolled back) when anything failed.
    bool commit();
    // Status of the whole action: Ok after a successful commit.
    Status result() const { return m_status; }

    TdmData& dm() { return m_dm; }

private:
    // Prepares `sql` in `q` and runs it, or, `prepared`, runs q again.
    bool run(QSqlQuery& q, const QString& sql, const QVariantList& params, bool prepared = false);
    void failedOn(const QSqlError& error);

    TdmData& m_dm;
    // Writing statements prepared once and run again with other values (the
    // lines of a bill, the stock of each good): on the server every new
    // statement costs a round trip to prepare it and one to free it.
    std::vector<std::pair<QString, QSqlQuery>> m_prepared;
    bool m_active = false;
    Status m_status = Status::Ok;
    int m_rows = 0;
    QVariant m_lastId;
    bool m_lastInsert = false;
};

// One value read outside a transaction; invalid when none or on failure.
QVariant readValue(TdmData& dm, const QString& sql, const QVariantList& params = {}, bool* ok = nullptr);
// Rows of a read outside a transaction (for short lists: code lists, a bill's lines).
QVector<QVariantList> readRows(TdmData& dm, const QString& sql, const QVariantList& params = {},
                               bool* ok = nullptr);
// A statement outside a transaction (a single-row write).
bool execOne(TdmData& dm, const QString& sql, const QVariantList& params = {}, int expectRows = -1,
             Status* status = nullptr);

// A name other rows refer to by text (a member's level or promotion mode,
// an article's category) renamed from `oldName` to `newName` in `table`:
// the rows of `refTable` whose `refColumn` holds the old name take the new
// one, with raised row versions so that an editor holding the old name cannot
// write it back. While another row of `table` keeps the old name, they stay.
// Table and column names are the store's own, never typed text.
void carryRename(Transaction& tx, const QString& table, const QString& refTable, const QString& refColumn,
                 const QString& oldName, const QString& newName);

} // namespace store
