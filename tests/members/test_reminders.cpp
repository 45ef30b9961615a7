/*
 * Checks the reminder rules against fixed dates. daysToBirthday gets a birthday and a today and
 * must give the days to the next birthday. reminderstore::load fills one of three lists for a
 * setting and a today, reading members inserted into a fresh TestEnv. Rows are compared in the
 * order load returns them, so both which members appear and their order are checked.
 */
#include "core/reminderdays.h"
#include "stores/reminderstore.h"
#include "testenv.h"

#include <QtTest>

namespace {
QDate d(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}
} // namespace

class TestReminders : public QObject
{
    Q_OBJECT
private slots:
    void birthdayDays_data();
    void birthdayDays();
    void lists_data();
    void lists();
};

void TestReminders::birthdayDays_data()
{
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("days");

    QTest::newRow("today") << d("1980-06-15") << d("2026-06-15") << 0;
    QTest::newRow("tomorrow") << d("1980-06-16") << d("2026-06-15") << 1;
    // A birthday already passed this year counts to next year's: from 2026-06-15 to 2027-06-14 is
    // 364 days.
    QTest::newRow("yesterday: next year") << d("1980-06-14") << d("2026-06-15") << 364;
    QTest::newRow("across the month end") << d("1990-07-01") << d("2026-06-30") << 1;
    QTest::newRow("2 January seen on 30 December") << d("1975-01-02") << d("2026-12-30") << 3;
    QTest::newRow("1 January seen on 31 December") << d("1975-01-01") << d("2026-12-31") << 1;
    QTest::newRow("31 December seen on 1 January") << d("1975-12-31") << d("2027-01-01") << 364;
    // The next 1 March falls in leap 2028, so 29 February counts: 1 day to 1 January, 31 in
    // January and 29 in February give 61.
    QTest::newRow("across a year end before a leap year") << d("1975-03-01") << d("2027-12-31") << 61;
    // In a common year a 29 February birthday is due on 28 February; in leap 2028 it stays on the
    // 29th, one day after the 28th.
    QTest::newRow("29 February kept on 28 February") << d("2000-02-29") << d("2027-02-28") << 0;
    QTest::newRow("29 February before it, common year") << d("2000-02-29") << d("2027-02-01") << 27;
    QTest::newRow("29 February in a leap year") << d("2000-02-29") << d("2028-02-28") << 1;
    QTest::newRow("29 February seen on 1 March, next is leap") << d("2000-02-29") << d("2027-03-01") << 365;
    QTest::newRow("28 February in a leap year") << d("2001-02-28") << d("2028-02-29") << 365;
}

void TestReminders::birthdayDays()
{
    QFETCH(QDate, birthday);
    QFETCH(QDate, today);
    QFETCH(int, days);
    QCOMPARE(reminderdays::daysToBirthday(birthday, today), days);
}

// Members of the fixture, by card number: birthday and expiry date.
struct Member
{
    const char* card;
    const char* birthday;
    const char* toDate;
};
static const Member kMembers[] = {
    {"A", "1980-12-30", "2026-12-30"},          // event today
    {"B", "1980-12-31", "2026-12-31 18:00:00"}, // tomorrow, stored with a time
    {"C", "1975-01-02", "2027-01-02"},          // across the year end
    {"D", "1975-01-30", "2027-01-30"},          // 31 days on
    {"E", "1975-01-31", "2027-01-31"},          // 32 days on
    {"F", "1980-12-29", "2026-12-29"},          // yesterday
    {"G", "1900-08-14", "1900-08-14"},          // not set
    {"H", "2000-02-29", "2027-02-28"},          // 29 February
};

void TestReminders::lists_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QStringList>("cards"); // "card:F_num", in list order

    const QDate eve = d("2026-12-30");
    const int expiry = int(reminderstore::List::Expiry);
    const int month = int(reminderstore::List::MonthBirth);
    const int day = int(reminderstore::List::DayBirth);
    // Expiry takes cards whose F_toDate is today or at most N days ahead, with the day count in
    // F_num. F, which expired yesterday, never appears.
    QTest::newRow("expiry N=0") << eve << expiry << 0 << QStringList{"A:0"};
    QTest::newRow("expiry N=1 takes a stamp") << eve << expiry << 1 << QStringList{"A:0", "B:1"};
    // From 2026-12-30 to 2027-01-30 is 31 days, so D is in and E, at 32 days, is out.
    QTest::newRow("expiry N=31 over the year end")
        << eve << expiry << 31 << QStringList{"A:0", "B:1", "C:3", "D:31"};
    QTest::newRow("birthdays N=0 is today") << eve << day << 0 << QStringList{"A:0"};
    // Birthdays come in only when fewer than N days away, yet N=0 still gives today's A. With N=1,
    // B at one day is left out; with N=31, D at 31 days is out, and a day later it is in at 30.
    QTest::newRow("birthdays N=1") << eve << day << 1 << QStringList{"A:0"};
    QTest::newRow("birthdays N=4 over the year end") << eve << day << 4 << QStringList{"A:0", "B:1", "C:3"};
    QTest::newRow("birthdays N=31") << eve << day << 31 << QStringList{"A:0", "B:1", "C:3"};
    QTest::newRow("birthdays N=31, a day later")
        << d("2026-12-31") << day << 31 << QStringList{"B:0", "C:2", "D:30"};
    QTest::newRow("29 February on 28 February, common year")
        << d("2027-02-28") << day << 1 << QStringList{"H:0"};
    QTest::newRow("29 February not on 28 February, leap year")
        << d("2028-02-28") << day << 1 << QStringList{};
    // The month list numbers each birthday by its day of month less today's day. Against the 30th,
    // days 29, 30 and 31 give -1, 0 and 1, ordered by that number.
    QTest::newRow("month of December") << eve << month << 12 << QStringList{"F:-1", "A:0", "B:1"};
    // H's 29 February counts as 28 February in common 2026, so 28 - 30 gives -2.
    QTest::newRow("month of February, common year") << eve << month << 2 << QStringList{"H:-2"};
}

void TestReminders::lists()
{
    QFETCH(QDate, today);
    QFETCH(int, list);
    QFETCH(int, setting);
    QFETCH(QStringList, cards);

    // Each data row gets a new environment, so no row sees members left by another.
    TestEnv env;
    for (const Member& m : kMembers)
        env.exec("insert into t_member(F_hycode,F_name,F_birthday,F_toDate) values(?,?,?,?)",
                 {QString::fromLatin1(m.card), QString::fromLatin1(m.card), QString::fromLatin1(m.birthday),
                  QString::fromLatin1(m.toDate)});
    reminderstore::Rows rows;
    QCOMPARE(reminderstore::load(env.dm(), reminderstore::List(list), setting, today, &rows),
             store::Status::Ok);
    const int card = int(rows.fields.indexOf("F_hycode"));
    const int num = int(rows.fields.indexOf("F_num"));
    QStringList got;
    for (const QVariantList& r : rows.rows)
        got << r.value(card).toString() + ":" + r.value(num).toString();
    QCOMPARE(got, cards);
}

QTEST_GUILESS_MAIN(TestReminders)
#include "test_reminders.moc"
