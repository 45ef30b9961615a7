#include "testserver.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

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

} // namespace

TestServer::TestServer()
{
    if (qEnvironmentVariable("MM_PG_HOST").isEmpty()) {
        m_error = QStringLiteral("MM_PG_HOST is not set: run the tests through CTest, whose fixture starts "
                                 "the test server (scripts/pgcluster.sh)");
        return;
    }
    const QString name = QStringLiteral("mmtest_") + QUuid::createUuid().toString(QUuid::Id128);
    m_settings = serverOf(name);
    if (!onServer(QStringLiteral("CREATE DATABASE ") + name, &m_error)) {
        m_error = QStringLiteral("the test server cannot make a database: ") + m_error;
        return;
    }
    m_connection = name;
    m_ok = serverschema::open(m_connection, m_settings, &m_error);
}

TestServer::~TestServer()
{
    if (!m_connection.isEmpty()) {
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
