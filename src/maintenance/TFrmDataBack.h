#pragma once

#include <QDialog>
#include <functional>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QToolButton;

// "系统备份及恢复": the backup folder and schedule, backup and restore of the
// database in use.
class TFrmDataBack : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmDataBack(QWidget* parent = nullptr);

    // Run before the connection is closed for a restore (the opener lets go
    // of its lists).
    void setBeforeReconnect(std::function<void()> fn) { m_beforeReconnect = std::move(fn); }
    // A restore was made; the operator chose to end the program.
    bool restored() const { return m_restored; }
    bool quitRequested() const { return m_quit; }

    void selectFolder(); // SpeedButton1
    void backupData();   // 备份
    void recoverData();  // 恢复
    void saveSettings(); // 确定

    QLineEdit* pathEdit() const { return m_edtBackPath; }
    int schedule() const;
    void setSchedule(int value);

private:
    // Creates the folder after asking; false when it is not there afterwards.
    bool ensureFolder(const QString& folder, const QString& failureTail);

    QLineEdit* m_edtBackPath;
    QToolButton* m_pick;
    QButtonGroup* m_schedule;
    QPushButton* m_backup;
    QPushButton* m_recover;
    std::function<void()> m_beforeReconnect;
    bool m_restored = false;
    bool m_quit = false;
};
