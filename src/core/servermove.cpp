/*
 * Copies a member database file into a database server inside one server transaction. moveToServer
 * checks the file, copies it to a temporary folder, opens that copy and the server, and requires
 * the server to be empty or a member database without data. It then creates tables if needed,
 * drops plain indexes, copies table by table in multi-row inserts, rebuilds the indexes, resets
 * key counters, and compares row counts and money sums before committing. Connection objects roll
 * back and remove their connections on every early return. runCommandLine parses options, prints
 * progress and reports the result.
 */
#include "core/servermove.h"

#include "core/backup.h"
#include "core/database.h"
#include "core/money.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>

namespace servermove {

namespace {

// Values bound per insert statement stay well below the server's limit of
// bound values per statement.
constexpr int kValuesPerBatch = 20000;
// Caps the rows per statement even when the columns are few.
constexpr int kMaxRowsPerBatch = 1000;

// The kind of the server column decides how serverValue converts each value and whether the column
// is summed in the check.
enum class Kind
{
    Text,
    Money, // exact decimals: copied as exact text, summed to check
    Number,
    Other // dates and byte arrays
};

struct Column
{
    QString name;
    Kind kind = Kind::Text;
};

struct Table
{
    QString name; // as the file writes it
    QVector<Column> columns;
    qint64 rows = 0;
};

// The connection to a database of its own name, closed and removed when it goes.
struct Connection
{
    // An empty name means the destructor does nothing; moveToServer clears it when opening failed.
    QString name;
    // Set once the transaction has begun and cleared after commit, so any return in between rolls
    // back.
    bool inTransaction = false;
    ~Connection()
    {
        if (name.isEmpty())
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen()) {
                if (inTransaction)
                    db.rollback(); // nothing is left half done
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
};

QString uniqueName(const char* what)
{
    // The UUID suffix keeps connection names distinct, so concurrent moves never share a Qt
    // connection.
    return QLatin1String(what) + QUuid::createUuid().toString(QUuid::Id128);
}

Result failure(Status status, const QString& detail = {})
{
    Result r;
    r.status = status;
    r.detail = detail;
    return r;
}

// A consistent private copy of `source` in `folder`: the engine's own copy
// through a read-only connection, or, when the file cannot be opened that
// way, the file with its write-ahead log.
bool privateCopy(const QString& source, const QString& copy, QString* detail)
{
    {
        // VACUUM INTO writes a complete, consistent copy while the source stays open read-only.
        database::FileConnection c(source, "ro");
        if (c.isOpen()) {
            QSqlQuery q(c.db());
            if (q.prepare(QStringLiteral("VACUUM INTO ?"))) {
                q.addBindValue(copy);
                if (q.exec())
                    return true;
            }
            *detail = q.lastError().text();
        }
    }
    // The fallback first removes anything a failed VACUUM left, then copies the file together with
    // its write-ahead log, so that changes still held in the log go along.
    QFile::remove(copy);
    if (!QFile::copy(source, copy))
        return false;
    if (QFileInfo::exists(source + QStringLiteral("-wal")))
        QFile::copy(source + QStringLiteral("-wal"), copy + QStringLiteral("-wal"));
    return true;
}

// Columns of a table on the server with the kind of each, by lower-case name.
QHash<QString, Kind> serverColumns(const QSqlDatabase& db, const QString& table)
{
    QHash<QString, Kind> out;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select column_name, data_type from information_schema.columns "
                             "where table_schema = current_schema() and table_name = lower(?)"));
    q.addBindValue(table);
    if (!q.exec())
        return out;
    while (q.next()) {
        const QString type = q.value(1).toString();
        // Any type not listed, such as dates or byte arrays, is Other and passes through
        // serverValue unchanged.
        Kind k = Kind::Other;
        if (type == QLatin1String("numeric"))
            k = Kind::Money;
        else if (type == QLatin1String("bigint") || type == QLatin1String("smallint") ||
                 type == QLatin1String("integer"))
            k = Kind::Number;
        else if (type.contains(QLatin1String("text"), Qt::CaseInsensitive) ||
                 type == QLatin1String("USER-DEFINED")) // case-insensitive text
            k = Kind::Text;
        // Keys are lower-case, and tablesToCopy lower-cases the file's column names before looking
        // them up.
        out.insert(q.value(0).toString().toLower(), k);
    }
    return out;
}

// The tables of the file that the server has too, with their common columns.
bool tablesToCopy(const QSqlDatabase& file, const QSqlDatabase& server, QVector<Table>* out, QString* detail)
{
    QSqlQuery t(file);
    if (!t.exec(QStringLiteral("select name from sqlite_master where type = 'table' "
                               "and name not like 'sqlite_%' order by name"))) {
        *detail = t.lastError().text();
        return false;
    }
    QStringList names;
    while (t.next())
        names << t.value(0).toString();
    // The listing query is released before the loop runs further queries on the same file
    // connection.
    t.finish();
    for (const QString& name : names) {
        // The version row is the server's own.
        if (name.compare(QLatin1String("cfg_Schema"), Qt::CaseInsensitive) == 0)
            continue;
        const QHash<QString, Kind> target = serverColumns(server, name);
        // A table the server lacks yields no columns and is skipped.
        if (target.isEmpty())
            continue; // the file's own search index and the like
        Table table;
        table.name = name;
        QSqlQuery c(file);
        if (!c.exec(QStringLiteral("pragma table_info(\"%1\")").arg(name))) {
            *detail = c.lastError().text();
            return false;
        }
        while (c.next()) {
            const QString col = c.value(1).toString();
            // Columns only the file has are dropped; columns only the server has are left out of
            // the insert.
            const auto it = target.constFind(col.toLower());
            if (it != target.constEnd())
                table.columns.append(Column{col, it.value()});
        }
        QSqlQuery n(file);
        if (!n.exec(QStringLiteral("select count(*) from \"%1\"").arg(name)) || !n.next()) {
            *detail = n.lastError().text();
            return false;
        }
        // Counted before copying; the count feeds the progress total, the per-table lines and the
        // member count.
        table.rows = n.value(0).toLongLong();
        if (!table.columns.isEmpty())
            out->append(table);
    }
    return true;
}

QString columnList(const Table& table)
{
    QStringList cols;
    for (const Column& c : table.columns)
        cols << c.name;
    return cols.join(QLatin1Char(','));
}

// A value of the file as the server takes it. The file's engine keeps any
// value in any column: an empty text in a number or date column means no
// value. Money goes as exact decimal text, rounded as the program rounds.
QVariant serverValue(const QVariant& v, Kind kind, bool* ok)
{
    *ok = true;
    if (v.isNull())
        return v;
    // A text column takes the string form of whatever the file stored, numbers included.
    if (kind == Kind::Text)
        return v.toString();
    // Blank text in a number, money or date column becomes a string-typed null, which binds as
    // NULL.
    if ((v.typeId() == QMetaType::QString) && v.toString().trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    if (kind == Kind::Money) {
        // For example, "1,234.5" becomes "1234.5000". Text that is not a number sets *ok to false,
        // and copyTable stops with the offending value.
        const Money m = Money::fromValue(v, ok);
        return m.toString(Money::kDecimals);
    }
    return v;
}

QString insertStatement(const Table& table, int rows)
{
    QString marks = QStringLiteral("(");
    for (int i = 0; i < table.columns.size(); ++i)
        marks += i ? QStringLiteral(",?") : QStringLiteral("?");
    marks += QLatin1Char(')');
    QStringList all;
    all.reserve(rows);
    for (int i = 0; i < rows; ++i)
        all << marks;
    // Table and column names go in unquoted, so the server folds them to lower case, the same
    // folding the lower(?) catalogue lookups assume.
    return QStringLiteral("insert into ") + table.name + QStringLiteral(" (") + columnList(table) +
           QStringLiteral(") values ") + all.join(QLatin1Char(','));
}

bool copyTable(const QSqlDatabase& file, QSqlDatabase& server, const Table& table, qint64* done, qint64 total,
               const Progress& progress, QString* detail)
{
    // Clears the server table first (a new member database holds the walk-in member), still inside
    // the move's transaction.
    QSqlQuery clear(server);
    if (!clear.exec(QStringLiteral("delete from ") + table.name)) {
        *detail = clear.lastError().text();
        return false;
    }
    if (table.rows == 0)
        return true;
    const int width = static_cast<int>(table.columns.size());
    // For example, 6 columns give 20000 / 6 = 3333, capped at 1000 rows; 40 columns give 500 rows;
    // more than 20000 columns still give 1 row.
    const int batch = std::max(1, std::min(kMaxRowsPerBatch, kValuesPerBatch / width));
    QSqlQuery read(file);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("select ") + columnList(table) + QStringLiteral(" from \"") + table.name +
                   QLatin1Char('"'))) {
        *detail = read.lastError().text();
        return false;
    }
    QSqlQuery full(server);
    // The full-size statement is prepared once and reused for every full batch.
    if (!full.prepare(insertStatement(table, batch))) {
        *detail = full.lastError().text();
        return false;
    }
    QVariantList values;
    values.reserve(batch * width);
    int pending = 0;
    const auto flush = [&]() -> bool {
        QSqlQuery partial(server);
        // Only the last, shorter batch needs a statement prepared for exactly `pending` rows.
        QSqlQuery& q = pending == batch ? full : partial;
        if (pending != batch && !q.prepare(insertStatement(table, pending))) {
            *detail = q.lastError().text();
            return false;
        }
        // values holds pending × width values in row order, matching the placeholders one to one.
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (!q.exec()) {
            *detail = table.name + QStringLiteral(": ") + q.lastError().text();
            return false;
        }
        *done += pending;
        values.clear();
        pending = 0;
        // done counts across all tables, so the callback sees one running total against the
        // overall total.
        if (progress)
            progress(table.name, *done, total);
        return true;
    };
    while (read.next()) {
        for (int c = 0; c < width; ++c) {
            bool ok = true;
            values << serverValue(read.value(c), table.columns.at(c).kind, &ok);
            if (!ok) {
                *detail = table.name + QLatin1Char('.') + table.columns.at(c).name +
                          QStringLiteral(": not a number: ") + read.value(c).toString();
                return false;
            }
        }
        if (++pending == batch && !flush())
            return false;
    }
    // A read that ended on an error, not at the last row, fails the copy instead of passing as
    // complete.
    if (read.lastError().isValid()) {
        *detail = read.lastError().text();
        return false;
    }
    // Flushes the rows left over after the last full batch.
    return pending == 0 || flush();
}

// Rows and the exact sum of every money column of a table on one side.
struct Totals
{
    qint64 rows = 0;
    QVector<Money> sums;
    // Sums are compared in the order of moneyColumns, so both sides must build them in that order.
    bool operator==(const Totals& o) const { return rows == o.rows && sums == o.sums; }
};

QStringList moneyColumns(const Table& table)
{
    QStringList out;
    for (const Column& c : table.columns)
        if (c.kind == Kind::Money)
            out << c.name;
    return out;
}

// The file's side: every value read and rounded as the program rounds.
bool fileTotals(const QSqlDatabase& file, const Table& table, Totals* out, QString* detail)
{
    const QStringList money = moneyColumns(table);
    // One zero sum per money column, in moneyColumns order.
    out->sums.fill(Money(), money.size());
    QSqlQuery q(file);
    q.setForwardOnly(true);
    // Without money columns, selecting the constant 1 still counts the rows.
    const QString cols = money.isEmpty() ? QStringLiteral("1") : money.join(QLatin1Char(','));
    if (!q.exec(QStringLiteral("select ") + cols + QStringLiteral(" from \"") + table.name +
                QLatin1Char('"'))) {
        *detail = q.lastError().text();
        return false;
    }
    while (q.next()) {
        ++out->rows;
        for (int i = 0; i < money.size(); ++i)
            out->sums[i] += Money::fromValue(q.value(i));
    }
    return true;
}

// The server's side: its own count and its own exact sums.
bool serverTotals(const QSqlDatabase& server, const Table& table, Totals* out, QString* detail)
{
    const QStringList money = moneyColumns(table);
    QString sql = QStringLiteral("select count(*)");
    for (const QString& m : money)
        sql += QStringLiteral(", coalesce(sum(") + m + QStringLiteral("), 0)::text");
    sql += QStringLiteral(" from ") + table.name;
    QSqlQuery q(server);
    if (!q.exec(sql) || !q.next()) {
        *detail = q.lastError().text();
        return false;
    }
    out->rows = q.value(0).toLongLong();
    out->sums.clear();
    for (int i = 0; i < money.size(); ++i) {
        bool ok = false;
        // A sum beyond Money's range fails the check rather than being compared.
        out->sums << Money::parse(q.value(i + 1).toString(), &ok);
        if (!ok) {
            *detail = table.name + QStringLiteral(": sum out of range");
            return false;
        }
    }
    return true;
}

// Differences table by table, in the operator's words; empty when none.
QStringList compare(const QSqlDatabase& file, const QSqlDatabase& server, const QVector<Table>& tables,
                    QString* detail, bool* ok)
{
    QStringList diffs;
    *ok = true;
    for (const Table& t : tables) {
        Totals a, b;
        // A failed query on either side stops the whole comparison with *ok false.
        if (!fileTotals(file, t, &a, detail) || !serverTotals(server, t, &b, detail)) {
            *ok = false;
            return diffs;
        }
        if (a.rows != b.rows)
            diffs << QStringLiteral("%1: 文件 %2 行，服务器 %3 行").arg(t.name).arg(a.rows).arg(b.rows);
        const QStringList money = moneyColumns(t);
        for (int i = 0; i < money.size(); ++i)
            if (a.sums.at(i) != b.sums.at(i))
                diffs << QStringLiteral("%1.%2: 文件合计 %3，服务器合计 %4")
                             .arg(t.name, money.at(i), a.sums.at(i).toString(4), b.sums.at(i).toString(4));
    }
    return diffs;
}

// The indexes of the copied tables but those behind a key or constraint:
// dropped before the rows go in and made again after them (one build of
// each index over all rows instead of one change per row), still inside
// the move's transaction, so that a unique index refuses duplicates at the
// end just as it would have row by row.
bool dropIndexes(QSqlDatabase& server, const QVector<Table>& tables, QStringList* remake, QString* detail)
{
    for (const Table& t : tables) {
        QSqlQuery q(server);
        q.prepare(QStringLiteral(
            "select i.indexname, i.indexdef from pg_indexes i where i.schemaname = current_schema() "
            "and i.tablename = lower(?) and not exists (select 1 from pg_constraint c "
            "where c.conindid = (quote_ident(i.schemaname) || '.' || quote_ident(i.indexname))::regclass)"));
        q.addBindValue(t.name);
        if (!q.exec()) {
            *detail = q.lastError().text();
            return false;
        }
        QStringList names;
        while (q.next()) {
            names << q.value(0).toString();
            *remake << q.value(1).toString();
        }
        // The listing is finished before the drop statements run on the same connection.
        q.finish();
        for (const QString& name : names) {
            // Names from the server's own catalogue.
            QSqlQuery drop(server);
            if (!drop.exec(QStringLiteral("drop index \"") + name + QLatin1Char('"'))) {
                *detail = drop.lastError().text();
                return false;
            }
        }
    }
    return true;
}

bool runEach(QSqlDatabase& server, const QStringList& statements, QString* detail)
{
    for (const QString& sql : statements) {
        QSqlQuery q(server);
        if (!q.exec(sql)) {
            *detail = q.lastError().text() + QStringLiteral(" (") + sql + QLatin1Char(')');
            return false;
        }
    }
    return true;
}

bool targetHasData(const QSqlDatabase& server, QString* which, QString* detail)
{
    // Returns at the first of the listed tables that holds a row.
    for (const QString& table : dataTables()) {
        QSqlQuery q(server);
        // A new member database holds the walk-in member "0000" only.
        const QString rows = table == QLatin1String("t_member")
                                 ? QStringLiteral("t_member where coalesce(F_hycode, '') <> '0000'")
                                 : table;
        if (!q.exec(QStringLiteral("select exists(select 1 from ") + rows + QLatin1Char(')')) || !q.next()) {
            *detail = q.lastError().text();
            // A failed query also returns true, with detail set; moveToServer tells this case from
            // real data by whether detail is empty.
            return true;
        }
        if (q.value(0).toBool()) {
            *which = table;
            return true;
        }
    }
    return false;
}

} // namespace

const QStringList& dataTables()
{
    static const QStringList tables = {QStringLiteral("t_member"),  QStringLiteral("depotM"),
                                       QStringLiteral("depotD"),    QStringLiteral("t_goods"),
                                       QStringLiteral("T_goodDH"),  QStringLiteral("T_xuFeiRec"),
                                       QStringLiteral("T_HyxjREC"), QStringLiteral("t_goodJHrec")};
    return tables;
}

Result moveToServer(const QString& sourceFile, const serverschema::ServerSettings& target,
                    const Progress& progress)
{
    QElapsedTimer clock;
    clock.start();

    // The file: a member database of this or an older version, sound.
    const database::Inspection seen = database::inspect(sourceFile);
    switch (seen.state) {
    case database::FileState::Ok:
        break;
    case database::FileState::Missing:
        return failure(Status::SourceMissing);
    case database::FileState::Newer:
        return failure(Status::SourceNewer);
    case database::FileState::Empty:
    case database::FileState::NotDatabase:
    case database::FileState::Foreign:
        return failure(Status::SourceNotMember, seen.detail);
    case database::FileState::Damaged:
        return failure(Status::SourceDamaged, seen.detail);
    case database::FileState::Unreadable:
    case database::FileState::Busy:
        return failure(Status::SourceUnreadable, seen.detail);
    }
    QTemporaryDir work;
    if (!work.isValid())
        return failure(Status::SourceUnreadable, work.errorString());
    const QString copy = work.filePath(QStringLiteral("member.mdb"));
    QString detail;
    // Every later read uses the private copy, so the source file is never changed and the check
    // reads the same rows the copy did.
    if (!privateCopy(sourceFile, copy, &detail))
        return failure(Status::SourceUnreadable, detail);
    if (!backup::integrityCheck(copy, &detail))
        return failure(Status::SourceDamaged, detail);
    Connection file{uniqueName("mm_move_file_")};
    const database::OpenResult opened = database::open(file.name, copy);
    if (opened.status != database::OpenStatus::Ok) {
        // Cleared so that the destructor does nothing for a connection that never opened.
        file.name.clear();
        return failure(opened.status == database::OpenStatus::Damaged ? Status::SourceDamaged
                                                                      : Status::SourceUnreadable,
                       opened.detail);
    }

    // The server: reachable, and empty or a member database without data.
    Connection server{uniqueName("mm_move_server_")};
    if (!serverschema::open(server.name, target, &detail)) {
        server.name.clear();
        return failure(Status::ServerUnreachable, detail);
    }
    QSqlDatabase sdb = server.db();
    serverschema::Inspection found;
    if (!serverschema::inspect(sdb, &found))
        return failure(Status::CopyFailed, found.detail);
    if (found.contents == serverschema::Contents::Foreign)
        return failure(Status::TargetForeign);
    if (found.contents == serverschema::Contents::Newer)
        return failure(Status::TargetNewer);
    // A member database without data is first brought to the current version; an Empty one gets
    // its tables inside the transaction, and Foreign or Newer ones are refused above.
    if (found.contents == serverschema::Contents::Member) {
        QString which;
        if (targetHasData(sdb, &which, &detail))
            return failure(detail.isEmpty() ? Status::TargetNotEmpty : Status::CopyFailed,
                           detail.isEmpty() ? which : detail);
        if (!database::upgrade(sdb, &detail))
            return failure(Status::CopyFailed, detail);
    }

    // One transaction: the tables (when the database is empty), the rows, the
    // key counters and the check. Anything short of a full match keeps nothing.
    const qint64 copyStart = clock.elapsed();
    if (!sdb.transaction())
        return failure(Status::CopyFailed, sdb.lastError().text());
    // From here on, every early return rolls back through Connection's destructor.
    server.inTransaction = true;
    if (found.contents == serverschema::Contents::Empty &&
        !serverschema::createSchemaInTransaction(sdb, &detail))
        return failure(Status::CopyFailed, detail);
    QVector<Table> tables;
    const QSqlDatabase fdb = file.db();
    if (!tablesToCopy(fdb, sdb, &tables, &detail))
        return failure(Status::CopyFailed, detail);
    qint64 total = 0;
    for (const Table& t : tables)
        total += t.rows;
    Result r;
    QStringList indexes;
    if (!dropIndexes(sdb, tables, &indexes, &detail))
        return failure(Status::CopyFailed, detail);
    for (const Table& t : tables) {
        // r.rows receives the running count of copied rows through `done`.
        if (!copyTable(fdb, sdb, t, &r.rows, total, progress, &detail))
            return failure(Status::CopyFailed, detail);
        r.tables << QStringLiteral("%1: %2").arg(t.name).arg(t.rows);
        if (t.name.compare(QLatin1String("t_member"), Qt::CaseInsensitive) == 0)
            r.members = t.rows;
    }
    // Indexes are rebuilt only after all rows are in, so a unique index that meets duplicates
    // fails the move here.
    if (!runEach(sdb, indexes, &detail))
        return failure(Status::CopyFailed, detail);
    if (!serverschema::resetKeyCounters(sdb, &detail))
        return failure(Status::CopyFailed, detail);
    bool compared = false;
    // Runs before commit on the same connection, so the server side reads its own uncommitted
    // rows.
    const QStringList diffs = compare(fdb, sdb, tables, &detail, &compared);
    if (!compared)
        return failure(Status::CopyFailed, detail);
    // Any difference returns Mismatch with one line per difference, and the destructor rolls back.
    if (!diffs.isEmpty())
        return failure(Status::Mismatch, diffs.join(QLatin1Char('\n')));
    if (!sdb.commit())
        return failure(Status::CopyFailed, sdb.lastError().text());
    // Cleared after commit so the destructor does not try a rollback.
    server.inTransaction = false;
    r.status = Status::Ok;
    r.milliseconds = clock.elapsed();
    r.copyMilliseconds = r.milliseconds - copyStart;
    return r;
}

QString message(const Result& r)
{
    switch (r.status) {
    case Status::Ok:
        return QStringLiteral("数据迁移成功！共复制 %1 行数据，其中会员 %2 个。").arg(r.rows).arg(r.members);
    case Status::SourceMissing:
        return QStringLiteral("找不到要迁移的数据库文件！");
    case Status::SourceDamaged:
        return QStringLiteral("数据库文件已损坏，不能迁移！请从备份中恢复后再试。");
    case Status::SourceNotMember:
        return QStringLiteral("所选文件不是本软件的数据库文件，不能迁移！");
    case Status::SourceNewer:
        return QStringLiteral("数据库文件是由更高版本的本软件建立的，当前版本不能迁移，请升级本软件！");
    case Status::SourceUnreadable:
        return QStringLiteral("无法读取数据库文件，请检查文件是否正被其他程序独占使用！");
    case Status::ServerUnreachable:
        return QStringLiteral("无法连接数据库服务器，请检查服务器地址、端口、数据库名、用户名和密码！");
    case Status::TargetForeign:
        return QStringLiteral("服务器上的数据库不是会员数据库，不能迁移到其中！");
    case Status::TargetNewer:
        return QStringLiteral("服务器上的数据库由更新版本的程序建立，不能迁移到其中！");
    case Status::TargetNotEmpty:
        return QStringLiteral("服务器上的数据库中已有会员、单据或商品数据，只能迁移到空数据库中！");
    case Status::CopyFailed:
        return QStringLiteral("数据迁移失败，服务器上的数据库没有任何改变！");
    case Status::Mismatch:
        return QStringLiteral("迁移后的数据与原数据不一致，已全部撤销，服务器上的数据库没有任何改变！");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

namespace {
const QString kOption = QStringLiteral("--move-to-server");
}

int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString usage =
        QStringLiteral("usage: membercard --move-to-server <member.mdb> --host <host> [--port <port>] "
                       "--database <name> --user <name> [--password-env <variable>]\n");
    QString source;
    QString passwordVariable = QStringLiteral("PGPASSWORD");
    serverschema::ServerSettings target;
    // Starts at 1 to skip the program name; each option takes the next argument as its value, and
    // the ++i at the end of the loop skips that value.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        const QString value = hasValue ? arguments.at(i + 1) : QString();
        // known starts as hasValue, so an option in last place without a value is rejected; for
        // --port, toInt also rejects text that is not a number.
        bool known = hasValue;
        if (a == kOption)
            source = value;
        else if (a == QLatin1String("--host"))
            target.host = value;
        else if (a == QLatin1String("--port"))
            target.port = value.toInt(&known);
        else if (a == QLatin1String("--database"))
            target.database = value;
        else if (a == QLatin1String("--user"))
            target.user = value;
        else if (a == QLatin1String("--password-env"))
            passwordVariable = value;
        else
            known = false;
        if (!known) {
            err << QStringLiteral("unknown or incomplete option: ") << a << '\n' << usage;
            err.flush();
            return 2;
        }
        ++i;
    }
    // An omitted --port leaves ServerSettings' own port, which must still be positive.
    if (source.isEmpty() || target.host.isEmpty() || target.database.isEmpty() || target.user.isEmpty() ||
        target.port <= 0) {
        err << usage;
        err.flush();
        return 2;
    }
    // The password is read from an environment variable (PGPASSWORD unless --password-env names
    // another), so it never appears among the arguments.
    target.password = qEnvironmentVariable(passwordVariable.toLocal8Bit().constData());

    // With total 100000, step is 10000 and batches are 1000 rows. At done 1000, 1000/10000 = 0
    // equals -1/10000 = 0 (truncation toward zero), so nothing prints; at done 10000 the quotient
    // becomes 1 and a line prints.
    qint64 lastShown = -1;
    const Result r = moveToServer(source, target, [&](const QString& table, qint64 done, qint64 total) {
        // About every tenth of the way, and at the end.
        const qint64 step = std::max<qint64>(1, total / 10);
        if (done / step != lastShown / step || done == total) {
            out << QStringLiteral("%1/%2 (%3)\n").arg(done).arg(total).arg(table);
            out.flush();
        }
        lastShown = done;
    });
    if (r.status != Status::Ok) {
        err << message(r) << '\n';
        if (!r.detail.isEmpty())
            err << r.detail << '\n';
        err.flush();
        // Exit codes: 2 for usage errors, 1 for a failed move, 0 for success.
        return 1;
    }
    for (const QString& t : r.tables)
        out << t << '\n';
    out << message(r) << '\n'
        << QStringLiteral("%1 s (copy and check %2 s)\n")
               .arg(double(r.milliseconds) / 1000.0, 0, 'f', 1)
               .arg(double(r.copyMilliseconds) / 1000.0, 0, 'f', 1);
    out.flush();
    return 0;
}

} // namespace servermove
