/*
 * Reads and writes the program's INI settings file, and finds where that file lives. Sections and
 * keys match without regard to letter case. reload() parses the whole file into m_sections, and
 * the read methods look values up there. writeString() rereads the file under a lock file, edits
 * only the matching lines, saves the file in one step and then reloads. The appenv functions keep
 * one shared IniConfig, created on first use. setProgramDir() and resetConfig() drop that
 * IniConfig, so the next config() call picks the file again.
 */
#include "core/config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>
#include <memory>

IniConfig::IniConfig(QString path) : m_path(std::move(path))
{
    reload();
}

void IniConfig::reload()
{
    // A missing or unreadable file leaves the configuration empty, so every read returns its
    // default.
    m_sections.clear();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString text = QString::fromUtf8(f.readAll());
    Section* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        QString rawLine = raw;
        if (rawLine.endsWith(QLatin1Char('\r')))
            rawLine.chop(1);
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // A section header that repeats in the file is merged into the first section of that name.
        // The header check is done before the '=' check, so a line like "[a=b]" counts as a
        // header.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = nullptr;
            for (Section& s : m_sections)
                if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                    current = &s;
            if (!current) {
                m_sections.append(Section{name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        const qsizetype eq = rawLine.indexOf(QLatin1Char('='));
        // Key lines that come before the first header, and lines with an empty key, are dropped.
        if (eq < 0 || rawLine.left(eq).trimmed().isEmpty() || !current)
            continue;
        const QString key = rawLine.left(eq).trimmed();
        const QString value = rawLine.mid(eq + 1); // values keep their blanks
        bool replaced = false;
        // When a key appears twice in a section, the later line's value wins.
        for (Entry& e : current->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                e.value = value;
                replaced = true;
            }
        if (!replaced)
            current->entries.append(Entry{key, value});
    }
}

// Because reload merges sections of the same name, at most one section matches here. The returned
// pointer points into m_sections and becomes invalid after the next reload or write.
const IniConfig::Entry* IniConfig::find(const QString& section, const QString& key) const
{
    for (const Section& s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const Entry& e : s.entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return &e;
    }
    return nullptr;
}

QString IniConfig::readString(const QString& section, const QString& key, const QString& def) const
{
    const Entry* e = find(section, key);
    return e ? e->value : def;
}

int IniConfig::readInteger(const QString& section, const QString& key, int def) const
{
    const Entry* e = find(section, key);
    if (!e)
        return def;
    bool ok = false;
    const QString v = e->value.trimmed();
    int n = v.toInt(&ok);
    // Accepts hexadecimal such as "0x1F", which gives 31. Any other text that does not parse
    // returns the default.
    if (!ok && v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = v.mid(2).toInt(&ok, 16);
    return ok ? n : def;
}

bool IniConfig::readBool(const QString& section, const QString& key, bool def) const
{
    const Entry* e = find(section, key);
    if (!e)
        return def;
    const QString v = e->value.trimmed();
    bool ok = false;
    // Any integer counts, so "2" is true and "0" is false. Words other than true or false, such as
    // "yes", fall back to the default.
    const int n = v.toInt(&ok);
    if (ok)
        return n != 0;
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return def;
}

bool IniConfig::writeString(const QString& section, const QString& key, const QString& value)
{
    // A value cannot span lines in this format.
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));

    // Other copies of the program write the same file: the change goes into
    // the file as it stands now, one writer at a time, and every other line
    // (their settings, the shop's own notes) stays as it is.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    // The result of tryLock is not checked. After waiting up to 3 seconds the write goes ahead
    // anyway, and a lock file older than 10 seconds is treated as stale.
    lock.tryLock(3000); // a writer that hangs does not stop this one for good
    QStringList lines;
    QString eol = QStringLiteral("\n");
    QFile in(m_path);
    if (in.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(in.readAll());
        in.close();
        // The file keeps CRLF line ends if any line already has them.
        if (text.contains(QLatin1String("\r\n")))
            eol = QStringLiteral("\r\n");
        lines = text.split(QLatin1Char('\n'));
        for (QString& l : lines)
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
        // The empty piece after the final newline is removed here and added back by the trailing
        // eol when the file is saved.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    } else {
        // No file (yet, or no longer): what this copy holds.
        for (const Section& s : std::as_const(m_sections)) {
            lines << QLatin1Char('[') + s.name + QLatin1Char(']');
            for (const Entry& e : s.entries)
                lines << e.key + QLatin1Char('=') + e.value;
            lines << QString();
        }
    }

    // The key's lines in every block of the section take the value; without
    // one, the line goes after the last line of the section's last block.
    bool inSection = false;
    bool found = false;
    qsizetype insertAt = -1;
    // insertAt follows the last key or value line, or else the header, of the most recent block of
    // the section. For example, with "[A]", "x=1", blank, "[B]", "[A]", "y=2", a new key goes
    // after "y=2".
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                insertAt = i + 1;
            continue;
        }
        if (!inSection || line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        insertAt = i + 1;
        const qsizetype eq = lines.at(i).indexOf(QLatin1Char('='));
        if (eq > 0 && lines.at(i).left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            // The key's own spelling and the spacing before '=' are kept; only the value is
            // replaced.
            lines[i] = lines.at(i).left(eq) + QLatin1Char('=') + clean;
            found = true;
        }
    }
    if (!found) {
        if (insertAt >= 0) {
            lines.insert(insertAt, key + QLatin1Char('=') + clean);
        } else {
            // A blank line separates the new section from the previous text.
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << QString();
            lines << QLatin1Char('[') + section + QLatin1Char(']') << key + QLatin1Char('=') + clean;
        }
    }

    QSaveFile f(m_path);
    // QSaveFile writes to a temporary file and renames it on commit, so readers never see a
    // half-written file.
    const bool saved = f.open(QIODevice::WriteOnly) && f.write((lines.join(eol) + eol).toUtf8()) >= 0 && f.commit();
    if (saved) {
        // Reloading picks up settings written by other copies of the program since this copy last
        // read the file.
        reload();
        return true;
    }
    // Not written: the value still holds for this run.
    Section* sec = nullptr;
    for (Section& s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            sec = &s;
    if (!sec) {
        m_sections.append(Section{section, {}});
        sec = &m_sections.last();
    }
    bool known = false;
    for (Entry& e : sec->entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = clean;
            known = true;
        }
    if (!known)
        sec->entries.append(Entry{key, clean});
    return false;
}

bool IniConfig::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniConfig::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

namespace appenv {
namespace {
QString& dirOverride()
{
    static QString d;
    return d;
}
std::unique_ptr<IniConfig>& configPtr()
{
    static std::unique_ptr<IniConfig> c;
    return c;
}
} // namespace

QString programDir()
{
    // The returned folder always ends in '/', so callers can append file names directly.
    QString d = dirOverride().isEmpty() ? QCoreApplication::applicationDirPath() : dirOverride();
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

void setProgramDir(const QString& dir)
{
    dirOverride() = dir;
    // Dropping the cached config makes the next config() call choose the file again from the new
    // folder.
    resetConfig();
}

QString configPath()
{
    const QString beside = programDir() + QStringLiteral("Config.ini");
    const QFileInfo fi(beside);
    // An existing file must itself be writable. Otherwise the program folder must be writable so
    // the file can be created there.
    if (fi.exists() ? fi.isWritable() : QFileInfo(programDir()).isWritable())
        return beside;
    // The program folder is not writable (an installation owned by root):
    // keep the settings in the user's configuration folder, seeded from the
    // file beside the program.
    const QString userDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(userDir);
    const QString user = userDir + QStringLiteral("/Config.ini");
    // The file beside the program is copied only when the user's file does not exist yet, so later
    // changes in the user's file are kept.
    if (!QFile::exists(user) && fi.exists())
        QFile::copy(beside, user);
    return user;
}

IniConfig& config()
{
    // Created on first call. References returned before a resetConfig() no longer point to a live
    // object after it.
    if (!configPtr())
        configPtr() = std::make_unique<IniConfig>(configPath());
    return *configPtr();
}

void resetConfig()
{
    configPtr().reset();
}
} // namespace appenv
