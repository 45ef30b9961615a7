/*
 * Date arithmetic for the reminders, all built on birthdayIn, which decides the day a birthday
 * falls on in a given year.
 */
#include "core/reminderdays.h"

namespace reminderdays {

QDate birthdayIn(const QDate& birthday, int year)
{
    // For example, a birthday of 2000-02-29 seen in 2023 gives 2023-02-28, because QDate(2023, 2,
    // 29) would be invalid.
    if (birthday.month() == 2 && birthday.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, birthday.month(), birthday.day());
}

int daysToBirthday(const QDate& birthday, const QDate& today)
{
    if (!birthday.isValid() || !today.isValid())
        return -1;
    QDate next = birthdayIn(birthday, today.year());
    // For a birthday on 3 January seen on 30 December 2024, this year's date has passed, so
    // 2025-01-03 is used: 4 days.
    if (next < today)
        next = birthdayIn(birthday, today.year() + 1);
    return static_cast<int>(today.daysTo(next));
}

int birthdayWindow(int n)
{
    // A setting of 0 or below gives 1, so only today is covered.
    return n < 1 ? 1 : n;
}

bool birthdayDue(const QDate& birthday, const QDate& today, int n)
{
    const int days = daysToBirthday(birthday, today);
    return days >= 0 && days < birthdayWindow(n);
}

QList<int> dueMonthDays(const QDate& today, int n)
{
    QList<int> keys;
    const int window = birthdayWindow(n);
    for (int i = 0; i < window; ++i) {
        const QDate d = today.addDays(i);
        keys.append(d.month() * 100 + d.day());
        // Members stored with 29 February are found through key 229 on 28 February of a common
        // year.
        if (d.month() == 2 && d.day() == 28 && !QDate::isLeapYear(d.year()))
            keys.append(229);
    }
    return keys;
}

int dayInMonthOffset(const QDate& birthday, const QDate& today)
{
    // Takes this year's date, so 29 February compares as the 28th in a common year.
    return birthdayIn(birthday, today.year()).day() - today.day();
}

int daysToExpiry(const QDate& toDate, const QDate& today)
{
    return static_cast<int>(today.daysTo(toDate));
}

} // namespace reminderdays
