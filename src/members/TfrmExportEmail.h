#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class TDataSet;

// Writes the mobile numbers (odd modes) or e-mail addresses (even modes) of
// the members of a list, or of every member, into a text file in the program
// folder and opens it.
class TfrmExportEmail : public QDialog
{
    Q_OBJECT
public:
    // `source`: the list whose rows are the current records (may be empty).
    TfrmExportEmail(int mode, TDataSet* source, QWidget* parent = nullptr);

    QLineEdit* fileNameBox() const { return m_fileName; }
    QRadioButton* allMembersButton() const { return m_all; }
    QCheckBox* utf8Box() const { return m_utf8; }
    QProgressBar* progressBar() const { return m_progress; }
    // The file last written (empty before).
    QString writtenFile() const { return m_written; }

    // "导出".
    void exportFile();

    static void Execute(int mode, TDataSet* source, QWidget* parent = nullptr);

private:
    QString baseCaption() const;

    int m_mode;
    TDataSet* m_source;
    QLineEdit* m_fileName;
    QRadioButton* m_current;
    QRadioButton* m_all;
    QCheckBox* m_utf8;
    QProgressBar* m_progress;
    QString m_written;
};
