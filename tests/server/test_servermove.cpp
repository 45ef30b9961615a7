// Moving a shop's database file onto the server: every row arrives, the
// program works on the result, and a move that cannot be complete keeps
// nothing and leaves both sides as they were.
#include "core/config.h"
#include "core/database.h"
#include "core/servermove.h"
#include "core/support.h"
#include "maintenance/TDlgMoveToServer.h"
#include "maintenance/serverform.h"
#include "stores/billstore.h"
#include "stores/memberliststore.h"
#include "testenv.h"
#include "testserver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// Hashes the whole file with SHA-256. A file that cannot be opened gives an empty array, so
// comparing hashes taken before and after the move shows any write to the source.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Runs the statements in order on one query and stops at the first that fails. It prints that
// statement with the driver's error and returns false, and the statements after it are not run. An
// empty list returns true.
bool runAll(const QSqlDatabase& db, const QStringList& statements)
{
    QSqlQuery q(db);
    for (const QString& s : statements)
        if (!q.exec(s)) {
            qWarning("%s: %s", qPrintable(s), qPrintable(q.lastError().text()));
            return false;
        }
    return true;
}

// Returns the first column of the first row. A failed query, or one with no rows, yields a string
// starting with "error: " instead, so a comparison prints the driver's message. Converted with
// toInt() that string becomes 0.
QVariant valueOf(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return QString(QStringLiteral("error: ") + q.lastError().text());
    return q.value(0);
}

// Rows of a table but the walk-in member "0000" of a new database.
int dataRows(const QSqlDatabase& db, const QString& table)
{
    // The coalesce keeps members whose F_hycode is null in the count: a plain F_hycode <> '0000'
    // is null for them and would drop the row. Every other table is counted whole.
    return valueOf(db, "select count(*) from " + table +
                           (table == "t_member" ? " where coalesce(F_hycode, '') <> '0000'" : ""))
        .toInt();
}

// A shop's file: members with cards of each type (one with a photo and one
// with a date left empty, as old imports wrote them), bills of every kind
// with their lines and payments, goods, gifts, stock records and top-ups;
// money with four decimals.
void makeShopFile(const QString& file)
{
    // QVERIFY in this helper returns only from the helper. QtTest still records the failure, and
    // the calling test goes on with whatever the file holds.
    QVERIFY(database::createInitial(file));
    database::FileConnection c(file, "rw");
    QVERIFY(c.isOpen());
    // The rows cover what the move must carry: negative amounts in bill 22 and its line, bill 23
    // with a zero total and 5 points, money with four decimals such as 36.9123, and a price with
    // five decimals (13.45615) that the comparison later rounds. They also hold Chinese text and
    // member 15 with null dates. Each depotD line names its bill by F_Code.
    QVERIFY(runAll(
        c.db(),
        {"insert into t_member(F_ID,F_code,F_name,F_hycode,F_IFnew,F_beginJE,F_hyXF,F_beginXF,F_hyJF,"
         "F_birthday,F_fromDate,F_toDate,F_HYstatus,F_useFlag) values "
         "(11,'0011','张三','M1',1,120.5,36.9123,0,12,'1980-05-06 00:00:00','2024-01-01 00:00:00',"
         "'3000-08-14 00:00:00','可  用',1),"
         "(12,'0012','李四','M2',0,0,10,0,3,'','2024-02-01 00:00:00','2025-02-01 00:00:00','可  用',0),"
         "(15,'0015','王五','M3',2,8,0,0,0,null,null,null,'不可用',0)",
         "insert into depotM(F_ID,F_code,F_date,F_editDate,F_empID,F_empName,F_operName,F_totalprice,"
         "F_hyJF,F_OperFlag,F_flag) values "
         "(21,'XF20240301001','2024-03-01','2024-03-01 10:00:00',11,'张三','admin',26.9123,9,1,1),"
         "(22,'XF20240302001','2024-03-02','2024-03-02 10:00:00',12,'李四','admin',-10,-1,-1,2),"
         "(23,'DH20240303001','2024-03-03','2024-03-03 10:00:00',11,'张三','admin',0,5,-1,3),"
         "(24,'XF20240304001','2024-03-04','2024-03-04 10:00:00',15,'王五','admin',1,0,1,4)",
         "insert into depotD(F_empID,F_Code,F_GoodCode,F_GoodName,F_Amount,F_Price,F_Rate,F_TotalPrice,"
         "F_dhJF,F_totalJF) values "
         "(11,'XF20240301001','G1','洗发',2,13.45615,1,26.9123,0,0),"
         "(12,'XF20240302001','G1','洗发',-1,10,1,-10,0,0),"
         "(11,'DH20240303001','L1','毛巾',1,0,1,0,5,5),"
         "(15,'XF20240304001','S1','理发',1,1,1,1,0,0)",
         "insert into T_HyxjREC(F_HYcode,F_editDate,F_FKprice,F_OperName,F_billcode,F_ZZprice) values "
         "('M1','2024-03-01 10:00:00',6.9123,'admin','XF20240301001',20),"
         "('M2','2024-03-02 10:00:00',-10,'admin','XF20240302001',0)",
         "insert into T_xuFeiRec(F_HYcode,F_editDate,F_JFprice,F_YHprice,F_OperName) values "
         "('M1','2024-02-01 09:00:00',100,20.5,'admin'),('M3','2024-02-02 09:00:00',10,0,'admin')",
         "insert into t_goods(F_ID,F_code,F_name,F_type,F_price1,F_price2,F_amount,F_flag) values "
         "(31,'G1','洗发','0001',8.125,13.45615,41,0),(32,'S1','理发','000000',0,1,0,1)",
         "insert into T_goodDH(F_code,F_name,F_amount,F_jifen) values ('L1','毛巾',9,5)",
         "insert into t_goodJHrec(F_GoodCode,F_editDate,F_amount,F_price1,F_price2,F_OperName,F_OperFlag) "
         "values ('G1','2024-02-20 08:00:00',42,8.125,13.45615,'admin',1)",
         "insert into OperList(F_Name,F_PassWord) values ('小王','')"}));
    // The photo goes in through a bound value so it is stored as bytes. The explicit length 10
    // keeps the embedded zero byte, which a plain C string would end at, and the 0xFF after it.
    QSqlQuery photo(c.db());
    photo.prepare("update t_member set F_empImage = ? where F_ID = 11");
    photo.addBindValue(QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10));
    QVERIFY(photo.exec());
}

// Rows of a table on both sides, compared as text in the order of the key.
QStringList rowsOf(const QSqlDatabase& db, const QString& sql)
{
    // Each row becomes its cells as text joined with '|'. A failed query returns a single row
    // holding the error, so the message shows in the failure report.
    QStringList out;
    QSqlQuery q(db);
    if (!q.exec(sql))
        return {QString(QStringLiteral("error: ") + q.lastError().text())};
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// Each slot builds its own TestEnv, shop file and TestServer, so no state passes from one test to
// the next through these objects.
class TestServerMove : public QObject
{
    Q_OBJECT
private slots:
    void fileArrivesWholeAndTheProgramWorksOnIt()
    {
        TestEnv env(false);
        const QString source = env.dir() + "shop.mdb";
        makeShopFile(source);
        // Taken before the move and compared after it, to show the source file was not written.
        const QByteArray before = fileHash(source);
        TestServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));

        // lastTotal starts at -1 so that, if the callback never runs, the final check compares 0
        // with -1 and fails instead of passing on two zeros.
        qint64 lastDone = 0, lastTotal = -1;
        const servermove::Result r = servermove::moveToServer(source, server.settings(),
                                                              [&](const QString&, qint64 done, qint64 total) {
                                                                  // Progress may repeat a value but never go back.
                                                                  // QVERIFY here returns from the lambda only; the
                                                                  // failure is still recorded.
                                                                  QVERIFY(done >= lastDone);
                                                                  lastDone = done;
                                                                  lastTotal = total;
                                                              });
        QVERIFY2(r.status == servermove::Status::Ok, qPrintable(servermove::message(r) + r.detail));
        QCOMPARE(r.members, 4); // with the walk-in member "0000"
        // The last report has done equal to total, so the move reported its end.
        QCOMPARE(lastDone, lastTotal);
        QCOMPARE(fileHash(source), before); // the file is only read

        // Opened read-only, so the comparison cannot change the source either.
        database::FileConnection file(source, "ro");
        const QSqlDatabase sdb = server.db();
        // Every table the same, row for row, money to four places.
        const QStringList checks = {
            "select F_ID, F_hycode, F_name, F_IFnew, F_beginJE, F_hyXF, F_hyJF, F_HYstatus, F_useFlag from "
            "t_member order by F_ID",
            "select F_code, F_flag, F_OperFlag, F_totalprice, F_hyJF, F_empID from depotM order by F_ID",
            "select F_Code, F_GoodCode, F_Amount, F_Price, F_TotalPrice, F_totalJF from depotD order by F_ID",
            "select F_billcode, F_FKprice, F_ZZprice from T_HyxjREC order by F_ID",
            "select F_HYcode, F_JFprice, F_YHprice from T_xuFeiRec order by F_ID",
            "select F_code, F_price1, F_price2, F_amount, F_flag from t_goods order by F_ID",
            "select F_code, F_amount, F_jifen from T_goodDH order by F_ID",
            "select F_GoodCode, F_amount, F_price2 from t_goodJHrec order by F_ID",
            "select F_Name from OperList order by F_ID",
        };
        // Both sides run the same query ordered by the key, so the lists line up row for row. The
        // emptiness check keeps a query that matches nothing on the file side from passing as two
        // empty lists.
        for (const QString& sql : checks) {
            QStringList a = rowsOf(file.db(), sql), b = rowsOf(sdb, sql);
            QVERIFY2(!a.isEmpty(), qPrintable(sql));
            // Numbers as the program reads them, to four places rounded half
            // away from zero (13.45615 is 13.4562 on both sides).
            for (QStringList* side : {&a, &b})
                for (QString& row : *side) {
                    QStringList cells = row.split(QLatin1Char('|'));
                    for (QString& cell : cells) {
                        bool isNumber = false;
                        cell.toDouble(&isNumber);
                        if (isNumber)
                            cell = Money::fromValue(cell).toString(4);
                    }
                    row = cells.join(QLatin1Char('|'));
                }
            // The server's rows are the actual value and the file's the expected one, so a failure
            // reports the server side against the file.
            QCOMPARE(b, a);
        }
        // The photo must arrive byte for byte, including the zero byte and the 0xFF after it.
        QCOMPARE(valueOf(sdb, "select F_empImage from t_member where F_ID = 11").toByteArray(),
                 QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10));
        // Member 12's birthday was an empty string in the file; on the server it is null.
        QVERIFY(valueOf(sdb, "select F_birthday from t_member where F_ID = 12").isNull());
        // A filled date keeps its day: '1980-05-06 00:00:00' reads back as 6 May 1980.
        QCOMPARE(valueOf(sdb, "select F_birthday from t_member where F_ID = 11").toDate(), QDate(1980, 5, 6));

        // The program opens it and its stores read the same rows.
        QString error;
        // The program's data module opens the same server. On failure, error holds the reason and
        // is printed.
        QVERIFY2(env.dm().openServer(server.settings(), &error), qPrintable(error));
        env.dm().CurrentOperator = "admin";
        billstore::Bill bill;
        QCOMPARE(billstore::loadBill(env.dm(), billstore::billId(env.dm(), "XF20240301001"), &bill),
                 store::Status::Ok);
        // Here fromUnits counts ten-thousandths: 269123 units are 26.9123, the F_totalprice of
        // bill 21.
        QCOMPARE(bill.header.total, Money::fromUnits(269123));
        // 1205000 units are 120.5, the F_beginJE given to member 11 in the file.
        QCOMPARE(billstore::cardBalance(env.dm(), 11), Money::fromUnits(1205000));
        // The statement carries its SQL and positional parameters, and binding them in order
        // reproduces the program's query. Member 11 has bills 21 and 23, yet only XF20240301001
        // comes back; the second next() shows there is no other row.
        const memberlist::Statement bills = memberlist::consumptionBills(11);
        QSqlQuery q(env.dm().ADOcnn());
        q.prepare(bills.sql);
        for (const QVariant& p : bills.params)
            q.addBindValue(p);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value("F_code").toString(), QStringLiteral("XF20240301001"));
        QVERIFY(!q.next());
        // New rows take keys after the copied ones.
        QVERIFY(env.exec("insert into t_member(F_code, F_name) values ('0016', 'new')"));
        // The insert gave no F_ID, so the server picked the key. It must come after 15, the
        // largest copied key; a key at or below 15 would clash with, or slip between, the copied
        // rows.
        QVERIFY(env.value("select max(F_ID) from t_member").toInt() > 15);
        // Still four keys up to 15: the walk-in member and members 11, 12 and 15.
        QCOMPARE(env.value("select count(*) from t_member where F_ID <= 15").toInt(), 4);
    }

    // A database with members, bills or goods is not overwritten.
    void refusesATargetThatHoldsData_data()
    {
        // Each row puts one record into one table that marks a database as holding a shop. The
        // second column names that table for the check after the refusal.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("table");
        QTest::newRow("member") << "insert into t_member(F_code, F_name) values ('9', 'x')"
                                << "t_member";
        QTest::newRow("bill") << "insert into depotM(F_code, F_flag) values ('XF1', 1)"
                              << "depotM";
        QTest::newRow("goods") << "insert into t_goods(F_code, F_name) values ('G9', 'g')"
                               << "t_goods";
        QTest::newRow("top-up") << "insert into T_xuFeiRec(F_HYcode) values ('M9')"
                                << "T_xuFeiRec";
    }
    void refusesATargetThatHoldsData()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, table);
        TestEnv env(false);
        const QString source = env.dir() + "shop.mdb";
        makeShopFile(source);
        TestServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        QSqlDatabase sdb = server.db();
        QString error;
        // The schema comes first, so the fixture has tables to go into.
        QVERIFY2(serverschema::createSchema(sdb, &error), qPrintable(error));
        QVERIFY(runAll(sdb, {fixture}));
        // Counted before the move, so the check below shows the operators were neither replaced
        // nor added to.
        const int operators = valueOf(sdb, "select count(*) from OperList").toInt();

        const servermove::Result r = servermove::moveToServer(source, server.settings());
        QCOMPARE(r.status, servermove::Status::TargetNotEmpty);
        QVERIFY(servermove::message(r).contains(QStringLiteral("只能迁移到空数据库")));
        // The fixture's row is still the only one and depotD stays empty, so not even bill lines
        // went in before the refusal.
        QCOMPARE(dataRows(sdb, table), 1);
        QCOMPARE(valueOf(sdb, "select count(*) from OperList").toInt(), operators);
        QCOMPARE(valueOf(sdb, "select count(*) from depotD").toInt(), 0);
    }

    // A member database without data (made by the program) takes the move.
    void takesAnEmptyMemberDatabase()
    {
        TestEnv env(false);
        const QString source = env.dir() + "shop.mdb";
        makeShopFile(source);
        TestServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        QSqlDatabase sdb = server.db();
        // A schema made by the program holds no data rows, so the move must accept it even though
        // its tables already exist.
        QVERIFY(serverschema::createSchema(sdb));
        const servermove::Result r = servermove::moveToServer(source, server.settings());
        QVERIFY2(r.status == servermove::Status::Ok, qPrintable(r.detail));
        // The file's operators replace the initial ones, not add to them.
        QCOMPARE(valueOf(sdb, "select count(*) from OperList where F_Name = 'admin'").toInt(), 1);
        QCOMPARE(valueOf(sdb, "select count(*) from OperList where F_Name = '小王'").toInt(), 1);
    }

    void refusesABadSource_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        // The expected status travels as int and is compared with the result's scoped enum after a
        // cast.
        QTest::newRow("missing") << "missing" << int(servermove::Status::SourceMissing);
        QTest::newRow("text file") << "text" << int(servermove::Status::SourceNotMember);
        QTest::newRow("damaged pages") << "damaged" << int(servermove::Status::SourceDamaged);
        QTest::newRow("newer version") << "newer" << int(servermove::Status::SourceNewer);
    }
    void refusesABadSource()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        TestEnv env(false);
        const QString source = env.dir() + "shop.mdb";
        // For "missing" nothing is written, so the path names no file. The other kinds start from
        // a good shop file and spoil it.
        if (kind != "missing") {
            makeShopFile(source);
            QFile f(source);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (kind == "text") {
                // Truncated and refilled with one line of text, so the file exists but is no
                // database.
                f.resize(0);
                f.write("会员资料\n");
            } else if (kind == "damaged") {
                // Pages in the middle of the file overwritten.
                QVERIFY(f.size() > 40 * 4096);
                f.seek(8 * 4096);
                f.write(QByteArray(16 * 4096, '\xA5'));
            }
            f.close();
            // The version is raised through a database connection after the QFile is closed. The
            // file stays readable and only says it comes from a newer version.
            if (kind == "newer") {
                database::FileConnection c(source, "rw");
                QVERIFY(runAll(c.db(), {"update cfg_Schema set F_version = 99"}));
            }
        }
        TestServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        const servermove::Result r = servermove::moveToServer(source, server.settings());
        QCOMPARE(int(r.status), status);
        QVERIFY(!servermove::message(r).isEmpty());
        // Whatever the fault, the server's current schema holds no table afterwards: a refused
        // source leaves nothing behind, not even the schema.
        QCOMPARE(valueOf(server.db(), "select count(*) from information_schema.tables "
                                      "where table_schema = current_schema()")
                     .toInt(),
                 0);
    }

    // Rows that arrive other than they left undo the whole move.
    void differenceUndoesEverything()
    {
        TestEnv env(false);
        const QString source = env.dir() + "shop.mdb";
        makeShopFile(source);
        TestServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        QSqlDatabase sdb = server.db();
        QVERIFY(serverschema::createSchema(sdb));
        // A server that alters one bill's amount on the way in.
        QVERIFY(runAll(sdb, {"create function alter_bill() returns trigger language plpgsql as $$ begin "
                             "if new.F_code = 'DH20240303001' then new.F_totalprice := 0.0001; end if; "
                             "return new; end $$",
                             "create trigger alter_bill before insert on depotM for each row "
                             "execute function alter_bill()"}));
        // The trigger sets the total of bill DH20240303001 from 0 to 0.0001 as it is inserted, so
        // the server holds a value the file does not. The move's own comparison must see it and
        // name the column.
        const servermove::Result r = servermove::moveToServer(source, server.settings());
        QCOMPARE(r.status, servermove::Status::Mismatch);
        QVERIFY2(r.detail.contains("depotM.F_totalprice"), qPrintable(r.detail));
        // Every data table is empty afterwards, not only depotM, so the copied rows of all tables
        // were undone.
        for (const QString& table : servermove::dataTables())
            QCOMPARE(dataRows(sdb, table), 0);
        // The file's operator is gone too, so the operator list was undone with the rest.
        QCOMPARE(valueOf(sdb, "select count(*) from OperList where F_Name = '小王'").toInt(), 0);
    }

    // The window: asks first, shows the progress, and on the operator's word
    // uses the server from the next start.
    void throughTheWindow_data()
    {
        // The column is the answer given when the window asks about using the server. As an int it
        // sits in the answer list next to maYes.
        QTest::addColumn<int>("useServer");
        QTest::newRow("keep the file") << int(maNo);
        QTest::newRow("use the server") << int(maYes);
    }
    void throughTheWindow()
    {
        QFETCH(int, useServer);
        TestEnv env(false);
        const QString source = env.dir() + "shop.mdb";
        makeShopFile(source);
        TestServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        const serverschema::ServerSettings s = server.settings();
        TDlgMoveToServer dlg(source);
        // The window shows the source path with native separators.
        QCOMPARE(dlg.fileEdit()->text(), QDir::toNativeSeparators(source));
        dlg.serverForm()->hostEdit()->setText(s.host);
        dlg.serverForm()->portEdit()->setValue(s.port);
        dlg.serverForm()->databaseEdit()->setText(s.database);
        dlg.serverForm()->userEdit()->setText(s.user);

        // A single answer, maNo, to the first question: the move does not start and the server
        // gets no table.
        env.mess().answers = {maNo};
        QVERIFY(!dlg.start());
        QCOMPARE(dataRows(server.db(), "t_member"), 0);
        QCOMPARE(valueOf(server.db(), "select count(*) from information_schema.tables "
                                      "where table_schema = current_schema()")
                     .toInt(),
                 0);

        env.mess().clear();
        // maYes starts the move, and useServer answers the question that follows its success.
        env.mess().answers = {maYes, useServer};
        QVERIFY(dlg.start());
        // The bar stands at 1000 after a complete move.
        QCOMPARE(dlg.progressBar()->value(), 1000);
        // Two messages, one for each answer: the question before the move, and the success report
        // that takes the second answer.
        QCOMPARE(env.mess().messages.size(), 2);
        QVERIFY(env.mess().messages.at(1).text.startsWith(QStringLiteral("数据迁移成功！")));
        // Three members, because the walk-in member is not counted.
        QCOMPARE(dataRows(server.db(), "t_member"), 3);
        // The configuration is reset before the check, so it reflects what the window stored.
        appenv::resetConfig();
        QCOMPARE(serverschema::configuredForServer(appenv::config()), useServer == maYes);
        if (useServer == maYes)
            QCOMPARE(serverschema::readSettings(appenv::config()).database, s.database);

        // Again: the server holds the shop now and is left alone.
        env.mess().clear();
        // A second start on the same server. The operator agrees, yet the move is refused and the
        // last message says only an empty database can take it; the three members stay.
        env.mess().answers = {maYes};
        QVERIFY(!dlg.start());
        QVERIFY(env.mess().last().contains(QStringLiteral("只能迁移到空数据库")));
        QCOMPARE(dataRows(server.db(), "t_member"), 3);
    }

    void commandLine()
    {
        TestEnv env(false);
        const QString source = env.dir() + "shop.mdb";
        makeShopFile(source);
        TestServer server;
        QVERIFY2(server.ok(), qPrintable(server.error()));
        const serverschema::ServerSettings s = server.settings();
        // These arguments are shared by every run, and each call adds its own database and user.
        const QStringList base = {"membercard", "--move-to-server",     source, "--host", s.host,
                                  "--port",     QString::number(s.port)};
        QString out, err;
        QTextStream o(&out), e(&err);
        // Without --database the run stops with code 2 and writes the usage text to the error
        // stream.
        QCOMPARE(servermove::runCommandLine(base + QStringList{"--user", s.user}, o, e), 2);
        QVERIFY(err.contains("usage"));

        // A database that does not exist gives code 1 and the connection error.
        QCOMPARE(servermove::runCommandLine(base + QStringList{"--database", "no_such_db", "--user", s.user},
                                            o, e),
                 1);
        QVERIFY(err.contains(QStringLiteral("无法连接数据库服务器")));

        out.clear();
        // Code 0 on success. The report lists rows per table, and t_member counts the walk-in
        // member, hence 4.
        QCOMPARE(
            servermove::runCommandLine(base + QStringList{"--database", s.database, "--user", s.user}, o, e),
            0);
        QVERIFY2(out.contains(QStringLiteral("数据迁移成功")), qPrintable(out));
        QVERIFY2(out.contains("t_member: 4"), qPrintable(out));
        // A second run finds the data there and changes nothing.
        err.clear();
        // Code 1, with the empty-database message on the error stream; t_member still holds 4.
        QCOMPARE(
            servermove::runCommandLine(base + QStringList{"--database", s.database, "--user", s.user}, o, e),
            1);
        QVERIFY(err.contains(QStringLiteral("只能迁移到空数据库")));
        QCOMPARE(valueOf(server.db(), "select count(*) from t_member").toInt(), 4);
    }
};

QTEST_MAIN(TestServerMove)
#include "test_servermove.moc"
