// The member list read by pages: every way of moving through a result larger
// than several pages gives the rows, order, counts and sums that reading the
// whole result gives.
#include "../report/reportfixtures.h"
#include "core/database.h"
#include "core/dataset.h"
#include "core/dialectparts.h"
#include "core/grid/gridmodel.h"
#include "report/reportengine.h"
#include "stores/memberliststore.h"
#include "testenv.h"
#include "widgets/dbgrid.h"

#include <QAbstractItemModelTester>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

constexpr int kMembers = 6000; // more pages than the data set holds

// Members with repeated, missing and mixed-case names, dates before the
// no-date bound, null and repeated expiry dates and amounts.
void fill(TestEnv& env)
{
    QVERIFY(env.exec(QStringLiteral("delete from t_member")));
    QVERIFY(env.exec(QStringLiteral("BEGIN")));
    QRandomGenerator rng(7);
    const QStringList names{QStringLiteral("张伟"), QStringLiteral("王芳"), QStringLiteral("abc"),
                            QStringLiteral("ABD"),  QStringLiteral("Abc"),  QString(),
                            QStringLiteral("李")};
    for (int i = 1; i <= kMembers; ++i) {
        const int r = static_cast<int>(rng.bounded(1000));
        QVariant toDate;
        if (r % 9 == 0)
            toDate = QVariant(); // null
        else if (r % 9 == 1)
            toDate = QStringLiteral("1900-08-14");
        else
            toDate = QDate(2020, 1, 1).addDays(r % 3000).toString(QStringLiteral("yyyy-MM-dd"));
        const QString name = names.at(r % names.size());
        QVERIFY(env.exec(
            QStringLiteral("insert into t_member(F_ID,F_hycode,F_name,F_sex,F_toDate,F_IFnew,F_beginJE,"
                           "F_hyJF,F_beginJF,F_useFlag) values(?,?,?,?,?,?,?,?,?,0)"),
            {i * 3, QStringLiteral("HY%1").arg(i, 5, 10, QLatin1Char('0')),
             name.isNull() ? QVariant() : QVariant(name), r % 2 ? QStringLiteral("男") : QStringLiteral("女"),
             toDate, r % 3, (r % 50) * 1.5, static_cast<double>(r % 13), 0.25 * (r % 4)}));
    }
    QVERIFY(env.exec(QStringLiteral("COMMIT")));
}

QList<int> ids(const TDataSet& set, const QList<int>& rows)
{
    QList<int> out;
    for (int r : rows)
        out << set.value(r, QStringLiteral("F_ID")).toInt();
    return out;
}

QList<int> allRows(int n)
{
    QList<int> rows;
    for (int r = 0; r < n; ++r)
        rows << r;
    return rows;
}

TPagedQuery everyMember()
{
    memberlist::Filter f;
    f.status = memberlist::Status::All;
    return memberlist::listQuery(f);
}

} // namespace

class TestPagedDataSet : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        fill(*m_env);
    }
    void cleanup() { m_env.reset(); }

    void scrollJumpAndHoldFewPages();
    void sortsMatchTheOrderInMemory_data();
    void sortsMatchTheOrderInMemory();
    void countsAndSumsMatchTheDatabase_data();
    void countsAndSumsMatchTheDatabase();
    void footerSumsAreExactDecimals();
    void countAndSumsComeFromAConnectionOfTheirOwn();
    void serverJobsKeepTheirSession();
    void locateFindsTheRowInAnyOrder();
    void smallResultIsCompleteAtOnce();
    void reopenedListSeesChangedColumns();
    void programEndsWhileJobsRun();
    void modelPassesTheTesterWhileRowsArrive();
    void wholeListTakesEveryRow();
    void olderFileGetsTheListIndexes();
    void keyOrderComesFromTheKeyIndex();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestPagedDataSet::scrollJumpAndHoldFewPages()
{
    TDataSet set;
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), everyMember()));
    set.waitForCount();
    QCOMPARE(set.recordCount(), kMembers);
    QList<int> expected;
    for (int i = 1; i <= kMembers; ++i)
        expected << i * 3;
    // Forward, then from the last row back to the first, then jumps.
    QCOMPARE(ids(set, allRows(kMembers)), expected);
    QVERIFY(set.heldRows() < kMembers);
    QList<int> back = allRows(kMembers);
    std::reverse(back.begin(), back.end());
    TDataSet fresh;
    QVERIFY(fresh.openPaged(m_env->dm().ADOcnn(), everyMember()));
    fresh.waitForCount();
    QCOMPARE(fresh.value(kMembers - 1, QStringLiteral("F_ID")).toInt(), kMembers * 3); // jump to the end
    QList<int> expectedBack = expected;
    std::reverse(expectedBack.begin(), expectedBack.end());
    QCOMPARE(ids(fresh, back), expectedBack);
    for (int r : {3300, 7, 5999, 1024, 1023, 0, 4800})
        QCOMPARE(fresh.value(r, QStringLiteral("F_ID")).toInt(), expected.at(r));
    QVERIFY(fresh.heldRows() < kMembers);
    QVERIFY(!fresh.value(kMembers, QStringLiteral("F_ID")).isValid());
}

void TestPagedDataSet::sortsMatchTheOrderInMemory_data()
{
    QTest::addColumn<QString>("expr");
    QTest::newRow("text ascending, nulls and case") << "F_name ASC";
    QTest::newRow("text descending") << "F_name DESC";
    QTest::newRow("date with nulls ascending") << "F_toDate ASC";
    QTest::newRow("date with nulls descending") << "F_toDate DESC";
    QTest::newRow("amount descending") << "F_beginJE DESC";
    QTest::newRow("two columns, mixed") << "F_sex ASC,F_name DESC,";
    QTest::newRow("key descending") << "F_ID DESC";
    QTest::newRow("unknown field ignored") << "no_such ASC,F_IFnew DESC";
}

void TestPagedDataSet::sortsMatchTheOrderInMemory()
{
    QFETCH(QString, expr);
    const TPagedQuery q = everyMember();
    TDataSet memory;
    QVERIFY(memory.open(m_env->dm().ADOcnn(), q.select + QStringLiteral(" order by F_ID")));
    memory.sort(expr);
    const QList<int> expected = ids(memory, allRows(kMembers));

    TDataSet set;
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), q));
    set.sort(expr);
    set.waitForCount();
    QCOMPARE(ids(set, allRows(kMembers)), expected);
    // Backwards from the end, as the grid reads after a jump to the last row.
    TDataSet jumped;
    QVERIFY(jumped.openPaged(m_env->dm().ADOcnn(), q));
    jumped.sort(expr);
    jumped.waitForCount();
    for (int r = kMembers - 1; r >= 0; --r)
        QCOMPARE(jumped.value(r, QStringLiteral("F_ID")).toInt(), expected.at(r));
}

void TestPagedDataSet::countsAndSumsMatchTheDatabase_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    QTest::newRow("every member") << int(memberlist::Status::All) << QString();
    QTest::newRow("normal") << int(memberlist::Status::Normal) << QString();
    QTest::newRow("expired, name contains b") << int(memberlist::Status::Expired) << "b";
    QTest::newRow("nothing") << int(memberlist::Status::All) << "no such name";
}

void TestPagedDataSet::countsAndSumsMatchTheDatabase()
{
    QFETCH(int, status);
    QFETCH(QString, name);
    memberlist::Filter f;
    f.status = memberlist::Status(status);
    f.today = QDate(2024, 6, 1);
    if (!name.isEmpty()) {
        f.field = memberlist::SearchField::Name;
        f.value = name;
    }
    const TPagedQuery q = memberlist::listQuery(f, m_env->dm().ADOcnn());
    const QString where = q.where.isEmpty() ? QString() : QStringLiteral(" where ") + q.where;
    QSqlQuery full(m_env->dm().ADOcnn());
    QVERIFY(full.prepare(QStringLiteral("select count(*), coalesce(sum(F_beginJE), 0), "
                                        "coalesce(sum(F_hyJF), 0) from t_member") +
                         where));
    for (const QVariant& p : q.params)
        full.addBindValue(p);
    QVERIFY(full.exec() && full.next());

    TDataSet set;
    TGridModel model;
    model.setColumns({TGridColumn::make(QStringLiteral("F_beginJE"), QStringLiteral("余额")),
                      TGridColumn::make(QStringLiteral("F_hyJF"), QStringLiteral("积分"))});
    model.setDataSet(&set);
    QSignalSpy footer(&model, &TGridModel::footerChanged);
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), q));
    QTRY_VERIFY(set.isCounted());
    QCOMPARE(set.recordCount(), full.value(0).toInt());
    QCOMPARE(model.rowCount(), full.value(0).toInt());
    QTRY_VERIFY(model.columnSumReady(0) && model.columnSumReady(1));
    QCOMPARE(model.columnSum(0), full.value(1).toDouble());
    QCOMPARE(model.columnSum(1), full.value(2).toDouble());
    QVERIFY(!footer.isEmpty());
    // The waiting form gives the same.
    QCOMPARE(set.sum(set.fieldIndex(QStringLiteral("F_beginJE"))), full.value(1).toDouble());

    // Filters typed one after another before any answer came: the answers of
    // the earlier ones never reach the set; the last one's come, right.
    TDataSet retyped;
    TGridModel retypedModel;
    retypedModel.setColumns({TGridColumn::make(QStringLiteral("F_beginJE"), QStringLiteral("余额"))});
    retypedModel.setDataSet(&retyped);
    QSignalSpy counts(&retyped, &TDataSet::countReady);
    for (int i = 0; i < 12; ++i) {
        QVERIFY(retyped.openPaged(m_env->dm().ADOcnn(), i % 2 ? q : everyMember()));
        retypedModel.columnSum(0); // the footer asks
    }
    QTRY_VERIFY(retyped.isCounted());
    QTRY_VERIFY(retypedModel.columnSumReady(0));
    QTest::qWait(200); // answers of earlier openings, had they been run
    QCOMPARE(retyped.recordCount(), full.value(0).toInt());
    QVERIFY(counts.size() <= 1);
    for (const QList<QVariant>& c : std::as_const(counts))
        QCOMPARE(c.value(0).toInt(), full.value(0).toInt());
    QCOMPARE(retypedModel.columnSum(0), full.value(1).toDouble());
}

// Amounts of 0.1, 0.2 and 0.3 add up to 0.6, not to 0.6000000000000001, in
// a result of one page (summed as it is read) and, on the server, which
// keeps amounts as decimals, in a result of many pages.
void TestPagedDataSet::footerSumsAreExactDecimals()
{
    const QString insert =
        QStringLiteral("insert into t_member(F_ID, F_hycode, F_name, F_beginJE) values(?, ?, ?, ?)");
    const double amounts[] = {0.1, 0.2, 0.3};
    for (int i = 0; i < 3; ++i)
        QVERIFY(m_env->exec(
            insert, {100000 + i, QStringLiteral("DEC%1").arg(i), QStringLiteral("分币"), amounts[i]}));
    memberlist::Filter f;
    f.status = memberlist::Status::All;
    f.field = memberlist::SearchField::Name;
    f.value = QStringLiteral("分币");
    const auto footer = [&]() {
        TDataSet set;
        TGridModel model;
        model.setColumns({TGridColumn::make(QStringLiteral("F_beginJE"), QStringLiteral("余额"))});
        model.setDataSet(&set);
        if (!set.openPaged(m_env->dm().ADOcnn(), memberlist::listQuery(f, m_env->dm().ADOcnn())))
            return -1.0;
        QElapsedTimer waited;
        waited.start();
        while (!model.columnSumReady(0) && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return model.columnSum(0);
    };
    QCOMPARE(footer() == 0.6, true);

    QVERIFY(m_env->exec(QStringLiteral("BEGIN")));
    for (int i = 3; i < 603; ++i)
        QVERIFY(
            m_env->exec(insert, {100000 + i, QStringLiteral("DEC%1").arg(i), QStringLiteral("分币"), 0.1}));
    QVERIFY(m_env->exec(QStringLiteral("COMMIT")));
    const double many = footer();
    if (TestEnv::onServer())
        QCOMPARE(many == 60.6, true);
    else // the file keeps amounts as binary fractions
        QCOMPARE(many, 60.6);
}

void TestPagedDataSet::countAndSumsComeFromAConnectionOfTheirOwn()
{
    // Off the interface thread on a connection of their own: a member written
    // on the window's connection and not yet committed is not in them (read
    // on the window's connection instead, they would hold it, and a long
    // count or sum would stop the window).
    const int members = m_env->value(QStringLiteral("select count(*) from t_member")).toInt();
    const double balance = m_env->value(QStringLiteral("select sum(F_beginJE) from t_member")).toDouble();
    QVERIFY(members > 256);
    QVERIFY(m_env->exec(QStringLiteral("BEGIN")));
    QVERIFY(m_env->exec(QStringLiteral("insert into t_member(F_ID,F_hycode,F_beginJE,F_useFlag) "
                                       "values(999999,'UNSAVED',1000,0)")));
    TDataSet set;
    TGridModel model;
    model.setColumns({TGridColumn::make(QStringLiteral("F_beginJE"), QStringLiteral("余额"))});
    model.setDataSet(&set);
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), everyMember()));
    QVERIFY(!set.isCounted());
    model.columnSum(0);
    QTRY_VERIFY(set.isCounted());
    QTRY_VERIFY(model.columnSumReady(0));
    QCOMPARE(set.recordCount(), members);
    QCOMPARE(model.columnSum(0), balance);
    QVERIFY(m_env->exec(QStringLiteral("ROLLBACK")));
}

void TestPagedDataSet::serverJobsKeepTheirSession()
{
    if (!TestEnv::onServer())
        QSKIP("a file is opened for each job");
    // The session of a sum shows in the sum of its number over the rows.
    QSqlDatabase db = m_env->dm().ADOcnn();
    const int members = m_env->value(QStringLiteral("select count(*) from t_member")).toInt();
    const qlonglong own = m_env->value(QStringLiteral("select pg_backend_pid()")).toLongLong();
    TPagedQuery q;
    q.select = QStringLiteral("select F_ID, pg_backend_pid() as session from t_member");
    const auto sessionOfSum = [&]() -> qlonglong {
        TDataSet set;
        if (!set.openPaged(db, q))
            return -1;
        const int col = set.fieldIndex(QStringLiteral("session"));
        bool ready = false;
        set.sums({col}, &ready);
        QSignalSpy sums(&set, &TDataSet::sumsReady);
        if (!ready && !sums.wait(10000))
            return -1;
        return qRound64(set.sums({col}, &ready).value(0) / members);
    };
    // Lists opened one after another: their sums come from one kept session.
    const qlonglong first = sessionOfSum();
    QVERIFY(first > 0);
    QVERIFY(first != own);
    QCOMPARE(sessionOfSum(), first);
    QCOMPARE(sessionOfSum(), first);
    // Waiting until every job has ended keeps the threads and their session.
    TDataSet::waitForJobs();
    QCOMPARE(sessionOfSum(), first);
    // A kept session that was ended (a server restart, an administrator) is
    // replaced at the next job, whose answer still comes from off the thread.
    QVERIFY(m_env->exec(QStringLiteral("select pg_terminate_backend(?)"), {first}));
    QTRY_VERIFY(m_env->value(QStringLiteral("select count(*) from pg_stat_activity where pid = ?"), {first})
                    .toInt() == 0);
    const qlonglong second = sessionOfSum();
    QVERIFY(second > 0);
    QVERIFY(second != first);
    QVERIFY(second != own);
}

void TestPagedDataSet::locateFindsTheRowInAnyOrder()
{
    for (const QString& expr : {QString(), QStringLiteral("F_name DESC"), QStringLiteral("F_toDate ASC")}) {
        TDataSet set;
        QVERIFY(set.openPaged(m_env->dm().ADOcnn(), everyMember()));
        if (!expr.isEmpty())
            set.sort(expr);
        for (int i : {1, 6000, 1234, 77, 4000}) {
            const QString card = QStringLiteral("hy%1").arg(i, 5, 10, QLatin1Char('0')); // any letter case
            QVERIFY2(set.locate(QStringLiteral("F_hycode"), card), qPrintable(expr + card));
            QCOMPARE(set.currentRow() >= 0, true);
            QCOMPARE(set.field(QStringLiteral("F_ID")).toInt(), i * 3);
            // The row is at its place in the order: its neighbours are in order.
            if (set.currentRow() > 0 && expr.isEmpty())
                QCOMPARE(set.value(set.currentRow() - 1, QStringLiteral("F_ID")).toInt(), i * 3 - 3);
        }
        QVERIFY(set.locate(QStringLiteral("F_ID"), 3 * 1500));
        QCOMPARE(set.field(QStringLiteral("F_hycode")).toString(), QStringLiteral("HY01500"));
        const int before = set.currentRow();
        QVERIFY(!set.locate(QStringLiteral("F_hycode"), QStringLiteral("HY99999")));
        QCOMPARE(set.currentRow(), before);
    }

    // Another copy deletes members ahead of the one looked for after the
    // first pages were read: the row made current is that member, not the
    // one the old pages hold at its new place.
    TDataSet set;
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), everyMember()));
    QCOMPARE(ids(set, allRows(300)).size(), 300);
    QVERIFY(m_env->exec(QStringLiteral("delete from t_member where F_ID in (3, 6)")));
    QVERIFY(set.locate(QStringLiteral("F_hycode"), QStringLiteral("HY00100")));
    QCOMPARE(set.field(QStringLiteral("F_ID")).toInt(), 300);
    QCOMPARE(set.value(set.currentRow() - 1, QStringLiteral("F_ID")).toInt(), 297);
    QCOMPARE(set.value(0, QStringLiteral("F_ID")).toInt(), 9);
}

void TestPagedDataSet::smallResultIsCompleteAtOnce()
{
    memberlist::Filter f;
    f.status = memberlist::Status::All;
    f.field = memberlist::SearchField::Name;
    f.value = QStringLiteral("'%");
    TDataSet set;
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), memberlist::listQuery(f, m_env->dm().ADOcnn())));
    QVERIFY(set.isCounted());
    QCOMPARE(set.recordCount(), 0);
    QCOMPARE(set.currentRow(), -1);

    f.value = QStringLiteral("王芳");
    f.classLikeCode.clear();
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), memberlist::listQuery(f, m_env->dm().ADOcnn())));
    set.waitForCount();
    const int n =
        m_env->value(QStringLiteral("select count(*) from t_member where F_name like '%王芳%'")).toInt();
    QCOMPARE(set.recordCount(), n);
    bool ready = false;
    set.sums({set.fieldIndex(QStringLiteral("F_beginJE"))}, &ready);
    QVERIFY(ready || n > 256);
}

// A list opened again with the same select takes the fields it learnt the
// first time, unless the table's columns have changed since.
void TestPagedDataSet::reopenedListSeesChangedColumns()
{
    QVERIFY(m_env->exec(QStringLiteral("create table t_extra(F_ID integer primary key, F_a varchar(10))")));
    for (int i = 1; i <= 300; ++i)
        QVERIFY(m_env->exec(QStringLiteral("insert into t_extra(F_ID, F_a) values(?, ?)"),
                            {i, QStringLiteral("a%1").arg(i)}));
    TPagedQuery q;
    q.select = QStringLiteral("select * from t_extra");
    TDataSet set;
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), q));
    QCOMPARE(set.fieldCount(), 2);
    q.where = QStringLiteral("F_ID > ?");
    q.params = {100};
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), q));
    set.waitForCount();
    QCOMPARE(set.recordCount(), 200);
    QCOMPARE(set.value(0, QStringLiteral("F_a")).toString(), QStringLiteral("a101"));

    QVERIFY(m_env->exec(QStringLiteral("alter table t_extra add column F_b integer")));
    QVERIFY(m_env->exec(QStringLiteral("update t_extra set F_b = F_ID * 2")));
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), q));
    QCOMPARE(set.fieldCount(), 3);
    QCOMPARE(set.value(0, QStringLiteral("F_b")).toInt(), 202);
    QCOMPARE(set.value(199, QStringLiteral("F_b")).toInt(), 600);
}

// A program closed while a list's count and footer sums are still being read
// ends cleanly: the jobs end before the application object goes.
void TestPagedDataSet::programEndsWhileJobsRun()
{
    for (int i = 0; i < 2; ++i) {
        QProcess p;
        p.start(QStringLiteral(JOBS_WORKER), {m_env->databaseArg()});
        QVERIFY(p.waitForFinished(60000));
        const QByteArray out = p.readAllStandardOutput();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 qPrintable(QStringLiteral("status %1, code %2: ").arg(p.exitStatus()).arg(p.exitCode()) +
                            QString::fromUtf8(p.readAllStandardError())));
        QCOMPARE(out.trimmed(), QByteArray("open running"));
    }
}

void TestPagedDataSet::modelPassesTheTesterWhileRowsArrive()
{
    TDataSet set;
    TGridModel model;
    model.setColumns({TGridColumn::make(QStringLiteral("F_hycode"), QStringLiteral("卡号")),
                      TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("姓名"))});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDataSet(&set);
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), everyMember()));
    // Rows read before the count arrives, then the count.
    while (model.canFetchMore(QModelIndex()) && model.rowCount() < 600) {
        model.fetchMore(QModelIndex());
        QCoreApplication::processEvents();
    }
    QVERIFY(model.rowCount() >= 256);
    QTRY_VERIFY(set.isCounted());
    QCOMPARE(model.rowCount(), kMembers);
    QVERIFY(!model.canFetchMore(QModelIndex()));
    QCOMPARE(model.data(model.index(kMembers - 1, 0)).toString(), QStringLiteral("HY06000"));
    set.sort(QStringLiteral("F_hycode DESC"));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("HY06000"));
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), everyMember()));
    set.close();
    QCOMPARE(model.rowCount(), 0);
}

void TestPagedDataSet::olderFileGetsTheListIndexes()
{
    // A file of the previous version: the indexes of the list are missing.
    if (TestEnv::onServer())
        QSKIP("reopens the database file and reads its catalogue and query plans");
    const QString file = m_env->dbFile();
    const QStringList added{QStringLiteral("ix_member_hycode"), QStringLiteral("ix_member_todate"),
                            QStringLiteral("ix_member_movephone"), QStringLiteral("ix_member_zjcode"),
                            QStringLiteral("ix_depotm_emp_date")};
    for (const QString& ix : added)
        QVERIFY(m_env->exec(QStringLiteral("drop index ") + ix));
    QVERIFY(m_env->exec(QStringLiteral("update cfg_Schema set F_version = 3")));
    m_env->dm().closeConnection();
    const database::OpenResult r = database::open(QStringLiteral("upgrade_check"), file);
    QCOMPARE(int(r.status), int(database::OpenStatus::Ok));
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("upgrade_check"));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select F_version from cfg_Schema")) && q.next());
        QCOMPARE(q.value(0).toInt(), database::schemaVersion());
        for (const QString& ix : added) {
            QVERIFY(q.exec(QStringLiteral(
                               "select count(*) from sqlite_master where type = 'index' and name = '") +
                           ix + QStringLiteral("'")) &&
                    q.next());
            QCOMPARE(q.value(0).toInt(), 1);
        }
        QVERIFY(q.exec(QStringLiteral("select count(*) from t_member")) && q.next());
        QCOMPARE(q.value(0).toInt(), kMembers);
        // Plain look-ups and the default list use the indexes.
        const QStringList plans{QStringLiteral("select F_ID from t_member where F_hycode = 'HY00001'"),
                                QStringLiteral("select F_ID from t_member where F_movephone = '13800000000'"),
                                QStringLiteral("select F_ID from t_member where F_toDate < '2000-01-01'")};
        for (const QString& sql : plans) {
            QVERIFY(q.exec(QStringLiteral("explain query plan ") + sql));
            QString plan;
            while (q.next())
                plan += q.value(3).toString();
            QVERIFY2(plan.contains(QStringLiteral("USING INDEX")) ||
                         plan.contains(QStringLiteral("COVERING INDEX")),
                     qPrintable(sql + QStringLiteral(": ") + plan));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("upgrade_check"));
}

void TestPagedDataSet::keyOrderComesFromTheKeyIndex()
{
    // The pages of a list in key order, forwards and backwards, come from
    // the key's index: a place for nulls in the order would make the server
    // sort the whole result for every page.
    QVERIFY(m_env->exec(QStringLiteral("ANALYZE t_member")));
    const QSqlDatabase db = m_env->dm().ADOcnn();
    const Dialect dialect = Dialect::forDatabase(db);
    const TPagedQuery q = everyMember();
    for (const bool desc : {false, true}) {
        QSqlQuery plan(db);
        const QString page = QStringLiteral("select * from (") + q.select +
                             QStringLiteral(") as mm_page order by F_ID") + keyOrderDirection(dialect, desc) +
                             QStringLiteral(" limit 257");
        QVERIFY(plan.exec(
            (TestEnv::onServer() ? QStringLiteral("explain ") : QStringLiteral("explain query plan ")) +
            page));
        QString text;
        while (plan.next())
            text += plan.record().value(plan.record().count() - 1).toString() + QLatin1Char('\n');
        QVERIFY2(!text.contains(QStringLiteral("Sort")) && !text.contains(QStringLiteral("TEMP B-TREE")),
                 qPrintable(text));
    }
}

QTEST_MAIN(TestPagedDataSet)
// An export or a print of the whole list started before the count has come
// takes every row, not the page read so far.
void TestPagedDataSet::wholeListTakesEveryRow()
{
    TDataSet set;
    TDBGrid grid;
    grid.setColumns({TGridColumn::make(QStringLiteral("F_ID"), QStringLiteral("编号"), 60)});
    grid.setDataSet(&set);
    QVERIFY(set.openPaged(m_env->dm().ADOcnn(), everyMember()));
    QVERIFY(!set.isCounted());
    const ExportTable table = grid.exportTable();
    QCOMPARE(table.rows.size(), kMembers);
    QCOMPARE(table.rows.last().value(0).toInt(), kMembers * 3);

    TDataSet printed;
    QVERIFY(printed.openPaged(m_env->dm().ADOcnn(), everyMember()));
    QVERIFY(!printed.isCounted());
    report::TReportTemplate t;
    t.bands << fixtures::band(
        report::BandKind::MasterData, 5,
        {fixtures::text(QStringLiteral("Id"), QRectF(0, 0, 40, 5), QStringLiteral("[frxDM.\"F_ID\"]"))},
        QStringLiteral("frxDM"));
    report::TDataSources data;
    data.insert(QStringLiteral("frxDM"), &printed);
    const report::TPreparedReport r = report::prepareReport(t, data, {});
    QStringList texts;
    for (int p = 0; p < r.pageCount(); ++p)
        texts += r.pageTexts(p);
    QCOMPARE(texts.size(), kMembers);
    QCOMPARE(texts.last(), QString::number(kMembers * 3));
}

#include "test_pageddataset.moc"
