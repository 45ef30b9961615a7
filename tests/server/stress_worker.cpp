// A copy of the program at a counter of a shop on the server, for the
// stress test: a mix of top-ups, transfers, bill saves and deletions.
//   stress_worker <database> <seed> <actions> <log file> <member id>:<card>...
// The server comes from MM_PG_HOST / MM_PG_PORT / MM_PG_USER. Every action
// that the database took is written to the log after its commit, one line
// each; it prints the number of failed actions and of actions refused as
// changed by another copy:  T <member> <credited cents> | M <from> <to> <cents> |
//        S <bill id> <member> <from-card cents> <amount> | D <bill id>
#include "core/dmdata.h"
#include "core/serverschema.h"
#include "core/support.h"
#include "stores/billstore.h"
#include "stores/cardstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>

namespace {

struct Member
{
    int id = 0;
    QString card;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6)
        return 2;
    setShowMessHandler([](const QString& text, int) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return int(maNo);
    });
    serverschema::ServerSettings settings;
    settings.host = qEnvironmentVariable("MM_PG_HOST");
    settings.port = qEnvironmentVariableIntValue("MM_PG_PORT");
    settings.user = qEnvironmentVariable("MM_PG_USER", QStringLiteral("mm"));
    settings.database = args.at(1);
    TdmData dm;
    dmData = &dm;
    QString error;
    if (!dm.openServer(settings, &error)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(error));
        return 3;
    }
    dm.CurrentOperator = QStringLiteral("counter") + args.at(2);
    QRandomGenerator random(args.at(2).toUInt());
    const int actions = args.at(3).toInt();
    QFile logFile(args.at(4));
    if (!logFile.open(QIODevice::Append | QIODevice::Text))
        return 4;
    QTextStream log(&logFile);
    QVector<Member> members;
    for (int i = 5; i < args.size(); ++i) {
        const QStringList parts = args.at(i).split(QLatin1Char(':'));
        members.append({parts.value(0).toInt(), parts.value(1)});
    }
    struct Saved
    {
        int id;
        qint64 version;
    };
    QVector<Saved> bills;
    int failures = 0;
    // Actions the store gave up after its retries and reported to the
    // operator as changed by another copy: nothing of them was written.
    int conflicts = 0;
    for (int n = 0; n < actions; ++n) {
        const Member& m = members.at(random.bounded(int(members.size())));
        const int kind = random.bounded(100);
        store::Status s = store::Status::Ok;
        if (kind < 30) {
            cardstore::TopUp t;
            t.memberId = m.id;
            t.paid = Money::fromCents(random.bounded(1, 10001));
            t.operatorName = dm.CurrentOperator;
            cardstore::TopUpResult r;
            s = cardstore::topUp(dm, t, &r);
            if (s == store::Status::Ok)
                log << "T " << m.id << ' ' << r.credited.toCents() << '\n';
        } else if (kind < 50) {
            const Member& to = members.at(random.bounded(int(members.size())));
            if (to.id == m.id)
                continue;
            cardstore::TransferResult r;
            s = cardstore::transfer(dm, m.id, to.id, Money::fromCents(random.bounded(1, 5001)), false, &r);
            if (s == store::Status::Ok)
                log << "M " << m.id << ' ' << to.id << ' ' << r.moved.toCents() << '\n';
            else if (s == store::Status::Refused)
                s = store::Status::Ok; // more than the balance: refused as it should be
        } else if (kind < 85 || bills.isEmpty()) {
            const int amount = random.bounded(1, 4);
            billstore::Header h;
            h.kind = BillKind::Consumption;
            h.code = billstore::nextNumber(dm, BillKind::Consumption);
            h.date = QDate::currentDate();
            h.memberId = m.id;
            h.cardNo = m.card;
            h.ratio = QStringLiteral("10");
            h.operName = dm.CurrentOperator;
            h.total = Money::fromYuan(10 * amount);
            h.points = amount;
            billstore::Line l;
            l.goodCode = QStringLiteral("G1");
            l.amount = amount;
            l.price = Money::fromYuan(10);
            l.rate = 1;
            l.total = h.total;
            const bool byCard = random.bounded(2) == 0;
            billstore::Payment p{byCard ? Money() : h.total, byCard ? h.total : Money()};
            billstore::Refusal why = billstore::Refusal::None;
            s = billstore::saveNewSale(dm, h, {l}, p, &why);
            if (s == store::Status::Ok) {
                bills.append({h.id, h.rowVersion});
                log << "S " << h.id << ' ' << m.id << ' ' << p.fromCard.toCents() << ' ' << amount << '\n';
            } else if (s == store::Status::Refused && why == billstore::Refusal::CardShort) {
                s = store::Status::Ok;
            }
        } else {
            const Saved b = bills.takeAt(random.bounded(int(bills.size())));
            s = billstore::deleteBill(dm, b.id, b.version);
            if (s == store::Status::Ok)
                log << "D " << b.id << '\n';
        }
        log.flush();
        if (s == store::Status::Conflict) {
            ++conflicts;
        } else if (s != store::Status::Ok) {
            ++failures;
            std::fprintf(stderr, "action %d (%d) failed: %d\n", n, kind, int(s));
        }
    }
    dmData = nullptr;
    std::printf("%d %d\n", failures, conflicts);
    return failures == 0 ? 0 : 1;
}
