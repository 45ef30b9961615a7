#include "core/presence.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSysInfo>
#include <memory>

namespace presence {

namespace {

// Lock files held by this process, by canonical database path.
QHash<QString, std::shared_ptr<QLockFile>>& held()
{
    static QHash<QString, std::shared_ptr<QLockFile>> h;
    return h;
}

QString key(const QString& dbFile)
{
    const QFileInfo fi(dbFile);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

QString ownName()
{
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return host + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()) +
           QStringLiteral(".lock");
}

} // namespace

QString folderFor(const QString& dbFile)
{
    return key(dbFile) + QStringLiteral(".copies");
}

void join(const QString& dbFile)
{
    const QString k = key(dbFile);
    if (held().contains(k))
        return;
    const QString folder = folderFor(dbFile);
    if (!QDir().mkpath(folder))
        return; // a read-only folder: the copy works without announcing itself
    auto lock = std::make_shared<QLockFile>(folder + QLatin1Char('/') + ownName());
    lock->setStaleLockTime(0); // held as long as the process lives
    if (lock->tryLock(0))
        held().insert(k, lock);
}

void leave(const QString& dbFile)
{
    if (auto lock = held().take(key(dbFile)))
        lock->unlock();
}

int othersConnected(const QString& dbFile)
{
    const QString k = key(dbFile);
    const QString own = held().contains(k) ? QFileInfo(held().value(k)->fileName()).fileName() : QString();
    const QDir dir(folderFor(dbFile));
    int others = 0;
    for (const QString& name : dir.entryList({QStringLiteral("*.lock")}, QDir::Files)) {
        if (name == own)
            continue;
        QLockFile probe(dir.filePath(name));
        probe.setStaleLockTime(0);
        // Taking the lock works only when its owner is gone (the stale file
        // is removed on the way); then the probe releases it again.
        if (probe.tryLock(0))
            probe.unlock();
        else if (probe.error() == QLockFile::LockFailedError)
            ++others;
    }
    return others;
}

} // namespace presence
