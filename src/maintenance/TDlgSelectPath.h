#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

// Folder picker "选择文件路径": a drive list, the folders of the current
// folder (".." goes up, a double-click goes in) and the chosen folder under
// "路径名：".
class TDlgSelectPath : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgSelectPath(const QString& startPath, QWidget* parent = nullptr);

    // The folder shown under "路径名：".
    QString selectedPath() const;
    // Shows the folders of `folder` and selects it.
    void openFolder(const QString& folder);

    QComboBox* drives() const { return m_drives; }
    QListWidget* folders() const { return m_folders; }

private:
    void driveChosen(int index);
    void folderSelected(QListWidgetItem* item);
    void folderEntered(QListWidgetItem* item);

    QComboBox* m_drives;
    QListWidget* m_folders;
    QLabel* m_path;
    QString m_current;
};
