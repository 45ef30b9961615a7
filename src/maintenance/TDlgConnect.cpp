/*
 * Builds the start-up connection dialog from a ConnectionChoice, lets the operator pick a database
 * file or a server, and hands back the edited choice. setServerMode keeps the radio buttons and
 * the enabled state of the file row and server form in step. confirm checks only the fields of the
 * chosen kind before accepting. install registers a handler with TdmData that shows the dialog
 * modally and copies choice() back into the caller's ConnectionChoice.
 */
#include "maintenance/TDlgConnect.h"

#include "core/config.h"
#include "core/support.h"
#include "maintenance/serverform.h"
#include "widgets/commandhooks.h"
#include "widgets/ui_support.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDlgConnect::TDlgConnect(const TdmData::ConnectionChoice& start, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgConnect"));
    setWindowTitle(QStringLiteral("连接网络数据库"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_reason = new QLabel(start.reason, this);
    m_reason->setObjectName(QStringLiteral("lblReason"));
    m_reason->setWordWrap(true);

    m_useFile = new QRadioButton(QStringLiteral("数据库文件"), this);
    m_useFile->setObjectName(QStringLiteral("rbFile"));
    m_useServer = new QRadioButton(QStringLiteral("数据库服务器"), this);
    m_useServer->setObjectName(QStringLiteral("rbServer"));
    auto* engines = new QButtonGroup(this);
    engines->addButton(m_useFile);
    engines->addButton(m_useServer);

    m_fileRow = new QWidget(this);
    m_file = new QLineEdit(QDir::toNativeSeparators(start.file), m_fileRow);
    m_file->setObjectName(QStringLiteral("edtFile"));
    auto* browseButton = new QPushButton(QStringLiteral("浏览..."), m_fileRow);
    browseButton->setObjectName(QStringLiteral("btnBrowse"));
    auto* fileLayout = new QHBoxLayout(m_fileRow);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->addWidget(m_file, 1);
    fileLayout->addWidget(browseButton);

    m_server = new TServerForm(QStringLiteral("数据库服务器"), this);
    m_server->setSettings(start.settings);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_reason);
    layout->addWidget(m_useFile);
    layout->addWidget(m_fileRow);
    layout->addWidget(m_useServer);
    layout->addWidget(m_server);
    layout->addWidget(buttons);

    connect(m_useServer, &QRadioButton::toggled, this, &TDlgConnect::setServerMode);
    connect(browseButton, &QPushButton::clicked, this, &TDlgConnect::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &TDlgConnect::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_useFile->setChecked(true); // a first toggle to the server sets the fields
    // When start.server is false no toggle happens, so this call is what disables the server form;
    // when true, checking the server button re-enters setServerMode once through the toggled
    // signal.
    setServerMode(start.server);
}

void TDlgConnect::setServerMode(bool server)
{
    // The button is checked only when it differs, so a call coming from the toggled signal does
    // not check again; the button group unchecks the other one.
    if (server != m_useServer->isChecked())
        (server ? m_useServer : m_useFile)->setChecked(true);
    m_fileRow->setEnabled(!server);
    m_server->setEnabled(server);
}

void TDlgConnect::browse()
{
    // Starts in the program folder when the box is empty, otherwise in the folder of the typed
    // path; an empty result from the chooser leaves the box as it was.
    const QString start =
        m_file->text().trimmed().isEmpty()
            ? appenv::programDir()
            : QFileInfo(QDir::fromNativeSeparators(m_file->text().trimmed())).absolutePath();
    const QString chosen = TdmData::chooseDatabaseFile(start);
    if (!chosen.isEmpty())
        m_file->setText(QDir::toNativeSeparators(chosen));
}

TdmData::ConnectionChoice TDlgConnect::choice() const
{
    TdmData::ConnectionChoice c;
    c.server = m_useServer->isChecked();
    // The path is trimmed and stored with '/' separators; `reason` is passed back unchanged.
    c.file = QDir::fromNativeSeparators(m_file->text().trimmed());
    c.settings = m_server->settings();
    c.reason = m_reason->text();
    return c;
}

void TDlgConnect::confirm()
{
    if (m_useServer->isChecked()) {
        QString what;
        // The first field missing from the server form is named in the message and gets the focus.
        if (QWidget* field = m_server->missingField(&what)) {
            ShowMess(QStringLiteral("请输入") + what + QStringLiteral("！"), mkInformation);
            field->setFocus();
            return;
        }
    } else if (m_file->text().trimmed().isEmpty()) {
        ShowMess(QStringLiteral("请选择数据库文件！"), mkInformation);
        m_file->setFocus();
        return;
    }
    accept();
}

void TDlgConnect::install()
{
    TdmData::setConnectHandler([](TdmData::ConnectionChoice& choice) {
        TDlgConnect dlg(choice);
        // On cancel the handler returns false and leaves `choice` untouched.
        if (commands::execDialog(dlg) != QDialog::Accepted)
            return false;
        choice = dlg.choice();
        return true;
    });
}
