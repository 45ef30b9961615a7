#include "stores/memberlookupstore.h"

#include "core/dmdata.h"
#include "core/storetx.h"
#include "stores/memberliststore.h"

#include <QSet>

namespace memberlookup {

namespace {

const QString kColumns =
    QStringLiteral("select F_ID, F_hycode, F_name, F_movephone, F_jibie from t_member where ");

// "text%" for LIKE, with the text's own "%", "_" and "\" taken literally.
QString prefixPattern(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text + QLatin1Char('%');
}

bool isAsciiLetters(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7f || !c.isLetter())
            return false;
    return !text.isEmpty();
}

bool isDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

} // namespace

QVector<Candidate> find(TdmData& dm, const QString& text, int limit)
{
    QVector<Candidate> out;
    const QString t = text.trimmed();
    if (t.isEmpty() || limit <= 0)
        return out;
    const QString prefix = prefixPattern(t);
    // Each part is one range of an index (the columns compare without
    // regard to letter case, so LIKE 'x%' is a range of their index).
    // Each part in the order of the column it searches (then of the key), so
    // that the first rows of the index range are the part's answer.
    QVector<store::SqlCondition> parts(5);
    QStringList orders{QStringLiteral("F_hycode"), QStringLiteral("F_hycode"), QStringLiteral("F_movephone"),
                       QStringLiteral("F_name"), QStringLiteral("F_pyInit")};
    parts[0].add(QStringLiteral("F_hycode = ?"), {t});
    parts[1].add(QStringLiteral("F_hycode like ? escape '\\'"), {prefix});
    parts[2].add(QStringLiteral("F_movephone like ? escape '\\'"), {prefix});
    parts[3].add(QStringLiteral("F_name like ? escape '\\'"), {prefix});
    if (isAsciiLetters(t))
        parts[4].add(QStringLiteral("F_pyInit like ? escape '\\'"), {prefix});
    if (isDigits(t) && t.size() >= 4) {
        memberlist::addContains(parts.emplace_back(), QStringLiteral("F_movephone"), t, dm.ADOcnn());
        orders << QStringLiteral("F_ID");
    }

    QSet<int> seen;
    for (int i = 0; i < parts.size(); ++i) {
        const store::SqlCondition& c = parts.at(i);
        if (c.isEmpty() || out.size() >= limit)
            continue;
        const QString order = orders.at(i) == QLatin1String("F_ID")
                                  ? QStringLiteral(" order by F_ID")
                                  : QStringLiteral(" order by ") + orders.at(i) + QStringLiteral(", F_ID");
        const QVector<QVariantList> rows = store::readRows(
            dm, kColumns + c.where + order + QStringLiteral(" limit ") + QString::number(limit), c.params);
        for (const QVariantList& r : rows) {
            const int id = r.value(0).toInt();
            if (out.size() >= limit || seen.contains(id))
                continue;
            seen.insert(id);
            out.append({id, r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                        r.value(4).toString()});
        }
    }
    return out;
}

int byCardNumber(TdmData& dm, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    return store::readValue(
               dm, QStringLiteral("select F_ID from t_member where F_hycode = ? order by F_ID limit 1"), {t})
        .toInt();
}

} // namespace memberlookup
