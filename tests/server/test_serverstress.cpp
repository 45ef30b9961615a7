// Several counters on one server database: two copies of the program save,
// delete, top up and transfer at the same time, and copies killed in the
// middle of their work; afterwards every balance equals its history, the
// stock equals its movements and no bill number is taken twice.
#include "core/dmdata.h"
#include "core/support.h"
#include "testserver.h"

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

    // What the database says of itself, whatever the copies wrote in their
    // logs: money on the cards is the opening money plus what the top-ups
    // credited less what the bills took from the cards (transfers move money
    // between cards and leave the sum); stock is the opening stock less the
    // articles of the bills that stand; bill numbers are unique; no line or
    // payment row outlives its bill.
    void checkConsistent() const
    {
        const QSqlDatabase d = db();
        const qint64 onCards = cents(value(d, QStringLiteral("select sum(F_beginJE) from t_member")));
        const qint64 credited = cents(value(
            d, QStringLiteral("select coalesce(sum(F_JFprice + coalesce(F_YHprice,0)),0) from t_XuFeiRec")));
        const qint64 paidByCard =
            cents(value(d, QStringLiteral("select coalesce(sum(F_ZZprice),0) from T_HyxjREC")));
        QCOMPARE(onCards, kMembers * kOpeningCents + credited - paidByCard);
        QCOMPARE(value(d, QStringLiteral("select count(*) from t_member where F_beginJE < 0")).toInt(), 0);
        const double sold =
            value(d, QStringLiteral("select coalesce(sum(F_Amount),0) from depotD where F_GoodCode = 'G1'"))
                .toDouble();
        QCOMPARE(value(d, QStringLiteral("select F_amount from t_goods where F_code = 'G1'")).toDouble(),
                 kOpeningStock - sold);
        QCOMPARE(value(d, QStringLiteral("select count(*) - count(distinct F_code) from depotM")).toInt(), 0);
        QCOMPARE(value(d, QStringLiteral(
                              "select count(*) from depotD where F_Code not in (select F_code from depotM)"))
                     .toInt(),
                 0);
        QCOMPARE(value(d, QStringLiteral("select count(*) from T_HyxjREC where F_billcode is not null and "
                                         "F_billcode not in (select F_code from depotM)"))
                     .toInt(),
                 0);
    }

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
        QProcess* a = shop.start(11, 1000, logs.at(0), this);
        QProcess* b = shop.start(22, 1000, logs.at(1), this);
        for (QProcess* p : {a, b}) {
            QVERIFY(p->waitForFinished(600000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            // No action failed; a few may be refused as changed by another
            // copy when both counters write the same rows without a pause.
            const QList<QByteArray> counts = p->readAllStandardOutput().trimmed().split(' ');
            QCOMPARE(counts.value(0), QByteArray("0"));
            QVERIFY2(counts.value(1).toInt() <= 20, counts.value(1).constData());
        }
        shop.checkConsistent();

        // Each card from the logs of both copies: opening money, top-ups,
        // transfers in and out, bills paid from the card that still stand.
        QHash<int, qint64> expected;
        QHash<int, QPair<int, qint64>> bills; // bill id -> member, from card
        int saved = 0;
        for (const QString& path : logs) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
            QTextStream in(&f);
            while (!in.atEnd()) {
                const QStringList w = in.readLine().split(QLatin1Char(' '));
                if (w.at(0) == QLatin1String("T")) {
                    expected[w.at(1).toInt()] += w.at(2).toLongLong();
                } else if (w.at(0) == QLatin1String("M")) {
                    expected[w.at(1).toInt()] -= w.at(3).toLongLong();
                    expected[w.at(2).toInt()] += w.at(3).toLongLong();
                } else if (w.at(0) == QLatin1String("S")) {
                    bills.insert(w.at(1).toInt(), {w.at(2).toInt(), w.at(3).toLongLong()});
                    ++saved;
                } else if (w.at(0) == QLatin1String("D")) {
                    QVERIFY(bills.remove(w.at(1).toInt()) == 1);
                }
            }
        }
        QVERIFY(saved > 500);
        for (auto it = bills.cbegin(); it != bills.cend(); ++it)
            expected[it.value().first] -= it.value().second;
        QSqlQuery q(shop.db());
        QVERIFY(q.exec(QStringLiteral("select F_ID, F_beginJE from t_member where F_hycode like 'C%'")));
        int cards = 0;
        while (q.next()) {
            ++cards;
            QCOMPARE(cents(q.value(1)), kOpeningCents + expected.value(q.value(0).toInt()));
        }
        QCOMPARE(cards, kMembers);
        QCOMPARE(value(shop.db(), QStringLiteral("select count(*) from depotM")).toInt(), int(bills.size()));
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
