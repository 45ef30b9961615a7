/*
 * Turns text into pinyin initials using a table read once from a resource file into two hash maps
 * from code point to letter, one for common readings and one for surname readings. table() builds
 * the maps on its first call and every later call shares them. pinyinInitials walks the text code
 * point by code point and consults the surname map only while no non-blank character has gone by.
 */
#include "core/pinyin.h"

#include <QFile>
#include <QHash>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the call sits in this file-scope function
// that loadTable calls first.
static void initPinyinResources()
{
    Q_INIT_RESOURCE(core);
}

namespace {

struct InitialTable
{
    QHash<char32_t, char> common;
    QHash<char32_t, char> surname;
};

// The shipped table: "<letter>\t<characters>" for common readings and
// "*<letter>\t<characters>" for surname readings that differ.
InitialTable loadTable()
{
    initPinyinResources();
    InitialTable t;
    QFile f(QStringLiteral(":/pinyin/initials.txt"));
    // With no resource both maps stay empty, and every Hanzi is then left out of the initials.
    if (!f.open(QIODevice::ReadOnly))
        return t;
    const QString text = QString::fromUtf8(f.readAll());
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // A result of -1 (no tab) or 0 (tab first, so no letter) drops the line.
        if (tab < 1)
            continue;
        const bool isSurname = line.startsWith(QLatin1Char('*'));
        // For a line "*s<TAB>…" the letter is taken after the star as mid(1, tab - 1); a letter
        // part longer than one character is skipped.
        const QStringView letter = line.mid(isSurname ? 1 : 0, tab - (isSurname ? 1 : 0));
        if (letter.size() != 1)
            continue;
        const char c = letter.at(0).toLatin1();
        QHash<char32_t, char>& into = isSurname ? t.surname : t.common;
        // Every character after the tab maps to this letter; a character listed again on a later
        // line replaces the earlier mapping, because insert overwrites.
        for (const char32_t cp : line.mid(tab + 1).toUcs4())
            into.insert(cp, c);
    }
    return t;
}

const InitialTable& table()
{
    // A function-local static, so the file is read once, on first use, and C++ makes that
    // initialisation thread-safe.
    static const InitialTable t = loadTable();
    return t;
}

} // namespace

QString pinyinInitials(const QString& text)
{
    const InitialTable& t = table();
    QString out;
    bool first = true;
    for (const char32_t cp : text.toUcs4()) {
        if (cp < 0x80) {
            const char c = static_cast<char>(cp);
            if (c >= 'A' && c <= 'Z')
                out += QLatin1Char(static_cast<char>(c - 'A' + 'a'));
            else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
                out += QLatin1Char(c);
        } else {
            // Leading blanks keep `first` set, so in " 单…" the surname reading still applies; a
            // leading punctuation mark clears it even though it adds nothing to the output.
            char c = first ? t.surname.value(cp, 0) : 0;
            if (!c)
                c = t.common.value(cp, 0);
            if (c)
                out += QLatin1Char(c);
        }
        // The surname is the first character that is not a blank.
        if (!QChar::isSpace(cp))
            first = false;
    }
    return out;
}
