// Saving a consumption bill of 30 lines (payment record, stock of 30 goods,
// 30 lines, header, member consumption and points, all in one transaction)
// on a database with 100,000 members and 1,000,000 bill lines.
//
//   bench_goods [members] [bill lines] [saves]

#include "../common/benchbill.h"
#include "core/database.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "stores/billstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Fills the open database inside one BEGIN/COMMIT, so the members, goods and bills are written as
// a single transaction. On any failed insert it returns false at once, and the transaction is left
// open.
bool fill(int members, int lines, int goods)
{
    QSqlDatabase db = dmData->ADOcnn();
    QSqlQuery q(db);
    // The query q only carries BEGIN, COMMIT and ANALYZE. The prepared inserts below run on their
    // own queries, each bound once per row.
    if (!q.exec(QStringLiteral("BEGIN")))
        return false;
    QSqlQuery m(db);
    m.prepare(QStringLiteral(
        "insert into t_member(F_hycode,F_name,F_IFnew,F_HYstatus,F_rate,F_beginJE,F_beginJF,"
        "F_hyJF,F_beginXF,F_hyXF,F_toDate) values(?,?,?,'可  用',0.9,1000,0,0,0,0,'3000-08-14')"));
    for (int i = 1; i <= members; ++i) {
        m.bindValue(0, QStringLiteral("H%1").arg(i, 7, 10, QLatin1Char('0')));
        m.bindValue(1, QStringLiteral("会员%1").arg(i));
        // Maps i % 3 onto 0 or 1: a remainder of 2 becomes 1. For example, i = 1, 2, 3 gives 1, 1,
        // 0.
        m.bindValue(2, i % 3 == 2 ? 1 : i % 3);
        if (!m.exec()) {
            std::fprintf(stderr, "member: %s\n", qPrintable(m.lastError().text()));
            return false;
        }
    }
    QSqlQuery g(db);
    g.prepare(QStringLiteral("insert into t_goods(F_code,F_name,F_type,F_price1,F_price2,F_amount,F_rate) "
                             "values(?,?,'饮料',?,1,100000,0.8)"));
    for (int i = 1; i <= goods; ++i) {
        g.bindValue(0, QStringLiteral("G%1").arg(i, 5, 10, QLatin1Char('0')));
        g.bindValue(1, QStringLiteral("商品%1").arg(i));
        // Gives prices from 1 to 97, repeating every 97 goods. For example, G00097 has price 1 and
        // G00001 has price 2.
        g.bindValue(2, 1.0 + i % 97);
        if (!g.exec())
            return false;
    }
    QRandomGenerator rng(42);
    QSqlQuery bill(db);
    bill.prepare(QStringLiteral(
        "insert into depotM(F_code,F_date,F_editDate,F_empID,F_JFtype,F_empName,F_operName,"
        "F_totalprice,F_hyJF,F_mem,F_OperFlag,F_flag) values(?,?,?,?,'10','','admin',?,?,'',1,1)"));
    QSqlQuery line(db);
    line.prepare(
        QStringLiteral("insert into depotD(F_empID,F_Code,F_GoodCode,F_GoodName,F_Amount,F_Price,F_Rate,"
                       "F_TotalPrice) values(?,?,?,?,2,10,0.9,18)"));
    // With four lines per bill, the bill count is lines / perBill, rounded down. The default
    // 1,000,000 lines gives 250,000 bills.
    const int perBill = 4;
    const QDate start(2020, 1, 1);
    for (int b = 0; b < lines / perBill; ++b) {
        // Puts 500 bills on each day from 2020-01-01. Together with the 001..500 suffix, every
        // code XFyyyyMMddNNN is distinct.
        const QDate day = start.addDays(b / 500);
        const QString code = QStringLiteral("XF") + day.toString(QStringLiteral("yyyyMMdd")) +
                             QStringLiteral("%1").arg(b % 500 + 1, 3, 10, QLatin1Char('0'));
        const int member = 1 + static_cast<int>(rng.bounded(members));
        bill.bindValue(0, code);
        bill.bindValue(1, QString(day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00:00")));
        bill.bindValue(2, day.toString(QStringLiteral("yyyy-MM-dd")));
        bill.bindValue(3, member);
        // The header total is four lines of 18 each, which is 72. Each line is 2 at 10 with rate
        // 0.9, as the depotD insert writes it.
        bill.bindValue(4, 18.0 * perBill);
        bill.bindValue(5, 7.2);
        if (!bill.exec()) {
            std::fprintf(stderr, "bill: %s\n", qPrintable(bill.lastError().text()));
            return false;
        }
        for (int l = 0; l < perBill; ++l) {
            const int good = 1 + static_cast<int>(rng.bounded(goods));
            line.bindValue(0, member);
            line.bindValue(1, code);
            line.bindValue(2, QStringLiteral("G%1").arg(good, 5, 10, QLatin1Char('0')));
            line.bindValue(3, QStringLiteral("商品%1").arg(good));
            if (!line.exec())
                return false;
        }
    }
    // ANALYZE runs only if COMMIT succeeds, because && short-circuits. It refreshes the statistics
    // over the filled tables before the timed saves.
    return q.exec(QStringLiteral("COMMIT")) && q.exec(QStringLiteral("ANALYZE"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int members = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int lines = args.size() > 2 ? args.at(2).toInt() : 1000000;
    const int saves = args.size() > 3 ? args.at(3).toInt() : 50;
    // Answers every message with maNo and prints its text, so no dialog blocks the run.
    setShowMessHandler([](const QString& text, int) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return int(maNo);
    });
    QTemporaryDir tmp;
    const QString file = tmp.path() + QStringLiteral("/member.mdb");
    QString error;
    if (!database::createInitial(file, &error)) {
        std::fprintf(stderr, "create: %s\n", qPrintable(error));
        return 1;
    }
    TdmData dm;
    // Points the global dmData at this instance; fill() reaches the connection through it. It is
    // cleared again before dm goes out of scope.
    dmData = &dm;
    if (!dm.openFile(file, &error)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(error));
        return 1;
    }
    dm.CurrentOperator = QStringLiteral("admin");
    QElapsedTimer fillTimer;
    fillTimer.start();
    // Fills 1000 goods, G00001..G01000, the same range thirtyLineSale draws its goods codes from.
    if (!fill(members, lines, 1000)) {
        std::fprintf(stderr, "fill failed\n");
        return 1;
    }
    std::printf("database: %d members, %d bill lines, 1000 goods (filled in %.1f s)\n", members, lines,
                fillTimer.elapsed() / 1000.0);

    // Uses a fixed seed, so each run saves the same sequence of members and goods.
    QRandomGenerator rng(7);
    QVector<double> ms;
    for (int s = 0; s < saves; ++s) {
        const int member = 1 + static_cast<int>(rng.bounded(members));
        bench::SaleBill sale = bench::thirtyLineSale(
            dm, member, QStringLiteral("H%1").arg(member, 7, 10, QLatin1Char('0')), rng);
        // Times only saveNewSale; building the bill in memory stays outside the measurement.
        QElapsedTimer t;
        t.start();
        const store::Status r = billstore::saveNewSale(dm, sale.header, sale.lines,
                                                       billstore::Payment{sale.header.total, Money()});
        // Records the time before checking the status, so a failed save is still timed before the
        // early exit.
        ms << t.nsecsElapsed() / 1e6;
        if (r != store::Status::Ok) {
            std::fprintf(stderr, "save %d failed\n", s);
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    // For an even count, takes the mean of the two middle values. With 50 saves, that is the
    // average of sorted entries 24 and 25.
    const double median =
        ms.size() % 2 ? ms.at(ms.size() / 2) : (ms.at(ms.size() / 2 - 1) + ms.at(ms.size() / 2)) / 2;
    std::printf(
        "saving a 30-line bill, %d saves: median %.2f ms, min %.2f ms, max %.2f ms (target <= 20 ms)\n",
        saves, median, ms.first(), ms.last());
    dmData = nullptr;
    // Exits with 2, not 1, when every save succeeded but the median is above 20 ms.
    return median <= 20 ? 0 : 2;
}
