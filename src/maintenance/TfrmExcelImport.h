#pragma once

#include "core/workbook.h"
#include "stores/importstore.h"

#include <QDialog>

class ImportTableModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTableWidget;

// "Excel 数据导入": the four-step wizard that brings members ("t_member") or
// goods ("t_goods") in from a workbook: workbook and sheet, the mapping of
// sheet columns to fields, an editable preview and the write.
class TfrmExcelImport : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExcelImport(const QString& tableName, QWidget* parent = nullptr);

    int step() const { return m_step; }
    void next(); // 下一步 / 完成
    void back(); // 上一步

    void openSample();     // 打开 beside the sample path
    void chooseWorkbook(); // 打开 beside the source path
    void selectSheet(int index);
    // The sheet column chosen for a mapping row ("" for none).
    void setMappingColumn(int row, const QString& column);
    QString mappingColumn(int row) const;

    void batchEdit();  // 批量修改当前所选列
    void deleteRows(); // 删除当前指定所选行

    ImportTableModel* sheetModel() const { return m_sheetModel; }
    ImportTableModel* previewModel() const { return m_previewModel; }
    QTableView* previewGrid() const { return m_preview; }
    QProgressBar* progressBar() const { return m_progress; }
    QString samplePath() const;
    // Largest progress value shown during the last conversion.
    int progressSeen() const { return m_progressSeen; }

private:
    void showStep(int step);
    bool enterSource();
    void enterMapping();
    void enterPreview();
    void save();
    QList<int> selectedPreviewRows() const;

    QWidget* buildPrepare();
    QWidget* buildSource();
    QWidget* buildMapping();
    QWidget* buildPreview();

    QString m_table;
    bool m_members;
    int m_step = 0;
    QVector<workbook::Sheet> m_sheets;
    int m_sheet = -1;
    QVector<importstore::MappingRow> m_mapping;
    int m_progressSeen = 0;

    QStackedWidget* m_pages;
    QLineEdit* m_edtSamplePath;
    QLineEdit* m_edtXlsFileName;
    QComboBox* m_sheetList;
    QTableView* m_sheetGrid;
    ImportTableModel* m_sheetModel;
    QTableWidget* m_mappingGrid;
    QTableView* m_preview;
    ImportTableModel* m_previewModel;
    QLabel* m_problems;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_cancel;
    QProgressBar* m_progress;
};
