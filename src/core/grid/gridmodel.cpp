/*
 * Shows a TDataSet as a flat Qt table whose columns come from a list of TGridColumn, each tied to
 * a field of the set by name. remap keeps, per column, the field's index in the set and its
 * display-text function; it runs after any change of set, columns, display text or reset. Signals
 * of the data set drive the model's resets, row insertions and cell updates. Footer sums are
 * cached by field index and dropped on reset or when a value changes. Further rows are read lazily
 * through a deferred call.
 */
#include "core/grid/gridmodel.h"

#include "core/dataset.h"
#include "core/grid/displayformat.h"

#include <QTimer>

namespace {
// Any value other than center or right gives left alignment; every cell is centred vertically.
Qt::Alignment toQt(int alignment)
{
    switch (alignment) {
    case TGridColumn::AlignCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TGridColumn::AlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

TGridModel::TGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TGridModel::setDataSet(TDataSet* set)
{
    // The same set again causes no reset, so views keep their scroll position and selection.
    if (set == m_set)
        return;
    beginResetModel();
    // Drops every connection from the old set to this model, so a set no longer shown cannot
    // update it.
    if (m_set)
        disconnect(m_set, nullptr, this, nullptr);
    m_set = set;
    if (m_set) {
        connect(m_set, &TDataSet::aboutToReset, this, &TGridModel::onAboutToReset);
        connect(m_set, &TDataSet::reset, this, &TGridModel::onReset);
        connect(m_set, &TDataSet::valueChanged, this, &TGridModel::onValueChanged);
        // Appended rows are relayed as an insertion rather than a reset, so views keep their
        // selection while more rows arrive.
        connect(m_set, &TDataSet::rowsAboutToBeAppended, this,
                [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
        connect(m_set, &TDataSet::rowsAppended, this, [this]() { endInsertRows(); });
        connect(m_set, &TDataSet::sumsReady, this, [this]() {
            m_sums.clear();
            emit footerChanged();
        });
        connect(m_set, &QObject::destroyed, this, [this]() {
            beginResetModel();
            m_sums.clear();
            remap();
            endResetModel();
        });
    }
    // Cached sums belong to the old set and must go before the new one is shown.
    m_sums.clear();
    remap();
    endResetModel();
    emit footerChanged();
}

void TGridModel::setColumns(const QVector<TGridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    remap();
    endResetModel();
    emit footerChanged();
}

void TGridModel::setColumn(int col, const TGridColumn& column)
{
    if (col < 0 || col >= m_columns.size())
        return;
    // Only a change of field, ignoring case, needs a new mapping; a new title or format keeps the
    // old field index.
    const bool sameField = m_columns.at(col).fieldName.compare(column.fieldName, Qt::CaseInsensitive) == 0;
    m_columns[col] = column;
    if (!sameField)
        remap();
    emit headerDataChanged(Qt::Horizontal, col, col);
    // With no rows, index(0, col) would be invalid, so the signal is skipped.
    if (rowCount() > 0)
        emit dataChanged(index(0, col), index(rowCount() - 1, col));
    emit footerChanged();
}

// Width and visibility are only stored, with no signal, so a view that has already laid out its
// columns is not told.
void TGridModel::setColumnWidth(int col, int width)
{
    if (col >= 0 && col < m_columns.size() && width > 0)
        m_columns[col].width = width;
}

void TGridModel::setColumnVisible(int col, bool visible)
{
    if (col >= 0 && col < m_columns.size())
        m_columns[col].visible = visible;
}

// Returns the first column whose field matches, ignoring case, or -1 when none does.
int TGridModel::findColumn(const QString& fieldName) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TGridModel::fieldColumn(int col) const
{
    // Gives -1 both for a column out of range and for a column whose field the set lacks.
    return m_fieldCols.value(col, -1);
}

void TGridModel::setDisplayText(const QString& fieldName, DisplayTextFn fn)
{
    // Keys are lower-cased, so "Price" and "price" share one function; an empty fn removes it.
    if (fn)
        m_displayText.insert(fieldName.toLower(), std::move(fn));
    else
        m_displayText.remove(fieldName.toLower());
    remap();
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TGridModel::setRowColors(RowColorsFn fn)
{
    m_rowColors = std::move(fn);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

void TGridModel::setEditable(bool editable)
{
    m_editable = editable;
}

// Both vectors always have one entry per column; without a set every field index is -1.
void TGridModel::remap()
{
    m_fieldCols.resize(m_columns.size());
    m_colDisplay.resize(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString& field = m_columns.at(i).fieldName;
        m_fieldCols[i] = m_set ? m_set->fieldIndex(field) : -1;
        m_colDisplay[i] = m_displayText.value(field.toLower());
    }
}

// m_resetting pairs the begin and end calls: a second announcement before the reset is ignored,
// and a reset that came without one opens its own begin in onReset.
void TGridModel::onAboutToReset()
{
    if (m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

void TGridModel::onReset()
{
    if (!m_resetting)
        beginResetModel();
    m_resetting = false;
    m_sums.clear();
    remap();
    endResetModel();
    emit footerChanged();
}

void TGridModel::onValueChanged(int row, int col)
{
    // col is the field's index in the set, not a grid column, so every grid column showing that
    // field is refreshed, and only that field's cached sum is dropped.
    m_sums.remove(col);
    for (int i = 0; i < m_fieldCols.size(); ++i)
        if (m_fieldCols.at(i) == col)
            emit dataChanged(index(row, i), index(row, i));
    emit footerChanged();
}

QString TGridModel::cellText(int row, int col) const
{
    if (!m_set || col < 0 || col >= m_columns.size())
        return {};
    const int fc = m_fieldCols.at(col);
    const QVariant v = fc >= 0 ? m_set->value(row, fc) : QVariant();
    // A display-text function takes precedence over the column's display format.
    if (const DisplayTextFn& fn = m_colDisplay.at(col))
        return fn(v, row);
    return displayformat::formatValue(v, m_columns.at(col).displayFormat);
}

double TGridModel::columnSum(int col) const
{
    return sumOf(col).value_or(0.0);
}

bool TGridModel::columnSumReady(int col) const
{
    return sumOf(col).has_value();
}

std::optional<double> TGridModel::sumOf(int col) const
{
    const int fc = fieldColumn(col);
    // A missing set or an unmapped column counts as a ready sum of 0.
    if (!m_set || fc < 0)
        return 0.0;
    auto it = m_sums.constFind(fc);
    if (it != m_sums.constEnd())
        return it.value();
    // Every summed footer at once: one reading of a result not yet in memory.
    QVector<int> wanted{fc};
    for (int i = 0; i < m_columns.size(); ++i) {
        const int other = m_fieldCols.at(i);
        if (m_columns.at(i).footerType == TGridColumn::FooterSum && other >= 0 && !m_sums.contains(other) &&
            !wanted.contains(other))
            wanted << other;
    }
    // Example: columns A (sum, field 2), B (sum, field 5) and C (no footer); asking for A reads
    // fields {2, 5} together, so a later request for B is served from the cache.
    bool ready = true;
    const QVector<double> sums = m_set->sums(wanted, &ready);
    // Nothing is cached when the result is not yet in memory; sumsReady later clears the cache and
    // emits footerChanged, so the footer asks again.
    if (!ready)
        return std::nullopt;
    for (int i = 0; i < wanted.size(); ++i)
        m_sums.insert(wanted.at(i), sums.value(i));
    // wanted starts with fc, so the first sum is the one asked for.
    return sums.value(0);
}

QString TGridModel::footerText(int col) const
{
    if (col < 0 || col >= m_columns.size())
        return {};
    const TGridColumn& c = m_columns.at(col);
    switch (c.footerType) {
    case TGridColumn::FooterText:
        return c.footerValue;
    case TGridColumn::FooterSum: {
        const std::optional<double> sum = sumOf(col);
        // A sum still pending shows as an empty footer.
        return sum ? displayformat::formatNumber(*sum, c.footerFormat) : QString();
    }
    default:
        return {};
    }
}

int TGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_set)
        return 0;
    return m_set->recordCount();
}

int TGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_set)
        return {};
    const int row = index.row();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, col);
    case Qt::EditRole: {
        const int fc = m_fieldCols.at(col);
        return fc >= 0 ? m_set->value(row, fc) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(toQt(m_columns.at(col).alignment));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        if (!m_rowColors)
            return {};
        // The row function runs once per role asked; an invalid colour leaves the view's default.
        const TRowColors colors = m_rowColors(row);
        const QColor& c = role == Qt::ForegroundRole ? colors.text : colors.background;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return m_columns.at(section).title;
    case Qt::TextAlignmentRole:
        // Headers are centred whatever the column's own alignment is.
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::InitialSortOrderRole:
        return QVariant::fromValue(static_cast<int>(Qt::AscendingOrder));
    default:
        return {};
    }
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    // A cell is editable only when the model is, the column is not read-only and the column is
    // mapped to a field.
    if (m_editable && !m_columns.at(index.column()).readOnly && m_fieldCols.at(index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Going through flags ensures an unmapped column (field index -1) never reaches setValue.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !m_set)
        return false;
    // The data set announces the change (valueChanged), which updates the view.
    m_set->setValue(index.row(), m_fieldCols.at(index.column()), value);
    return true;
}

bool TGridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_set && m_set->canFetchMore();
}

void TGridModel::fetchMore(const QModelIndex& parent)
{
    // Read when the caller's work is done: a view (or a check of the model)
    // asks while it handles a signal of this model.
    if (parent.isValid() || !m_set || m_fetchPending)
        return;
    // m_fetchPending folds repeated requests within one pass of the event loop into a single read.
    m_fetchPending = true;
    QTimer::singleShot(0, this, [this]() {
        m_fetchPending = false;
        if (m_set)
            m_set->fetchMore();
    });
}
