#include "core/dataset.h"

#include "core/dialect.h"
#include "core/dialectparts.h"
#include "core/money.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <limits>
#include <numeric>

namespace {
// "field ASC"/"field DESC" with the engine's place for nulls. The key of a
// paged result tells its rows apart and is never null: ordered plainly, the
// index of the key gives the rows in order on the server too.
QString orderPiece(const QSqlDatabase& db, const QString& field, bool key, bool desc)
{
    const Dialect dialect = Dialect::forDatabase(db);
    return field + (key ? keyOrderDirection(dialect, desc) : dialect.orderDirection(desc));
}
} // namespace

namespace {
const QVariant& nullVariant()
{
    static const QVariant v;
    return v;
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Orders two stored values: nulls first, numbers as numbers, the rest as text.
int compareValues(const QVariant& a, const QVariant& b)
{
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}
} // namespace

namespace {
// Rows read by open() before counting the rest, rows read per step when more
// are asked for, and per step while the program is idle.
constexpr int kFirstRows = 512;
constexpr int kStepRows = 1024;
constexpr int kIdleRows = 4000;
// Paged results: rows per page and pages held at most.
constexpr int kPageRows = 256;
constexpr int kMaxChunks = 16;

bool startsWithWord(const QString& s, qsizetype i, QLatin1String word)
{
    if (s.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype end = i + word.size();
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    return (i == 0 || !isWordChar(s.at(i - 1))) && (end >= s.size() || !isWordChar(s.at(end)));
}
} // namespace

TDataSet::TDataSet(QObject* parent) : QObject(parent) {}

TDataSet::~TDataSet()
{
    m_liveGeneration->store(std::numeric_limits<quint64>::max());
}

void TDataSet::clearRows()
{
    m_cursor.reset();
    m_fields.clear();
    m_cells.clear();
    m_order.clear();
    m_loaded = 0;
    m_expected = -1;
    m_dbSums.clear();
    m_current = -1;
    m_open = false;
    m_paged = false;
    m_chunks.clear();
    m_terms.clear();
    m_keyCol = -1;
    m_baseOrder.clear();
    m_count = -1;
    m_known = 0;
    m_atEnd = false;
    m_sumsAsked.clear();
    ++m_generation;
    m_liveGeneration->store(m_generation);
}

bool TDataSet::open(const QSqlDatabase& db, const QString& sql, const QVariantList& params, QString* error)
{
    emit aboutToReset();
    clearRows();
    m_db = db;
    m_sql = sql;
    m_params = params;

    auto q = std::make_unique<QSqlQuery>(db);
    q->setForwardOnly(true);
    bool ok = q->prepare(sql);
    if (ok) {
        for (const QVariant& p : params)
            q->addBindValue(dates::boundValue(p));
        ok = q->exec();
    }
    if (!ok) {
        if (error)
            *error = q->lastError().text();
        emit reset();
        emit currentRowChanged(m_current);
        return false;
    }
    const QSqlRecord rec = q->record();
    const int n = rec.count();
    m_fields.reserve(n);
    for (int i = 0; i < n; ++i)
        m_fields << rec.fieldName(i);
    if (n > 0)
        m_cursor = std::move(q);
    // The server's connection holds one result at a time: any other
    // statement (the count below, another window's) would end this one, so
    // its rows are read at once there.
    fetchTo(Dialect::forDatabase(db).kind() == Dialect::SQLite ? kFirstRows - 1 : -1);
    if (m_cursor) {
        // More rows follow: count them and read them later, unless a sort
        // needs them all now.
        if (m_sortExpr.isEmpty()) {
            QSqlQuery c(db);
            if (c.prepare(QStringLiteral("select count(*) from (") + unorderedSql() +
                          QStringLiteral(") as mm_count"))) {
                for (const QVariant& p : params)
                    c.addBindValue(dates::boundValue(p));
                if (c.exec() && c.next() && c.value(0).toInt() >= m_loaded) {
                    m_expected = c.value(0).toInt();
                    m_cells.reserve(static_cast<qsizetype>(m_expected) * n);
                }
            }
        }
        if (m_expected < 0)
            fetchTo(-1);
    }
    const int rows = m_expected >= 0 ? m_expected : m_loaded;
    m_order.resize(rows);
    std::iota(m_order.begin(), m_order.end(), 0);
    m_open = true;
    applySort();
    m_current = rows > 0 ? 0 : -1;
    if (m_cursor)
        QTimer::singleShot(0, this, [this, gen = m_generation]() {
            if (gen == m_generation)
                fetchSlice();
        });
    emit reset();
    emit currentRowChanged(m_current);
    return true;
}

void TDataSet::fetchTo(int loadRow) const
{
    if (!m_cursor)
        return;
    const int n = static_cast<int>(m_fields.size());
    const int target =
        loadRow < 0 ? std::numeric_limits<int>::max() : std::max(loadRow + 1, m_loaded + kStepRows);
    while (m_loaded < target && (m_expected < 0 || m_loaded < m_expected)) {
        if (!m_cursor->next()) {
            finishCursor();
            break;
        }
        for (int i = 0; i < n; ++i)
            m_cells.append(m_cursor->value(i));
        ++m_loaded;
    }
    if (m_cursor && m_expected >= 0 && m_loaded >= m_expected)
        finishCursor();
}

void TDataSet::finishCursor() const
{
    m_cursor.reset();
    if (m_expected < 0 || m_loaded >= m_expected)
        return;
    // Fewer rows came than were counted (rows deleted meanwhile, connection
    // closed): the missing rows read as empty until they are dropped, which
    // cannot happen while a caller is still reading them.
    const int real = m_loaded;
    m_cells.resize(static_cast<qsizetype>(m_expected) * m_fields.size());
    m_loaded = m_expected;
    auto* self = const_cast<TDataSet*>(this);
    QTimer::singleShot(0, self, [self, real, gen = m_generation]() {
        if (gen != self->m_generation)
            return;
        emit self->aboutToReset();
        self->m_order.removeIf([real](int r) { return r >= real; });
        self->m_cells.resize(static_cast<qsizetype>(real) * self->m_fields.size());
        self->m_loaded = self->m_expected = real;
        if (self->m_current >= self->recordCount())
            self->m_current = self->recordCount() - 1;
        emit self->reset();
        emit self->currentRowChanged(self->m_current);
    });
}

void TDataSet::fetchSlice()
{
    if (!m_cursor)
        return;
    fetchTo(m_loaded + kIdleRows - 1);
    if (m_cursor)
        QTimer::singleShot(0, this, [this, gen = m_generation]() {
            if (gen == m_generation)
                fetchSlice();
        });
}

void TDataSet::fetchAll() const
{
    // A paged result keeps its pages on call; what every row needs is the
    // count, so that a whole-list export or print does not stop at the
    // rows known so far.
    if (m_paged) {
        const_cast<TDataSet*>(this)->waitForCount();
        return;
    }
    fetchTo(-1);
}

QString TDataSet::unorderedSql() const
{
    QString s = m_sql.trimmed();
    while (s.endsWith(QLatin1Char(';')))
        s.chop(1);
    qsizetype last = -1;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && startsWithWord(s, i, QLatin1String("order"))) {
            qsizetype j = i + 5;
            while (j < s.size() && s.at(j).isSpace())
                ++j;
            if (startsWithWord(s, j, QLatin1String("by")))
                last = i;
        }
    }
    if (last < 0)
        return s;
    // Only a plain final ORDER BY is left out; one with values or limits stays.
    const QString tail = s.mid(last);
    static const QRegularExpression plain(QStringLiteral("^order\\s+by\\s+[\\w\\s,.\"]+$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression limits(QStringLiteral("\\b(limit|offset|fetch|collate)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!plain.match(tail).hasMatch() || limits.match(tail).hasMatch())
        return s;
    return s.left(last);
}

bool TDataSet::requery(QString* error)
{
    const int keyCol = fieldIndex(QStringLiteral("F_ID"));
    const QVariant key = (keyCol >= 0 && m_current >= 0) ? value(m_current, keyCol) : QVariant();
    const QString sortExpr = m_sortExpr;
    const bool ok = m_paged ? openPaged(m_db, m_pq, error) : open(m_db, m_sql, m_params, error);
    if (!ok)
        return false;
    if (!sortExpr.isEmpty())
        sort(sortExpr);
    if (key.isValid())
        locate(QStringLiteral("F_ID"), key);
    return true;
}

void TDataSet::close()
{
    emit aboutToReset();
    clearRows();
    emit reset();
    emit currentRowChanged(m_current);
}

void TDataSet::setRows(const QStringList& fields, const QVector<QVariantList>& rows)
{
    emit aboutToReset();
    clearRows();
    m_fields = fields;
    m_cells.reserve(rows.size() * fields.size());
    for (const QVariantList& r : rows)
        for (int i = 0; i < fields.size(); ++i)
            m_cells.append(r.value(i));
    m_loaded = m_expected = static_cast<int>(rows.size());
    m_order.resize(rows.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    m_open = true;
    applySort();
    m_current = rows.isEmpty() ? -1 : 0;
    emit reset();
    emit currentRowChanged(m_current);
}

int TDataSet::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVariant& TDataSet::cell(int row, int col) const
{
    if (m_paged) {
        if (col < 0 || col >= m_fields.size())
            return nullVariant();
        const QVariantList* r = pagedRow(row);
        return r && col < r->size() ? r->at(col) : nullVariant();
    }
    if (row < 0 || row >= m_order.size() || col < 0 || col >= m_fields.size())
        return nullVariant();
    const int loadRow = m_order.at(row);
    if (loadRow >= m_loaded)
        fetchTo(loadRow);
    if (loadRow >= m_loaded)
        return nullVariant();
    return m_cells.at(static_cast<qsizetype>(loadRow) * m_fields.size() + col);
}

QVariant TDataSet::value(int row, int col) const
{
    return cell(row, col);
}

QVariant TDataSet::value(int row, const QString& field) const
{
    return cell(row, fieldIndex(field));
}

void TDataSet::setValue(int row, int col, const QVariant& v)
{
    if (m_paged) {
        // Kept with the page in memory: the windows that write a row back
        // re-read the list afterwards.
        const QVariantList* r = pagedRow(row);
        if (!r || col < 0 || col >= r->size())
            return;
        const_cast<QVariantList*>(r)->replace(col, v);
        m_dbSums.remove(col);
        emit valueChanged(row, col);
        return;
    }
    if (row < 0 || row >= m_order.size() || col < 0 || col >= m_fields.size())
        return;
    fetchAll(); // sums come from the rows in memory from now on
    m_cells[static_cast<qsizetype>(m_order.at(row)) * m_fields.size() + col] = v;
    emit valueChanged(row, col);
}

void TDataSet::setValue(int row, const QString& field, const QVariant& v)
{
    setValue(row, fieldIndex(field), v);
}

void TDataSet::setCurrentRow(int row)
{
    if (row < -1 || row >= recordCount())
        row = recordCount() > 0 ? std::clamp(row, 0, recordCount() - 1) : -1;
    if (row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(m_current);
}

bool TDataSet::locate(const QString& field, const QVariant& v)
{
    const int col = fieldIndex(field);
    if (col < 0)
        return false;
    if (m_paged) {
        // The first row with the value in the current order, then its
        // position: the rows that come before it.
        QString name = m_fields.at(col);
        name.replace(QLatin1Char('"'), QLatin1String("\"\""));
        QString order;
        for (const OrderTerm& t : std::as_const(m_terms))
            order += (order.isEmpty() ? QString() : QStringLiteral(",")) +
                     orderPiece(m_db, t.field, t.col == fieldIndex(m_pq.key), t.desc);
        const QVector<QVariantList> found = readRows(
            QStringLiteral("select * from (") + innerSql() + QStringLiteral(") as mm_page where \"") + name +
                QStringLiteral("\" = ? order by ") + order + QStringLiteral(" limit 1"),
            m_pq.params + QVariantList{v}, 1);
        if (found.isEmpty())
            return false;
        waitForCount();
        const int pos = rowsBefore(found.first());
        if (pos < 0 || pos >= recordCount())
            return false;
        QVector<QVariantList> rows{found.first()};
        rows += rowsAfter(&found.first(), false, kPageRows - 1);
        // The position counts the rows as they stand now; pages read before
        // may hold rows another copy has since added or removed, and would
        // show another member at this place. Rows around it are read again
        // by key from the page found.
        m_chunks.clear();
        addChunk(pos, std::move(rows));
        setCurrentRow(pos);
        return true;
    }
    for (int r = 0; r < recordCount(); ++r)
        if (compareValues(cell(r, col), v) == 0) {
            setCurrentRow(r);
            return true;
        }
    return false;
}

void TDataSet::sort(const QString& expr)
{
    emit aboutToReset();
    m_sortExpr = expr;
    if (m_paged) {
        m_terms = orderTerms();
        m_chunks.clear();
        if (m_count < 0)
            openPagedFirst(nullptr);
    } else {
        applySort();
    }
    if (m_current >= recordCount())
        m_current = recordCount() - 1;
    emit reset();
    emit currentRowChanged(m_current);
}

void TDataSet::applySort()
{
    std::iota(m_order.begin(), m_order.end(), 0);
    struct Key
    {
        int col;
        bool desc;
    };
    QVector<Key> keys;
    const QStringList parts = m_sortExpr.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const int col = fieldIndex(words.first());
        if (col < 0)
            continue;
        const bool desc =
            words.size() > 1 && words.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        keys.append(Key{col, desc});
    }
    if (keys.isEmpty())
        return;
    fetchAll();
    // Sort keys are read once per row: numbers as numbers, texts folded for
    // a comparison without regard to case (the order of compareValues).
    const int width = static_cast<int>(m_fields.size());
    const qsizetype rows = m_loaded;
    struct KeyData
    {
        QVector<char> kind; // 0 null, 1 number, 2 text
        QVector<double> num;
        QVector<QString> text;
    };
    QVector<KeyData> data(keys.size());
    for (int k = 0; k < keys.size(); ++k) {
        KeyData& d = data[k];
        d.kind.resize(rows);
        d.num.resize(rows);
        bool anyText = false;
        for (qsizetype r = 0; r < rows; ++r) {
            const QVariant& v = m_cells.at(r * width + keys.at(k).col);
            if (v.isNull() || !v.isValid()) {
                d.kind[r] = 0;
            } else if (isNumber(v)) {
                d.kind[r] = 1;
                d.num[r] = v.toDouble();
            } else {
                d.kind[r] = 2;
                anyText = true;
            }
        }
        if (anyText) { // texts, and numbers compared with texts, as folded text
            d.text.resize(rows);
            for (qsizetype r = 0; r < rows; ++r)
                if (d.kind.at(r) != 0)
                    d.text[r] = m_cells.at(r * width + keys.at(k).col).toString().toCaseFolded();
        }
    }
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        for (int k = 0; k < keys.size(); ++k) {
            const KeyData& d = data.at(k);
            const char ka = d.kind.at(a), kb = d.kind.at(b);
            int c;
            if (ka == 0 || kb == 0)
                c = ka == kb ? 0 : (ka == 0 ? -1 : 1);
            else if (ka == 1 && kb == 1)
                c = d.num.at(a) < d.num.at(b) ? -1 : (d.num.at(a) > d.num.at(b) ? 1 : 0);
            else
                c = d.text.at(a).compare(d.text.at(b));
            if (c != 0)
                return keys.at(k).desc ? c > 0 : c < 0;
        }
        return false;
    });
}

double TDataSet::sum(int col) const
{
    return sums({col}).value(0);
}

namespace {
// The sum terms of the columns whose sums are not known yet, each
// column once; `asked` gets the columns in the order of the terms.
QStringList sumTerms(const Dialect& dialect, const QStringList& fields, const QHash<int, double>& known,
                     const QVector<int>& cols, QVector<int>* asked)
{
    QStringList terms;
    for (int col : cols)
        if (col >= 0 && col < fields.size() && !known.contains(col) && !asked->contains(col)) {
            QString name = fields.at(col);
            name.replace(QLatin1Char('"'), QLatin1String("\"\""));
            terms << totalOf(dialect, QString(QLatin1Char('"') + name + QLatin1Char('"')));
            *asked << col;
        }
    return terms;
}
} // namespace

QVector<double> TDataSet::sums(const QVector<int>& cols) const
{
    QVector<double> out(cols.size(), 0.0);
    if (m_paged) {
        QVector<int> asked;
        const QStringList terms = sumTerms(Dialect::forDatabase(m_db), m_fields, m_dbSums, cols, &asked);
        if (!terms.isEmpty()) {
            const QVector<QVariantList> r =
                readRows(QStringLiteral("select ") + terms.join(QLatin1Char(',')) +
                             QStringLiteral(" from (") + innerSql() + QStringLiteral(") as mm_sum"),
                         m_pq.params, 1);
            for (int i = 0; i < asked.size(); ++i)
                m_dbSums.insert(asked.at(i), r.isEmpty() ? 0.0 : r.first().value(i).toDouble());
        }
        for (int i = 0; i < cols.size(); ++i)
            out[i] = m_dbSums.value(cols.at(i));
        return out;
    }
    if (m_cursor) {
        // Rows remain unread: one statement sums the columns not yet known.
        QVector<int> asked;
        const QStringList terms = sumTerms(Dialect::forDatabase(m_db), m_fields, m_dbSums, cols, &asked);
        if (!terms.isEmpty()) {
            QSqlQuery q(m_db);
            bool ok = q.prepare(QStringLiteral("select ") + terms.join(QLatin1Char(',')) +
                                QStringLiteral(" from (") + unorderedSql() + QStringLiteral(") as mm_sum"));
            if (ok) {
                for (const QVariant& p : m_params)
                    q.addBindValue(dates::boundValue(p));
                ok = q.exec() && q.next();
            }
            if (ok)
                for (int i = 0; i < asked.size(); ++i)
                    m_dbSums.insert(asked.at(i), q.value(i).toDouble());
            else
                fetchAll();
        }
        if (m_cursor) {
            for (int i = 0; i < cols.size(); ++i)
                out[i] = m_dbSums.value(cols.at(i));
            return out;
        }
    }
    const int rows = recordCount();
    for (int i = 0; i < cols.size(); ++i) {
        const int col = cols.at(i);
        if (col < 0 || col >= m_fields.size())
            continue;
        Money s; // decimals: 0.1 + 0.2 is 0.3
        for (int r = 0; r < rows; ++r)
            s += Money::fromValue(cell(r, col));
        out[i] = s.toDouble();
    }
    return out;
}

// ---------------------------------------------------------------- paged results

namespace {
std::atomic<int> g_jobConnections{0};

QString quoted(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QStringLiteral("\"") + n + QStringLiteral("\"");
}
} // namespace

int TDataSet::recordCount() const
{
    if (m_paged)
        return m_count >= 0 ? m_count : m_known;
    return static_cast<int>(m_order.size());
}

int TDataSet::heldRows() const
{
    int n = 0;
    for (const Chunk& c : std::as_const(m_chunks))
        n += static_cast<int>(c.rows.size());
    return n;
}

QString TDataSet::innerSql() const
{
    return m_pq.where.trimmed().isEmpty()
               ? m_pq.select
               : m_pq.select + QStringLiteral(" where (") + m_pq.where + QStringLiteral(")");
}

namespace {
// "field" or "field DESC" / "field ASC": the name and whether it descends.
QPair<QString, bool> parseOrderPart(const QString& part)
{
    const QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    return {words.first(),
            words.size() > 1 && words.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0};
}
} // namespace

QVector<TDataSet::OrderTerm> TDataSet::orderTerms() const
{
    QVector<OrderTerm> terms;
    const auto seen = [&terms](int col) {
        for (const OrderTerm& t : std::as_const(terms))
            if (t.col == col)
                return true;
        return false;
    };
    const QStringList parts = m_sortExpr.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const auto [name, desc] = parseOrderPart(part);
        const int col = fieldIndex(name);
        if (col < 0)
            continue;
        if (col == m_keyCol) {
            // The key orders every row: later columns change nothing.
            terms.append(OrderTerm{quoted(m_fields.at(col)), col, desc});
            return terms;
        }
        if (!seen(col))
            terms.append(OrderTerm{quoted(m_fields.at(col)), col, desc});
    }
    // Rows equal in every sorted column keep the statement's own order, as
    // the stable sort of a result in memory keeps the order it was read in.
    for (const OrderTerm& t : std::as_const(m_baseOrder))
        if (!seen(t.col))
            terms.append(t);
    return terms;
}

QVector<QVariantList> TDataSet::readRows(const QString& sql, const QVariantList& params, int limit) const
{
    QVector<QVariantList> out;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        qWarning("paged result: %s", qPrintable(q.lastError().text()));
        return out;
    }
    for (const QVariant& p : params)
        q.addBindValue(dates::boundValue(p));
    if (!q.exec()) {
        qWarning("paged result: %s", qPrintable(q.lastError().text()));
        return out;
    }
    const int n = q.record().count();
    while ((limit < 0 || out.size() < limit) && q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(q.value(i));
        out.append(std::move(row));
    }
    return out;
}

QVector<QVariantList> TDataSet::rowsAfter(const QVariantList* anchor, bool reverse, int limit,
                                          int offset) const
{
    QVector<QVariantList> out;
    if (limit <= 0)
        return out;
    const QString from = QStringLiteral("select * from (") + innerSql() + QStringLiteral(") as mm_page");
    const auto orderFrom = [&](int first) -> QString {
        QString order;
        for (int i = first; i < m_terms.size(); ++i)
            order += (order.isEmpty() ? QString() : QStringLiteral(",")) +
                     orderPiece(m_db, m_terms.at(i).field, m_terms.at(i).col == fieldIndex(m_pq.key),
                                m_terms.at(i).desc != reverse);
        return QStringLiteral(" order by ") + order;
    };
    if (!anchor) {
        return readRows(from + orderFrom(0) + QStringLiteral(" limit ? offset ?"),
                        m_pq.params + QVariantList{limit, offset}, limit);
    }
    // The rows after the anchor, in order: those equal to it in every term
    // but the last and beyond it in that one, then those equal in every term
    // but the last two and beyond it in the one before, and so on. Each part
    // is a range of one ordered column, which an index serves.
    for (int level = static_cast<int>(m_terms.size()) - 1; level >= 0 && out.size() < limit; --level) {
        QString prefix;
        QVariantList prefixParams;
        for (int j = 0; j < level; ++j) {
            prefix +=
                QStringLiteral(" and ") + m_terms.at(j).field + Dialect::forDatabase(m_db).sameAsBound();
            prefixParams << anchor->value(m_terms.at(j).col);
        }
        const OrderTerm& t = m_terms.at(level);
        const QVariant a = anchor->value(t.col);
        const bool desc = t.desc != reverse;
        // Nulls come first in an ascending order and last in a descending one.
        QVector<QPair<QString, QVariantList>> beyond;
        if (!desc) {
            if (a.isNull())
                beyond.append({t.field + QStringLiteral(" is not null"), {}});
            else
                beyond.append({t.field + QStringLiteral(" > ?"), {a}});
        } else if (!a.isNull()) {
            beyond.append({t.field + QStringLiteral(" < ?"), {a}});
            beyond.append({t.field + QStringLiteral(" is null"), {}});
        }
        for (const auto& b : std::as_const(beyond)) {
            if (out.size() >= limit)
                break;
            const int want = limit - static_cast<int>(out.size());
            out += readRows(from + QStringLiteral(" where ") + b.first + prefix + orderFrom(level) +
                                QStringLiteral(" limit ?"),
                            m_pq.params + b.second + prefixParams + QVariantList{want}, want);
        }
    }
    return out;
}

int TDataSet::rowsBefore(const QVariantList& anchor) const
{
    // The same parts as rowsAfter in the reversed order, counted.
    const QString from =
        QStringLiteral("select count(*) from (") + innerSql() + QStringLiteral(") as mm_page");
    int total = 0;
    for (int level = static_cast<int>(m_terms.size()) - 1; level >= 0; --level) {
        QString prefix;
        QVariantList prefixParams;
        for (int j = 0; j < level; ++j) {
            prefix +=
                QStringLiteral(" and ") + m_terms.at(j).field + Dialect::forDatabase(m_db).sameAsBound();
            prefixParams << anchor.value(m_terms.at(j).col);
        }
        const OrderTerm& t = m_terms.at(level);
        const QVariant a = anchor.value(t.col);
        QVector<QPair<QString, QVariantList>> before;
        if (t.desc) {
            if (a.isNull())
                before.append({t.field + QStringLiteral(" is not null"), {}});
            else
                before.append({t.field + QStringLiteral(" > ?"), {a}});
        } else if (!a.isNull()) {
            before.append({t.field + QStringLiteral(" < ?"), {a}});
            before.append({t.field + QStringLiteral(" is null"), {}});
        }
        for (const auto& b : std::as_const(before)) {
            const QVector<QVariantList> r = readRows(from + QStringLiteral(" where ") + b.first + prefix,
                                                     m_pq.params + b.second + prefixParams, 1);
            if (r.isEmpty())
                return -1;
            total += r.first().value(0).toInt();
        }
    }
    return total;
}

void TDataSet::addChunk(int start, QVector<QVariantList> rows) const
{
    if (rows.isEmpty())
        return;
    // Pages that the new one covers go; beyond the limit the page used
    // longest ago goes.
    const int end = start + static_cast<int>(rows.size());
    m_chunks.removeIf(
        [start, end](const Chunk& c) { return c.start >= start && c.start + c.rows.size() <= end; });
    while (m_chunks.size() >= kMaxChunks) {
        auto oldest = std::min_element(m_chunks.begin(), m_chunks.end(),
                                       [](const Chunk& a, const Chunk& b) { return a.used < b.used; });
        m_chunks.erase(oldest);
    }
    Chunk c;
    c.start = start;
    c.rows = std::move(rows);
    c.used = ++m_useClock;
    m_chunks.append(std::move(c));
}

const QVariantList* TDataSet::pagedRow(int row) const
{
    if (row < 0 || row >= recordCount())
        return nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Chunk& c : std::as_const(m_chunks))
            if (row >= c.start && row < c.start + c.rows.size()) {
                c.used = ++m_useClock;
                return &c.rows.at(row - c.start);
            }
        if (pass == 0)
            loadChunkFor(row);
    }
    return nullptr;
}

void TDataSet::loadChunkFor(int row) const
{
    // Next to a page in memory: the page after its last row or before its
    // first, by key.
    for (const Chunk& c : std::as_const(m_chunks)) {
        const int end = c.start + static_cast<int>(c.rows.size());
        if (end == row) {
            addChunk(end, rowsAfter(&c.rows.last(), false, kPageRows));
            return;
        }
    }
    for (const Chunk& c : std::as_const(m_chunks)) {
        if (c.start > row && c.start - row <= kPageRows) {
            const int first = std::max(0, c.start - kPageRows);
            QVector<QVariantList> rows = rowsAfter(&c.rows.first(), true, c.start - first);
            std::reverse(rows.begin(), rows.end());
            const int at = c.start - static_cast<int>(rows.size());
            addChunk(at, std::move(rows));
            return;
        }
    }
    // A jump: the page by its position, counted from the nearer end.
    const int start = row - row % kPageRows;
    const int count = recordCount();
    const int n = std::min(kPageRows, count - start);
    if (m_count >= 0 && count - (start + n) < start) {
        QVector<QVariantList> rows = rowsAfter(nullptr, true, n, count - (start + n));
        std::reverse(rows.begin(), rows.end());
        const int at = start + n - static_cast<int>(rows.size());
        addChunk(at, std::move(rows));
    } else {
        addChunk(start, rowsAfter(nullptr, false, n, start));
    }
}

bool TDataSet::openPagedFirst(QString* error, bool* fieldsDiffer)
{
    m_chunks.clear();
    // One row more than a page tells whether the result is a single page.
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    QString order;
    for (const OrderTerm& t : std::as_const(m_terms))
        order += (order.isEmpty() ? QString() : QStringLiteral(",")) +
                 orderPiece(m_db, t.field, t.col == fieldIndex(m_pq.key), t.desc);
    bool ok = q.prepare(QStringLiteral("select * from (") + innerSql() + QStringLiteral(") as mm_page") +
                        (order.isEmpty() ? QString() : QStringLiteral(" order by ") + order) +
                        QStringLiteral(" limit ?"));
    if (ok) {
        for (const QVariant& p : m_pq.params)
            q.addBindValue(dates::boundValue(p));
        q.addBindValue(kPageRows + 1);
        ok = q.exec();
    }
    if (!ok) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    const QSqlRecord rec = q.record();
    bool differ = rec.count() != m_fields.size();
    for (int i = 0; !differ && i < rec.count(); ++i)
        differ = rec.fieldName(i) != m_fields.at(i);
    if (differ) {
        // Remembered fields of a statement whose columns have changed since.
        m_fieldsKey.clear();
        if (fieldsDiffer)
            *fieldsDiffer = true;
        if (error)
            *error = QStringLiteral("the result's columns have changed");
        return false;
    }
    QVector<QVariantList> rows;
    const int n = static_cast<int>(m_fields.size());
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(q.value(i));
        rows.append(std::move(row));
    }
    if (rows.size() <= kPageRows) {
        m_count = static_cast<int>(rows.size());
        m_atEnd = true;
    } else {
        rows.removeLast();
        m_known = static_cast<int>(rows.size());
    }
    addChunk(0, std::move(rows));
    return true;
}

bool TDataSet::openPaged(const QSqlDatabase& db, const TPagedQuery& query, QString* error)
{
    emit aboutToReset();
    QString failure;
    bool ok = false;
    // Fields remembered from an earlier statement are checked against the
    // first page; should they differ, the statement is asked for them.
    for (int attempt = 0; attempt < 2 && !ok; ++attempt) {
        clearRows();
        m_db = db;
        m_pq = query;
        m_sql = innerSql();
        m_params = query.params;
        m_paged = true;
        bool fieldsDiffer = false;
        ok = readPagedFields(&failure) && openPagedFirst(&failure, &fieldsDiffer);
        if (!fieldsDiffer)
            break;
    }
    if (!ok) {
        if (error)
            *error = failure;
        clearRows();
        emit reset();
        emit currentRowChanged(m_current);
        return false;
    }
    m_open = true;
    m_current = recordCount() > 0 ? 0 : -1;
    if (m_count < 0)
        startJob(JobKind::Count,
                 QStringLiteral("select count(*) from (") + innerSql() + QStringLiteral(") as mm_count"),
                 m_pq.params, [this](const QVariantList& r, bool ok) {
                     if (m_count < 0)
                         setPagedCount(ok ? r.value(0).toInt() : -1);
                 });
    emit reset();
    emit currentRowChanged(m_current);
    return true;
}

bool TDataSet::readPagedFields(QString* error)
{
    // The fields come from a statement that reads nothing, unless the same
    // select on the same connection was opened before (a list opened again
    // with other conditions).
    const QString selectKey = m_db.connectionName() + QLatin1Char('\n') + m_pq.select;
    if (selectKey == m_fieldsKey) {
        m_fields = m_keyFields;
    } else {
        QSqlQuery q(m_db);
        bool ok = q.prepare(QStringLiteral("select * from (") + innerSql() +
                            QStringLiteral(") as mm_page limit 0"));
        if (ok) {
            for (const QVariant& p : m_pq.params)
                q.addBindValue(dates::boundValue(p));
            ok = q.exec();
        }
        if (!ok) {
            *error = q.lastError().text();
            return false;
        }
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            m_fields << rec.fieldName(i);
        m_fieldsKey = selectKey;
        m_keyFields = m_fields;
    }
    const QStringList order = m_pq.order.isEmpty() ? QStringList{m_pq.key} : m_pq.order;
    for (const QString& part : order) {
        const auto [name, desc] = parseOrderPart(part);
        const int col = fieldIndex(name);
        if (col < 0) {
            *error = QStringLiteral("the result lacks its ordering column ") + name;
            return false;
        }
        m_baseOrder.append(OrderTerm{quoted(m_fields.at(col)), col, desc});
    }
    // A single ordering column is unique by itself.
    if (m_baseOrder.size() == 1)
        m_keyCol = m_baseOrder.first().col;
    m_terms = orderTerms();
    return true;
}

bool TDataSet::setPagedCount(int count)
{
    if (count < 0) {
        waitForCount();
        return m_count >= 0;
    }
    const int shown = recordCount();
    if (count > shown) {
        emit rowsAboutToBeAppended(shown, count - 1);
        m_count = count;
        emit rowsAppended();
    } else if (count < shown) {
        // Rows were deleted meanwhile: the pages read hold rows beyond the count.
        emit aboutToReset();
        m_count = count;
        m_chunks.clear();
        if (m_current >= count)
            m_current = count - 1;
        emit reset();
        emit currentRowChanged(m_current);
    } else {
        m_count = count;
    }
    m_atEnd = true;
    emit countReady(m_count);
    return true;
}

void TDataSet::waitForCount()
{
    if (!m_paged || m_count >= 0)
        return;
    const QVector<QVariantList> r =
        readRows(QStringLiteral("select count(*) from (") + innerSql() + QStringLiteral(") as mm_count"),
                 m_pq.params, 1);
    setPagedCount(r.isEmpty() ? m_known : r.first().value(0).toInt());
}

void TDataSet::fetchMore()
{
    if (!canFetchMore())
        return;
    const QVariantList* last = m_known > 0 ? pagedRow(m_known - 1) : nullptr;
    QVector<QVariantList> rows =
        last ? rowsAfter(last, false, kPageRows) : rowsAfter(nullptr, false, kPageRows);
    const int n = static_cast<int>(rows.size());
    if (n < kPageRows)
        m_atEnd = true;
    if (n == 0) {
        setPagedCount(m_known);
        return;
    }
    emit rowsAboutToBeAppended(m_known, m_known + n - 1);
    addChunk(m_known, std::move(rows));
    m_known += n;
    emit rowsAppended();
    if (m_atEnd)
        setPagedCount(m_known);
}

QVector<double> TDataSet::sums(const QVector<int>& cols, bool* ready)
{
    if (ready)
        *ready = true;
    if (!m_paged || (m_count >= 0 && m_count <= kPageRows && m_chunks.size() == 1 &&
                     m_chunks.first().rows.size() == m_count)) {
        if (m_paged) { // one page in memory: summed here, as decimals
            QVector<double> out(cols.size(), 0.0);
            for (int i = 0; i < cols.size(); ++i) {
                Money total;
                for (const QVariantList& r : std::as_const(m_chunks.first().rows))
                    total += Money::fromValue(r.value(cols.at(i)));
                out[i] = total.toDouble();
            }
            return out;
        }
        return sums(cols);
    }
    QStringList terms;
    QVector<int> asked;
    for (int col : cols)
        if (col >= 0 && col < m_fields.size() && !m_dbSums.contains(col) && !asked.contains(col) &&
            !m_sumsAsked.contains(col)) {
            terms << totalOf(Dialect::forDatabase(m_db), quoted(m_fields.at(col)));
            asked << col;
        }
    if (!terms.isEmpty()) {
        m_sumsAsked += asked;
        startJob(JobKind::Sums,
                 QStringLiteral("select ") + terms.join(QLatin1Char(',')) + QStringLiteral(" from (") +
                     innerSql() + QStringLiteral(") as mm_sum"),
                 m_pq.params, [this, asked](const QVariantList& r, bool ok) {
                     for (int i = 0; i < asked.size(); ++i) {
                         m_sumsAsked.removeAll(asked.at(i));
                         if (ok)
                             m_dbSums.insert(asked.at(i), r.value(i).toDouble());
                     }
                     if (!ok) // read here instead
                         sums(asked);
                     emit sumsReady();
                 });
    }
    QVector<double> out(cols.size(), 0.0);
    for (int i = 0; i < cols.size(); ++i) {
        if (m_dbSums.contains(cols.at(i)))
            out[i] = m_dbSums.value(cols.at(i));
        else if (ready)
            *ready = false;
    }
    return out;
}

// The file of a connection, for a reader: an address "file:...?mode=rw"
// (the program's connections never create a file) asks for reading only,
// since the read-only flag and "mode=rw" exclude each other and the
// connection would not open at all.
QString TDataSet::readerAddress(const QString& name)
{
    if (!name.startsWith(QLatin1String("file:")))
        return name;
    static const QRegularExpression mode(QStringLiteral("([?&])mode=[a-z]*"));
    QString out = name;
    if (out.contains(mode))
        out.replace(mode, QStringLiteral("\\1mode=ro"));
    else
        out += (out.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
               QStringLiteral("mode=ro");
    return out;
}

// The threads of the count and sum jobs. Counts have threads of their own:
// a list opened again while a long sum of the list before still runs gets
// its number of rows without waiting for that sum.
namespace {
QPointer<QThreadPool> g_jobPools[2];
// Set once the job threads have closed their sessions at the program's end.
std::atomic<bool> g_jobThreadsEnded{false};

void dropConnection(const QString& name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The server sessions of a job thread, kept from one job to the next: a new
// session costs more than most counts (10 to 20 ms of both cores of a small
// machine, at every list opened). They end with their thread, after ten
// minutes without work, or at the program's end (endJobThreads). A file is
// opened for each job and closed after it, so that no idle thread holds a
// file that a restore or compaction replaces.
struct KeptSessions
{
    QHash<QString, QString> names; // the connection's settings -> its name
    void dropAll()
    {
        for (const QString& name : std::as_const(names))
            dropConnection(name);
        names.clear();
    }
    ~KeptSessions()
    {
        // A thread ending at the program's end may finish after the
        // connection registry is gone; its sessions were closed before.
        if (!g_jobThreadsEnded)
            dropAll();
    }
};
thread_local KeptSessions t_kept;

// Run first as the application object goes: jobs not started are dropped,
// each thread closes its sessions once its running job has ended, and the
// threads end. Left to the application's end, a running job breaks inside
// the database driver, and a thread closing its sessions late breaks in the
// connection registry.
void endJobThreads()
{
    for (const QPointer<QThreadPool>& pool : g_jobPools) {
        if (!pool)
            continue;
        pool->clear();
        // One closing per thread: each holds its thread until all have begun.
        const int threads = pool->maxThreadCount();
        const auto arrived = std::make_shared<QSemaphore>();
        const auto gate = std::make_shared<QSemaphore>();
        for (int i = 0; i < threads; ++i)
            pool->start([arrived, gate]() {
                t_kept.dropAll();
                arrived->release();
                gate->acquire();
            });
        arrived->tryAcquire(threads, 60000);
        gate->release(threads);
    }
    g_jobThreadsEnded = true;
    for (const QPointer<QThreadPool>& pool : g_jobPools)
        if (pool)
            pool->waitForDone();
}
} // namespace

QThreadPool* TDataSet::jobPool(JobKind kind)
{
    QPointer<QThreadPool>& pool = g_jobPools[kind == JobKind::Count ? 0 : 1];
    if (!pool) {
        if (!QCoreApplication::instance())
            return QThreadPool::globalInstance();
        if (!g_jobPools[0] && !g_jobPools[1]) {
            g_jobThreadsEnded = false;
            qAddPostRoutine(endJobThreads);
        }
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(kind == JobKind::Count ? 2 : 1);
        // A thread keeps its server session (a new one costs tens of
        // milliseconds) until ten minutes pass without a job.
        pool->setExpiryTimeout(10 * 60 * 1000);
    }
    return pool;
}

bool TDataSet::runJob(const ConnectionInfo& info, const QString& sql, const QVariantList& params,
                      QVariantList* row)
{
    const bool file = info.driver == QLatin1String("QSQLITE");
    const QString key = QStringList{info.driver, info.database, info.host,   QString::number(info.port),
                                    info.user,   info.password, info.options}
                            .join(QChar(0x1f));
    for (;;) {
        QString name = file ? QString() : t_kept.names.value(key);
        const bool fresh = name.isEmpty();
        if (fresh) {
            name = QStringLiteral("mm_dataset_job_") + QString::number(++g_jobConnections);
            bool opened = false;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(info.driver, name);
                db.setDatabaseName(file ? readerAddress(info.database) : info.database);
                db.setHostName(info.host);
                db.setUserName(info.user);
                db.setPassword(info.password);
                db.setPort(info.port);
                db.setConnectOptions(
                    file ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                         : info.options);
                opened = db.open();
            }
            if (!opened) {
                dropConnection(name);
                return false;
            }
            if (!file)
                t_kept.names.insert(key, name);
        }
        bool ok = false;
        {
            // Released before the connection closes (a server's prepared
            // statement is dropped on the connection).
            QSqlQuery q(QSqlDatabase::database(name, false));
            q.setForwardOnly(true);
            if (q.prepare(sql)) {
                for (const QVariant& p : params)
                    q.addBindValue(dates::boundValue(p));
                if (q.exec() && q.next()) {
                    for (int i = 0; i < q.record().count(); ++i)
                        *row << q.value(i);
                    ok = true;
                }
            }
        }
        if (file) {
            dropConnection(name);
            return ok;
        }
        if (ok)
            return true;
        // A kept session that fails (the server restarted, the session was
        // ended) is dropped, and the statement tried once on a new one.
        t_kept.names.remove(key);
        dropConnection(name);
        row->clear();
        if (fresh)
            return false;
    }
}

void TDataSet::waitForJobs()
{
    // Not the pools' waitForDone(), which ends their threads and with them
    // the sessions the threads keep.
    for (const JobKind kind : {JobKind::Count, JobKind::Sums}) {
        const QThreadPool* pool = jobPool(kind);
        while (pool->activeThreadCount() > 0)
            QThread::msleep(1);
    }
}

void TDataSet::startJob(JobKind kind, const QString& sql, const QVariantList& params,
                        std::function<void(const QVariantList&, bool)> done)
{
    // A file database is read on a connection of its own in a worker
    // thread; anything else (a database in memory) on this connection when
    // the program is next idle.
    const QString file = m_db.databaseName();
    const bool ownConnection = !(m_db.driverName() == QLatin1String("QSQLITE") &&
                                 (file.isEmpty() || file == QLatin1String(":memory:") ||
                                  file.startsWith(QLatin1String("file::memory:"))));
    const QPointer<TDataSet> self(this);
    const quint64 gen = m_generation;
    if (!ownConnection) {
        QTimer::singleShot(0, this, [this, self, gen, sql, params, done]() {
            if (!self || gen != m_generation)
                return;
            const QVector<QVariantList> r = readRows(sql, params, 1);
            done(r.value(0), !r.isEmpty());
        });
        return;
    }
    ConnectionInfo info;
    info.driver = m_db.driverName();
    info.database = file;
    info.host = m_db.hostName();
    info.user = m_db.userName();
    info.password = m_db.password();
    info.port = m_db.port();
    info.options = m_db.connectOptions();
    const std::shared_ptr<std::atomic<quint64>> live = m_liveGeneration;
    jobPool(kind)->start([info, sql, params, self, gen, live, done]() {
        // Opened again (a new filter typed) or closed while waiting: the
        // answer would be thrown away, so the statement is not run.
        if (live->load() != gen)
            return;
        QVariantList row;
        const bool ok = runJob(info, sql, params, &row);
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [self, gen, row, ok, done]() {
                    if (self && self->m_generation == gen)
                        done(row, ok);
                },
                Qt::QueuedConnection);
    });
}
