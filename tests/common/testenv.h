#pragma once

#include "core/dmdata.h"

#include <QPair>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <memory>

// Records every ShowMess and answers questions from a queue (default: yes).
class MessRecorder
{
public:
    MessRecorder();
    ~MessRecorder();

    struct Message
    {
        QString text;
        int kind;
    };
    QVector<Message> messages;
    QVector<int> answers; // consumed by questions, front first
    int defaultAnswer = 1;

    void clear() { messages.clear(); }
    QStringList texts() const;
    bool contains(const QString& text) const;
    QString last() const { return messages.isEmpty() ? QString() : messages.last().text; }
};

class TestServer;

// A program folder in a temporary directory with a fresh database made from
// the shipped schema and initial rows, opened as the data module's connection.
// With MM_TEST_ENGINE=postgresql in the environment the database is a fresh
// one on the test server instead of a file (see mm_server_test in CTest).
class TestEnv
{
public:
    explicit TestEnv(bool openDatabase = true);
    ~TestEnv();

    QString dir() const { return m_dir.path() + QLatin1Char('/'); }
    QString dbFile() const { return dir() + QStringLiteral("data/member.mdb"); }
    // True when this run's database is on the test server.
    static bool onServer();
    TdmData& dm() { return *m_dm; }
    MessRecorder& mess() { return m_mess; }

    // Where another copy of the program finds this database: the file's path,
    // or "server:<database>" on the test server (a worker process started by
    // the test inherits the server's place from the environment).
    QString databaseArg() const;
    // Opens the data module of such a worker on databaseArg()'s database.
    static bool openDatabaseArg(TdmData& dm, const QString& arg, QString* error = nullptr);
    // A connection of its own to the same database, as another copy of the
    // program would have; remove it with QSqlDatabase::removeDatabase(name).
    QSqlDatabase openSecondConnection(const QString& name);

    // Makes the database refuse a write, as a full disk or a broken
    // connection would: `event` is "insert" or "update of <column>", `when`
    // an optional condition on the new row ("new.F_code = 'G2'").
    // allowWrites(name, table) takes the refusal away again.
    void refuseWrites(const QString& name, const QString& table, const QString& event,
                      const QString& when = QString());
    void allowWrites(const QString& name, const QString& table);

    // Runs a statement directly (fixtures); fails the test on error.
    bool exec(const QString& sql, const QVariantList& params = {});
    QVariant value(const QString& sql, const QVariantList& params = {});
    // Every row of a fixture query as text that reads the same on both
    // engines: the columns of a row joined by `columnSep`, the rows by
    // `rowSep`. Numbers are written shortest ("49.5", "2", "0"), whether the
    // engine keeps them as real or as exact decimals ("49.5000"); date-times
    // as "yyyy-MM-dd hh:mm:ss", dates as "yyyy-MM-dd"; null as empty text.
    QString rowsText(const QString& sql, const QVariantList& params = {},
                     const QString& columnSep = QStringLiteral("|"),
                     const QString& rowSep = QStringLiteral(","));

    // Makes the database refuse a write (failure injection): every `event`
    // ("insert", "update", "update of F_type", "delete") on `table` fails,
    // or only for the rows matching `when` (a condition on old./new.).
    // Written in the engine's own trigger form; dropFailure removes it.
    bool failWrites(const QString& name, const QString& event, const QString& table,
                    const QString& when = {});
    bool dropFailure(const QString& name, const QString& table);

private:
    QTemporaryDir m_dir;
    MessRecorder m_mess;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<TdmData> m_dm;
};
