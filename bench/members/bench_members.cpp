// The member list at a million members: refreshes of the default list and of
// searches ("contains" through the search index of the member texts), a
// card-number check, the jump to the last row and a title sort, each as
// median and 95th percentile over several runs, beside the sqlite3 shell's
// best statement for the same rows (and, for the searches, the shell's scan
// with LIKE alone; under a few milliseconds the shell's time per run of many,
// its timer showing whole milliseconds only); the cost of saving a member with its index; the file
// size and the peak resident memory.
//
//   bench_members [members] [runs] [database file to keep and reuse]
//
// The file is made by recursive statements (generate.sql): the members and
// 2.5 bills of four lines per member.

#include "../common/benchfigures.h"
#include "core/database.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/pinyin.h"
#include "stores/memberliststore.h"
#include "stores/memberlookupstore.h"
#include "widgets/dbgrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using bench::inlined;
using bench::literal;
using bench::Stats;
using bench::stats;
using bench::statusKb;

// The shell run on a script: the time it took in milliseconds (-1 when it
// does not start) and its output.
double runShell(const QString& file, const QString& script, QString* output = nullptr)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {file});
    if (!p.waitForStarted())
        return -1;
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QByteArray out = p.readAllStandardOutput();
    if (output)
        *output = QString::fromUtf8(out);
    return t.nsecsElapsed() / 1e6;
}

// The shell's own timing of a statement run `runs` times in one shell: the
// best of the runs, in milliseconds.
double shellBest(const QString& file, const QString& sql, int runs)
{
    QString script = QStringLiteral(".timer on\n");
    for (int i = 0; i < runs; ++i)
        script += sql + QStringLiteral(";\n");
    QString out;
    if (runShell(file, script, &out) < 0)
        return -1;
    static const QRegularExpression re(QStringLiteral("Run Time: real ([0-9.]+)"));
    double best = -1;
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const double s = it.next().captured(1).toDouble() * 1000.0;
        best = best < 0 ? s : std::min(best, s);
    }
    return best;
}

// The shell's time for a statement shorter than its timer shows (whole
// milliseconds): the statement run `reps` times in one shell less the same
// shell running it once, per run, the rows written to a file; the best of
// three.
double shellPerRun(const QString& file, const QString& sql, int reps)
{
    QTemporaryDir out;
    const auto wall = [&](int n) {
        QString script =
            QStringLiteral(".output ") + out.filePath(QStringLiteral("rows.txt")) + QLatin1Char('\n');
        for (int i = 0; i < n; ++i)
            script += sql + QStringLiteral(";\n");
        return runShell(file, script);
    };
    double best = -1;
    for (int k = 0; k < 3; ++k) {
        const double one = wall(1);
        const double many = wall(reps + 1);
        if (one < 0 || many < 0)
            return -1;
        const double per = std::max(0.0, (many - one) / reps);
        best = best < 0 ? per : std::min(best, per);
    }
    return best;
}

// The shell's figure for a statement: its own timer, made exact below a few
// milliseconds.
double shellFigure(const QString& file, const QString& sql, int runs)
{
    const double best = shellBest(file, sql, runs);
    return best >= 0 && best < 5 ? shellPerRun(file, sql, 100) : best;
}

bool build(const QString& file, int members)
{
    QString err;
    if (!database::createInitial(file, &err)) {
        std::fprintf(stderr, "cannot create %s: %s\n", qPrintable(file), qPrintable(err));
        return false;
    }
    QFile f(QStringLiteral(MM_GENERATE_SQL));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", MM_GENERATE_SQL);
        return false;
    }
    QString script = QString::fromUtf8(f.readAll());
    script.replace(QStringLiteral("@MEMBERS@"), QString::number(members));
    script.replace(QStringLiteral("@BILLS@"), QString::number(members * 5 / 2));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(file);
        if (!db.open())
            return false;
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        q.exec(QStringLiteral("delete from t_member"));
        q.exec(QStringLiteral("BEGIN"));
        for (QString st : script.split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
            QStringList lines = st.split(QLatin1Char('\n'));
            lines.removeIf([](const QString& l) { return l.trimmed().startsWith(QLatin1String("--")); });
            st = lines.join(QLatin1Char('\n')).trimmed();
            if (st.isEmpty())
                continue;
            if (!q.exec(st)) {
                std::fprintf(stderr, "generate: %s\n", qPrintable(q.lastError().text()));
                return false;
            }
        }
        q.exec(QStringLiteral("COMMIT"));
        q.exec(QStringLiteral("ANALYZE"));
        q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int members = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    const int runs = std::max(9, argc > 2 ? QByteArray(argv[2]).toInt() : 9);
    QTemporaryDir tmp;
    const auto fileSize = [](const QString& path) {
        return (QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size()) / (1024.0 * 1024.0);
    };
    const QString file =
        argc > 3 ? QString::fromLocal8Bit(argv[3]) : tmp.path() + QStringLiteral("/member.mdb");

    QElapsedTimer t;
    if (!QFile::exists(file)) {
        t.start();
        if (!build(file, members))
            return 1;
        std::printf("made %d members, their bills and lines in %.1f s\n", members, t.elapsed() / 1000.0);
    }
    const database::OpenResult r = database::open(QStringLiteral("bench"), file);
    if (r.status != database::OpenStatus::Ok) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(r.detail));
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
    {
        // The search index's share of the file (the shell's page statistics).
        QProcess p;
        p.start(
            QStringLiteral("sqlite3"),
            {file, QStringLiteral("select round(sum(pgsize) / 1048576.0, 1) from dbstat where name like "
                                  "'t_memtext%' or name like 't_memchar%' or name = 'ix_member_pyinit'")});
        p.waitForFinished(-1);
        std::printf("file size %.1f MB, of which the search index %s MB\n", fileSize(file),
                    p.readAllStandardOutput().trimmed().constData());
    }
    QString sampleMobile, sampleId, sampleCard;
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("select count(*) from t_member"));
        q.next();
        std::printf("members in file: %lld, bill lines: ", q.value(0).toLongLong());
        q.exec(QStringLiteral("select max(F_ID) from depotD"));
        q.next();
        std::printf("%lld\n", q.value(0).toLongLong());
        q.exec(QStringLiteral("select F_movephone, F_ZJcode, F_hycode from t_member where F_ID = ") +
               QString::number(members / 2));
        q.next();
        sampleMobile = q.value(0).toString();
        sampleId = q.value(1).toString();
        sampleCard = q.value(2).toString();
    }

    TDataSet set;
    TDBGrid grid;
    grid.setColumns({
        TGridColumn::make(QStringLiteral("F_hycode"), QStringLiteral("会员卡号"), 90),
        TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("姓名"), 70, 0, QString(), 1,
                          QStringLiteral("合计")),
        TGridColumn::make(QStringLiteral("F_movephone"), QStringLiteral("手机"), 95),
        TGridColumn::make(QStringLiteral("F_address"), QStringLiteral("居住地址"), 150),
        TGridColumn::make(QStringLiteral("F_toDate"), QStringLiteral("到期日期"), 80, 1),
        TGridColumn::make(QStringLiteral("F_beginJE"), QStringLiteral("卡内余额/剩余次数"), 110, 2,
                          QStringLiteral(",0.##;-,0.##"), 2),
        TGridColumn::make(QStringLiteral("F_hyJF"), QStringLiteral("会员积分"), 80, 2,
                          QStringLiteral(",0.##;-,0.##"), 2),
        TGridColumn::make(QStringLiteral("F_beginJF"), QStringLiteral("初始积分"), 80, 2,
                          QStringLiteral(",0.##;-,0.##"), 2),
    });
    grid.setDataSet(&set);
    grid.resize(1000, 500);
    grid.show();
    app.processEvents();

    const auto waitCounted = [&]() {
        while (!set.isCounted())
            app.processEvents(QEventLoop::WaitForMoreEvents);
    };
    const auto pageSql = [](const TPagedQuery& q, const QString& order) -> QString {
        return q.select + (q.where.isEmpty() ? QString() : QStringLiteral(" where ") + q.where) +
               QStringLiteral(" order by ") + order + QStringLiteral(" limit 256");
    };
    const auto countSql = [](const TPagedQuery& q) -> QString {
        return QStringLiteral("select count(*) from t_member") +
               (q.where.isEmpty() ? QString() : QStringLiteral(" where ") + q.where);
    };

    std::printf("\n%-44s %10s %10s %12s %10s %-8s %s\n", "what", "median ms", "p95 ms", "shell best",
                "target", "", "median / shell");
    bool allMet = true;
    const auto report = [&](const char* what, const QVector<double>& times, double shell, double target) {
        const Stats s = stats(times);
        const bool met = s.p95 <= target;
        allMet = allMet && met;
        std::printf("%-44s %10.1f %10.1f %12.2f %10.0f %-8s", what, s.median, s.p95, shell, target,
                    met ? "met" : "NOT met");
        if (shell > 0)
            std::printf(" %.2f", s.median / shell);
        std::printf("\n");
    };

    // A list opened: its statement made (the window makes it at every
    // refresh), the first page read, the model reset and the grid painted.
    const auto listCase = [&](const char* what, const char* countWhat,
                              const std::function<TPagedQuery()>& makeQuery, double target) {
        QVector<double> read, painted, counted;
        TPagedQuery q;
        for (int i = 0; i < runs; ++i) {
            // Every case starts from the statement's own order.
            set.resetSort();
            t.start();
            q = makeQuery();
            if (!set.openPaged(db, q)) {
                std::fprintf(stderr, "open failed\n");
                std::exit(1);
            }
            read << t.nsecsElapsed() / 1e6;
            grid.grab();
            painted << t.nsecsElapsed() / 1e6;
            waitCounted();
            grid.grab();
            counted << t.nsecsElapsed() / 1e6;
            // The footer sums end before the next run opens the list again.
            TDataSet::waitForJobs();
            app.processEvents();
        }
        report(what, read, shellFigure(file, inlined(pageSql(q, QStringLiteral("F_ID")), q.params), runs),
               target);
        report("  ... and the grid painted", painted, -1, target);
        report(countWhat, counted, shellFigure(file, inlined(countSql(q), q.params), runs), 1000);
        std::printf("%-44s %d rows, footer %s\n", "", set.recordCount(), qPrintable(grid.footerText(5)));
    };

    memberlist::Filter normal;
    listCase(
        "default list (正常): first page read", "  ... and counted (label, off the thread)",
        [&] { return memberlist::listQuery(normal); }, 50);
    // "Contains" searches: the index's candidates filtered by LIKE, beside
    // the shell's scan with LIKE alone (the statement before the index).
    const auto containsCase = [&](const char* what, memberlist::SearchField field, const QString& column,
                                  const QString& value) {
        memberlist::Filter f = normal;
        f.status = memberlist::Status::All;
        f.field = field;
        f.value = value;
        listCase(
            what, "  ... and counted", [&] { return memberlist::listQuery(f, db); }, 50);
        TPagedQuery scan = memberlist::advancedQuery({});
        scan.where = column + QStringLiteral(" like ?");
        scan.params = {QString(QLatin1Char('%') + value + QLatin1Char('%'))};
        std::printf("%-44s %10s %10s %12.2f\n", "  ... shell, LIKE scan alone", "", "",
                    shellFigure(file, inlined(pageSql(scan, QStringLiteral("F_ID")), scan.params), 3));
    };
    containsCase("name contains \"张\": first page read", memberlist::SearchField::Name,
                 QStringLiteral("F_name"), QStringLiteral("张"));
    containsCase("name contains \"张伟\": first page read", memberlist::SearchField::Name,
                 QStringLiteral("F_name"), QStringLiteral("张伟"));
    containsCase("name contains \"鑫\" (rare): first page", memberlist::SearchField::Name,
                 QStringLiteral("F_name"), QStringLiteral("鑫"));
    containsCase("mobile contains its tail: first page", memberlist::SearchField::MobilePhone,
                 QStringLiteral("F_movephone"), sampleMobile.right(4));
    containsCase("ID number contains 8 digits: first page", memberlist::SearchField::IdNumber,
                 QStringLiteral("F_ZJcode"), sampleId.mid(6, 8));
    containsCase("address contains \"人民路12\": first page", memberlist::SearchField::Address,
                 QStringLiteral("F_address"), QStringLiteral("人民路12"));
    containsCase("remark contains \"周末\": first page", memberlist::SearchField::Remark,
                 QStringLiteral("F_mem"), QStringLiteral("周末"));
    listCase(
        "mobile number, whole (look-up)", "  ... and counted",
        [&] { return memberlist::lookupQuery(sampleMobile); }, 50);
    listCase(
        "ID number, whole (look-up)", "  ... and counted", [&] { return memberlist::lookupQuery(sampleId); },
        50);

    // Saving a member: an insert and an edit of its texts, each in its own
    // transaction with the search index kept by the triggers.
    {
        QVector<double> inserts, edits, plain;
        QSqlQuery q(db);
        // The first round reads the index's pages from the disk; it is not counted.
        for (int i = -1; i < runs; ++i) {
            // The same transaction writing a column the index does not hold.
            t.start();
            q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            q.exec(QStringLiteral("update t_member set F_rowver = F_rowver where F_ID = 1"));
            q.exec(QStringLiteral("COMMIT"));
            if (i >= 0)
                plain << t.nsecsElapsed() / 1e6;
            t.start();
            q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            q.prepare(QStringLiteral("insert into t_member(F_hycode,F_name,F_movephone,F_homephone,F_unit,"
                                     "F_address,F_ZJname,F_ZJcode,F_mem) values(?,?,?,?,?,?,?,?,?)"));
            for (const QVariant& v :
                 QVariantList{QStringLiteral("BENCH%1").arg(i + 1), QStringLiteral("欧阳测试"),
                              QStringLiteral("13999990000"), QStringLiteral("0571-99990000"),
                              QStringLiteral("杭州某某网络科技有限公司"),
                              QStringLiteral("浙江省杭州市西湖区文三路100号"), QStringLiteral("身份证"),
                              QStringLiteral("330106199001019999"), QStringLiteral("新会员，周末来店")})
                q.addBindValue(v);
            q.exec();
            const QVariant id = q.lastInsertId();
            q.exec(QStringLiteral("COMMIT"));
            if (i >= 0)
                inserts << t.nsecsElapsed() / 1e6;
            t.start();
            q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            q.prepare(
                QStringLiteral("update t_member set F_name = ?, F_address = ?, F_mem = ? where F_ID = ?"));
            q.addBindValue(QStringLiteral("欧阳改名"));
            q.addBindValue(QStringLiteral("浙江省杭州市滨江区江南大道1号"));
            q.addBindValue(QStringLiteral("改过的备注"));
            q.addBindValue(id);
            q.exec();
            q.exec(QStringLiteral("COMMIT"));
            if (i >= 0)
                edits << t.nsecsElapsed() / 1e6;
        }
        q.exec(QStringLiteral("delete from t_member where F_hycode like 'BENCH%'"));
        report("one row written, no index work (baseline)", plain, -1, 10);
        report("member saved, new (with its index)", inserts, -1, 10);
        report("member saved, texts edited (with its index)", edits, -1, 10);
    }

    // The quick-lookup box: the statements of one lookup as the operator
    // types (on the interface thread).
    {
        TdmData dm;
        QString err;
        if (!dm.openFile(file, &err)) {
            std::fprintf(stderr, "open: %s\n", qPrintable(err));
            return 1;
        }
        // Initials of the generated names (the stores write them for real members).
        QSqlQuery q(dm.ADOcnn());
        q.exec(QStringLiteral("select count(*) from t_member where F_pyInit is null and F_name is not null"));
        if (q.next() && q.value(0).toLongLong() > 0) {
            QSqlQuery names(dm.ADOcnn());
            names.exec(QStringLiteral("select distinct F_name from t_member"));
            q.exec(QStringLiteral("BEGIN"));
            q.prepare(QStringLiteral("update t_member set F_pyInit = ? where F_name = ?"));
            while (names.next()) {
                q.addBindValue(pinyinInitials(names.value(0).toString()));
                q.addBindValue(names.value(0));
                q.exec();
            }
            q.exec(QStringLiteral("COMMIT"));
        }
        const QStringList texts{sampleCard,
                                sampleCard.left(6),
                                sampleMobile.left(7),
                                sampleMobile.right(4),
                                QStringLiteral("张伟"),
                                QStringLiteral("zw")};
        const char* names[] = {"lookup: card number, whole", "lookup: card number, beginning",
                               "lookup: mobile, beginning",  "lookup: mobile, last four digits",
                               "lookup: name \"张伟\"",      "lookup: initials \"zw\""};
        for (int k = 0; k < texts.size(); ++k) {
            QVector<double> times;
            int found = 0;
            for (int i = -1; i < runs; ++i) {
                t.start();
                found = int(memberlookup::find(dm, texts.at(k)).size());
                if (i >= 0)
                    times << t.nsecsElapsed() / 1e6;
            }
            report(names[k], times, -1, 20);
            std::printf("%-44s %d candidates for \"%s\"\n", "", found, qPrintable(texts.at(k)));
        }
    }

    // Is a card number taken: a plain equality.
    {
        QVector<double> times;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select count(*) from t_member where F_hycode = ?"));
        for (int i = 0; i < runs; ++i) {
            t.start();
            q.addBindValue(sampleCard);
            q.exec();
            q.next();
            times << t.nsecsElapsed() / 1e6;
        }
        report("card number taken (F_hycode = ?)", times,
               shellFigure(file,
                           QStringLiteral("select count(*) from t_member where F_hycode = ") +
                               literal(sampleCard),
                           runs),
               5);
    }

    // The default list scrolled to its last row, and a title sort.
    {
        const TPagedQuery q = memberlist::listQuery(normal);
        QVector<double> last, sortTimes, sortName;
        for (int i = 0; i < runs; ++i) {
            set.openPaged(db, q);
            waitCounted();
            grid.grab();
            t.start();
            grid.scrollToBottom();
            grid.setCurrentIndex(grid.model()->index(set.recordCount() - 1, 0));
            grid.grab();
            last << t.nsecsElapsed() / 1e6;
            // The next page up, as a scroll wheel would ask.
            grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() - 300);
            grid.grab();
            t.start();
            grid.clickTitle(0); // card number
            grid.grab();
            sortTimes << t.nsecsElapsed() / 1e6;
            t.start();
            grid.clickTitle(1); // name
            grid.grab();
            sortName << t.nsecsElapsed() / 1e6;
        }
        report("scroll the default list to its last row", last,
               shellFigure(file, inlined(pageSql(q, QStringLiteral("F_ID desc")), q.params), runs), 100);
        report("title sort by card number", sortTimes,
               shellFigure(file, inlined(pageSql(q, QStringLiteral("F_hycode, F_ID")), q.params), runs), 300);
        report("title sort by name", sortName,
               shellFigure(file, inlined(pageSql(q, QStringLiteral("F_name, F_ID")), q.params), runs), 300);
    }

    // Memory with the whole list open, scrolled through from top to bottom
    // in large steps.
    {
        memberlist::Filter all = normal;
        all.status = memberlist::Status::All;
        set.openPaged(db, memberlist::listQuery(all));
        waitCounted();
        grid.clickTitle(0);
        for (int v = 0; v < grid.verticalScrollBar()->maximum();
             v += grid.verticalScrollBar()->maximum() / 50) {
            grid.verticalScrollBar()->setValue(v);
            grid.grab();
        }
        const long hwm = statusKb("VmHWM:");
        const bool met = hwm < 300 * 1024;
        allMet = allMet && met;
        std::printf("%-44s %10.1f MB peak, %d rows held in memory; target 300 MB: %s\n",
                    "memory, whole list open", hwm / 1024.0, set.heldRows(), met ? "met" : "NOT met");
    }
    return allMet ? 0 : 2;
}
