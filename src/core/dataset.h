#pragma once

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>

class QSqlQuery;
class QThreadPool;

// A statement read page by page: the rows of `select` (a "select <columns>
// from <tables>", joined or grouped, with or without its own WHERE) that meet
// `where`, ordered by the sort of the data set and then by `order`.
//
// `order` names result columns, each optionally followed by " DESC"; together
// they tell every row apart, and a statement pages fast when an index gives
// the rows in that order (the first page is then read without computing the
// whole result). An empty `order` is `key` alone, a column unique in the
// result.
struct TPagedQuery
{
    QString select;
    QString where; // without the word WHERE; empty: every row
    QVariantList params;
    QString key = QStringLiteral("F_ID");
    QStringList order;
};

// A query result held in memory: counted, sorted and browsed without reading
// the database again. Grids show it, reports print it, windows read the
// current row from it.
//
// A result opened with open() is read in steps: open() reads the first rows
// and counts the rest, so recordCount() is exact at once; further rows are
// read when they are asked for, when the program is idle, or all at once by
// sort(), locate() and the like. Sums of a result not yet read are asked of
// the database.
//
// A result opened with openPaged() is never held whole: rows are read a page
// at a time by key (the page after or before one in memory, or by position
// when jumping), a bounded number of pages is kept, a sort is an order asked
// of the database and locate() is a query. A result of one page is complete
// at once; for a larger one the number of rows and the footer sums are
// computed on a connection of their own off the interface thread
// (countReady(), sumsReady()); until the count is known recordCount() gives
// the rows read so far and fetchMore() reads the next page.
class TDataSet : public QObject
{
    Q_OBJECT
public:
    explicit TDataSet(QObject* parent = nullptr);
    ~TDataSet() override;

    // Runs the statement with its bound values and loads every row.
    bool open(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {},
              QString* error = nullptr);
    // Opens a result read by pages.
    bool openPaged(const QSqlDatabase& db, const TPagedQuery& query, QString* error = nullptr);
    bool isPaged() const { return m_paged; }
    TPagedQuery pagedQuery() const { return m_pq; }
    // False while the number of rows of a paged result is still being counted.
    bool isCounted() const { return !m_paged || m_count >= 0; }
    // Counts the rows now (on this connection) when the count has not come yet.
    void waitForCount();
    // Waits until no count or sum job of any set runs.
    static void waitForJobs();
    // Reads the next page of a paged result whose count is not known yet.
    bool canFetchMore() const { return m_paged && m_count < 0 && !m_atEnd; }
    void fetchMore();
    // Rows of a paged result held in memory now.
    int heldRows() const;

    // Runs the last statement again, keeping the sort and, where it still
    // exists, the current row's key.
    bool requery(QString* error = nullptr);
    void close();
    // Fills the set from rows in hand (tests, computed lists).
    void setRows(const QStringList& fields, const QVector<QVariantList>& rows);

    bool isOpen() const { return m_open; }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    QStringList fieldNames() const { return m_fields; }
    QString fieldName(int col) const { return m_fields.value(col); }
    // Column of a field name, matched without regard to letter case; -1 if none.
    int fieldIndex(const QString& name) const;
    QString sql() const { return m_sql; }
    QVariantList params() const { return m_params; }
    QSqlDatabase database() const { return m_db; }

    // Rows are counted in the current (sorted) order.
    QVariant value(int row, int col) const;
    QVariant value(int row, const QString& field) const;
    void setValue(int row, int col, const QVariant& v);
    void setValue(int row, const QString& field, const QVariant& v);

    // The current row (-1 when empty).
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    QVariant field(const QString& name) const { return value(m_current, name); }
    // Moves to the first row whose field equals the value; false if none.
    bool locate(const QString& field, const QVariant& v);

    // Sorts in memory by an expression such as "f_hycode ASC,f_name DESC,"
    // (a trailing comma is allowed). Unknown fields are ignored.
    void sort(const QString& expr);
    QString sortExpression() const { return m_sortExpr; }
    // Forgets the sort before the next open, which then keeps the order of
    // the statement.
    void resetSort() { m_sortExpr.clear(); }

    // Sum of a numeric column over all rows.
    double sum(int col) const;
    // Sums of several columns at once (one reading of the database while
    // the result is not yet read in full).
    QVector<double> sums(const QVector<int>& cols) const;
    // The same without waiting: for a paged result whose sums are not known
    // yet, `ready` is set false, the sums are computed off the interface
    // thread and sumsReady() follows.
    QVector<double> sums(const QVector<int>& cols, bool* ready);

    // True while rows of the result remain to be read.
    bool isFetching() const { return m_cursor != nullptr; }
    // Reads every remaining row now (a paged result: counts them, and its
    // rows are read by page as they are asked for).
    void fetchAll() const;

signals:
    void aboutToReset();
    void reset();
    void currentRowChanged(int row);
    void valueChanged(int row, int col);
    // Rows first..last follow the rows known so far (paged results).
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended();
    // The number of rows of a paged result is known.
    void countReady(int count);
    // Sums asked without waiting are known.
    void sumsReady();

private:
    const QVariant& cell(int row, int col) const;
    void applySort();
    void clearRows();
    // Reads rows until `loadRow` is in memory (all when -1).
    void fetchTo(int loadRow) const;
    void finishCursor() const;
    void fetchSlice();
    // The statement without a final ORDER BY, for counting and summing.
    QString unorderedSql() const;

    // Paged results.
    struct Chunk
    {
        int start = 0;
        QVector<QVariantList> rows;
        mutable quint64 used = 0;
    };
    struct OrderTerm
    {
        QString field; // quoted name
        int col;
        bool desc;
    };
    struct ConnectionInfo
    {
        QString driver, database, host, user, password, options;
        int port = -1;
    };
    const QVariantList* pagedRow(int row) const;
    void loadChunkFor(int row) const;
    void addChunk(int start, QVector<QVariantList> rows) const;
    QString innerSql() const;
    QVector<OrderTerm> orderTerms() const;
    // Rows after (or, reversed, before) the row with the anchor's order values,
    // in the order read; at most `limit`.
    QVector<QVariantList> rowsAfter(const QVariantList* anchor, bool reverse, int limit,
                                    int offset = 0) const;
    // Rows that come before the anchor row in the current order.
    int rowsBefore(const QVariantList& anchor) const;
    QVector<QVariantList> readRows(const QString& sql, const QVariantList& params, int limit) const;
    bool setPagedCount(int count);
    // Runs a one-row statement off the interface thread; `done` gets its row
    // on this thread unless the set was opened again or destroyed meanwhile.
    // A job still waiting when that happens is not run at all.
    enum class JobKind
    {
        Count,
        Sums
    };
    static QThreadPool* jobPool(JobKind kind);
    static QString readerAddress(const QString& name);
    // Runs a job's statement on a connection of the worker thread: its first row.
    static bool runJob(const ConnectionInfo& info, const QString& sql, const QVariantList& params,
                       QVariantList* row);
    void startJob(JobKind kind, const QString& sql, const QVariantList& params,
                  std::function<void(const QVariantList&, bool)> done);
    bool readPagedFields(QString* error);
    bool openPagedFirst(QString* error, bool* fieldsDiffer = nullptr);

    bool m_paged = false;
    TPagedQuery m_pq;
    QVector<OrderTerm> m_terms;
    QVector<OrderTerm> m_baseOrder; // the statement's own order
    mutable QVector<Chunk> m_chunks;
    mutable quint64 m_useClock = 0;
    int m_keyCol = -1;
    int m_count = -1; // rows of a paged result; -1 while counting
    int m_known = 0;  // rows of a paged result known before the count
    bool m_atEnd = false;
    QVector<int> m_sumsAsked; // columns whose sums are being computed

    QSqlDatabase m_db;
    QString m_sql;
    QVariantList m_params;
    QStringList m_fields;
    // The fields of the last paged select asked for them, by connection and select.
    QString m_fieldsKey;
    QStringList m_keyFields;
    mutable QVector<QVariant> m_cells;           // row-major, in load order, as far as read
    QVector<int> m_order;                        // display order -> load row
    mutable std::unique_ptr<QSqlQuery> m_cursor; // rows still to read
    mutable int m_loaded = 0;                    // rows read
    mutable int m_expected = -1;                 // rows counted (-1 before counting)
    mutable QHash<int, double> m_dbSums;         // sums asked of the database
    quint64 m_generation = 0;                    // counts opens, for deferred work
    // m_generation as the worker threads see it (max: the set is gone).
    std::shared_ptr<std::atomic<quint64>> m_liveGeneration = std::make_shared<std::atomic<quint64>>(0);
    QString m_sortExpr;
    int m_current = -1;
    bool m_open = false;
};
