/*
 * Edits where backups go and how often they run, and runs backup and restore of the database held
 * by dmData. The constructor builds the folder row, four schedule radio buttons and the action
 * buttons. It loads the folder through maintenancestore and the schedule from the local config key
 * "ibak". Backup checks or creates the folder, writes through backup::writeBackup and may then
 * rebuild the statistics and compact the database. Restore asks for a password, lets the user pick
 * a .back file, runs the m_beforeReconnect hook, then calls backup::restore; the opener reads
 * m_restored and m_quit after the dialog closes.
 */
#include "maintenance/TFrmDataBack.h"

#include "core/backup.h"
#include "core/config.h"
#include "core/dialectparts.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "maintenance/TDlgSelectPath.h"
#include "stores/maintenancestore.h"
#include "stores/statstore.h"
#include "widgets/commandhooks.h"
#include "widgets/ui_support.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kRestorePassword = QStringLiteral("947253");
const QString kDbPassword = QStringLiteral("pelowandri");
} // namespace

TFrmDataBack::TFrmDataBack(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmDataBack"));
    setWindowTitle(QStringLiteral("系统备份及恢复"));
    // Only title, system menu and close hints are set, so the dialog gets no minimize or maximize
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* pathBox = new QGroupBox(QStringLiteral("备份路径"), this);
    m_edtBackPath = new QLineEdit(pathBox);
    m_edtBackPath->setObjectName(QStringLiteral("edtBackPath"));
    m_pick = new QToolButton(pathBox);
    m_pick->setObjectName(QStringLiteral("SpeedButton1"));
    m_pick->setText(QStringLiteral("..."));
    m_pick->setToolTip(QStringLiteral("选择文件路径"));
    auto* note = new QLabel(QStringLiteral("注意：路径指的是数据库所在机器上的目录"), pathBox);
    note->setBuddy(m_edtBackPath);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_edtBackPath, 1);
    pathRow->addWidget(m_pick);
    auto* pathLayout = new QVBoxLayout(pathBox);
    pathLayout->addLayout(pathRow);
    pathLayout->addWidget(note);

    auto* radio = new QGroupBox(QStringLiteral("自动备份"), this);
    radio->setObjectName(QStringLiteral("RadioGroup1"));
    // Each button's id is its index in choices, so ids 0 to 3 are the values stored under "ibak";
    // schedule() and setSchedule() depend on this.
    m_schedule = new QButtonGroup(this);
    auto* radioLayout = new QVBoxLayout(radio);
    const QStringList choices{QStringLiteral("不备份"), QStringLiteral("每次系统启动备份"),
                              QStringLiteral("每周星期一备份"), QStringLiteral("每月一号备份")};
    for (int i = 0; i < choices.size(); ++i) {
        auto* b = new QRadioButton(choices.at(i), radio);
        b->setObjectName(QStringLiteral("rbSchedule") + QString::number(i));
        m_schedule->addButton(b, i);
        radioLayout->addWidget(b);
    }

    m_backup = new QPushButton(QStringLiteral("备份"), this);
    m_backup->setObjectName(QStringLiteral("BackData"));
    m_recover = new QPushButton(QStringLiteral("恢复"), this);
    m_recover->setObjectName(QStringLiteral("RecoverData"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_backup);
    buttons->addWidget(m_recover);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pathBox);
    layout->addWidget(radio);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_pick, &QToolButton::clicked, this, &TFrmDataBack::selectFolder);
    connect(m_backup, &QPushButton::clicked, this, &TFrmDataBack::backupData);
    connect(m_recover, &QPushButton::clicked, this, &TFrmDataBack::recoverData);
    connect(ok, &QPushButton::clicked, this, &TFrmDataBack::saveSettings);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // The folder comes through the data module's store, while the schedule comes from the local
    // config and defaults to 0 when the key is missing.
    m_edtBackPath->setText(maintenancestore::backupFolder(*dmData));
    setSchedule(appenv::config().readInteger(QStringLiteral("config"), QStringLiteral("ibak"), 0));
}

int TFrmDataBack::schedule() const
{
    // checkedId() is -1 when no button is checked; max maps that to 0, the no-backup choice.
    return std::max(0, m_schedule->checkedId());
}

void TFrmDataBack::setSchedule(int value)
{
    // A stored value outside 0..3, such as 7, falls back to button 0; the null check covers a
    // group with no button for that id.
    if (QAbstractButton* b = m_schedule->button(value >= 0 && value <= 3 ? value : 0))
        b->setChecked(true);
}

void TFrmDataBack::selectFolder()
{
    const QString current = m_edtBackPath->text().trimmed();
    TDlgSelectPath picker(current, this);
    if (commands::execDialog(picker) != QDialog::Accepted)
        return;
    const QString chosen = picker.selectedPath().trimmed();
    // The chosen path is trimmed, and the edit is only touched when it differs from the current
    // trimmed text.
    if (chosen != current)
        m_edtBackPath->setText(chosen);
}

bool TFrmDataBack::ensureFolder(const QString& folder, const QString& failureTail)
{
    // An existing directory passes with no question asked.
    if (QFileInfo(folder).isDir())
        return true;
    if (ShowMess(QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"), mkQuestion) !=
        maYes)
        return false;
    // isDir is checked again after mkpath, so true always means a directory is now there;
    // failureTail finishes the error text, and the two callers pass different tails.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        ShowMess(QStringLiteral("目录") + folder + failureTail, mkError);
        return false;
    }
    return true;
}

void TFrmDataBack::backupData()
{
    // The edit text goes through backup::resolveFolder before use; restore opens its file dialog
    // in the same resolved folder.
    const QString folder = backup::resolveFolder(m_edtBackPath->text());
    if (!ensureFolder(folder, QStringLiteral(" 创建失败,请检测路径是否合法!")))
        return;
    // The file name comes from dmData for this folder; if the file exists and the user declines to
    // overwrite it, nothing is written.
    const QString target = dmData->backupTarget(folder);
    if (QFileInfo::exists(target) && ShowMess(QStringLiteral("备份文件 \"") + target +
                                                  QStringLiteral("\" 已经存在，\r真的要复盖当前备份吗？"),
                                              mkQuestion) != maYes)
        return;

    // The wait cursor is pushed and popped around each blocking call, so an early return never
    // leaves it set.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const backup::Result r = backup::writeBackup(*dmData, target);
    QApplication::restoreOverrideCursor();
    // The detail only goes to the log; the user sees a generic failure message.
    if (r.status != backup::Status::Ok) {
        qWarning("backup: %s", qPrintable(r.detail));
        ShowMess(QStringLiteral("数据备份失败！"), mkError);
        return;
    }
    if (ShowMess(QStringLiteral("是否需要压缩当前数据库！"), mkQuestion) == maYes) {
        // The copy is safe already; a compaction that fails is said but
        // does not undo the backup.
        // The compaction also makes the bills' summary rows anew from the
        // bills, so that a database whose rows went astray is set right here.
        // A file is rewritten; the server reclaims the space of deleted rows
        // and refreshes its statistics.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The && short-circuits, so a failed statistics rebuild skips compaction and counts as a
        // failure; server databases go through the connection, local ones through the database
        // file.
        const bool compacted = statstore::rebuild(*dmData) == store::Status::Ok &&
                               (dmData->onServer() ? compactServerDatabase(dmData->ADOcnn())
                                                   : CompactDatabase(dmData->databaseFile(), kDbPassword));
        QApplication::restoreOverrideCursor();
        if (!compacted)
            ShowMess(QStringLiteral("压缩数据库失败！"), mkError);
    }
    // This is reached even after a compaction error, because the backup file was already written.
    ShowMess(QStringLiteral("数据备份成功！"), mkInformation);
}

void TFrmDataBack::recoverData()
{
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("dlgRestorePassword"));
    ask.setWindowTitle(QStringLiteral("密码提示"));
    ask.setLabelText(QStringLiteral("请输入恢复密码"));
    // Password echo mode hides the typed text; a wrong entry stops before any file is chosen.
    ask.setTextEchoMode(QLineEdit::Password);
    ask.setOkButtonText(QStringLiteral("确定"));
    ask.setCancelButtonText(QStringLiteral("取消"));
    if (commands::execDialog(ask) != QDialog::Accepted)
        return;
    if (ask.textValue() != kRestorePassword) {
        ShowMess(QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！"), mkError);
        return;
    }

    // The button and title change for the whole restore attempt and are set back together at the
    // end on every path that gets this far.
    m_recover->setEnabled(false);
    setWindowTitle(QStringLiteral("正在恢复数据...."));
    const QString file = filedialogs::getOpenFileName(this, QStringLiteral("打开"),
                                                      backup::resolveFolder(m_edtBackPath->text()),
                                                      QStringLiteral("备份文件 (*.back);;所有文件 (*)"));
    // An empty name, from a cancelled file dialog, or a No to the data-loss warning skips straight
    // to re-enabling the button.
    if (!file.isEmpty() &&
        ShowMess(QStringLiteral("此操作将使上次备份以来的所有数据丢失，是否继续？"), mkQuestion) == maYes) {
        // The hook runs only when one was set, and only after both confirmations, right before the
        // restore replaces the data.
        if (m_beforeReconnect)
            m_beforeReconnect();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const backup::Result r = backup::restore(*dmData, file);
        QApplication::restoreOverrideCursor();
        // The detail is logged whatever the status, success included.
        if (!r.detail.isEmpty())
            qWarning("restore: %s", qPrintable(r.detail));
        switch (r.status) {
        case backup::Status::Ok:
            // m_restored is set even when the user declines the restart; m_quit is set only on
            // Yes, and reject() then closes the dialog for the opener to act on.
            m_restored = true;
            // The log entry names the safety copy of the replaced data, using native separators.
            dmData->WriteLog(QStringLiteral("恢复数据，原数据已另存为 ") +
                             QDir::toNativeSeparators(r.safetyCopy));
            if (ShowMess(QStringLiteral("数据恢复成功,重新启动当前程序吗？"), mkQuestion) == maYes) {
                m_quit = true;
                reject();
            }
            break;
        case backup::Status::NotDatabase:
            ShowMess(QStringLiteral("所选文件不是本系统的数据文件，恢复失败！"), mkError);
            break;
        case backup::Status::Damaged:
            ShowMess(QStringLiteral("所选备份文件已经损坏，恢复失败！"), mkError);
            break;
        case backup::Status::Newer:
            ShowMess(QStringLiteral("所选备份文件来自更新版本的程序，恢复失败！"), mkError);
            break;
        // Both in-use statuses show a warning followed by the generic failure message.
        case backup::Status::OtherCopies:
        case backup::Status::InUse:
            ShowMess(QStringLiteral("数据库正在被使用！请确定已关闭其它使用该数据库程序！"), mkWarning);
            ShowMess(QStringLiteral("恢复失败！"), mkError);
            break;
        case backup::Status::ReopenFailed:
            ShowMess(QStringLiteral("恢复失败,数据文件已破坏，请联系技术人员处理..."), mkError);
            break;
        case backup::Status::CopyFailed:
        case backup::Status::CheckFailed:
            ShowMess(QStringLiteral("恢复失败！"), mkError);
            break;
        }
    }
    m_recover->setEnabled(true);
    setWindowTitle(QStringLiteral("数据备份及恢复"));
}

void TFrmDataBack::saveSettings()
{
    const QString folder = m_edtBackPath->text();
    // An empty path skips the folder check and is saved as empty.
    if (!folder.trimmed().isEmpty() &&
        !ensureFolder(folder, QStringLiteral("创建失败,请检测路径是否合法!"))) {
        m_edtBackPath->setFocus();
        return;
    }
    // The schedule is written to the local config before the folder save, so it is kept even when
    // the store save fails.
    appenv::config().writeInteger(QStringLiteral("config"), QStringLiteral("ibak"), schedule());
    if (maintenancestore::saveBackupFolder(*dmData, folder) != store::Status::Ok)
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
    // The success message and accept() follow whether or not the folder save succeeded.
    ShowMess(QStringLiteral("当前软件设置更改成功！"), mkInformation);
    accept();
}
