#pragma once

// Figures the benchmarks print: median and 95th percentile of timed runs,
// and the process's own memory from the system; statements with their values
// written in, for the database shells the benchmarks compare with.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace bench {

// A value of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 where the
// system does not give it.
inline long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(key))
            return l.mid(static_cast<int>(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}

struct Stats
{
    double median = 0;
    double p95 = 0;
};

inline Stats stats(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.isEmpty())
        return {};
    const int i95 =
        std::min<int>(static_cast<int>(v.size()) - 1, static_cast<int>(std::ceil(0.95 * v.size())) - 1);
    return {v.at(v.size() / 2), v.at(i95)};
}

// A value as an SQL literal (for the shells only; the program binds).
inline QString literal(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
        return v.toString();
    QString s = v.toString();
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// The statement with its values written in place of the marks, in order.
inline QString inlined(const QString& sql, const QVariantList& params)
{
    QString out;
    int k = 0;
    for (QChar c : sql) {
        if (c == QLatin1Char('?'))
            out += literal(params.value(k++));
        else
            out += c;
    }
    return out;
}

} // namespace bench
