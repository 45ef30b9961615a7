#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TServerForm;

// "迁移到数据库服务器": copies a database file (the one in use by default)
// into an empty database on a server, showing the progress, and offers to
// use the server from the next start.
class TDlgMoveToServer : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgMoveToServer(const QString& sourceFile, QWidget* parent = nullptr);

    void browse();
    // 开始迁移: asks, copies, reports. True when the rows were kept on the server.
    bool start();

    QLineEdit* fileEdit() const { return m_file; }
    TServerForm* serverForm() const { return m_server; }
    QProgressBar* progressBar() const { return m_progress; }

private:
    QLineEdit* m_file;
    TServerForm* m_server;
    QProgressBar* m_progress;
    QLabel* m_state;
    QPushButton* m_start;
};
