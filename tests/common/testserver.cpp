/*
 * Gives each test a PostgreSQL database of its own on the server named by the MM_PG_* variables,
 * and drops it afterwards. Databases are created and dropped through short-lived connections to
 * the postgres maintenance database, since PostgreSQL cannot create or drop a database from a
 * connection to that same database. For WithSchema, the schema is built once per process into a
 * template database that each new database copies. A post routine drops that template at
 * application exit. The constructor leaves m_ok false and m_error set at the first step that
 * fails.
 */
#include "testserver.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// An unset or non-numeric MM_PG_PORT gives 0; the user defaults to mm.
serverschema::ServerSettings serverOf(const QString& database)
{
    serverschema::ServerSettings s;
    s.host = qEnvironmentVariable("MM_PG_HOST");
    s.port = qEnvironmentVariableIntValue("MM_PG_PORT");
    s.user = qEnvironmentVariable("MM_PG_USER", QStringLiteral("mm"));
    s.database = database;
    return s;
}

// Runs one statement on the server's maintenance database.
bool onServer(const QString& sql, QString* error)
{
    // A fresh name per call, so no call reuses a connection already registered.
    const QString name = QStringLiteral("testserver-admin-") + QUuid::createUuid().toString(QUuid::Id128);
    if (!serverschema::open(name, serverOf(QStringLiteral("postgres")), error))
        return false;
    bool ok;
    {
        QSqlQuery q(QSqlDatabase::database(name, false));
        ok = q.exec(sql);
        if (!ok && error)
            *error = q.lastError().text();
    }
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The template database of this process: made on first use, dropped when
// the process ends (a killed process leaves it to the throwaway cluster).
struct SchemaTemplate;
// Declared ahead so make() can reach schemaTemplate() from its post routine.
SchemaTemplate& schemaTemplate();

struct SchemaTemplate
{
    QString name;
    QString error;
    bool tried = false;

    void drop()
    {
        if (!name.isEmpty())
            onServer(QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"),
                     nullptr);
        name.clear();
    }

    bool make()
    {
        // Only the first call tries; a failure stays in error, and later calls return false
        // without retrying.
        if (tried)
            return !name.isEmpty();
        tried = true;
        const QString candidate = QStringLiteral("mmtpl_") + QUuid::createUuid().toString(QUuid::Id128);
        if (!onServer(QStringLiteral("CREATE DATABASE ") + candidate, &error))
            return false;
        const QString conn = QStringLiteral("testserver-template");
        // The connection is removed whether or not the schema was built; on failure the half-made
        // database is dropped again.
        bool ok = serverschema::open(conn, serverOf(candidate), &error);
        if (ok) {
            QSqlDatabase db = QSqlDatabase::database(conn, false);
            ok = serverschema::createSchema(db, &error);
            db.close();
        }
        QSqlDatabase::removeDatabase(conn);
        if (!ok) {
            onServer(QStringLiteral("DROP DATABASE IF EXISTS ") + candidate, nullptr);
            return false;
        }
        name = candidate;
        // Dropped while the application object still stands (the drivers
        // are gone by the time static objects are destroyed).
        qAddPostRoutine([] { schemaTemplate().drop(); });
        return true;
    }
};

SchemaTemplate& schemaTemplate()
{
    // Function-local static, created on first use.
    static SchemaTemplate t;
    return t;
}

} // namespace

TestServer::TestServer(Content content)
{
    // Without the host variable no connection is attempted, and the message names the CTest
    // fixture that provides it.
    if (qEnvironmentVariable("MM_PG_HOST").isEmpty()) {
        m_error = QStringLiteral("MM_PG_HOST is not set: run the tests through CTest, whose fixture starts "
                                 "the test server (scripts/pgcluster.sh)");
        return;
    }
    // Id128 gives 32 hex digits without braces or dashes, so the name works unquoted in CREATE and
    // DROP.
    const QString name = QStringLiteral("mmtest_") + QUuid::createUuid().toString(QUuid::Id128);
    m_settings = serverOf(name);
    QString create = QStringLiteral("CREATE DATABASE ") + name;
    if (content == WithSchema) {
        if (!schemaTemplate().make()) {
            m_error =
                QStringLiteral("the test server cannot make the program's schema: ") + schemaTemplate().error;
            return;
        }
        // The new database copies the template, which arrives with the schema and initial rows.
        create +=
            QStringLiteral(" TEMPLATE ") + schemaTemplate().name + QStringLiteral(" STRATEGY FILE_COPY");
    }
    if (!onServer(create, &m_error)) {
        m_error = QStringLiteral("the test server cannot make a database: ") + m_error;
        return;
    }
    // Set only once the database exists, so the destructor drops it even when opening the
    // connection fails.
    m_connection = name;
    m_ok = serverschema::open(m_connection, m_settings, &m_error);
}

TestServer::~TestServer()
{
    if (!m_connection.isEmpty()) {
        // The connection is removed first, and WITH (FORCE) ends any other sessions still on the
        // database, such as a test's second connections.
        if (QSqlDatabase::contains(m_connection)) {
            QSqlDatabase::database(m_connection, false).close();
            QSqlDatabase::removeDatabase(m_connection);
        }
        onServer(QStringLiteral("DROP DATABASE IF EXISTS ") + m_settings.database +
                     QStringLiteral(" WITH (FORCE)"),
                 nullptr);
    }
}

QSqlDatabase TestServer::db() const
{
    return QSqlDatabase::database(m_connection, false);
}
