/*
 * Copies a database file into an empty database on a server. The constructor fills the server form
 * from the saved settings. start validates the file and server fields, asks for confirmation and
 * runs servermove::moveToServer synchronously with a progress callback. It then shows the result
 * and, on a yes answer, saves the server as the choice for the next start.
 */
#include "maintenance/TDlgMoveToServer.h"

#include "core/config.h"
#include "core/dmdata.h"
#include "core/servermove.h"
#include "core/support.h"
#include "maintenance/serverform.h"
#include "widgets/ui_support.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TDlgMoveToServer::TDlgMoveToServer(const QString& sourceFile, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgMoveToServer"));
    setWindowTitle(QStringLiteral("迁移到数据库服务器"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* fileLabel = new QLabel(QStringLiteral("要迁移的数据库文件:"), this);
    m_file = new QLineEdit(QDir::toNativeSeparators(sourceFile), this);
    m_file->setObjectName(QStringLiteral("edtFile"));
    fileLabel->setBuddy(m_file);
    auto* browseButton = new QPushButton(QStringLiteral("浏览..."), this);
    browseButton->setObjectName(QStringLiteral("btnBrowse"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browseButton);

    m_server = new TServerForm(QStringLiteral("目标数据库服务器（必须是空数据库）"), this);
    m_server->setSettings(serverschema::readSettings(appenv::config()));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbMove"));
    // A range of 0 to 1000 shows progress in tenths of a percent.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("lblState"));

    auto* buttons = new QDialogButtonBox(this);
    m_start = buttons->addButton(QStringLiteral("开始迁移"), QDialogButtonBox::ActionRole);
    m_start->setObjectName(QStringLiteral("btnStart"));
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnClose"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addLayout(fileRow);
    layout->addWidget(m_server);
    layout->addWidget(m_progress);
    layout->addWidget(m_state);
    layout->addWidget(buttons);

    connect(browseButton, &QPushButton::clicked, this, &TDlgMoveToServer::browse);
    connect(m_start, &QPushButton::clicked, this, [this] { start(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TDlgMoveToServer::browse()
{
    // Opens in the folder of the file currently in the box, filtering for Access database files.
    const QString chosen = filedialogs::getOpenFileName(
        this, QStringLiteral("选择数据库文件"),
        QFileInfo(QDir::fromNativeSeparators(m_file->text().trimmed())).absolutePath(),
        QStringLiteral("Access数据库 (*.MDB *.mdb);;所有文件 (*)"));
    if (!chosen.isEmpty())
        m_file->setText(QDir::toNativeSeparators(chosen));
}

// Each refusal (no file, a missing server field, no to the question) and a failed move return
// false.
bool TDlgMoveToServer::start()
{
    const QString file = QDir::fromNativeSeparators(m_file->text().trimmed());
    if (file.isEmpty()) {
        ShowMess(QStringLiteral("请选择要迁移的数据库文件！"), mkInformation);
        m_file->setFocus();
        return false;
    }
    QString what;
    if (QWidget* field = m_server->missingField(&what)) {
        ShowMess(QStringLiteral("请输入") + what + QStringLiteral("！"), mkInformation);
        field->setFocus();
        return false;
    }
    const serverschema::ServerSettings target = m_server->settings();
    if (ShowMess(QStringLiteral("将数据库文件 ") + QDir::toNativeSeparators(file) +
                     QStringLiteral(" 中的全部数据迁移到数据库服务器 ") + target.host + QLatin1Char(':') +
                     QString::number(target.port) + QLatin1Char('/') + target.database +
                     QStringLiteral(" 中，是否继续？"),
                 mkQuestion) != maYes)
        return false;

    // The start button is disabled for the run; processEvents excludes user input, so the window
    // repaints while clicks and keys wait until the copy ends.
    m_start->setEnabled(false);
    m_progress->setValue(0);
    m_state->setText(QStringLiteral("正在检查并准备数据 ....."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const servermove::Result r =
        servermove::moveToServer(file, target, [this](const QString& table, qint64 done, qint64 total) {
            // Computed in qint64 before the int cast: 250 of 1000 rows gives 250, a quarter bar; a
            // table count of zero shows the bar full.
            m_progress->setValue(total > 0 ? int(done * 1000 / total) : 1000);
            m_state->setText(QStringLiteral("正在迁移 %1 ..... %2/%3").arg(table).arg(done).arg(total));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    QApplication::restoreOverrideCursor();
    m_start->setEnabled(true);
    // Any detail is logged, on success as well as failure.
    if (!r.detail.isEmpty())
        qWarning("move to server: %s", qPrintable(r.detail));
    if (r.status != servermove::Status::Ok) {
        m_progress->setValue(0);
        m_state->setText(servermove::message(r));
        // Only a Mismatch result adds the detail text to the error box.
        ShowMess(r.status == servermove::Status::Mismatch
                     ? servermove::message(r) + QLatin1Char('\n') + r.detail
                     : servermove::message(r),
                 mkError);
        return false;
    }
    m_progress->setValue(1000);
    m_state->setText(servermove::message(r));
    // Logging is skipped when no data module exists.
    if (dmData)
        dmData->WriteLog(QStringLiteral("迁移数据到数据库服务器 ") + target.host + QLatin1Char('/') +
                         target.database);
    // The configuration changes only on a yes answer; otherwise the next start keeps the old
    // connection.
    if (ShowMess(servermove::message(r) + QStringLiteral("\r是否从下次启动起使用该数据库服务器？"),
                 mkQuestion) == maYes)
        serverschema::writeServerChoice(appenv::config(), target);
    return true;
}
