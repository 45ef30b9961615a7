#pragma once

#include "core/serverschema.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The fields of a database server: host, port, database, user, password, and
// "测试连接", which signs in with them and says what the database holds.
class TServerForm : public QGroupBox
{
    Q_OBJECT
public:
    explicit TServerForm(const QString& title, QWidget* parent = nullptr);

    serverschema::ServerSettings settings() const;
    void setSettings(const serverschema::ServerSettings& s);

    // The first field that must be filled and is not (host, database,
    // user), or nullptr; `what` names it.
    QWidget* missingField(QString* what) const;

    // Signs in with the fields; the result is also shown under the fields.
    // True when the server was reached.
    bool testConnection();
    QString testResult() const;

    QLineEdit* hostEdit() const { return m_host; }
    QSpinBox* portEdit() const { return m_port; }
    QLineEdit* databaseEdit() const { return m_database; }
    QLineEdit* userEdit() const { return m_user; }
    QLineEdit* passwordEdit() const { return m_password; }
    QPushButton* testButton() const { return m_test; }

private:
    QLineEdit* m_host;
    QSpinBox* m_port;
    QLineEdit* m_database;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QPushButton* m_test;
    QLabel* m_result;
};
