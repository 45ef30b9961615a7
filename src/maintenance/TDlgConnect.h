#pragma once

#include "core/dmdata.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
class TServerForm;

// "连接网络数据库" at start-up: why the database could not be opened, and the
// choice between a database file and a database server with its fields.
class TDlgConnect : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgConnect(const TdmData::ConnectionChoice& start, QWidget* parent = nullptr);

    // What the operator chose (valid after 确定).
    TdmData::ConnectionChoice choice() const;

    void setServerMode(bool server);
    void browse();  // "浏览..."
    void confirm(); // 确定: checks the fields and closes

    QRadioButton* fileChoice() const { return m_useFile; }
    QRadioButton* serverChoice() const { return m_useServer; }
    QLineEdit* fileEdit() const { return m_file; }
    TServerForm* serverForm() const { return m_server; }
    QLabel* reasonLabel() const { return m_reason; }

    // Installs the dialog as the start-up connection dialog of the data module.
    static void install();

private:
    QLabel* m_reason;
    QRadioButton* m_useFile;
    QRadioButton* m_useServer;
    QLineEdit* m_file;
    QWidget* m_fileRow;
    TServerForm* m_server;
};
