#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVector>

// Rows of texts under column titles: a workbook sheet or the import preview.
// The preview is editable and marks the cells that cannot be imported.
class ImportTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ImportTableModel(bool editable, QObject* parent = nullptr);

    void setTable(const QStringList& titles, QVector<QStringList> rows);
    const QVector<QStringList>& rows() const { return m_rows; }
    const QStringList& titles() const { return m_titles; }

    // Sets one column of the given rows.
    void setColumn(const QList<int>& rows, int column, const QString& text);
    // Removes the given rows (any order).
    void removeRowList(QList<int> rows);

    // Marks cells with the reason they cannot be imported; an empty list
    // takes the marks away.
    void setMarks(const QVector<std::pair<QPair<int, int>, QString>>& marks);
    bool isMarked(int row) const { return m_markedRows.contains(row); }
    int markedRowCount() const { return int(m_markedRows.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool m_editable;
    QStringList m_titles;
    QVector<QStringList> m_rows;
    QHash<QPair<int, int>, QString> m_cellMarks;
    QHash<int, int> m_markedRows; // row -> number of marks
};
