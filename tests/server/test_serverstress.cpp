// Several counters on one server database: two copies of the program save,
// delete, top up and transfer at the same time, and copies killed in the
// middle of their work; afterwards every balance equals its history, the
// stock equals its movements and no bill number is taken twice. The same
// holds for a shop whose file was moved onto the server.
//
// MM_MOVED_SHOP=<member.mdb> moves that file instead of the small shop made
// here (e.g. a file with 100,000 members); it is only read.
#include "core/database.h"
#include "core/dmdata.h"
#include "core/servermove.h"
#include "core/support.h"
#include "testenv.h"
#include "testserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QtTest>

namespace {

const int kMembers = 20;
const qint64 kOpeningCents = 100000; // 1000.00 on every card
const double kOpeningStock = 100000;

QVariant value(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return {};
    }
    return q.value(0);
}

qint64 cents(const QVariant& v)
{
    return qRound64(v.toDouble() * 100);
}

// What the database says of itself, whatever the copies wrote in their logs.
struct Figures
{
    qint64 onCards = 0;    // money on all cards
    qint64 credited = 0;   // what the top-ups ever credited
    qint64 paidByCard = 0; // what bills ever took from cards
    int negativeCards = 0;
    double stock = 0; // of the goods item the counters sell
    double sold = 0;
    int duplicateNumbers = 0;
    int orphanLines = 0;
    int orphanPayments = 0;

    // A shop of kMembers cards with the opening money and stock, no history.
    static Figures opening()
    {
        Figures f;
        f.onCards = kMembers * kOpeningCents;
        f.stock = kOpeningStock;
        return f;
    }
};

Figures figuresOf(const QSqlDatabase& d)
{
    Figures f;
    f.onCards = cents(value(d, QStringLiteral("select coalesce(sum(F_beginJE),0) from t_member")));
    f.credited = cents(value(
        d, QStringLiteral("select coalesce(sum(F_JFprice + coalesce(F_YHprice,0)),0) from t_XuFeiRec")));
    f.paidByCard = cents(value(d, QStringLiteral("select coalesce(sum(F_ZZprice),0) from T_HyxjREC")));
    f.negativeCards = value(d, QStringLiteral("select count(*) from t_member where F_beginJE < 0")).toInt();
    f.stock = value(d, QStringLiteral("select F_amount from t_goods where F_code = 'G1'")).toDouble();
    f.sold = value(d, QStringLiteral("select coalesce(sum(F_Amount),0) from depotD where F_GoodCode = 'G1'"))
                 .toDouble();
    f.duplicateNumbers =
        value(d, QStringLiteral("select count(*) - count(distinct F_code) from depotM")).toInt();
    // Lines and payments whose bill is gone (not exists: a "not in" over a
    // shop's whole bill table is quadratic on the server).
    f.orphanLines = value(d, QStringLiteral("select count(*) from depotD l where not exists "
                                            "(select 1 from depotM b where b.F_code = l.F_Code)"))
                        .toInt();
    f.orphanPayments =
        value(d,
              QStringLiteral("select count(*) from T_HyxjREC p where p.F_billcode is not null and not exists "
                             "(select 1 from depotM b where b.F_code = p.F_billcode)"))
            .toInt();
    return f;
}

// Money on the cards moved by exactly what the new top-ups credited less what
// the new bills took from cards (transfers move money between cards and leave
// the sum); the stock moved by exactly the articles of the new bills that
// stand; no card went below zero, no bill number is taken twice and no line
// or payment row outlives its bill.
void checkAgainst(const Figures& now, const Figures& before)
{
    QCOMPARE(now.onCards - before.onCards,
             (now.credited - before.credited) - (now.paidByCard - before.paidByCard));
    QCOMPARE(now.negativeCards, before.negativeCards);
    QCOMPARE(now.stock, before.stock - (now.sold - before.sold));
    QCOMPARE(now.duplicateNumbers, 0);
    QCOMPARE(now.orphanLines, before.orphanLines);
    QCOMPARE(now.orphanPayments, before.orphanPayments);
}

// The counters' logs read back: the money each card should have gained or
// lost, and the bills that still stand (bill id -> member, paid from card).
struct Logged
{
    QHash<int, qint64> change;
    QHash<int, QPair<int, qint64>> bills;
    int saved = 0;
    int unknownDeletions = 0; // deletions of bills no log saved
};

Logged readLogs(const QStringList& logs)
{
    Logged out;
    for (const QString& path : logs) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QStringList w = in.readLine().split(QLatin1Char(' '));
            if (w.at(0) == QLatin1String("T")) {
                out.change[w.at(1).toInt()] += w.at(2).toLongLong();
            } else if (w.at(0) == QLatin1String("M")) {
                out.change[w.at(1).toInt()] -= w.at(3).toLongLong();
                out.change[w.at(2).toInt()] += w.at(3).toLongLong();
            } else if (w.at(0) == QLatin1String("S")) {
                out.bills.insert(w.at(1).toInt(), {w.at(2).toInt(), w.at(3).toLongLong()});
                ++out.saved;
            } else if (w.at(0) == QLatin1String("D")) {
                if (out.bills.remove(w.at(1).toInt()) != 1)
                    ++out.unknownDeletions;
            }
        }
    }
    for (auto it = out.bills.cbegin(); it != out.bills.cend(); ++it)
        out.change[it.value().first] -= it.value().second;
    return out;
}

// Two copies of the program at the counters, a thousand actions each, at
// the same time; none fails, a few may be refused as changed by another copy.
void runTwoCounters(const QString& database, const QStringList& members, const QStringList& logs,
                    QObject* parent)
{
    QList<QProcess*> copies;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess(parent);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(STRESS_WORKER),
                 QStringList{database, QString::number(11 * (i + 1)), QStringLiteral("1000"), logs.at(i)} +
                     members);
        copies << p;
    }
    for (QProcess* p : copies) {
        QVERIFY(p->waitForFinished(600000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        const QList<QByteArray> counts = p->readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(counts.value(0), QByteArray("0"));
        QVERIFY2(counts.value(1).toInt() <= 20, counts.value(1).constData());
    }
}

// A shop's file of the current version: members with stored-value cards and
// money on them, bills of four lines each (a few of them returns), the goods
// item the counters sell with its stock, and top-ups.
void makeShopFile(const QString& file, int members)
{
    QVERIFY(database::createInitial(file));
    database::FileConnection c(file, "rw");
    QVERIFY(c.isOpen());
    QSqlQuery q(c.db());
    const QStringList script = {
        QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
            "insert into t_member(F_ID, F_code, F_hycode, F_name, F_IFnew, F_HYstatus, F_rate, F_beginJE, "
            "F_beginXF, F_beginJF, F_fromDate, F_toDate) select i + 100, printf('%07d', i), printf('C%07d', "
            "i), "
            "'会员' || i, 1, '可  用', 1, 500 + (i % 997) / 4.0, 0, 0, '2024-01-01 00:00:00', "
            "'3000-08-14 00:00:00' from n")
            .arg(members),
        QStringLiteral("insert into t_goods(F_code,F_name,F_type,F_price1,F_price2,F_amount,F_rate) "
                       "values('G1','毛巾','日用',10,5,%1,0)")
            .arg(kOpeningStock),
        QStringLiteral(
            "with recursive n(j) as (select 1 union all select j + 1 from n where j < %1) "
            "insert into depotM(F_ID, F_code, F_date, F_editDate, F_empID, F_empName, F_operName, "
            "F_totalprice, F_hyJF, F_OperFlag, F_flag) select j, printf('XF20240301%06d', j), "
            "'2024-03-01 10:00:00', '2024-03-01 10:00:00', 101 + j % %2, '会员', 'admin', "
            "case when j % 30 = 0 then -40 else 40 end, 4, case when j % 30 = 0 then -1 else 1 end, "
            "case when j % 30 = 0 then 2 else 1 end from n")
            .arg(members * 5 / 2)
            .arg(members),
        QStringLiteral(
            "insert into depotD(F_empID, F_Code, F_GoodCode, F_GoodName, F_Amount, F_Price, F_Rate, "
            "F_TotalPrice, F_dhJF, F_totalJF) select F_empID, F_code, 'G1', '毛巾', "
            "case when F_flag = 2 then -1 else 1 end, 10, 1, case when F_flag = 2 then -10 else 10 end, 0, 0 "
            "from depotM, (select 1 union all select 2 union all select 3 union all select 4)"),
        QStringLiteral("insert into T_xuFeiRec(F_HYcode, F_editDate, F_JFprice, F_YHprice, F_OperName) "
                       "select F_hycode, '2024-02-01 09:00:00', 500, 0, 'admin' from t_member "
                       "where F_hycode like 'C%'"),
    };
    for (const QString& s : script)
        QVERIFY2(q.exec(s), qPrintable(s + QStringLiteral(": ") + q.lastError().text()));
}

class Shop
{
public:
    Shop() : m_server(TestServer::WithSchema)
    {
        if (!m_server.ok())
            return;
        QSqlDatabase db = m_server.db();
        QSqlQuery q(db);
        m_ok = q.exec(
            QStringLiteral("insert into t_goods(F_code,F_name,F_type,F_price1,F_price2,F_amount,F_rate) "
                           "values('G1','毛巾','日用',10,5,%1,0)")
                .arg(kOpeningStock));
        for (int i = 1; m_ok && i <= kMembers; ++i) {
            const QString card = QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
            m_ok = q.prepare(QStringLiteral(
                       "insert into t_member(F_hycode,F_name,F_IFnew,F_HYstatus,F_rate,F_beginJE,"
                       "F_beginXF,F_beginJF) values(?,?,1,'可  用',1,1000,0,0) returning F_ID")) &&
                   (q.addBindValue(card), q.addBindValue(QStringLiteral("会员%1").arg(i)), q.exec()) &&
                   q.next();
            if (m_ok)
                m_members << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(card);
        }
        if (!m_ok)
            qWarning("fixture: %s", qPrintable(q.lastError().text()));
    }

    bool ok() const { return m_ok; }
    QString error() const { return m_server.error(); }
    QSqlDatabase db() const { return m_server.db(); }
    QString database() const { return m_server.settings().database; }
    QStringList members() const { return m_members; }

    QProcess* start(int seed, int actions, const QString& logFile, QObject* parent)
    {
        auto* p = new QProcess(parent);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(STRESS_WORKER),
                 QStringList{m_server.settings().database, QString::number(seed), QString::number(actions),
                             logFile} +
                     m_members);
        return p;
    }

    void checkConsistent() const { checkAgainst(figuresOf(db()), Figures::opening()); }

private:
    TestServer m_server;
    QStringList m_members;
    bool m_ok = false;
};

} // namespace

class TestServerStress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setShowMessHandler([](const QString&, int) { return int(maNo); });
    }

    // Two counters, a thousand actions each, at the same time.
    void twoCountersBalanceToTheCent()
    {
        Shop shop;
        QVERIFY2(shop.ok(), qPrintable(shop.error()));
        QTemporaryDir dir;
        const QStringList logs{dir.filePath(QStringLiteral("a.log")), dir.filePath(QStringLiteral("b.log"))};
        runTwoCounters(shop.database(), shop.members(), logs, this);
        if (QTest::currentTestFailed())
            return;
        shop.checkConsistent();

        // Each card from the logs of both copies: opening money, top-ups,
        // transfers in and out, bills paid from the card that still stand.
        const Logged logged = readLogs(logs);
        QVERIFY(logged.saved > 500);
        QCOMPARE(logged.unknownDeletions, 0);
        QSqlQuery q(shop.db());
        QVERIFY(q.exec(QStringLiteral("select F_ID, F_beginJE from t_member where F_hycode like 'C%'")));
        int cards = 0;
        while (q.next()) {
            ++cards;
            QCOMPARE(cents(q.value(1)), kOpeningCents + logged.change.value(q.value(0).toInt()));
        }
        QCOMPARE(cards, kMembers);
        QCOMPARE(value(shop.db(), QStringLiteral("select count(*) from depotM")).toInt(),
                 int(logged.bills.size()));
    }

    // A shop's file moved onto the server, then two counters on it at once:
    // the move keeps every row and total, and the moved shop balances to the
    // cent afterwards like a shop that began on the server.
    void movedShopServesTwoCounters()
    {
        TestEnv env(false);
        QString source = qEnvironmentVariable("MM_MOVED_SHOP");
        if (source.isEmpty()) {
            source = env.dir() + QStringLiteral("shop.mdb");
            makeShopFile(source, 300);
            if (QTest::currentTestFailed())
                return;
        }
        TestServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        QElapsedTimer clock;
        clock.start();
        const servermove::Result moved = servermove::moveToServer(source, server.settings());
        QVERIFY2(moved.status == servermove::Status::Ok,
                 qPrintable(servermove::message(moved) + moved.detail));
        qInfo("moved %lld rows (%lld members) in %.1f s", static_cast<long long>(moved.rows),
              static_cast<long long>(moved.members), clock.elapsed() / 1000.0);

        // The counters sell goods item G1; a moved shop without it gets it.
        const QSqlDatabase d = server.db();
        QSqlQuery q(d);
        if (value(d, QStringLiteral("select count(*) from t_goods where F_code = 'G1'")).toInt() == 0)
            QVERIFY(
                q.exec(QStringLiteral("insert into t_goods(F_code,F_name,F_type,F_price1,F_price2,F_amount,"
                                      "F_rate) values('G1','毛巾','日用',10,5,%1,0)")
                           .arg(kOpeningStock)));
        // Twenty usable stored-value cards of the shop.
        QVERIFY(q.exec(QStringLiteral("select F_ID, F_hycode, F_beginJE from t_member where F_IFnew = 1 and "
                                      "F_HYstatus = '可  用' and F_hycode is not null and F_beginJE >= 0 "
                                      "order by F_ID limit 20")));
        QStringList members;
        QHash<int, qint64> opening;
        while (q.next()) {
            members << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toString());
            opening.insert(q.value(0).toInt(), cents(q.value(2)));
        }
        QCOMPARE(members.size(), 20);
        const Figures before = figuresOf(d);

        QTemporaryDir dir;
        const QStringList logs{dir.filePath(QStringLiteral("a.log")), dir.filePath(QStringLiteral("b.log"))};
        runTwoCounters(server.settings().database, members, logs, this);
        if (QTest::currentTestFailed())
            return;
        checkAgainst(figuresOf(d), before);
        const Logged logged = readLogs(logs);
        QVERIFY(logged.saved > 500);
        QCOMPARE(logged.unknownDeletions, 0);
        QVERIFY(q.exec(QStringLiteral("select F_ID, F_beginJE from t_member")));
        while (q.next()) {
            const int id = q.value(0).toInt();
            if (opening.contains(id))
                QCOMPARE(cents(q.value(1)), opening.value(id) + logged.change.value(id));
        }
    }

    // A copy killed at any moment of its work leaves either all of an action
    // or none of it.
    void killedCountersLeaveNothingHalfDone()
    {
        Shop shop;
        QVERIFY2(shop.ok(), qPrintable(shop.error()));
        QTemporaryDir dir;
        QRandomGenerator random(7);
        QProcess* steady = shop.start(99, 100000, dir.filePath(QStringLiteral("steady.log")), this);
        for (int round = 0; round < 50; ++round) {
            QProcess* p = shop.start(round + 100, 100000, dir.filePath(QStringLiteral("k.log")), this);
            QVERIFY(p->waitForStarted());
            QThread::msleep(150 + random.bounded(400));
            p->kill();
            QVERIFY(p->waitForFinished(30000));
            delete p;
        }
        steady->kill();
        QVERIFY(steady->waitForFinished(30000));
        QVERIFY(value(shop.db(), QStringLiteral("select count(*) from depotM")).toInt() > 0);
        shop.checkConsistent();
    }
};

QTEST_GUILESS_MAIN(TestServerStress)
#include "test_serverstress.moc"
