/*
 * Folder picker. openFolder sets m_current, moves the drive list to that folder's drive, lists the
 * subfolders (with ".." except at a root) and shows the path. Selecting an item only rewrites the
 * path label, leaving m_current alone; a double-click or a drive choice calls openFolder.
 * selectedPath returns the label text, in native separators.
 */
#include "maintenance/TDlgSelectPath.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A real subfolder can never be listed as "..", since entryList excludes dot entries, so this text
// always means "go up".
const QString kUp = QStringLiteral("..");
}

TDlgSelectPath::TDlgSelectPath(const QString& startPath, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgSelectPath"));
    setWindowTitle(QStringLiteral("选择文件路径"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* layout = new QVBoxLayout(this);
    auto* driveLabel = new QLabel(QStringLiteral("驱动器:"), this);
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("DriveComboBox1"));
    driveLabel->setBuddy(m_drives);
    for (const QFileInfo& drive : QDir::drives())
        m_drives->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()), drive.absoluteFilePath());

    auto* folderLabel = new QLabel(QStringLiteral("文件夹:"), this);
    m_folders = new QListWidget(this);
    m_folders->setObjectName(QStringLiteral("DirectoryListBox1"));
    folderLabel->setBuddy(m_folders);

    auto* pathLabel = new QLabel(QStringLiteral("路径名："), this);
    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("lblPath"));
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pathLabel->setBuddy(m_folders);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    layout->addWidget(driveLabel);
    layout->addWidget(m_drives);
    layout->addWidget(folderLabel);
    layout->addWidget(m_folders, 1);
    layout->addWidget(pathLabel);
    layout->addWidget(m_path);
    layout->addWidget(buttons);
    resize(360, 420);

    connect(m_drives, &QComboBox::activated, this, &TDlgSelectPath::driveChosen);
    connect(m_folders, &QListWidget::currentItemChanged, this, &TDlgSelectPath::folderSelected);
    connect(m_folders, &QListWidget::itemDoubleClicked, this, &TDlgSelectPath::folderEntered);

    // Opens at the start folder itself, or at its nearest existing parent.
    QString start = QDir::cleanPath(QDir::fromNativeSeparators(startPath.trimmed()));
    // An empty start path or "." falls back to the working folder.
    if (start.isEmpty() || start == QLatin1String("."))
        start = QDir::currentPath();
    QFileInfo fi(QDir(start).absolutePath());
    // Climbs one parent at a time until an existing folder or a root; the last test stops the loop
    // on a path that is its own parent. For example a missing "C:/data/old/x" opens "C:/data" when
    // that folder exists.
    while (!fi.isDir() && !fi.isRoot() && fi.absolutePath() != fi.absoluteFilePath())
        fi = QFileInfo(fi.absolutePath());
    openFolder(fi.absoluteFilePath());
}

QString TDlgSelectPath::selectedPath() const
{
    return m_path->text();
}

void TDlgSelectPath::openFolder(const QString& folder)
{
    const QDir dir(folder);
    m_current = dir.absolutePath();
    // The drive list shows the drive of the folder.
    for (int i = 0; i < m_drives->count(); ++i)
        if (m_current.startsWith(m_drives->itemData(i).toString(), Qt::CaseInsensitive))
            m_drives->setCurrentIndex(i);
    // Blocks currentItemChanged while the list is rebuilt, so folderSelected cannot overwrite the
    // path label set at the end.
    QSignalBlocker block(m_folders);
    m_folders->clear();
    if (!dir.isRoot())
        m_folders->addItem(kUp);
    for (const QString& name :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        m_folders->addItem(name);
    m_path->setText(QDir::toNativeSeparators(m_current));
}

void TDlgSelectPath::driveChosen(int index)
{
    openFolder(m_drives->itemData(index).toString());
}

void TDlgSelectPath::folderSelected(QListWidgetItem* item)
{
    if (!item)
        return;
    // ".." names the parent of m_current; any other item names a child of it.
    const QString path = item->text() == kUp ? QFileInfo(m_current).absolutePath()
                                             : QDir(m_current).absoluteFilePath(item->text());
    m_path->setText(QDir::toNativeSeparators(QDir::cleanPath(path)));
}

void TDlgSelectPath::folderEntered(QListWidgetItem* item)
{
    if (!item)
        return;
    // Same mapping as a single selection, but the chosen folder is opened and becomes m_current.
    openFolder(item->text() == kUp ? QFileInfo(m_current).absolutePath()
                                   : QDir(m_current).absoluteFilePath(item->text()));
}
