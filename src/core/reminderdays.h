#pragma once

#include <QDate>
#include <QList>

// Day counts of the reminders: days left on a card and days to the next
// birthday. A birthday on 29 February is kept on 28 February in common
// years, so such a member is reminded every year and on a day of the
// birthday's own month.
namespace reminderdays {

// The day on which a birthday is kept in `year`.
QDate birthdayIn(const QDate& birthday, int year);
// Days from `today` to the next birthday: 0 when it is today, up to 365;
// a birthday early in January seen late in December counts into next year.
int daysToBirthday(const QDate& birthday, const QDate& today);
// Number of days the birthday list covers for the setting `n`: today and the
// following n - 1 days; a setting below 1 still covers today.
int birthdayWindow(int n);
// True when the next birthday falls within birthdayWindow(n) days from today.
bool birthdayDue(const QDate& birthday, const QDate& today, int n);
// Month and day (month * 100 + day) of the stored birthdays that are due
// within birthdayWindow(n) days; "229" is added when 28 February of a common
// year is among them.
QList<int> dueMonthDays(const QDate& today, int n);
// Day of the month on which the birthday is kept this year minus today's day
// (negative for days already past); used by the list of a chosen month.
int dayInMonthOffset(const QDate& birthday, const QDate& today);
// Days from today to a card's expiry date (negative once past).
int daysToExpiry(const QDate& toDate, const QDate& today);

} // namespace reminderdays
