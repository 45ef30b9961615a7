#include "core/referencedata.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>

static void initReferenceResources()
{
    Q_INIT_RESOURCE(core);
}

namespace referencedata {

namespace {

bool fail(const QSqlQuery& q, QString* error)
{
    if (error)
        *error = q.lastError().text();
    return false;
}

QVariant textOrNull(const QString& s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

} // namespace

bool load(QSqlDatabase& db, QString* error)
{
    initReferenceResources();
    QFile f(QStringLiteral(":/db/refdata.tsv"));
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("missing resource ") + f.fileName();
        return false;
    }
    const QString text = QString::fromUtf8(f.readAll());

    QSqlQuery q(db);
    for (const char* table : {"EmpCard", "PostCode", "HandCard"})
        if (!q.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)))
            return fail(q, error);

    QSqlQuery emp(db), post(db), hand(db);
    if (!emp.prepare(QStringLiteral("INSERT INTO EmpCard(F_Code,F_County) VALUES (?,?)")))
        return fail(emp, error);
    if (!post.prepare(QStringLiteral(
            "INSERT INTO PostCode(F_AreaCode,F_PostCode,F_County,F_Province) VALUES (?,?,?,?)")))
        return fail(post, error);
    if (!hand.prepare(
            QStringLiteral("INSERT INTO HandCard(F_Bcode,F_Ecode,F_Area,F_City,F_AreaCode,F_HandCard) "
                           "VALUES (?,?,?,?,?,?)")))
        return fail(hand, error);

    // Sections start with "@name"; a mobile range is written as the distance
    // of its first prefix from the end of the range before, its length less
    // one and the number of its place (province, city, area code, carrier).
    QString section;
    QVector<QStringList> places;
    qint64 end = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('@'))) {
            section = line.mid(1).toString();
            continue;
        }
        const QList<QStringView> cells = line.split(QLatin1Char('\t'));
        if (section == QLatin1String("EmpCard") && cells.size() >= 2) {
            emp.bindValue(0, cells[0].toString());
            emp.bindValue(1, cells[1].toString());
            if (!emp.exec())
                return fail(emp, error);
        } else if (section == QLatin1String("PostCode") && cells.size() >= 4) {
            for (int i = 0; i < 4; ++i)
                post.bindValue(i, textOrNull(cells[i].toString()));
            if (!post.exec())
                return fail(post, error);
        } else if (section == QLatin1String("HandPlace") && cells.size() >= 4) {
            places.append(
                {cells[0].toString(), cells[1].toString(), cells[2].toString(), cells[3].toString()});
        } else if (section == QLatin1String("HandCard") && cells.size() >= 3) {
            const qint64 begin = end + cells[0].toLongLong();
            end = begin + cells[1].toLongLong();
            const qsizetype place = cells[2].toInt();
            if (place < 0 || place >= places.size()) {
                if (error)
                    *error = QStringLiteral("reference rows: unknown place ") + cells[2].toString();
                return false;
            }
            const QStringList& p = places.at(place);
            hand.bindValue(0, double(begin));
            hand.bindValue(1, double(end));
            for (int i = 0; i < 4; ++i)
                hand.bindValue(2 + i, p.at(i));
            if (!hand.exec())
                return fail(hand, error);
        }
    }
    return true;
}

} // namespace referencedata
