// The member list and the bill save on a database server at a million
// members: refreshes of the default list and of searches, the look-up of a
// whole mobile number, the card-number check, the jump to the last row and
// the save of a 30-line bill, each as median and 95th percentile over
// several runs, beside psql's best time for the same statement and for the
// best statement we know that returns the same rows (psql's own timing,
// "\timing on", the statement repeated in one session); peak memory.
//
//   bench_server [--host folder-or-name] [--port n] [--database name]
//                [--user name] [--members n] [--runs n] [--keep] [--sql]
//
// The server comes from the options, else from MM_PG_HOST, MM_PG_PORT and
// MM_PG_USER (as for the tests). The database (default mm_bench) is made
// anew from the program's schema and filled by set-based statements
// (generate.sql: the members, 1000 goods and 2.5 bills of four lines per
// member); --keep reuses it when it holds the asked number of members.
// --sql prints each statement as given to psql.

#include "../common/benchbill.h"
#include "../common/benchfigures.h"
#include "core/dataset.h"
#include "core/dialectparts.h"
#include "core/dmdata.h"
#include "core/serverschema.h"
#include "core/support.h"
#include "stores/billstore.h"
#include "stores/memberliststore.h"
#include "stores/memberstore.h"
#include "widgets/dbgrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using bench::inlined;
using bench::Stats;
using bench::stats;
using bench::statusKb;

serverschema::ServerSettings g_server;
bool g_showSql = false;
QString g_only; // --only: the cases whose name contains this text

// psql's own timing of a statement run `runs` times in one session, its rows
// thrown away: the best of the runs, in milliseconds.
double psqlBest(const QString& sql, int runs)
{
    if (g_showSql)
        std::printf("    psql: %s\n", qPrintable(sql));
    QString script = QStringLiteral("\\o /dev/null\n\\timing on\n");
    for (int i = 0; i < runs; ++i)
        script += sql + QStringLiteral(";\n");
    QProcess p;
    p.start(QStringLiteral("psql"),
            {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
             QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), g_server.host, QStringLiteral("-p"),
             QString::number(g_server.port), QStringLiteral("-U"), g_server.user, QStringLiteral("-d"),
             g_server.database});
    if (!p.waitForStarted())
        return -1;
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(QStringLiteral("Time: ([0-9.]+) ms"));
    double best = -1;
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const double ms = it.next().captured(1).toDouble();
        best = best < 0 ? ms : std::min(best, ms);
    }
    if (best < 0)
        std::fprintf(stderr, "psql: %s\n", p.readAllStandardError().constData());
    return best;
}

bool run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    std::fprintf(stderr, "%s\n  in: %s\n", qPrintable(q.lastError().text()), qPrintable(sql.left(300)));
    return false;
}

// A statement on the server's maintenance database.
bool onMaintenance(const QString& sql)
{
    serverschema::ServerSettings s = g_server;
    s.database = QStringLiteral("postgres");
    QString err;
    if (!serverschema::open(QStringLiteral("bench-admin"), s, &err)) {
        std::fprintf(stderr, "cannot reach the server: %s\n", qPrintable(err));
        return false;
    }
    bool ok;
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench-admin"), false);
        ok = run(db, sql);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
    return ok;
}

qint64 countOf(const QString& table)
{
    QSqlQuery q(QSqlDatabase::database(TdmData::connectionName(), false));
    return q.exec(QStringLiteral("select count(*) from ") + table) && q.next() ? q.value(0).toLongLong() : -1;
}

// A new database from the program's schema, then the rows. The indexes of
// the three large tables are taken off while their rows go in and made again
// afterwards from their own definitions (the same indexes, built at once).
bool build(int members)
{
    const QString name = g_server.database;
    if (!onMaintenance(QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)")) ||
        !onMaintenance(QStringLiteral("CREATE DATABASE ") + name))
        return false;
    QString err;
    const QString conn = QStringLiteral("bench-fill");
    if (!serverschema::open(conn, g_server, &err)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(err));
        return false;
    }
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::database(conn, false);
        QElapsedTimer t;
        t.start();
        ok = serverschema::createSchema(db, &err);
        if (!ok)
            std::fprintf(stderr, "schema: %s\n", qPrintable(err));
        QFile f(QStringLiteral(MM_GENERATE_SQL));
        if (ok && !f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", MM_GENERATE_SQL);
            ok = false;
        }
        QString script = QString::fromUtf8(f.readAll());
        script.replace(QStringLiteral("@MEMBERS@"), QString::number(members));
        script.replace(QStringLiteral("@BILLS@"), QString::number(qint64(members) * 5 / 2));
        QStringList indexes;
        if (ok) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral(
                "select i.indexname, i.indexdef from pg_indexes i where i.schemaname = current_schema() "
                "and i.tablename in ('t_member', 'depotm', 'depotd') and not exists (select 1 from "
                "pg_constraint c where c.conname = i.indexname)"));
            QStringList names;
            while (ok && q.next()) {
                names << q.value(0).toString();
                indexes << q.value(1).toString();
            }
            // The generated members take the keys from 1, as in the file benchmark.
            ok = ok && run(db, QStringLiteral("SET maintenance_work_mem = '512MB'")) &&
                 run(db, QStringLiteral("delete from t_member"));
            for (const QString& n : std::as_const(names))
                ok = ok && run(db, QStringLiteral("DROP INDEX ") + n);
        }
        for (QString st : script.split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
            QStringList lines = st.split(QLatin1Char('\n'));
            lines.removeIf([](const QString& l) { return l.trimmed().startsWith(QLatin1String("--")); });
            st = lines.join(QLatin1Char('\n')).trimmed();
            if (!ok || st.isEmpty())
                continue;
            QElapsedTimer s;
            s.start();
            ok = run(db, st);
            std::printf("  %s: %.1f s\n", qPrintable(st.simplified().left(24)), s.elapsed() / 1000.0);
            std::fflush(stdout);
        }
        QElapsedTimer s;
        s.start();
        for (const QString& ix : std::as_const(indexes))
            ok = ok && run(db, ix);
        std::printf("  %lld indexes made again: %.1f s\n", qint64(indexes.size()), s.elapsed() / 1000.0);
        ok = ok && serverschema::resetKeyCounters(db, &err);
        s.start();
        ok = ok && run(db, QStringLiteral("VACUUM ANALYZE"));
        std::printf("  VACUUM ANALYZE: %.1f s\n", s.elapsed() / 1000.0);
        if (ok)
            std::printf("made %d members, their bills and lines in %.1f s\n", members, t.elapsed() / 1000.0);
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    g_server.host = qEnvironmentVariable("MM_PG_HOST");
    g_server.port = qEnvironmentVariableIntValue("MM_PG_PORT");
    if (g_server.port <= 0)
        g_server.port = 5432;
    g_server.user = qEnvironmentVariable("MM_PG_USER", QStringLiteral("mm"));
    g_server.database = QStringLiteral("mm_bench");
    int members = 1000000;
    int runs = 9;
    bool keep = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        const QString next = args.value(i + 1);
        if (a == QLatin1String("--keep"))
            keep = true;
        else if (a == QLatin1String("--only") && ++i)
            g_only = next;
        else if (a == QLatin1String("--sql"))
            g_showSql = true;
        else if (a == QLatin1String("--host") && ++i)
            g_server.host = next;
        else if (a == QLatin1String("--port") && ++i)
            g_server.port = next.toInt();
        else if (a == QLatin1String("--database") && ++i)
            g_server.database = next;
        else if (a == QLatin1String("--user") && ++i)
            g_server.user = next;
        else if (a == QLatin1String("--members") && ++i)
            members = next.toInt();
        else if (a == QLatin1String("--runs") && ++i)
            runs = next.toInt();
        else {
            std::fprintf(stderr, "unknown argument %s\n", qPrintable(a));
            return 1;
        }
    }
    runs = std::max(9, runs);
    // Database names are written into statements: letters, digits and "_" only.
    static const QRegularExpression plainName(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!plainName.match(g_server.database).hasMatch()) {
        std::fprintf(stderr, "database name: lower-case letters, digits and _ only\n");
        return 1;
    }
    setShowMessHandler([](const QString& text, int) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return int(maNo);
    });

    TdmData dm;
    dmData = &dm;
    QString err;
    bool reuse = false;
    if (keep && dm.openServer(g_server, &err)) {
        reuse = countOf(QStringLiteral("t_member")) == members &&
                countOf(QStringLiteral("depotD")) >= qint64(members) * 10;
        dm.closeConnection();
        if (!reuse)
            std::printf("the kept database does not hold %d members: made again\n", members);
    }
    if (!reuse && !build(members))
        return 1;
    if (!dm.openServer(g_server, &err)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(err));
        return 1;
    }
    dm.CurrentOperator = QStringLiteral("admin");
    QSqlDatabase db = dm.ADOcnn();
    QString sampleMobile, sampleId, sampleCard;
    {
        QSqlQuery q(db);
        q.exec(
            QStringLiteral("select version(), current_setting('shared_buffers'), "
                           "current_setting('work_mem'), current_setting('max_parallel_workers_per_gather'), "
                           "pg_size_pretty(pg_database_size(current_database())), "
                           "pg_size_pretty(pg_total_relation_size('t_member'))"));
        q.next();
        std::printf("%s\nshared_buffers %s, work_mem %s, parallel workers per gather %s; database %s, "
                    "members with their indexes %s\n",
                    qPrintable(q.value(0).toString().section(QLatin1Char(','), 0, 0)),
                    qPrintable(q.value(1).toString()), qPrintable(q.value(2).toString()),
                    qPrintable(q.value(3).toString()), qPrintable(q.value(4).toString()),
                    qPrintable(q.value(5).toString()));
        std::printf("members: %lld, bill lines: %lld\n", countOf(QStringLiteral("t_member")),
                    countOf(QStringLiteral("depotD")));
        q.exec(QStringLiteral("select F_movephone, F_ZJcode, F_hycode from t_member where F_ID = ") +
               QString::number(members / 2));
        q.next();
        sampleMobile = q.value(0).toString();
        sampleId = q.value(1).toString();
        sampleCard = q.value(2).toString();
    }

    TDataSet set;
    TDBGrid grid;
    // The member list's columns; its footer sums are measured on their own
    // below (they are read on the interface thread when the grid shows them).
    grid.setColumns({
        TGridColumn::make(QStringLiteral("F_hycode"), QStringLiteral("会员卡号"), 90),
        TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("姓名"), 70),
        TGridColumn::make(QStringLiteral("F_movephone"), QStringLiteral("手机"), 95),
        TGridColumn::make(QStringLiteral("F_address"), QStringLiteral("居住地址"), 150),
        TGridColumn::make(QStringLiteral("F_toDate"), QStringLiteral("到期日期"), 80, 1),
        TGridColumn::make(QStringLiteral("F_beginJE"), QStringLiteral("卡内余额/剩余次数"), 110, 2,
                          QStringLiteral(",0.##;-,0.##")),
    });
    grid.setDataSet(&set);
    grid.resize(1000, 500);
    grid.show();
    app.processEvents();

    const auto waitCounted = [&]() {
        while (!set.isCounted())
            app.processEvents(QEventLoop::WaitForMoreEvents);
    };
    // The statements of the data set as psql gets them.
    const auto inner = [](const TPagedQuery& q) -> QString {
        return q.select +
               (q.where.isEmpty() ? QString() : QStringLiteral(" where (") + q.where + QLatin1Char(')'));
    };
    const auto pageSql = [&](const TPagedQuery& q, const QString& order) -> QString {
        return inlined(QStringLiteral("select * from (") + inner(q) +
                           QStringLiteral(") as mm_page order by ") + order + QStringLiteral(" limit 257"),
                       q.params);
    };
    const auto countSql = [&](const TPagedQuery& q) -> QString {
        return inlined(QStringLiteral("select count(*) from (") + inner(q) + QStringLiteral(") as mm_count"),
                       q.params);
    };
    // The data set orders by its key, which is never null.
    const QString ourOrder = keyOrderDirection(dm.dialect(), false).prepend(QStringLiteral("\"f_id\""));
    const QString ourOrderDesc = keyOrderDirection(dm.dialect(), true).prepend(QStringLiteral("\"f_id\""));
    const QString columns = memberlist::advancedQuery({}).select;

    std::printf("\n%-42s %9s %9s %10s %10s %7s %7s %s\n", "what", "median", "p95", "psql same", "psql best",
                "target", "/best", "");
    bool allMet = true;
    // Met: the 95th percentile within the target and within twice psql's
    // best statement.
    const auto report = [&](const char* what, const QVector<double>& times, double same, double best,
                            double target, bool median = false) {
        const Stats s = stats(times);
        const double mine = median ? s.median : s.p95;
        const double ratio = best > 0 ? mine / best : 0;
        const bool met = mine <= target && (best <= 0 || ratio <= 2.0);
        allMet = allMet && met;
        std::printf("%-42s %9.1f %9.1f %10.1f %10.1f %7.0f %7.1f %s\n", what, s.median, s.p95, same, best,
                    target, ratio, met ? "met" : "NOT met");
        std::fflush(stdout);
    };

    // A list opened: the first page read and the grid painted; the count
    // (off the interface thread, on a connection of its own) beside it.
    const auto listCase = [&](const char* what, const TPagedQuery& q, const QString& bestPage,
                              const QString& bestCount, double countTarget) {
        if (!QString::fromUtf8(what).contains(g_only))
            return;
        QVector<double> read, painted, counted;
        // The first round reads the pages from the disk; it is not counted.
        for (int i = -1; i < runs; ++i) {
            set.resetSort();
            QElapsedTimer t;
            t.start();
            QString why;
            if (!set.openPaged(db, q, &why)) {
                std::fprintf(stderr, "open failed: %s\n", qPrintable(why));
                std::exit(1);
            }
            if (i >= 0)
                read << t.nsecsElapsed() / 1e6;
            grid.grab();
            if (i >= 0)
                painted << t.nsecsElapsed() / 1e6;
            waitCounted();
            if (i >= 0)
                counted << t.nsecsElapsed() / 1e6;
            // The footer sums end before the next run opens the list again.
            TDataSet::waitForJobs();
            app.processEvents();
        }
        // The best is the faster of our statement and the other one.
        const auto fasterOf = [](double a, double b) { return a > 0 && (b <= 0 || a < b) ? a : b; };
        const double samePage = psqlBest(pageSql(q, ourOrder), runs);
        const double sameCount = psqlBest(countSql(q), runs);
        report(what, read, samePage, fasterOf(samePage, psqlBest(bestPage, runs)), 50);
        report("  ... and the grid painted", painted, -1, -1, 50);
        report("  ... and counted", counted, sameCount, fasterOf(sameCount, psqlBest(bestCount, runs)),
               countTarget);
        std::printf("%-42s %d rows\n", "", set.recordCount());
    };

    const QString today = dates::text(QDate::currentDate());
    const QString bound = dates::text(dates::noDateBound());
    const QString normalWhere = QStringLiteral("(F_toDate >= '") + today +
                                QStringLiteral("' or F_toDate < '") + bound + QStringLiteral("')");
    memberlist::Filter normal;
    listCase("default list (正常): first page", memberlist::listQuery(normal, db),
             columns + QStringLiteral(" where ") + normalWhere + QStringLiteral(" order by F_ID limit 257"),
             QStringLiteral("select count(*) from t_member where ") + normalWhere, 1000);

    // The footer sums of the default list (balance, points, initial points),
    // asked of the server when the grid first shows its footer. The grid asks
    // for them without waiting (they are computed off the interface thread
    // and shown when ready); this measures the whole computation.
    {
        const TPagedQuery q = memberlist::listQuery(normal, db);
        QVector<double> times;
        for (int i = -1; i < runs; ++i) {
            set.openPaged(db, q);
            const QVector<int> cols{set.fieldIndex(QStringLiteral("F_beginJE")),
                                    set.fieldIndex(QStringLiteral("F_hyJF")),
                                    set.fieldIndex(QStringLiteral("F_beginJF"))};
            QElapsedTimer t;
            t.start();
            set.sums(cols);
            if (i >= 0)
                times << t.nsecsElapsed() / 1e6;
            waitCounted();
        }
        QString sum;
        for (const char* c : {"f_beginje", "f_hyjf", "f_beginjf"})
            sum += (sum.isEmpty() ? QString() : QStringLiteral(",")) +
                   totalOf(Dialect::forDatabase(db), QStringLiteral("\"%1\"").arg(QLatin1String(c)));
        report("  ... footer sums (off the interface thread)", times,
               psqlBest(inlined(QStringLiteral("select ") + sum + QStringLiteral(" from (") + inner(q) +
                                    QStringLiteral(") as mm_sum"),
                                q.params),
                        runs),
               psqlBest(
                   QStringLiteral("select sum(F_beginJE), sum(F_hyJF), sum(F_beginJF) from t_member where ") +
                       normalWhere,
                   runs),
               1000);
    }

    // "Contains" searches beside the plain LIKE on the column, in key order
    // (or, for a rare text, found by the trigram index and then ordered; a
    // text shorter than three characters the index cannot serve).
    const auto containsCase = [&](const char* what, memberlist::SearchField field, const QString& column,
                                  const QString& value) {
        memberlist::Filter f = normal;
        f.status = memberlist::Status::All;
        f.field = field;
        f.value = value;
        const QString cond = QStringLiteral("CAST(") + column + QStringLiteral(" AS text) like '%") + value +
                             QStringLiteral("%'");
        listCase(what, memberlist::listQuery(f, db),
                 columns + QStringLiteral(" where ") + cond + QStringLiteral(" order by F_ID limit 257"),
                 QStringLiteral("select count(*) from t_member where ") + cond, 1000);
    };
    containsCase("name contains \"张\"", memberlist::SearchField::Name, QStringLiteral("F_name"),
                 QStringLiteral("张"));
    containsCase("name contains \"张伟\"", memberlist::SearchField::Name, QStringLiteral("F_name"),
                 QStringLiteral("张伟"));
    containsCase("name contains \"鑫\" (rare)", memberlist::SearchField::Name, QStringLiteral("F_name"),
                 QStringLiteral("鑫"));
    containsCase("mobile contains its last 4 digits", memberlist::SearchField::MobilePhone,
                 QStringLiteral("F_movephone"), sampleMobile.right(4));
    containsCase("ID number contains 8 digits", memberlist::SearchField::IdNumber, QStringLiteral("F_ZJcode"),
                 sampleId.mid(6, 8));
    containsCase("address contains \"人民路12\"", memberlist::SearchField::Address,
                 QStringLiteral("F_address"), QStringLiteral("人民路12"));
    const auto lookupCase = [&](const char* what, const QString& value) {
        const QString cond = QStringLiteral("(F_hycode = '%1' or F_movephone = '%1' or F_homephone = '%1' or "
                                            "F_ZJcode = '%1' or F_SFZcode = '%1')")
                                 .arg(value);
        listCase(what, memberlist::lookupQuery(value),
                 columns + QStringLiteral(" where ") + cond + QStringLiteral(" order by F_ID limit 257"),
                 QStringLiteral("select count(*) from t_member where ") + cond, 50);
    };
    lookupCase("mobile number, whole (look-up)", sampleMobile);
    lookupCase("ID number, whole (look-up)", sampleId);

    // The floor under every statement of the program: one bound statement
    // (prepared, run and released: three exchanges with the server) beside
    // psql's one exchange.
    {
        QVector<double> times;
        for (int i = -1; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select ?"));
            q.addBindValue(1);
            q.exec();
            q.next();
            q.finish();
            q = QSqlQuery();
            if (i >= 0)
                times << t.nsecsElapsed() / 1e6;
        }
        report("one bound statement (select ?)", times, psqlBest(QStringLiteral("select 1"), runs), -1, 50);
    }

    // Is a card number taken (the member store's check before a save).
    {
        QVector<double> times;
        for (int i = -1; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            const bool taken = memberstore::cardNoTaken(dm, sampleCard, 0);
            if (i >= 0)
                times << t.nsecsElapsed() / 1e6;
            if (!taken) {
                std::fprintf(stderr, "card %s not found taken\n", qPrintable(sampleCard));
                return 1;
            }
        }
        const QString same = QStringLiteral("select count(*) from t_member where F_hycode = '") + sampleCard +
                             QStringLiteral("' and F_ID <> 0");
        report("card number taken", times, psqlBest(same, runs),
               psqlBest(QStringLiteral("select 1 from t_member where F_hycode = '") + sampleCard +
                            QStringLiteral("' limit 1"),
                        runs),
               50);
    }

    // The default list scrolled to its last row.
    {
        const TPagedQuery q = memberlist::listQuery(normal, db);
        QVector<double> last;
        for (int i = -1; i < runs; ++i) {
            set.resetSort();
            set.openPaged(db, q);
            waitCounted();
            grid.grab();
            QElapsedTimer t;
            t.start();
            grid.scrollToBottom();
            grid.setCurrentIndex(grid.model()->index(set.recordCount() - 1, 0));
            grid.grab();
            if (i >= 0)
                last << t.nsecsElapsed() / 1e6;
        }
        report("scroll the default list to its last row", last,
               psqlBest(pageSql(q, ourOrderDesc) + QStringLiteral(" offset 0"), runs),
               psqlBest(columns + QStringLiteral(" where ") + normalWhere +
                            QStringLiteral(" order by F_ID desc limit 256"),
                        runs),
               50);
    }

    // Saving a consumption bill of 30 lines through the bill store: payment
    // record, stock of 30 goods, the lines, the header, the day's summaries
    // and the member's consumption and points, in one transaction.
    {
        QRandomGenerator rng(7);
        QVector<double> ms;
        const int saves = std::max(runs, 30);
        for (int s = -1; s < saves; ++s) {
            const int member = 1 + static_cast<int>(rng.bounded(members));
            bench::SaleBill sale = bench::thirtyLineSale(
                dm, member, QStringLiteral("HY%1").arg(member, 8, 10, QLatin1Char('0')), rng);
            QElapsedTimer t;
            t.start();
            const store::Status r = billstore::saveNewSale(dm, sale.header, sale.lines,
                                                           billstore::Payment{sale.header.total, Money()});
            if (s >= 0)
                ms << t.nsecsElapsed() / 1e6;
            if (r != store::Status::Ok) {
                std::fprintf(stderr, "save %d failed\n", s);
                return 1;
            }
        }
        report("bill of 30 lines saved (median)", ms, -1, -1, 20, true);
    }

    std::printf("%-42s %9.1f MB peak\n", "memory", statusKb("VmHWM:") / 1024.0);
    dmData = nullptr;
    return allMet ? 0 : 2;
}
