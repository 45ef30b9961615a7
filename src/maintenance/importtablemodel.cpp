/*
 * Holds a grid of texts under column titles for the import wizard's sheet and preview tables, and
 * serves it to Qt views through the table-model interface. setTable replaces the whole grid, and
 * setMarks replaces the whole set of marks. data and headerData turn the marks into cell colours,
 * row-header colours and tooltips. The only edits go through setData, which refuses everything
 * unless the model was built editable; setColumn and removeRowList are the batch edits built on it
 * and on row removal.
 */
#include "maintenance/importtablemodel.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

ImportTableModel::ImportTableModel(bool editable, QObject* parent)
    : QAbstractTableModel(parent), m_editable(editable)
{
}

void ImportTableModel::setTable(const QStringList& titles, QVector<QStringList> rows)
{
    beginResetModel();
    m_titles = titles;
    m_rows = std::move(rows);
    // Pads short rows with empty texts and cuts long ones, so every row has exactly one text per
    // title; for example, with 3 titles a 5-cell row keeps its first 3 cells. This lets data()
    // index any column that passes checkIndex.
    for (QStringList& r : m_rows)
        r.resize(m_titles.size());
    // Old marks point at rows of the previous table, so they are dropped with it.
    m_cellMarks.clear();
    m_markedRows.clear();
    endResetModel();
}

void ImportTableModel::setColumn(const QList<int>& rows, int column, const QString& text)
{
    if (column < 0 || column >= m_titles.size())
        return;
    for (int r : rows)
        if (r >= 0 && r < m_rows.size())
            setData(index(r, column), text);
}

void ImportTableModel::removeRowList(QList<int> rows)
{
    // Removing from the highest row down keeps the lower numbers valid. Sorting first also puts
    // equal numbers side by side for unique: for example, {2,5,2} becomes {5,2,2} and then {5,2}.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int r : rows) {
        if (r < 0 || r >= m_rows.size())
            continue;
        beginRemoveRows(QModelIndex(), r, r);
        m_rows.removeAt(r);
        endRemoveRows();
    }
    // Marks refer to row numbers that have moved: the next check renews them.
    if (!m_cellMarks.isEmpty())
        setMarks({});
}

void ImportTableModel::setMarks(const QVector<std::pair<QPair<int, int>, QString>>& marks)
{
    m_cellMarks.clear();
    m_markedRows.clear();
    for (const auto& m : marks) {
        // A cell listed twice keeps its last reason, but its row counter rises once per entry.
        m_cellMarks.insert(m.first, m.second);
        ++m_markedRows[m.first.first];
    }
    // Backgrounds may change anywhere, so the whole grid is announced; with no rows there is no
    // valid corner index to send.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_titles.size()) - 1));
    emit headerDataChanged(Qt::Vertical, 0, std::max(0, int(m_rows.size()) - 1));
}

int ImportTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ImportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant ImportTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_rows.at(index.row()).at(index.column());
    case Qt::BackgroundRole:
        // A marked cell gets the stronger tint; other cells of a marked row get the light one.
        if (m_cellMarks.contains({index.row(), index.column()}))
            return QBrush(QColor(255, 170, 170));
        if (m_markedRows.contains(index.row()))
            return QBrush(QColor(255, 228, 228));
        return {};
    case Qt::ToolTipRole:
        return m_cellMarks.value({index.row(), index.column()});
    default:
        return {};
    }
}

bool ImportTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_editable || role != Qt::EditRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    m_rows[index.row()][index.column()] = value.toString();
    emit dataChanged(index, index);
    return true;
}

QVariant ImportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
            return m_titles.at(section);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    if (role == Qt::DisplayRole)
        return section + 1;
    if (role == Qt::ForegroundRole && m_markedRows.contains(section))
        return QBrush(Qt::red);
    return {};
}

Qt::ItemFlags ImportTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable)
        f |= Qt::ItemIsEditable;
    return f;
}
