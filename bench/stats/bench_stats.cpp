// The statistics windows on the database of bench_queries (1,000,000 members,
// 10,000,000 bill lines): the upgrade that fills the summary rows (or, for a
// file made at the current version, their rebuild from the bills), the time
// from 查询 until the first rows are painted for each window (median and
// maximum of five runs), the same
// figures through the work-table statements the summary rows replace, a
// full rebuild of the summary rows, and saving, editing and deleting a bill
// with its summary rows.
//
//   bench_stats <copy of the bench_queries file> [bills]
//
// With "bills" only the bill actions and the rebuild are timed.
// The file is written to (upgrade, bills): give it a copy.

#include "../common/benchbill.h"
#include "../common/benchfigures.h"
#include "core/database.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "queries/TfrmCltStatCx.h"
#include "queries/TfrmGoodJTHdetail.h"
#include "queries/TfrmGoodXFdetail.h"
#include "queries/TfrmHYxiaofeiFXTotal.h"
#include "queries/TfrmKCgoodDetail.h"
#include "stores/billstore.h"
#include "stores/statstore.h"
#include "widgets/TCheckDateEdit.h"
#include "widgets/dbgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <functional>

namespace {

void report(const char* what, double ms, int rows)
{
    std::printf("%-52s %9.1f ms  %8d rows\n", what, ms, rows);
    std::fflush(stdout);
}

// The time from 查询 until the first rows are painted, over five runs.
void measure(const char* what, TQueryWindow& w, int page, const std::function<void()>& setFilter)
{
    w.setCurrentPage(page);
    setFilter();
    QVector<double> ms;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        w.query();
        if (TDBGrid* g = w.grid(page))
            g->grab(QRect(0, 0, 800, 400));
        ms << t.nsecsElapsed() / 1e6;
    }
    const bench::Stats s = bench::stats(ms);
    std::printf("%-52s %9.1f ms median %9.1f ms max  %8d rows\n", what, s.median, s.p95,
                w.dataSet(page) ? w.dataSet(page)->recordCount() : 0);
    std::fflush(stdout);
}

// A statement sequence on the work tables, as the windows ran it before.
void workTables(const char* what, const QStringList& steps, const QString& select)
{
    QSqlQuery q(dmData->ADOcnn());
    QElapsedTimer t;
    t.start();
    for (const QString& s : steps)
        if (!q.exec(s)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(s.left(80)), qPrintable(q.lastError().text()));
            return;
        }
    int rows = 0;
    if (q.exec(select))
        while (q.next())
            ++rows;
    report(what, t.nsecsElapsed() / 1e6, rows);
}

void setRange(TCheckDateEdit* from, TCheckDateEdit* to, const QDate& a, const QDate& b)
{
    from->setDate(a);
    from->setChecked(true);
    to->setDate(b);
    to->setChecked(true);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_stats <copy of the bench_queries database>\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    setShowMessHandler([](const QString& text, int) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return int(maYes);
    });
    TdmData dm;
    dmData = &dm;
    QString err;
    QElapsedTimer open;
    open.start();
    if (!dm.openFile(file, &err)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(err));
        return 1;
    }
    report("open (an older file: with the upgrade filling the summary rows)", open.elapsed(), 0);
    dm.CurrentOperator = QStringLiteral("op1");
    // A file made by bench_queries at the current version holds bills written
    // around the stores: their summary rows come from the maintenance step.
    if (store::readValue(dm, QStringLiteral("select count(*) from t_statDay")).toInt() == 0 &&
        store::readValue(dm, QStringLiteral("select count(*) from depotM")).toInt() > 0) {
        open.restart();
        if (statstore::rebuild(dm) != store::Status::Ok) {
            std::fprintf(stderr, "rebuilding the summary rows failed\n");
            return 1;
        }
        report("summary rows rebuilt from the bills", open.elapsed(), 0);
    }
    std::printf(
        "summary rows: %s per day, %s per day and goods\n",
        qPrintable(store::readValue(dm, QStringLiteral("select count(*) from t_statDay")).toString()),
        qPrintable(store::readValue(dm, QStringLiteral("select count(*) from t_statGoods")).toString()));

    const bool billsOnly = argc > 2 && QByteArray(argv[2]) == "bills";
    const QDate a(2021, 1, 1);
    const QDate b(2024, 12, 31);
    if (!billsOnly) {
        TfrmHYxiaofeiFXTotal w;
        w.resize(1016, 711);
        setRange(w.fromBox(), w.toBox(), a, b);
        for (DayPeriod p : {DayPeriod::Day, DayPeriod::TenDays, DayPeriod::Month}) {
            const char* names[] = {"消费统计图表 by day, 4 years", "消费统计图表 by ten days, 4 years",
                                   "消费统计图表 by month, 4 years"};
            measure(names[int(p)], w, 0, [&w, p] { w.setPeriod(p); });
        }
        measure("消费统计图表 by month, salesperson 营业员3", w, 0,
                [&w] { w.clerkBox()->setEditText(QStringLiteral("营业员3")); });
    }
    if (!billsOnly) {
        TfrmGoodXFdetail w;
        w.resize(1016, 711);
        setRange(w.fromDate(0), w.toDate(0), a, b);
        measure("商品消费汇总 4 years", w, 0, [] {});
        measure("商品消费汇总 4 years, goods G12", w, 0, [&w] {
            w.findChild<QLineEdit*>(QStringLiteral("edtgoodCode"))->setText(QStringLiteral("G12"));
        });
        setRange(w.fromDate(1), w.toDate(1), QDate(2024, 12, 1), QDate(2024, 12, 31));
        measure("商品消费明细 one month", w, 1, [] {});
    }
    if (!billsOnly) {
        TfrmKCgoodDetail w;
        w.resize(1016, 711);
        measure("商品库存汇总统计", w, 0, [] {});
    }
    if (!billsOnly) {
        // The stock movement list: first rows painted, then a jump to the
        // last row (count, last page, painted), over several runs.
        QVector<double> first, last;
        int rows = 0;
        // The jump to the end waits for the count of every movement (millions
        // of rows, in the background): three runs of it, nine of the first rows.
        for (int run = 0; run < 9; ++run) {
            TfrmGoodJTHdetail w;
            w.resize(1016, 711);
            QElapsedTimer t;
            t.start();
            w.query();
            w.grid()->grab(QRect(0, 0, 800, 400));
            first << t.nsecsElapsed() / 1e6;
            if (run >= 3)
                continue;
            t.restart();
            TDataSet* set = w.dataSet();
            set->waitForCount();
            rows = set->recordCount();
            set->value(rows - 1, 0);
            set->setCurrentRow(rows - 1);
            w.grid()->grab(QRect(0, 0, 800, 400));
            last << t.nsecsElapsed() / 1e6;
        }
        report("商品进退货明细统计 first rows, median", bench::stats(first).median, rows);
        report("商品进退货明细统计 first rows, p95", bench::stats(first).p95, rows);
        report("商品进退货明细统计 to the last row, median", bench::stats(last).median, rows);
        report("商品进退货明细统计 to the last row, max", bench::stats(last).p95, rows);
    }
    if (!billsOnly) {
        TfrmCltStatCx w;
        w.resize(1016, 711);
        measure("会员统计 as it opens (issued this month, by level)", w, 0, [] {});
        w.fromBox()->setChecked(false);
        for (int g = 0; g < 4; ++g) {
            const char* names[] = {"会员统计 by level", "会员统计 by card type", "会员统计 by sex",
                                   "会员统计 by nation"};
            measure(names[g], w, 0, [&w, g] {
                w.groupingBox()->blockSignals(true);
                w.groupingBox()->setCurrentIndex(g);
                w.groupingBox()->blockSignals(false);
            });
        }
    }

    // The same figures through the work tables.
    const QString range = QStringLiteral("m.F_date >= '2021-01-01' and m.F_date < '2025-01-01'");
    if (!billsOnly)
        workTables(
            "work tables: 消费统计图表 by month",
            {QStringLiteral("delete from tempXiaoFei"),
             QStringLiteral(
                 "insert into tempXiaoFei(F_editDate,F_tempDate,F_cltNum,F_totalprice) select m.F_date,"
                 "m.F_date,count(*),sum(d.F_totalPrice * m.F_operFlag) from depotD as d left join "
                 "depotM as m on d.F_code = m.F_code where (m.F_flag = 1 or m.F_flag = 2) and ") +
                 range + QStringLiteral(" group by m.F_date"),
             QStringLiteral("update tempXiaoFei set F_tempDate = substr(F_tempDate,1,8) || '01'"),
             QStringLiteral("update tempXiaoFei set F_editDate = F_tempDate")},
            QStringLiteral(
                "select F_editDate,sum(F_cltNum),sum(F_totalprice) from tempXiaoFei group by F_editDate"));
    if (!billsOnly)
        workTables(
            "work tables: 商品消费汇总 4 years",
            {QStringLiteral("delete from tempDepot"),
             QStringLiteral(
                 "insert into tempDepot(F_goodcode,F_amount,F_price1,F_totalprice,F_flag,F_beginPrice) "
                 "select d.F_goodcode,d.F_amount*m.F_operFlag,d.F_price,d.F_totalprice*m.F_operFlag,0,"
                 "d.F_amount*d.F_price*m.F_operFlag from depotD as d left join depotM as m on "
                 "d.F_code = m.F_code where (m.F_flag in (1,2,3)) and ") +
                 range,
             QStringLiteral(
                 "insert into tempDepot(F_goodcode,F_amount,F_price1,F_totalprice,F_flag,F_beginPrice,"
                 "F_rate) select F_goodcode,sum(F_amount),0,sum(F_totalprice),1,sum(F_beginPrice),0 "
                 "from tempDepot group by F_goodcode"),
             QStringLiteral("delete from tempDepot where F_flag = 0")},
            QStringLiteral("select * from tempDepot"));

    // Bills with their summary rows: new bills of 30 lines saved, then each
    // edited (another salesperson) and deleted.
    {
        QRandomGenerator rng(11);
        const int members = store::readValue(dm, QStringLiteral("select max(F_ID) from t_member")).toInt();
        QVector<double> save, edit, remove;
        QVector<billstore::Header> saved;
        for (int run = 0; run < 15; ++run) {
            const int member = 2 + static_cast<int>(rng.bounded(std::max(1, members - 1)));
            bench::SaleBill b = bench::thirtyLineSale(
                dm, member, QStringLiteral("M%1").arg(member - 1, 7, 10, QLatin1Char('0')), rng);
            b.header.empName = QStringLiteral("营业员1");
            QElapsedTimer t;
            t.start();
            const store::Status s =
                billstore::saveNewSale(dm, b.header, b.lines, billstore::Payment{b.header.total, Money()});
            save << t.nsecsElapsed() / 1e6;
            if (s != store::Status::Ok) {
                std::fprintf(stderr, "saving bill %d failed\n", run);
                return 1;
            }
            saved << b.header;
        }
        for (billstore::Header& h : saved) {
            h.empName = QStringLiteral("营业员2");
            QElapsedTimer t;
            t.start();
            const store::Status s = billstore::saveEditedBill(dm, h);
            edit << t.nsecsElapsed() / 1e6;
            if (s != store::Status::Ok) {
                std::fprintf(stderr, "editing bill %s failed\n", qPrintable(h.code));
                return 1;
            }
        }
        for (const billstore::Header& h : saved) {
            QElapsedTimer t;
            t.start();
            const store::Status s = billstore::deleteBill(dm, h.id, h.rowVersion);
            remove << t.nsecsElapsed() / 1e6;
            if (s != store::Status::Ok) {
                std::fprintf(stderr, "deleting bill %s failed\n", qPrintable(h.code));
                return 1;
            }
        }
        const auto line = [](const char* what, const QVector<double>& v) {
            const bench::Stats s = bench::stats(v);
            std::printf("%-52s %9.1f ms median %9.1f ms p95  (%d runs)\n", what, s.median, s.p95,
                        static_cast<int>(v.size()));
        };
        line("save a bill of 30 lines (target <= 20 ms median)", save);
        line("edit the bill", edit);
        line("delete the bill", remove);
    }
    {
        QElapsedTimer t;
        t.start();
        const store::Status s = statstore::rebuild(dm);
        report(s == store::Status::Ok ? "rebuild the summary rows" : "rebuild (FAILED)",
               t.nsecsElapsed() / 1e6, 0);
    }
    dmData = nullptr;
    return 0;
}
