// The query windows on a database of 1,000,000 members and 10,000,000 bill
// lines (2,500,000 bills): for each window the time from 查询 until the first
// rows are painted, with no filter and with a name filter, the resident
// memory afterwards, and the shift handover.
//
//   bench_queries [database file, made when missing] [members] [lines]
//
// The file is kept and reused by later runs.

#include "app/commands.h"
#include "core/database.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "queries/TFrmXsRecDetail.h"
#include "queries/TFrmXsRecTotal.h"
#include "queries/TfrmDHgoodDetail.h"
#include "queries/TfrmHyJiaobanDetail.h"
#include "queries/TfrmHyXiaoFeiDetail.h"
#include "queries/TfrmHyXuFeiDetail.h"
#include "queries/TfrmRZlistGL.h"
#include "widgets/TCheckDateEdit.h"
#include "widgets/dbgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#ifdef Q_OS_LINUX
#include <time.h>
#endif
#include <cstdio>
#include <functional>

namespace {

// Builds the file with recursive statements, indexes after the rows.
bool generate(const QString& file, qint64 members, qint64 lines)
{
    QString err;
    if (!database::createInitial(file, &err)) {
        std::fprintf(stderr, "create: %s\n", qPrintable(err));
        return false;
    }
    const qint64 bills = lines / 4;
    bool ok = true;
    {
        // A separate named connection is used and closed inside this block, so the database and
        // query objects are gone before removeDatabase("gen") runs below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gen"));
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery q(db);
        // After the first failing statement, ok stays false and later statements are skipped, but
        // each one still prints its elapsed time and first 60 characters. A failure also prints
        // the first 200 characters of the statement and the driver's error.
        const auto run = [&](const QString& sql) {
            QElapsedTimer t;
            t.start();
            if (ok && !q.exec(sql)) {
                std::fprintf(stderr, "%s\n%s\n", qPrintable(sql.left(200)), qPrintable(q.lastError().text()));
                ok = false;
            }
            std::fprintf(stderr, "  %6.1f s  %s\n", t.elapsed() / 1000.0,
                         qPrintable(sql.simplified().left(60)));
        };
        // A recursive common table expression counting 1..%1 is put in front of each insert as its
        // row source; arg() fills in the row count for that table.
        const QString n =
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ");
        // Journal and sync are turned off to speed up the bulk load. A negative cache_size is read
        // by SQLite in KiB, so this asks for about 400,000 KiB of page cache.
        run(QStringLiteral("pragma journal_mode = off"));
        run(QStringLiteral("pragma synchronous = off"));
        run(QStringLiteral("pragma cache_size = -400000"));
        const QStringList indexes = {
            QStringLiteral("ix_depotm_empid"),     QStringLiteral("ix_depotm_emp_flag_date"),
            QStringLiteral("ix_depotm_oper_date"), QStringLiteral("ix_depotd_code"),
            QStringLiteral("ix_depotd_empid"),     QStringLiteral("ix_depotd_goodcode"),
            QStringLiteral("ux_member_hycode"),    QStringLiteral("ux_depotm_code"),
            QStringLiteral("ix_depotm_date"),      QStringLiteral("ix_xufeirec_date"),
            QStringLiteral("ix_logrec_date_time")};
        // The same indexes are dropped before the load and rebuilt after the commit, so the
        // inserts don't have to maintain them row by row.
        for (const QString& ix : indexes)
            run(QStringLiteral("drop index if exists ") + ix);
        // All inserts run in one transaction, which ends with the commit below.
        run(QStringLiteral("begin"));
        // Member i gets code printf('M%07d') and name '会员' || i. For example, i = 12345 gives
        // M0012345 and 会员12345, the name the filtered measurements search for. Every 50th member
        // is marked 不可用.
        run(n.arg(members) +
            QStringLiteral(
                "insert into t_member(F_hycode,F_name,F_sex,F_IFnew,F_jibie,F_HYstatus,F_fromDate,F_toDate,"
                "F_rate,F_beginJE,F_hyJF,F_hyXF,F_homePhone,F_mem) "
                "select printf('M%07d', i), '会员' || i, case i % 2 when 0 then '男' else '女' end, i % 3, "
                "case i % 3 when 0 then '金卡' else '银卡' end, "
                "case when i % 50 = 0 then '不可用' else '可  用' end, "
                "date('2020-01-01', '+' || (i % 1500) || ' days'), '3000-08-14', 0.9, i % 500, i % 100, "
                "i % 1000, '0571' || i, '' from n"));
        // Bills spread over four years; every member has a few.
        const QString bill =
            QStringLiteral(
                "select i, 1 + (i * 7919) % %1 as emp, case when i % 20 = 0 then 2 when i % 25 = 0 then 3 "
                "when i % 7 = 0 then 4 else 1 end as flag from n")
                .arg(members);
        // Bill i gets code XF plus ten digits and member 1 + (i * 7919) % members. Its date is
        // 2021-01-01 plus i % 1460 days and i % 86400 seconds. Its flag comes from the first rule
        // that fits: i = 100 gives 2, i = 25 gives 3, i = 14 gives 4, and other bills get 1. Flags
        // 2 and 3 get F_OperFlag -1.
        run(n.arg(bills) +
            QStringLiteral(
                "insert into depotM(F_code,F_date,F_editDate,F_empID,F_empName,F_operName,F_totalprice,"
                "F_hyJF,F_mem,F_OperFlag,F_flag) "
                "select printf('XF%010d', i), datetime('2021-01-01', '+' || (i % 1460) || ' days', "
                "'+' || (i % 86400) || ' seconds'), '', emp, '营业员' || (i % 10), 'op' || (i % 5), "
                "i % 300, i % 30, '', case when flag in (2, 3) then -1 else 1 end, flag from (") +
            bill + QStringLiteral(")"));
        // The line's member uses the same 7919 formula on its bill number, so each line carries
        // its bill's member. Goods cycle over 500 codes, the amount is 1 to 3, and the total is 10
        // times the amount.
        run(n.arg(lines) +
            // The member count is pasted, not put by arg(): arg() would also
            // take the "%01" of the bill number's format for its marker.
            QStringLiteral(
                "insert into depotD(F_empID,F_Code,F_GoodCode,F_GoodName,F_Type,F_Unit,F_Amount,F_Price,"
                "F_Rate,F_TotalPrice,F_Mem) "
                "select 1 + (((i - 1) / 4 + 1) * 7919) % ") +
            QString::number(members) +
            QStringLiteral(
                ", printf('XF%010d', (i - 1) / 4 + 1), "
                "'G' || (i % 500), '商品' || (i % 500), '日用', '件', 1 + i % 3, 10, 1, 10 * (1 + i % 3), "
                "'' from n"));
        // One recharge record per member, with dates spread the same way as the bills.
        run(n.arg(members) +
            QStringLiteral("insert into T_xuFeiRec(F_HYcode,F_editDate,F_JFprice,F_YHprice,F_OperName) "
                           "select printf('M%07d', i), datetime('2021-01-01', '+' || (i % 1460) || ' days', "
                           "'+' || (i % 86400) || ' seconds'), 100, 10, 'op' || (i % 5) from n"));
        // One cash record per bill, with the bill's code and an empty member code.
        run(n.arg(bills) +
            QStringLiteral(
                "insert into T_HyxjREC(F_HYcode,F_editDate,F_FKprice,F_ZZprice,F_OperName,F_billcode) "
                "select '', datetime('2021-01-01', '+' || (i % 1460) || ' days', '+' || (i % 86400) || "
                "' seconds'), i % 300, 0, 'op' || (i % 5), printf('XF%010d', i) from n"));
        // Log row i falls on day i / 70, giving 70 rows a day, at time of day i % 86400 seconds.
        // Every 100th row is a login message.
        run(n.arg(100000) +
            QStringLiteral(
                "insert into LogRec(F_EmpName,F_OperType,F_OperDate,F_OperTime) "
                "select 'op' || (i % 5), case when i % 100 = 0 then '操作员登录成功！' else '会员卡 续费！' "
                "end, "
                "date('2021-01-01', '+' || (i / 70) || ' days'), time(i % 86400, 'unixepoch') from n"));
        run(QStringLiteral("commit"));
        // Null and empty codes are left out of this partial index, so it only forces uniqueness on
        // codes that are filled in.
        run(QStringLiteral(
            "create unique index ux_member_hycode on t_member(F_hycode) where F_hycode is not null "
            "and F_hycode <> ''"));
        run(QStringLiteral("create unique index ux_depotm_code on depotM(F_code)"));
        run(QStringLiteral("create index ix_depotm_empid on depotM(F_empID)"));
        run(QStringLiteral("create index ix_depotm_emp_flag_date on depotM(F_empID, F_flag, F_date)"));
        run(QStringLiteral("create index ix_depotm_oper_date on depotM(F_operName, F_date)"));
        run(QStringLiteral("create index ix_depotd_code on depotD(F_Code)"));
        run(QStringLiteral("create index ix_depotd_empid on depotD(F_empID)"));
        run(QStringLiteral("create index ix_depotd_goodcode on depotD(F_GoodCode)"));
        run(QStringLiteral("create index ix_depotm_date on depotM(F_date)"));
        run(QStringLiteral("create index ix_xufeirec_date on T_xuFeiRec(F_editDate)"));
        run(QStringLiteral("create index ix_logrec_date_time on LogRec(F_OperDate, F_OperTime)"));
        // analyze gathers table and index statistics for SQLite's query planner before any window
        // runs.
        run(QStringLiteral("analyze"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("gen"));
    return ok;
}

// This reads a line of /proc/self/status and converts its first number from kB to MB. For example,
// "VmRSS:   204800 kB" gives 200.0. If the file can't be opened or the key is absent, it gives 0.
double statusMb(const QByteArray& key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(key))
            return l.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}
double residentMb()
{
    // VmRSS is the current resident size.
    return statusMb("VmRSS:");
}
double peakMb()
{
    // VmHWM is the highest resident size the process has reached so far.
    return statusMb("VmHWM:");
}

double percentile(QVector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    if (v.isEmpty())
        return 0;
    const int i = std::min(static_cast<int>(v.size()) - 1, static_cast<int>(p * (v.size() - 1) + 0.5));
    return v.at(i);
}

// This turns a bound value into SQL text: null becomes NULL, numbers are written bare, and dates
// become quoted ISO dates. Anything else is quoted with inner single quotes doubled, so O'Brien
// becomes 'O''Brien'.
QString sqlLiteral(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toString();
    case QMetaType::QDate:
        return QStringLiteral("'") + v.toDate().toString(Qt::ISODate) + QStringLiteral("'");
    default: {
        QString t = v.toString();
        t.replace(QLatin1Char('\''), QLatin1String("''"));
        return QStringLiteral("'") + t + QStringLiteral("'");
    }
    }
}

// The sqlite3 shell's time for the data set's first page (the statement the
// data set runs, values inlined), median of five runs; -1 without a shell.
double shellMs(const QString& file, const TPagedQuery& q)
{
    // This builds the same wrapper, filter, order and limit that the paged data set runs. When no
    // order columns are set, it sorts by q.key.
    QString sql =
        QStringLiteral("select * from (") + q.select +
        (q.where.isEmpty() ? QString() : QStringLiteral(" where (") + q.where + QStringLiteral(")")) +
        QStringLiteral(") as mm_page order by ") +
        (q.order.isEmpty() ? q.key : q.order.join(QLatin1Char(','))) + QStringLiteral(" limit 257");
    // Values go in place of the marks, in order (no mark stands inside a literal here).
    QString inlined;
    // Each ? takes the next parameter in order. Past the end of params, value() gives an invalid
    // QVariant, which sqlLiteral writes as NULL.
    int next = 0;
    for (QChar c : std::as_const(sql)) {
        if (c == QLatin1Char('?'))
            inlined += sqlLiteral(q.params.value(next++));
        else
            inlined += c;
    }
    // .timer makes the shell print a Run Time line per statement, and the rows go to /dev/null.
    // Wrapping each copy in count(*) still runs the whole first-page statement, five times.
    QString script = QStringLiteral(".timer on\n.output /dev/null\n");
    for (int i = 0; i < 5; ++i)
        script += QStringLiteral("select count(*) from (") + inlined + QStringLiteral(");\n");
    // A copy of the script is kept in /tmp for running by hand; if that file can't be opened, the
    // copy is skipped.
    QFile keep(QStringLiteral("/tmp/bench_queries_shell.sql"));
    if (keep.open(QIODevice::WriteOnly))
        keep.write(script.toUtf8());
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {file});
    // If sqlite3 can't be started within 5 s, the result is -1. Otherwise the run may take up to
    // 10 minutes.
    if (!p.waitForStarted(5000))
        return -1;
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(600000);
    QVector<double> times;
    // Both output streams are scanned. "Run Time: real 0.123 ..." gives 123 ms; any other
    // non-empty line is echoed to stderr as a shell message.
    const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
    for (const QByteArray& l : out.split('\n'))
        if (l.startsWith("Run Time: real "))
            times << l.mid(15).split(' ').value(0).toDouble() * 1000.0;
        else if (!l.trimmed().isEmpty())
            std::fprintf(stderr, "shell: %s\n", l.constData());
    // The result is the median of the parsed timer lines, or -1 if none were found.
    return times.isEmpty() ? -1 : percentile(times, 0.5);
}

// CPU time of the calling thread (the interface thread), in ms.
double threadCpuMs()
{
#ifdef Q_OS_LINUX
    // The clock counts only this thread's CPU time. On other systems the cpu column reads 0.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
#else
    return 0;
#endif
}

// The database path is kept here so the shell timings can run after dm has closed its connection.
QString g_file;
// The first-page statements measured, timed in the shell once the program has closed the file.
QVector<QPair<QString, TPagedQuery>> g_shellQueries;
// With seven runs, the median is the fourth-fastest run and p95 is the slowest.
constexpr int kRuns = 7;

// 查询 until the grid has painted its first rows, kRuns times: median and
// p95; then the time until the count is known, the peak resident memory so
// far and the shell's time for the same first rows.
void measure(const char* what, TQueryWindow& w, int page, const std::function<void()>& setFilter)
{
    // MM_BENCH_ONLY=<text>: only the measurements whose title holds the text.
    const QString only = qEnvironmentVariable("MM_BENCH_ONLY");
    // Titles are compared as UTF-8 text, so a Chinese fragment in the variable works.
    if (!only.isEmpty() && !QString::fromUtf8(what).contains(only))
        return;
    // The page and filter are set before the loop, so editing the filter is never timed.
    w.setCurrentPage(page);
    setFilter();
    QVector<double> times, cpu;
    double countMs = -1;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = threadCpuMs();
        // grab() renders the grid into a pixmap. This makes the first rows actually paint, and the
        // timer covers query plus paint.
        w.query();
        if (TDBGrid* g = w.grid(page))
            g->grab(QRect(0, 0, 800, 400));
        times << t.nsecsElapsed() / 1e6;
        cpu << threadCpuMs() - cpu0;
        // The count and the footer sums finish before the next run.
        TDataSet* set = w.dataSet(page);
        // The loop processes events in 50 ms waits until the data set is counted, or until 600 s
        // after this run started. Then it waits for background jobs to finish, so the next run
        // starts idle.
        while (set && !set->isCounted() && t.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        TDataSet::waitForJobs();
        QCoreApplication::processEvents();
        // Only the first run's time to a finished count is reported.
        if (run == 0)
            countMs = t.nsecsElapsed() / 1e6;
    }
    // The statement is recorded only for paged data sets and is timed later in the shell.
    TDataSet* set = w.dataSet(page);
    if (set && set->isPaged())
        g_shellQueries.append({QString::fromUtf8(what), set->pagedQuery()});
    // The row count comes from the last run's data set, or 0 when the page has none.
    std::printf("%-40s %8.1f %8.1f ms  cpu %7.1f ms  count %8.0f ms  %8d rows  peak %6.1f MB  rss %6.1f MB\n",
                what, percentile(times, 0.5), percentile(times, 0.95), percentile(cpu, 0.5), countMs,
                set ? set->recordCount() : 0, peakMb(), residentMb());
    std::fflush(stdout);
}

// One window is made and measured twice on the same page, once with the name box empty and once
// with 会员12345 typed in.
template <class Window>
void both(const char* title, int page = 0, const QString& nameBox = QStringLiteral("edtName"))
{
    Window w;
    // Every window is sized the same, so the grids paint comparable areas.
    w.resize(1016, 711);
    auto* name = w.template findChild<QLineEdit*>(nameBox);
    measure(QByteArray(QByteArray(title) + " (no filter)").constData(), w, page, [name] { name->clear(); });
    measure(QByteArray(QByteArray(title) + " (name 会员12345)").constData(), w, page,
            [name] { name->setText(QStringLiteral("会员12345")); });
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication must exist before any window or widget is made.
    QApplication app(argc, argv);
    const QString file =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/work/benchdata/queries.mdb");
    g_file = file;
    // The member and line counts only matter when the file is generated; an existing file is
    // reused whatever they say.
    const qint64 members = argc > 2 ? QByteArray(argv[2]).toLongLong() : 1000000;
    const qint64 lines = argc > 3 ? QByteArray(argv[3]).toLongLong() : 10000000;
    // Every message box is logged to stderr and answered with maYes, so no dialog stops a run.
    setShowMessHandler([](const QString& text, int) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return int(maYes);
    });
    // Generation runs only when the file is missing, and a failed build ends with exit code 1.
    if (!QFile::exists(file)) {
        std::fprintf(stderr, "making %s ...\n", qPrintable(file));
        QElapsedTimer t;
        t.start();
        if (!generate(file, members, lines))
            return 1;
        std::fprintf(stderr, "made in %.0f s\n", t.elapsed() / 1000.0);
    }
    TdmData dm;
    // dmData points at this module while the windows run and is cleared before the connection
    // closes.
    dmData = &dm;
    QString err;
    if (!dm.openFile(file, &err)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(err));
        return 1;
    }
    dm.CurrentOperator = QStringLiteral("op1");
    std::printf("start: %.1f MB (peak %.1f MB)\n", residentMb(), peakMb());
    std::printf("%-40s %8s %8s\n", "window", "median", "p95");

    both<TFrmXsRecTotal>("会员消费汇总统计");
    both<TFrmXsRecDetail>("会员消费明细统计");
    both<TfrmHyXuFeiDetail>("会员充值明细统计");
    {
        TfrmHyXiaoFeiDetail w;
        // Both date boxes of page 1 are unchecked before the two page-1 measurements.
        w.fromDate(0)->setChecked(false);
        w.toDate(0)->setChecked(false);
        auto* name = w.findChild<QLineEdit*>(QStringLiteral("edtName"));
        measure("会员消费跟踪 page 1 (no filter)", w, 0, [name] { name->clear(); });
        measure("会员消费跟踪 page 1 (name 会员12345)", w, 0,
                [name] { name->setText(QStringLiteral("会员12345")); });
    }
    // Page 2 has its own name box, edtName1.
    both<TfrmHyXiaoFeiDetail>("会员消费跟踪 page 2", 1, QStringLiteral("edtName1"));
    both<TfrmDHgoodDetail>("兑换商品明细统计");
    {
        TfrmRZlistGL w;
        // The generated log names cycle through op0 to op4, so op1 matches a fifth of the 100,000
        // log rows, that is 20,000.
        auto* oper = w.findChild<QComboBox*>(QStringLiteral("cbbEmpName"));
        measure("工作日志 (no filter)", w, 0, [oper] { oper->setEditText(QString()); });
        measure("工作日志 (operator op1)", w, 0, [oper] { oper->setEditText(QStringLiteral("op1")); });
    }
    {
        TfrmHyJiaobanDetail w;
        // The first run covers all of December 2024; the second covers a twelve-hour span on its
        // last day.
        w.setBounds(QDateTime(QDate(2024, 12, 1), QTime(0, 0)),
                    QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
        measure("交班统计 (one month)", w, 0, [] {});
        w.setBounds(QDateTime(QDate(2024, 12, 31), QTime(8, 0)),
                    QDateTime(QDate(2024, 12, 31), QTime(20, 0)));
        measure("交班统计 (one shift)", w, 0, [] {});
    }
    dmData = nullptr;
    // The connection is closed before any shell starts, so sqlite3 runs on the file alone.
    dm.closeConnection();
    std::printf("\nsqlite3 shell, same first page (median of 5):\n");
    // Each saved first-page statement is timed in the shell, in the order the windows were
    // measured.
    for (const auto& [what, q] : std::as_const(g_shellQueries))
        std::printf("%-40s %8.1f ms\n", qPrintable(what), shellMs(g_file, q));
    return 0;
}
