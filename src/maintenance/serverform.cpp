/*
 * Builds a group box of database server fields and turns them into and out of ServerSettings.
 * testConnection first refuses to run while host, database or user is empty, then probes the
 * server with the current fields. It writes a message to the result label that says whether the
 * server was reached and what kind of database it holds; testResult reads that label back.
 */
#include "maintenance/serverform.h"

#include "core/support.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

TServerForm::TServerForm(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
    setObjectName(QStringLiteral("gbServer"));
    m_host = new QLineEdit(this);
    m_host->setObjectName(QStringLiteral("edtHost"));
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("edtPort"));
    // The port is held to 1..65535 and starts at 5432.
    m_port->setRange(1, 65535);
    m_port->setValue(5432);
    m_database = new QLineEdit(this);
    m_database->setObjectName(QStringLiteral("edtDatabase"));
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("edtUser"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_test = new QPushButton(QStringLiteral("测试连接"), this);
    m_test->setObjectName(QStringLiteral("btnTest"));
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("lblTestResult"));
    m_result->setWordWrap(true);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("服务器地址:"), m_host);
    form->addRow(QStringLiteral("端口:"), m_port);
    form->addRow(QStringLiteral("数据库名:"), m_database);
    form->addRow(QStringLiteral("用户名:"), m_user);
    form->addRow(QStringLiteral("密码:"), m_password);
    form->addRow(m_test, m_result);

    // The lambda drops the clicked flag and the result of the test, which is only shown in the
    // label.
    connect(m_test, &QPushButton::clicked, this, [this] { testConnection(); });
}

serverschema::ServerSettings TServerForm::settings() const
{
    serverschema::ServerSettings s;
    s.host = m_host->text().trimmed();
    s.port = m_port->value();
    s.database = m_database->text().trimmed();
    s.user = m_user->text().trimmed();
    // The password is not trimmed, unlike the other fields, so leading or trailing spaces reach
    // the server as typed.
    s.password = m_password->text();
    return s;
}

void TServerForm::setSettings(const serverschema::ServerSettings& s)
{
    m_host->setText(s.host);
    // A zero or negative port falls back to 5432, since the spin box cannot show it.
    m_port->setValue(s.port > 0 ? s.port : 5432);
    m_database->setText(s.database);
    m_user->setText(s.user);
    m_password->setText(s.password);
}

QWidget* TServerForm::missingField(QString* what) const
{
    const struct
    {
        QLineEdit* edit;
        const char* name;
    } required[] = {{m_host, "服务器地址"}, {m_database, "数据库名"}, {m_user, "用户名"}};
    for (const auto& r : required)
        if (r.edit->text().trimmed().isEmpty()) {
            if (what)
                *what = QString::fromUtf8(r.name);
            return r.edit;
        }
    return nullptr;
}

bool TServerForm::testConnection()
{
    QString what;
    if (QWidget* field = missingField(&what)) {
        ShowMess(QStringLiteral("请输入") + what + QStringLiteral("！"), mkInformation);
        field->setFocus();
        return false;
    }
    // The probe blocks, so a wait cursor shows until it returns; the cursor is restored before any
    // message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    serverschema::Inspection found;
    QString error;
    const bool reached = serverschema::probe(settings(), &found, &error);
    QApplication::restoreOverrideCursor();
    QString text;
    if (!reached)
        text = QStringLiteral("连接失败：") + error.trimmed();
    else
        switch (found.contents) {
        case serverschema::Contents::Empty:
            text = QStringLiteral("连接成功，该数据库是空的。");
            break;
        case serverschema::Contents::Member:
            text = QStringLiteral("连接成功，该数据库是会员数据库。");
            break;
        case serverschema::Contents::Newer:
            text = QStringLiteral("连接成功，但该数据库由更新版本的程序建立，当前版本无法使用。");
            break;
        case serverschema::Contents::Foreign:
            text = QStringLiteral("连接成功，但该数据库不是会员数据库。");
            break;
        }
    // The label keeps this text until the next test.
    m_result->setText(text);
    return reached;
}

QString TServerForm::testResult() const
{
    return m_result->text();
}
