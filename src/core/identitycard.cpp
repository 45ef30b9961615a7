/*
 * Checks citizen identity numbers and mobile numbers typed or pasted by the operator and builds
 * the texts shown for them. parse runs the length, month, day, character, real-date and
 * check-character tests in that order and stops at the first failure. It fills number18 with
 * either the input or the to18 form of a 15-digit number. regionCandidates, describe and message
 * work from the parsed result or its error code. parseMobile strips separators and a country
 * prefix before requiring exactly 11 digits.
 */
#include "core/identitycard.h"

namespace identitycard {

namespace {

bool allDigits(const QString& s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

} // namespace

QChar checkCharacter(const QString& first17)
{
    // Anything but exactly 17 ASCII digits yields a null QChar.
    if (first17.size() != 17 || !allDigits(first17))
        return {};
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char checks[] = "10X98765432";
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (first17.at(i).unicode() - '0') * weights[i];
    // The weighted sum modulo 11 indexes the 11-character table; a remainder of 2, for example,
    // picks 'X'.
    return QLatin1Char(checks[sum % 11]);
}

QString to18(const QString& number15)
{
    if (number15.size() != 15 || !allDigits(number15))
        return {};
    // Inserts "19" after the six region digits, which turns the two-digit year into 19xx and gives
    // 17 characters before the check character is appended.
    const QString first17 = number15.left(6) + QStringLiteral("19") + number15.mid(6);
    return first17 + checkCharacter(first17);
}

IdNumber parse(const QString& text)
{
    IdNumber r;
    r.input = text.trimmed();
    const qsizetype n = r.input.size();
    if (n != 15 && n != 18) {
        r.error = IdError::Length;
        return r;
    }
    // A lower-case x in the last place is raised first, so the later tests only need to accept
    // 'X'.
    if (n == 18 && r.input.at(17) == QLatin1Char('x'))
        r.input[17] = QLatin1Char('X');
    const bool old = n == 15;
    // The month follows a two-digit year in 15-digit numbers and a four-digit year in 18-digit
    // ones. Non-digits here read as 0 and fail as Month before the character test runs.
    const int month = r.input.mid(old ? 8 : 10, 2).toInt();
    if (month < 1 || month > 12) {
        r.error = IdError::Month;
        return r;
    }
    const int day = r.input.mid(old ? 10 : 12, 2).toInt();
    if (day < 1 || day > 31) {
        r.error = IdError::Day;
        return r;
    }
    // Digits only; an 18-character number may end in X (a check value of 10).
    const QString body = old ? r.input : r.input.left(17);
    const QChar last = r.input.at(n - 1);
    if (!allDigits(body) || (!old && !allDigits(QString(last)) && last != QLatin1Char('X'))) {
        r.error = IdError::Characters;
        return r;
    }
    r.number18 = old ? to18(r.input) : r.input;
    r.converted = old;
    // The date must exist: no 31 April, no 29 February outside leap years.
    r.birthDate = QDate(r.number18.mid(6, 4).toInt(), month, day);
    if (!r.birthDate.isValid()) {
        r.error = IdError::Day;
        return r;
    }
    // Only 18-character input is compared, since to18 computed a converted number's check
    // character itself.
    if (!old && checkCharacter(r.number18.left(17)) != r.number18.at(17)) {
        r.error = IdError::CheckCharacter;
        return r;
    }
    r.male = (r.number18.at(16).unicode() - '0') % 2 == 1;
    return r;
}

QStringList regionCandidates(const QString& number)
{
    if (number.size() < 6)
        return {};
    return {number.left(6), number.left(4) + QStringLiteral("00"), number.left(2) + QStringLiteral("0000")};
}

QStringList describe(const IdNumber& id, const QString& region)
{
    QStringList lines;
    lines << QStringLiteral("查身份证：") + id.input;
    if (!region.isEmpty())
        lines << QStringLiteral("原户籍地 ：") + region;
    lines << QStringLiteral("出生年月 ：") + id.number18.mid(6, 4) + QStringLiteral("年") +
                 id.number18.mid(10, 2) + QStringLiteral("月") + id.number18.mid(12, 2) +
                 QStringLiteral("日");
    lines << QStringLiteral("新身份证 ：") + id.number18;
    lines << (id.male ? QStringLiteral("性    别 ：男") : QStringLiteral("性    别 ：女"));
    return lines;
}

QString message(IdError error)
{
    switch (error) {
    case IdError::None:
        return {};
    case IdError::Length:
        return QStringLiteral("你输入的身份证号码不对，应该是15或者18位！");
    case IdError::Month:
        return QStringLiteral("对不起，你输入的月份不对，请检查！");
    case IdError::Day:
        return QStringLiteral("对不起，你输入的日期不对，请检查！");
    case IdError::Characters:
        return QStringLiteral("对不起，你输入或者粘贴进来的身份证号码无效，请检查！");
    case IdError::CheckCharacter:
        return QStringLiteral("对不起，你输入的身份证号码校验位不对，请检查！");
    }
    return {};
}

Mobile parseMobile(const QString& text)
{
    Mobile r;
    QString s;
    for (const QChar c : text) {
        if (c.isSpace() || c == QChar(0x3000) || c == QLatin1Char('-') || c == QLatin1Char('.') ||
            c == QLatin1Char('(') || c == QLatin1Char(')'))
            continue;
        s += c;
    }
    if (s.startsWith(QLatin1Char('+')))
        s.remove(0, 1);
    // The prefix is removed only when 11 characters would remain, so an 11-digit number starting
    // with 86 keeps its digits.
    if (s.size() == 15 && s.startsWith(QLatin1String("0086")))
        s.remove(0, 4);
    else if (s.size() == 13 && s.startsWith(QLatin1String("86")))
        s.remove(0, 2);
    if (s.size() != 11) {
        r.error = MobileError::Length;
        return r;
    }
    if (!allDigits(s)) {
        r.error = MobileError::Characters;
        return r;
    }
    r.number = s;
    return r;
}

QString message(MobileError error)
{
    switch (error) {
    case MobileError::None:
        return {};
    case MobileError::Length:
        return QStringLiteral("输入的手机号码位数不对，应该是11位！");
    case MobileError::Characters:
        return QStringLiteral("输入的手机号码只能由数字组成，请检查！");
    }
    return {};
}

} // namespace identitycard
