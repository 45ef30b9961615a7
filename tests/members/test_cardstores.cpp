/*
 * Tests the card, card-setting and member stores on a TestEnv database: exact money sums for
 * top-ups and transfers, row versions, member deletes that cascade, level and mode clashes, and
 * the member editor's refusal of a stale copy. The test executable also serves as a second program
 * instance. main looks for --second-copy and then runs runSecondCopy, which opens the same
 * database file and changes one member. runCopy starts that process and waits for its exit code.
 * The tests check store::Status results and read the tables back through env.value.
 */
#include "core/dmdata.h"
#include "memberfixtures.h"
#include "members/TfrmMemEdit.h"
#include "stores/cardsettingstore.h"
#include "stores/cardstore.h"
#include "stores/memberstore.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

namespace {

// A second copy of the program on the same database file, working on one
// card: "lost-replace-topup <new card> <new password>" reports the card lost,
// gives it a new number and password and tops it up by 100; "delete"
// deletes the member.
int runSecondCopy(int argc, char** argv)
{
    // The arguments are: argv[1] the flag, [2] the database, [3] the card number, [4] the action,
    // and for lost-replace-topup also [5] the new card and [6] the new password. A core
    // application is enough because no widgets are used here.
    QCoreApplication app(argc, argv);
    if (argc < 5)
        return 2;
    TdmData dm;
    if (!TestEnv::openDatabaseArg(dm, QString::fromLocal8Bit(argv[2])))
        return 3;
    const QString card = QString::fromLocal8Bit(argv[3]);
    const QByteArray action(argv[4]);
    const int id = dm.QueryInt(QStringLiteral("select F_ID from t_member where F_hycode = ?"), {card});
    // The delete exits 0 on success and 4 on failure, without touching cards.
    if (action == "delete")
        return dm.ExecSql(QStringLiteral("delete from t_member where F_ID = ?"), {id}) ? 0 : 4;
    if (argc < 7)
        return 2;
    const QString newCard = QString::fromLocal8Bit(argv[5]);
    // The steps run in order and stop at the first failure. The exit code (5, 6 or 7) names the
    // failing step.
    if (cardstore::setLost(dm, id, true) != store::Status::Ok)
        return 5;
    if (cardstore::replaceCard(dm, id, card, newCard, true, QString::fromLocal8Bit(argv[6])) !=
        store::Status::Ok)
        return 6;
    cardstore::TopUp t;
    t.memberId = id;
    t.paid = Money::fromYuan(100);
    // The mode is named in the promotion field. In the conflict test, this top-up of 100 takes a
    // 500 balance to 610, so this mode credits 110.
    t.promotion = QStringLiteral("存一千送一百");
    return cardstore::topUp(dm, t) == store::Status::Ok ? 0 : 7;
}

int runCopy(TestEnv& env, const QStringList& args)
{
    QProcess p;
    // The test binary starts itself again, with the flag and the database argument before the
    // caller's arguments.
    p.start(QCoreApplication::applicationFilePath(),
            QStringList{QStringLiteral("--second-copy"), env.databaseArg()} + args);
    // If the process is still running after 60 seconds, this returns -1, which never equals the 0
    // the tests expect.
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitCode();
}

void addMode(TestEnv& env, const QString& name, double factor)
{
    // The code is "9" followed by the name, so each distinct name gets a distinct code. The mode
    // is kind 0, with the factor in F_rate.
    env.exec("insert into T_youhui(F_code,F_name,F_type,F_rate,F_price1,F_price2) values(?,?,0,?,0,0)",
             {QString(QStringLiteral("9") + name), name, factor});
}

// A stored money column read back exactly as the engine keeps it.
double stored(TestEnv& env, const QString& sql, int id)
{
    return env.value(sql, {id}).toDouble();
}

} // namespace

class TestCardStores : public QObject
{
    Q_OBJECT
private slots:
    // Each top-up stores the paid amount and the bonus in cents and raises the
    // balance by paid x factor rounded once; nothing carries a binary tail.
    void topUpAmountsAreExact_data()
    {
        // paid and balance are strings parsed by Money::parse, so the expected amounts are exact
        // decimals rather than doubles.
        QTest::addColumn<QString>("paid");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("lastBonus");
        QTest::newRow("123456789012 without bonus") << "123456789012" << 1.0 << 1 << "123456789012"
                                                    << "0";
        // 123456789012 x 1.1 = 135802467913.2, with a bonus of 12345678901.2.
        QTest::newRow("123456789012 at 1.1") << "123456789012" << 1.1 << 1 << "135802467913.2"
                                             << "12345678901.2";
        QTest::newRow("9999999999999 without bonus") << "9999999999999" << 1.0 << 1 << "9999999999999"
                                                     << "0";
        QTest::newRow("300 steps of 0.1") << "0.1" << 1.0 << 300 << "30"
                                          << "0";
        // Each step credits 0.1 x 1.1 = 0.11, so 300 steps reach 33, and each record shows a bonus
        // of 0.01.
        QTest::newRow("300 steps of 0.1 at 1.1") << "0.1" << 1.1 << 300 << "33"
                                                 << "0.01";
        // 0.05 x 1.1 = 0.055 rounds up to 0.06, so three steps give 0.18 with a bonus of 0.01
        // each.
        QTest::newRow("0.05 at 1.1: half a cent up") << "0.05" << 1.1 << 3 << "0.18"
                                                     << "0.01";
        // -0.05 x 1.1 = -0.055 rounds to -0.06, away from zero, with a bonus of -0.01.
        QTest::newRow("refund of -0.05 at 1.1") << "-0.05" << 1.1 << 1 << "-0.06"
                                                << "-0.01";
    }
    // r is overwritten by each call, so after the loop it holds the last top-up's result.
    void topUpAmountsAreExact()
    {
        QFETCH(QString, paid);
        QFETCH(double, factor);
        QFETCH(int, times);
        QFETCH(QString, balance);
        QFETCH(QString, lastBonus);
        TestEnv env;
        addMode(env, QStringLiteral("mode"), factor);
        const int id = addMember(env, QStringLiteral("S1"), 1, 0, QStringLiteral("mode"));
        cardstore::TopUp t;
        t.memberId = id;
        t.paid = Money::parse(paid);
        t.promotion = QStringLiteral("mode");
        cardstore::TopUpResult r;
        for (int i = 0; i < times; ++i)
            QCOMPARE(cardstore::topUp(env.dm(), t, &r), store::Status::Ok);
        const Money expected = Money::parse(balance);
        QCOMPARE(r.balance, expected);
        QCOMPARE(stored(env, "select F_beginJE from t_member where F_ID=?", id), expected.toDouble());
        // The newest t_XuFeiRec row belongs to the last top-up. It must store the paid amount and
        // that top-up's bonus.
        const int last = env.value("select max(F_ID) from t_XuFeiRec").toInt();
        QCOMPARE(stored(env, "select F_JFprice from t_XuFeiRec where F_ID=?", last),
                 Money::parse(paid).toDouble());
        QCOMPARE(stored(env, "select F_YHprice from t_XuFeiRec where F_ID=?", last),
                 Money::parse(lastBonus).toDouble());
        // Each top-up writes exactly one record.
        QCOMPARE(env.value("select count(*) from t_XuFeiRec").toInt(), times);
    }

    // "全部金额" moves the balance as stored, leaving exactly 0; a part is
    // refused when it is not positive or more than the balance.
    void transferIsExact()
    {
        TestEnv env;
        addMode(env, QStringLiteral("mode"), 1);
        // Three top-ups of 0.1 at factor 1 leave the source at 0.3. The target starts at 0.2.
        const int source = addMember(env, QStringLiteral("T1"), 1, 0, QStringLiteral("mode"));
        const int target = addMember(env, QStringLiteral("T2"), 1, 0.2, QStringLiteral("mode"));
        cardstore::TopUp t;
        t.memberId = source;
        t.paid = Money::parse("0.1");
        t.promotion = QStringLiteral("mode");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(cardstore::topUp(env.dm(), t), store::Status::Ok);

        cardstore::TransferResult r;
        // 0.31 is over the 0.3 balance. In the next call a zero amount is refused as not positive.
        QCOMPARE(cardstore::transfer(env.dm(), source, target, Money::parse("0.31"), false, &r),
                 store::Status::Refused);
        QCOMPARE(r.refusal, cardstore::TransferRefusal::OverBalance);
        QCOMPARE(cardstore::transfer(env.dm(), source, target, Money(), false, &r), store::Status::Refused);
        QCOMPARE(r.refusal, cardstore::TransferRefusal::NotPositive);
        QCOMPARE(cardstore::transfer(env.dm(), source, target, Money::parse("0.1"), false, &r),
                 store::Status::Ok);
        QCOMPARE(r.source, Money::parse("0.2"));
        // With the flag set, the amount argument is ignored and the whole 0.2 moves. The source
        // ends at exactly 0 and the target at 0.2 + 0.1 + 0.2 = 0.5.
        QCOMPARE(cardstore::transfer(env.dm(), source, target, Money(), true, &r), store::Status::Ok);
        QCOMPARE(r.moved, Money::parse("0.2"));
        QCOMPARE(stored(env, "select F_beginJE from t_member where F_ID=?", source), 0.0);
        QCOMPARE(stored(env, "select F_beginJE from t_member where F_ID=?", target), 0.5);
        // Nothing left to move.
        QCOMPARE(cardstore::transfer(env.dm(), source, target, Money(), true, &r), store::Status::Refused);
        // An unknown target id gives NotFound.
        QCOMPARE(cardstore::transfer(env.dm(), source, 999, Money::parse("0.1"), false, &r),
                 store::Status::NotFound);
    }

    // Card operations raise the row version, so that an editor holding an
    // older copy of the member cannot write it back.
    void cardOperationsRaiseTheRowVersion()
    {
        TestEnv env;
        addCardSettings(env);
        const int id =
            addMember(env, QStringLiteral("S1"), 1, 0, QStringLiteral("存一千送一百"), QStringLiteral("p"));
        // S2 only has to exist, so that its card number is taken.
        addMember(env, QStringLiteral("S2"), 1, 0);
        const auto version = [&] {
            return env.value("select F_rowver from t_member where F_ID=?", {id}).toInt();
        };
        int v = version();
        cardstore::TopUp t;
        t.memberId = id;
        t.paid = Money::fromYuan(10);
        t.promotion = QStringLiteral("存一千送一百");
        // Each successful card operation raises the version by exactly 1.
        QCOMPARE(cardstore::topUp(env.dm(), t), store::Status::Ok);
        QCOMPARE(version(), ++v);
        QCOMPARE(cardstore::setLost(env.dm(), id, true), store::Status::Ok);
        QCOMPARE(version(), ++v);
        QCOMPARE(cardstore::changePassword(env.dm(), id, QStringLiteral("q")), store::Status::Ok);
        QCOMPARE(version(), ++v);
        // A number another member holds is refused and changes nothing.
        QCOMPARE(cardstore::replaceCard(env.dm(), id, QStringLiteral("S1"), QStringLiteral("S2"), false,
                                        QString()),
                 store::Status::Refused);
        QCOMPARE(version(), v);
        // With the flag set, the password given is stored, as the later read of "r" shows.
        QCOMPARE(cardstore::replaceCard(env.dm(), id, QStringLiteral("S1"), QStringLiteral("S9"), true,
                                        QStringLiteral("r")),
                 store::Status::Ok);
        QCOMPARE(version(), ++v);
        // Replaced again over the number as it was before: another copy's
        // replacement (S9) stands.
        QCOMPARE(cardstore::replaceCard(env.dm(), id, QStringLiteral("S1"), QStringLiteral("S7"), false,
                                        QString()),
                 store::Status::NotFound);
        QCOMPARE(version(), v);
        QCOMPARE(env.value("select F_hycode from t_member where F_ID=?", {id}).toString(),
                 QStringLiteral("S9"));
        QCOMPARE(cardstore::password(env.dm(), id), QStringLiteral("r"));
        // An unknown member id gives NotFound.
        QCOMPARE(cardstore::setLost(env.dm(), 999, true), store::Status::NotFound);
    }

    // Deleting a member takes its bills and their lines along, and nothing of
    // other members.
    void removeMember()
    {
        TestEnv env;
        const int id = addMember(env, QStringLiteral("D1"), 0, 0);
        const int other = addMember(env, QStringLiteral("D2"), 0, 0);
        // Each member gets one bill header and one line, both keyed by "XF" plus the member id.
        for (int member : {id, other}) {
            env.exec("insert into depotM(F_code,F_date,F_empID,F_totalprice,F_OperFlag,F_flag) "
                     "values(?,'2024-01-01 10:00:00',?,10,1,1)",
                     {QString(QStringLiteral("XF") + QString::number(member)), member});
            env.exec("insert into depotD(F_Code,F_empID,F_Amount) values(?,?,1)",
                     {QString(QStringLiteral("XF") + QString::number(member)), member});
        }
        QCOMPARE(memberstore::remove(env.dm(), id), store::Status::Ok);
        QCOMPARE(env.value("select count(*) from t_member where F_ID=?", {id}).toInt(), 0);
        QCOMPARE(env.value("select count(*) from depotM").toInt(), 1);
        QCOMPARE(env.value("select count(*) from depotD").toInt(), 1);
        // The remaining line belongs to the other member.
        QCOMPARE(env.value("select F_empID from depotD").toInt(), other);
        // A second delete of the same id finds nothing.
        QCOMPARE(memberstore::remove(env.dm(), id), store::Status::NotFound);
    }

    // Levels and modes: a code (or a mode's name) held by another row is
    // refused inside the save, a row keeps its own, built-in rows stay.
    void cardSettings()
    {
        using namespace cardsettingstore;
        TestEnv env;
        // The fixture already holds level code '0001', so a new level with that code clashes on
        // the code.
        addCardSettings(env);
        Clash clash = Clash::None;
        Level level{0, QStringLiteral("0001"), QStringLiteral("金卡"), 0.8, 0, 0};
        QCOMPARE(saveLevel(env.dm(), level, &clash), store::Status::Refused);
        QCOMPARE(clash, Clash::Code);
        level.code = QStringLiteral("0002");
        // An id of 0 saves as a new row. The row's real id is read back, so the next save updates
        // it.
        QCOMPARE(saveLevel(env.dm(), level, &clash), store::Status::Ok);
        level.id = env.value("select F_ID from T_jibie where F_code='0002'").toInt();
        level.rate = 0.75;
        QCOMPARE(saveLevel(env.dm(), level, &clash), store::Status::Ok);
        QCOMPARE(env.value("select F_rate from T_jibie where F_ID=?", {level.id}).toDouble(), 0.75);
        // The built-in '0000' level cannot be deleted.
        QCOMPARE(deleteLevel(env.dm(), env.value("select F_ID from T_jibie where F_code='0000'").toInt()),
                 store::Status::Refused);
        QCOMPARE(deleteLevel(env.dm(), level.id), store::Status::Ok);
        QCOMPARE(deleteLevel(env.dm(), level.id), store::Status::NotFound);
        // Saving a deleted level by its id gives NotFound rather than inserting it again.
        QCOMPARE(saveLevel(env.dm(), level, &clash), store::Status::NotFound);

        Mode mode;
        mode.code = QStringLiteral("0009");
        mode.name = QStringLiteral("十次卡");
        mode.kind = 2;
        // The name clashes with a mode from the fixture, and clash reports Name.
        QCOMPARE(saveMode(env.dm(), mode, &clash), store::Status::Refused);
        QCOMPARE(clash, Clash::Name);
        mode.name = QStringLiteral("二十次卡");
        mode.rate = 20;
        mode.price1 = Money::parse("180.005");
        QCOMPARE(saveMode(env.dm(), mode, &clash), store::Status::Ok);
        // 180.005 is half a cent and is stored rounded up to 180.01.
        QCOMPARE(env.value("select F_price1 from T_youhui where F_code='0009'").toDouble(), 180.01);
        // The built-in level and the one of the fixture remain.
        QCOMPARE(env.value("select count(*) from T_jibie").toInt(), 2);
    }

    // Copy A opens a member in the editor; copy B changes or deletes it; A's
    // save is refused with the message, writes nothing and keeps the input.
    void editorRefusesAMemberChangedByAnotherCopy_data()
    {
        // Each row holds the second copy's arguments: the card, then the action and, when the card
        // is replaced, the new card and password.
        QTest::addColumn<QStringList>("copyB");
        QTest::newRow("lost, replaced and topped up")
            << QStringList{QStringLiteral("L1"), QStringLiteral("lost-replace-topup"), QStringLiteral("N1"),
                           QStringLiteral("new")};
        QTest::newRow("deleted") << QStringList{QStringLiteral("L1"), QStringLiteral("delete")};
    }
    void editorRefusesAMemberChangedByAnotherCopy()
    {
        QFETCH(QStringList, copyB);
        TestEnv env;
        addCardSettings(env);
        const int id = addMember(env, QStringLiteral("L1"), 1, 500, QStringLiteral("存一千送一百"),
                                 QStringLiteral("old"));
        // Copy A loads member L1 into the editor and changes the name before copy B runs, so A
        // holds the older version.
        TfrmMemEdit a;
        a.prepare(TfrmMemEdit::EditMode, id);
        QCOMPARE(a.widget<QLineEdit>("edtHYcode")->text(), QStringLiteral("L1"));
        a.widget<QLineEdit>("edtName")->setText(QStringLiteral("A 改的名字"));
        const bool deleted = copyB.value(1) == QLatin1String("delete");
        QCOMPARE(runCopy(env, copyB), 0);

        // The save is refused with only the conflict message. The editor keeps A's input and is
        // not accepted.
        QVERIFY(!a.save());
        QCOMPARE(env.mess().texts(), QStringList{store::conflictMessage()});
        QCOMPARE(a.widget<QLineEdit>("edtName")->text(), QStringLiteral("A 改的名字"));
        QCOMPARE(a.widget<QLineEdit>("edtHYcode")->text(), QStringLiteral("L1"));
        QVERIFY(a.result() != QDialog::Accepted);
        // No row has number L1 any more, whether it was replaced or deleted, so A wrote nothing
        // back.
        QCOMPARE(env.value("select count(*) from t_member where F_hycode='L1'").toInt(), 0);
        if (deleted) {
            QCOMPARE(env.value("select count(*) from t_member where F_ID=?", {id}).toInt(), 0);
            return;
        }
        QCOMPARE(env.value("select F_hycode from t_member where F_ID=?", {id}).toString(),
                 QStringLiteral("N1"));
        QCOMPARE(env.value("select F_HYstatus from t_member where F_ID=?", {id}).toString(),
                 cardstore::lostStatus());
        QCOMPARE(env.value("select F_PSword from t_member where F_ID=?", {id}).toString(),
                 QStringLiteral("new"));
        // The name is still the fixture's, not A's edit.
        QCOMPARE(env.value("select F_name from t_member where F_ID=?", {id}).toString(),
                 QStringLiteral("会员L1"));
        // The balance is 500 plus the 110 credited for copy B's top-up of 100.
        QCOMPARE(env.value("select F_beginJE from t_member where F_ID=?", {id}).toDouble(), 610.0);
    }

    // The editor saves over the version it loaded and then holds the new one;
    // a change written by a bill (balance as a change, no new version) stays.
    void editorSavesOverItsOwnVersion()
    {
        TestEnv env;
        addCardSettings(env);
        const int id =
            addMember(env, QStringLiteral("E1"), 1, 50, QStringLiteral("存一千送一百"), QStringLiteral("p"));
        TfrmMemEdit a;
        a.prepare(TfrmMemEdit::EditMode, id);
        a.widget<QLineEdit>("edtName")->setText(QStringLiteral("新名字"));
        // This change writes the balance without raising the row version, so the editor's version
        // still matches.
        env.exec("update t_member set F_beginJE = F_beginJE - 20 where F_ID=?", {id});
        QVERIFY(a.save());
        QCOMPARE(env.value("select F_name from t_member where F_ID=?", {id}).toString(),
                 QStringLiteral("新名字"));
        // 50 - 20 = 30 remains after the editor's save: the save keeps the other write to the
        // balance.
        QCOMPARE(env.value("select F_beginJE from t_member where F_ID=?", {id}).toDouble(), 30.0);
        QCOMPARE(env.value("select F_rowver from t_member where F_ID=?", {id}).toInt(), 1);
        memberstore::Member m;
        QCOMPARE(memberstore::load(env.dm(), id, &m), store::Status::Ok);
        // This save succeeds on the freshly loaded version and raises the row version.
        QCOMPARE(memberstore::saveEdit(env.dm(), m, Money()), store::Status::Ok);
        // The version read before that save is stale now.
        m.name = QStringLiteral("again");
        // m still carries the version it loaded, so the second save is a conflict and the stored
        // name stays.
        QCOMPARE(memberstore::saveEdit(env.dm(), m, Money()), store::Status::Conflict);
        QCOMPARE(env.value("select F_name from t_member where F_ID=?", {id}).toString(),
                 QStringLiteral("新名字"));
    }
};

int main(int argc, char** argv)
{
    // The second-copy branch runs before any GUI application is created. It returns that copy's
    // exit code.
    if (argc > 1 && qstrcmp(argv[1], "--second-copy") == 0)
        return runSecondCopy(argc, argv);
    // The editor tests create widgets, so a QApplication is needed. Fixed 96 DPI keeps widget
    // sizes the same on every machine.
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestCardStores test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_cardstores.moc"
