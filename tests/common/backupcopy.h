#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>

class TestServer;

// What a backup written by backup::writeBackup holds, readable (and
// changeable) with statements: the backup file itself when the test runs on
// the file, or the dump restored into a database of its own on the test
// server. save() writes the changes back into the backup (a new dump on the
// server; nothing to do for a file, which is changed in place).
class BackupCopy
{
public:
    explicit BackupCopy(const QString& backupFile);
    ~BackupCopy();
    BackupCopy(const BackupCopy&) = delete;
    BackupCopy& operator=(const BackupCopy&) = delete;

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QSqlDatabase db() const;

    // First column of the first row; invalid on failure (with a warning).
    QVariant value(const QString& sql, const QVariantList& params = {}) const;
    bool exec(const QString& sql);
    bool save();

    // The backup passes the engine's own check: the file's integrity check,
    // or the dump reads back whole.
    static bool sound(const QString& backupFile, QString* detail = nullptr);

private:
    QString m_file;
    QString m_connection;
    std::unique_ptr<TestServer> m_server;
    bool m_ok = false;
    QString m_error;
};
