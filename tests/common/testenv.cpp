/*
 * Sets up each test's program folder and database, with fixture helpers that behave alike on the
 * SQLite file and on the PostgreSQL test server. TestEnv points the program at a temporary folder
 * and installs a fresh data module as the global dmData. It then opens either a TestServer
 * database copied from the schema template or a newly created initial file. The helpers run raw
 * SQL on the data module's connection; the write-refusing pairs build triggers in each engine's
 * own syntax. MessRecorder replaces the message handler for its lifetime so tests can read and
 * answer messages.
 */
#include "testenv.h"

#include "core/config.h"
#include "core/database.h"
#include "core/serverschema.h"
#include "core/support.h"
#include "testserver.h"

#include <QDir>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// The handler captures this, so the recorder must stay alive while it is installed. Non-questions
// are answered 1; questions take the queued answers front first, then defaultAnswer. For example,
// answers {0} with two questions gives 0, then 1.
MessRecorder::MessRecorder()
{
    setShowMessHandler([this](const QString& text, int kind) {
        messages.append(Message{text, kind});
        if (kind != mkQuestion)
            return 1;
        if (!answers.isEmpty())
            return answers.takeFirst();
        return defaultAnswer;
    });
}

MessRecorder::~MessRecorder()
{
    // Removes the handler so it can no longer call into the destroyed recorder.
    setShowMessHandler(nullptr);
}

QStringList MessRecorder::texts() const
{
    QStringList out;
    for (const Message& m : messages)
        out << m.text;
    return out;
}

bool MessRecorder::contains(const QString& text) const
{
    for (const Message& m : messages)
        if (m.text == text)
            return true;
    return false;
}

TestEnv::TestEnv(bool openDatabase)
{
    // Set before the data module is created and cleared only in the destructor, after the module
    // and server are gone.
    appenv::setProgramDir(m_dir.path());
    m_dm = std::make_unique<TdmData>();
    dmData = m_dm.get();
    // Without a database only the folder and the unopened data module exist.
    if (!openDatabase)
        return;
    QString err;
    if (onServer()) {
        // Setup failures end the whole test process with qFatal instead of failing a single test.
        m_server = std::make_unique<TestServer>(TestServer::WithSchema);
        if (!m_server->ok())
            qFatal("no test server: %s", qPrintable(m_server->error()));
        if (!m_dm->openServer(m_server->settings(), &err))
            qFatal("cannot make the test database on the server: %s", qPrintable(err));
        m_dm->CurrentOperator = QStringLiteral("admin");
        return;
    }
    // The file engine first builds the initial database at dbFile() and only then opens it.
    if (!database::createInitial(dbFile(), &err))
        qFatal("cannot create test database: %s", qPrintable(err));
    if (!m_dm->openFile(dbFile(), &err))
        qFatal("cannot open test database: %s", qPrintable(err));
    m_dm->CurrentOperator = QStringLiteral("admin");
}

bool TestEnv::onServer()
{
    // Only the exact value postgresql selects the server; an unset or different value means the
    // file engine.
    return qEnvironmentVariable("MM_TEST_ENGINE") == QLatin1String("postgresql");
}

TestEnv::~TestEnv()
{
    // The data module goes before the server object, which drops its database, and the program
    // folder is cleared last.
    m_dm.reset();
    m_server.reset();
    appenv::setProgramDir(QString());
}

bool TestEnv::exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(m_dm->ADOcnn());
    bool ok;
    if (params.isEmpty()) {
        // Unprepared: the server cannot prepare transaction statements
        // ("BEGIN", "COMMIT") that fixtures use.
        ok = q.exec(sql);
    } else {
        // If prepare fails, the values are still bound but exec() is skipped; ok stays false and
        // the warning carries the prepare error.
        ok = q.prepare(sql);
        for (const QVariant& p : params)
            q.addBindValue(p);
        ok = ok && q.exec();
    }
    // A failure only warns and returns false; it does not stop the test by itself.
    if (!ok)
        qWarning("fixture statement failed: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return ok;
}

bool TestEnv::failWrites(const QString& name, const QString& event, const QString& table, const QString& when)
{
    // SQLite takes the condition bare after "when" and aborts inside the trigger body. For
    // example, name t, event insert and table T_x give "create trigger t before insert on T_x
    // begin select raise(abort, 'blocked'); end".
    if (!onServer()) {
        const QString cond = when.isEmpty() ? QString() : QString(QStringLiteral(" when ") + when);
        return exec(QStringLiteral("create trigger ") + name + QStringLiteral(" before ") + event +
                    QStringLiteral(" on ") + table + cond +
                    QStringLiteral(" begin select raise(abort, 'blocked'); end"));
    }
    const QString cond =
        when.isEmpty() ? QString() : QString(QStringLiteral(" when (") + when + QLatin1Char(')'));
    // The server needs a plpgsql function named <name>_fn plus a row trigger calling it, with the
    // condition in parentheses; "or replace" lets the name be reused, and the trigger is only made
    // once the function was.
    return exec(QStringLiteral("create or replace function ") + name +
                QStringLiteral("_fn() returns trigger language plpgsql as "
                               "$$ begin raise exception 'blocked'; end $$")) &&
           exec(QStringLiteral("create trigger ") + name + QStringLiteral(" before ") + event +
                QStringLiteral(" on ") + table + QStringLiteral(" for each row") + cond +
                QStringLiteral(" execute function ") + name + QStringLiteral("_fn()"));
}

bool TestEnv::dropFailure(const QString& name, const QString& table)
{
    // SQLite trigger names are unique per database, so no table is given; on the server only the
    // trigger is dropped and <name>_fn stays.
    if (!onServer())
        return exec(QStringLiteral("drop trigger ") + name);
    return exec(QStringLiteral("drop trigger ") + name + QStringLiteral(" on ") + table);
}

QVariant TestEnv::value(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(m_dm->ADOcnn());
    q.prepare(sql);
    for (const QVariant& p : params)
        q.addBindValue(p);
    // A query that runs but returns no row counts as failure as well.
    if (!q.exec() || !q.next()) {
        qWarning("fixture query gave nothing: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return {};
    }
    return q.value(0);
}

QString TestEnv::rowsText(const QString& sql, const QVariantList& params, const QString& columnSep,
                          const QString& rowSep)
{
    QSqlQuery q(m_dm->ADOcnn());
    q.prepare(sql);
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec()) {
        qWarning("fixture query failed: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return {};
    }
    QStringList rows;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        QStringList cols;
        for (int i = 0; i < rec.count(); ++i) {
            const QVariant v = q.value(i);
            QString text;
            // Each value becomes text that reads the same on both engines; a null value stays
            // empty text.
            if (v.isNull()) {
                // stays empty
            } else if (v.typeId() == QMetaType::QDateTime) {
                text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            } else if (v.typeId() == QMetaType::QDate) {
                text = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
            } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ||
                       (v.typeId() == QMetaType::QString &&
                        rec.field(i).metaType().id() == QMetaType::Double)) {
                // The server hands exact decimals over as text ("49.5000").
                text = QString::number(v.toDouble(), 'g', 15);
            } else {
                text = v.toString();
            }
            cols << text;
        }
        rows << cols.join(columnSep);
    }
    return rows.join(rowSep);
}

QString TestEnv::databaseArg() const
{
    // The "server:" prefix is what openDatabaseArg looks for.
    if (m_server)
        return QStringLiteral("server:") + m_server->settings().database;
    return dbFile();
}

bool TestEnv::openDatabaseArg(TdmData& dm, const QString& arg, QString* error)
{
    // Anything without the prefix is taken as a file path. Otherwise the host, port and user come
    // from the MM_PG_* variables the worker inherits, and mid(7) skips the seven characters of
    // "server:". For example, "server:mmtest_ab" gives database mmtest_ab.
    if (!arg.startsWith(QLatin1String("server:")))
        return dm.openFile(arg, error);
    serverschema::ServerSettings s;
    s.host = qEnvironmentVariable("MM_PG_HOST");
    s.port = qEnvironmentVariableIntValue("MM_PG_PORT");
    s.user = qEnvironmentVariable("MM_PG_USER", QStringLiteral("mm"));
    s.database = arg.mid(7);
    return dm.openServer(s, error);
}

QSqlDatabase TestEnv::openSecondConnection(const QString& name)
{
    QString err;
    if (m_server) {
        // Failure only warns, and the handle is returned either way, so it may be closed.
        if (!serverschema::open(name, m_server->settings(), &err))
            qWarning("second connection: %s", qPrintable(err));
        return QSqlDatabase::database(name, false);
    }
    // The file case opens the same file again under its own connection name, as another copy of
    // the program would.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(dbFile());
    if (!db.open())
        qWarning("second connection: %s", qPrintable(db.lastError().text()));
    return db;
}

void TestEnv::refuseWrites(const QString& name, const QString& table, const QString& event,
                           const QString& when)
{
    // Same trigger forms as failWrites, with the abort text 'refused'.
    if (!onServer()) {
        exec(QStringLiteral("create trigger ") + name + QStringLiteral(" before ") + event +
             QStringLiteral(" on ") + table + (when.isEmpty() ? QString() : QStringLiteral(" when ") + when) +
             QStringLiteral(" begin select raise(abort, 'refused'); end"));
        return;
    }
    // The server function is <name>_refuse, made with plain create function, so a name must be
    // released through allowWrites before it is used again; each exec only warns on failure.
    exec(QStringLiteral("create function ") + name +
         QStringLiteral("_refuse() returns trigger language plpgsql as $$ begin raise exception "
                        "'refused'; end $$"));
    exec(QStringLiteral("create trigger ") + name + QStringLiteral(" before ") + event +
         QStringLiteral(" on ") + table + QStringLiteral(" for each row") +
         (when.isEmpty() ? QString() : QStringLiteral(" when (") + when + QLatin1Char(')')) +
         QStringLiteral(" execute function ") + name + QStringLiteral("_refuse()"));
}

void TestEnv::allowWrites(const QString& name, const QString& table)
{
    if (!onServer()) {
        exec(QStringLiteral("drop trigger ") + name);
        return;
    }
    // The trigger goes before its function, since PostgreSQL will not drop a function a trigger
    // still depends on.
    exec(QStringLiteral("drop trigger ") + name + QStringLiteral(" on ") + table);
    exec(QStringLiteral("drop function ") + name + QStringLiteral("_refuse()"));
}
