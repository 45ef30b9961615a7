#pragma once

#include "core/serverschema.h"

#include <QSqlDatabase>
#include <QString>

// An empty database of its own on the test server (started by the test
// fixture, see scripts/pgcluster.sh), dropped again when the object goes.
// When the server is not there, ok() is false and error() says why: a test
// that needs the server then fails with that reason, never skips.
class TestServer
{
public:
    enum Content
    {
        Empty,
        // The program's schema and initial rows, copied from a template made
        // once per test process (building them takes about a second, copying
        // a fraction of that).
        WithSchema
    };
    explicit TestServer(Content content = Empty);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    serverschema::ServerSettings settings() const { return m_settings; }
    // A connection to the database, opened by the constructor.
    QSqlDatabase db() const;
    QString connectionName() const { return m_connection; }

private:
    serverschema::ServerSettings m_settings;
    QString m_connection;
    bool m_ok = false;
    QString m_error;
};
