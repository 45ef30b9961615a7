/*
 * A four-step wizard that imports rows from an Excel sheet into the table named m_table. Step 0
 * picks the workbook and can open a sample, step 1 reads the sheets and shows one, step 2 maps
 * each field the store lists for the table to a sheet column through a combo box, and step 3
 * previews the converted texts for editing. m_step drives next() and back(), and each transition
 * reloads the state the next page needs: m_sheets and m_sheet after reading, m_mapping and the
 * preview model after mapping. Finishing runs importcheck::check on the fields in use, marks any
 * problems in the preview, and writes only when there are none.
 */
#include "maintenance/TfrmExcelImport.h"

#include "core/config.h"
#include "core/dmdata.h"
#include "widgets/griddialogs.h"
#include "core/support.h"
#include "widgets/ui_support.h"
#include "maintenance/importtablemodel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QLabel* pageTitle(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    // Page titles are 1.3 times the default point size, in bold.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    l->setFont(f);
    return l;
}

QGroupBox* explanation(const QStringList& lines, QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("说明"), parent);
    auto* layout = new QVBoxLayout(box);
    auto* text = new QLabel(lines.join(QLatin1Char('\n')), box);
    text->setWordWrap(true);
    layout->addWidget(text);
    return box;
}

// The preview shows the converted texts; at most this many problems are
// listed in the message (all are marked in the grid).
constexpr int kListedProblems = 10;

} // namespace

TfrmExcelImport::TfrmExcelImport(const QString& tableName, QWidget* parent)
    : QDialog(parent), m_table(tableName),
      m_members(tableName.contains(QLatin1String("mem"), Qt::CaseInsensitive))
{
    setObjectName(QStringLiteral("frmExcelImport"));
    setWindowTitle(QStringLiteral("Excel 数据导入"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Pages are added in step order, so a step number is also the stack index used by showStep().
    m_pages->addWidget(buildPrepare());
    m_pages->addWidget(buildSource());
    m_pages->addWidget(buildMapping());
    m_pages->addWidget(buildPreview());

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->hide();
    m_back = new QPushButton(QStringLiteral("上一步"), this);
    m_back->setObjectName(QStringLiteral("Button3"));
    m_next = new QPushButton(QStringLiteral("下一步"), this);
    m_next->setObjectName(QStringLiteral("Button4"));
    m_next->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("取  消"), this);
    m_cancel->setObjectName(QStringLiteral("Button5"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    resize(720, 520);

    connect(m_back, &QPushButton::clicked, this, &TfrmExcelImport::back);
    connect(m_next, &QPushButton::clicked, this, &TfrmExcelImport::next);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The sample edit is created inside buildPrepare(), so this line must come after the pages are
    // built.
    m_edtSamplePath->setText(samplePath());
    showStep(0);
}

QString TfrmExcelImport::samplePath() const
{
    return appenv::programDir() + (m_members ? QStringLiteral("sample1.xls") : QStringLiteral("sample2.xls"));
}

QWidget* TfrmExcelImport::buildPrepare()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* welcome = pageTitle(QStringLiteral("欢迎使用澜岫数据导入向导"), page);
    auto* sampleLabel = new QLabel(QStringLiteral("您可以参考以下模版来制做导入源文件"), page);
    m_edtSamplePath = new QLineEdit(page);
    m_edtSamplePath->setObjectName(QStringLiteral("edtSamplePath"));
    m_edtSamplePath->setReadOnly(true);
    sampleLabel->setBuddy(m_edtSamplePath);
    auto* openSampleButton = new QPushButton(QStringLiteral("打开"), page);
    openSampleButton->setObjectName(QStringLiteral("btnOpenSample"));
    auto* sourceLabel = new QLabel(QStringLiteral("请选择要导入的Excel源文件"), page);
    m_edtXlsFileName = new QLineEdit(page);
    m_edtXlsFileName->setObjectName(QStringLiteral("edtXlsFileName"));
    sourceLabel->setBuddy(m_edtXlsFileName);
    auto* openSourceButton = new QPushButton(QStringLiteral("打开"), page);
    openSourceButton->setObjectName(QStringLiteral("btnOpenXls"));

    auto* sampleRow = new QHBoxLayout;
    sampleRow->addWidget(m_edtSamplePath, 1);
    sampleRow->addWidget(openSampleButton);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(m_edtXlsFileName, 1);
    sourceRow->addWidget(openSourceButton);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle(QStringLiteral("数据准备"), page));
    layout->addWidget(welcome);
    layout->addSpacing(16);
    layout->addWidget(sampleLabel);
    layout->addLayout(sampleRow);
    layout->addSpacing(16);
    layout->addWidget(sourceLabel);
    layout->addLayout(sourceRow);
    layout->addStretch();

    connect(openSampleButton, &QPushButton::clicked, this, &TfrmExcelImport::openSample);
    connect(openSourceButton, &QPushButton::clicked, this, &TfrmExcelImport::chooseWorkbook);
    return page;
}

QWidget* TfrmExcelImport::buildSource()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto* sheetLabel = new QLabel(QStringLiteral("请选择一个表名："), page);
    m_sheetList = new QComboBox(page);
    m_sheetList->setObjectName(QStringLiteral("ComboBox1"));
    sheetLabel->setBuddy(m_sheetList);
    m_sheetModel = new ImportTableModel(false, this);
    m_sheetGrid = new QTableView(page);
    m_sheetGrid->setObjectName(QStringLiteral("DBGridEh1"));
    m_sheetGrid->setModel(m_sheetModel);
    m_sheetGrid->horizontalHeader()->setDefaultSectionSize(75);
    m_sheetGrid->verticalHeader()->setDefaultSectionSize(22);
    auto* row = new QHBoxLayout;
    row->addWidget(sheetLabel);
    row->addWidget(m_sheetList, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle(QStringLiteral("源文件"), page));
    layout->addLayout(row);
    layout->addWidget(m_sheetGrid, 1);
    layout->addWidget(new QLabel(QStringLiteral("以上是要导入的数据，请检查是否有误！"), page));
    // activated fires only on a user choice, so selectSheet's own setCurrentIndex does not call it
    // again.
    connect(m_sheetList, &QComboBox::activated, this, &TfrmExcelImport::selectSheet);
    return page;
}

QWidget* TfrmExcelImport::buildMapping()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet3"));
    // Column 0 holds a read-only field title and column 1 a combo box set as a cell widget, which
    // mappingColumn() reads.
    m_mappingGrid = new QTableWidget(0, 2, page);
    m_mappingGrid->setObjectName(QStringLiteral("DBGrid2"));
    m_mappingGrid->setHorizontalHeaderLabels({QStringLiteral("源字段名"), QStringLiteral("对应的Excel字段")});
    m_mappingGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_mappingGrid->setColumnWidth(0, 160);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle(QStringLiteral("对应字段"), page));
    layout->addWidget(m_mappingGrid, 1);
    layout->addWidget(explanation({QStringLiteral("源字段名") + QStringLiteral("    ") +
                                       QStringLiteral("是指在本系统资料中显示的字段名称（中文）"),
                                   QStringLiteral("对应的Excel字段") + QStringLiteral("    ") +
                                       QStringLiteral("是指在Excel表格中显示的第一行名称（中文）"),
                                   QStringLiteral("请从对应的Excel字段列表中选择相对应的项目来，"),
                                   QStringLiteral("匹配源字段；若没有对应的源字段，请把该源字段"),
                                   QStringLiteral("清为空白即可。")},
                                  page));
    return page;
}

QWidget* TfrmExcelImport::buildPreview()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet4"));
    m_previewModel = new ImportTableModel(true, this);
    m_preview = new QTableView(page);
    m_preview->setObjectName(QStringLiteral("DBGridEh3"));
    m_preview->setModel(m_previewModel);
    m_preview->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_preview->horizontalHeader()->setDefaultSectionSize(75);
    m_preview->verticalHeader()->setDefaultSectionSize(22);
    m_preview->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* batch = new QAction(QStringLiteral("批量修改当前所选列"), m_preview);
    batch->setObjectName(QStringLiteral("actBatchEdit"));
    auto* remove = new QAction(QStringLiteral("删除当前指定所选行"), m_preview);
    remove->setObjectName(QStringLiteral("actDeleteRows"));
    m_preview->addAction(batch);
    m_preview->addAction(remove);
    connect(batch, &QAction::triggered, this, &TfrmExcelImport::batchEdit);
    connect(remove, &QAction::triggered, this, &TfrmExcelImport::deleteRows);

    m_problems = new QLabel(page);
    m_problems->setObjectName(QStringLiteral("lblProblems"));
    m_problems->setStyleSheet(QStringLiteral("color: #c00000"));
    m_problems->hide();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle(QStringLiteral("结果预览"), page));
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_problems);
    layout->addWidget(explanation(
        {QStringLiteral("以上表格处于预览状态，未正式导入数据库中"),
         QStringLiteral("你可以在些表格中将各项补充完整"),
         QStringLiteral(
             "要批量修改时，请先把鼠标移动在左边的固定列上，当鼠标变为黑箭头时，再配合CTRL或SHIFT键"),
         QStringLiteral("来选择要修改的行，然后右键点击要修改的某列，在弹出的对话框中输入要修改的值即可。"),
         QStringLiteral(
             "对于不需要导入的行（系统中不允许导入空行，如果出现空行，可以选中空行），然后删除。")},
        page));
    return page;
}

void TfrmExcelImport::showStep(int step)
{
    m_step = step;
    // min keeps the stack index in range; step 3 is also where the finish button saves.
    m_pages->setCurrentIndex(std::min(step, 3));
    m_back->setEnabled(step > 0);
    m_next->setEnabled(true);
}

void TfrmExcelImport::next()
{
    // From step 0, next() only moves on if the workbook was read. Later steps switch the page
    // first and then fill it. Step 3 saves without changing page.
    switch (m_step) {
    case 0:
        if (enterSource())
            showStep(1);
        break;
    case 1:
        showStep(2);
        enterMapping();
        break;
    case 2:
        showStep(3);
        enterPreview();
        break;
    default:
        save();
        break;
    }
}

// Going back to step 1 reads the workbook again and selects its first sheet. Going back to step 2
// reloads the stored mapping, so combo choices and preview edits are lost.
void TfrmExcelImport::back()
{
    switch (m_step) {
    case 1:
        showStep(0);
        break;
    case 2:
        if (enterSource())
            showStep(1);
        break;
    case 3:
        showStep(2);
        enterMapping();
        break;
    default:
        break;
    }
}

void TfrmExcelImport::openSample()
{
    const QString path = samplePath();
    if (!QFileInfo::exists(path)) {
        ShowMess(QStringLiteral("例子Excel文件不存在，请检查！"), mkInformation);
        return;
    }
    TdmData::openWithDesktop(path);
}

void TfrmExcelImport::chooseWorkbook()
{
    const QString file =
        filedialogs::getOpenFileName(this, QStringLiteral("请选择excel源文件"),
                                     QFileInfo(m_edtXlsFileName->text().trimmed()).absolutePath(),
                                     QStringLiteral("Excel文件(*.xls *.xlsx)"));
    if (!file.isEmpty())
        m_edtXlsFileName->setText(file);
}

bool TfrmExcelImport::enterSource()
{
    const QString path = m_edtXlsFileName->text().trimmed();
    QVector<workbook::Sheet> sheets;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The && stops early on an empty path or a non-file, so error stays empty and nothing is
    // logged.
    const bool ok = !path.isEmpty() && QFileInfo(path).isFile() && workbook::read(path, &sheets, &error);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        if (!error.isEmpty())
            qWarning("import: %s", qPrintable(error));
        ShowMess(QStringLiteral("请选择要导入的excel源文件！"), mkInformation);
        return false;
    }
    // The sheets are replaced only after a successful read; a failure keeps the previous workbook.
    m_sheets = std::move(sheets);
    m_sheetList->clear();
    for (const workbook::Sheet& s : std::as_const(m_sheets))
        m_sheetList->addItem(s.name);
    // The first sheet is shown by default, or none (-1) when the workbook has no sheets.
    selectSheet(m_sheets.isEmpty() ? -1 : 0);
    return true;
}

void TfrmExcelImport::selectSheet(int index)
{
    // Any out-of-range index becomes -1, which clears both the combo and the grid.
    m_sheet = index >= 0 && index < m_sheets.size() ? index : -1;
    if (m_sheetList->currentIndex() != m_sheet)
        m_sheetList->setCurrentIndex(m_sheet);
    if (m_sheet < 0) {
        m_sheetModel->setTable({}, {});
        return;
    }
    const workbook::Sheet& s = m_sheets.at(m_sheet);
    m_sheetModel->setTable(s.columns, s.rows);
}

void TfrmExcelImport::enterMapping()
{
    m_next->setText(QStringLiteral("下一步"));
    // The mapping is fetched from the store on every entry, so each combo starts at its stored
    // column.
    m_mapping = importstore::mapping(*dmData, m_table);
    const QStringList columns = m_sheet >= 0 ? m_sheets.at(m_sheet).columns : QStringList();
    m_mappingGrid->setRowCount(0);
    m_mappingGrid->setRowCount(int(m_mapping.size()));
    for (int r = 0; r < m_mapping.size(); ++r) {
        auto* title = new QTableWidgetItem(m_mapping.at(r).title);
        title->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_mappingGrid->setItem(r, 0, title);
        auto* combo = new QComboBox(m_mappingGrid);
        combo->setObjectName(QStringLiteral("cbColumn") + QString::number(r));
        // The blank first item means not mapped; findText on an empty stored column finds it at
        // index 0.
        combo->addItem(QString());
        combo->addItems(columns);
        // A stored column the sheet lacks stays visible, so that the
        // conversion can name it.
        const QString stored = m_mapping.at(r).column;
        // For example, a stored column missing from the sheet is appended and selected, and
        // enterPreview() then reports it as an error if the sheet has rows.
        if (!stored.isEmpty() && combo->findText(stored) < 0)
            combo->addItem(stored);
        combo->setCurrentIndex(combo->findText(stored));
        m_mappingGrid->setCellWidget(r, 1, combo);
    }
    QStringList titles;
    for (const importstore::MappingRow& m : std::as_const(m_mapping))
        titles << m.title;
    // The preview keeps its headers but has no rows until step 3 fills it.
    m_previewModel->setTable(titles, {});
}

void TfrmExcelImport::setMappingColumn(int row, const QString& column)
{
    auto* combo = qobject_cast<QComboBox*>(m_mappingGrid->cellWidget(row, 1));
    if (!combo)
        return;
    // A column the combo lacks is appended before being selected.
    if (combo->findText(column) < 0)
        combo->addItem(column);
    combo->setCurrentIndex(combo->findText(column));
}

QString TfrmExcelImport::mappingColumn(int row) const
{
    auto* combo = qobject_cast<QComboBox*>(m_mappingGrid->cellWidget(row, 1));
    // A row with no combo reads as unmapped.
    return combo ? combo->currentText() : QString();
}

void TfrmExcelImport::enterPreview()
{
    m_next->setText(QStringLiteral("完成"));
    m_problems->hide();
    QStringList titles;
    QVector<int> source; // sheet column per preview column, -1 for none
    bool anyColumn = false;
    const workbook::Sheet empty;
    // With no sheet selected, an empty sheet stands in, so every mapped column gives -1 without an
    // error.
    const workbook::Sheet& sheet = m_sheet >= 0 ? m_sheets.at(m_sheet) : empty;
    for (int r = 0; r < m_mapping.size(); ++r) {
        titles << m_mapping.at(r).title;
        const QString column = mappingColumn(r);
        int index = -1;
        if (!column.isEmpty()) {
            index = int(sheet.columns.indexOf(column));
            // An unknown column only aborts when the sheet has rows; the preview is left with
            // headers and no rows.
            if (index < 0 && !sheet.rows.isEmpty()) {
                m_previewModel->setTable(titles, {});
                ShowMess(QStringLiteral("字段“") + column + QStringLiteral("”出错，导入失败！"), mkError);
                return;
            }
            // anyColumn records whether any mapping hit a real sheet column; when none did, the
            // preview gets no rows at all.
            anyColumn = anyColumn || index >= 0;
        }
        source << index;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // max(1, …) keeps the range non-empty for a sheet with no rows.
    m_progress->setRange(0, std::max(1, int(sheet.rows.size())));
    m_progress->setValue(1);
    m_progress->show();
    m_progressSeen = 0;
    QVector<QStringList> rows;
    if (anyColumn) {
        rows.reserve(sheet.rows.size());
        // The bar moves about once per percent: 250 rows gives step 2 and updates at 2, 4, … 250,
        // while fewer than 200 rows gives step 1.
        const int step = std::max(1, int(sheet.rows.size()) / 100);
        for (int i = 0; i < sheet.rows.size(); ++i) {
            const QStringList& in = sheet.rows.at(i);
            QStringList out;
            out.reserve(source.size());
            for (int c : std::as_const(source))
                out << (c >= 0 ? in.value(c) : QString());
            rows << out;
            if ((i + 1) % step == 0 || i + 1 == sheet.rows.size()) {
                m_progress->setValue(i + 1);
                // m_progressSeen keeps the highest value the bar has shown during this fill.
                m_progressSeen = std::max(m_progressSeen, m_progress->value());
            }
        }
    }
    m_previewModel->setTable(titles, std::move(rows));
    m_progress->hide();
    QApplication::restoreOverrideCursor();
}

QList<int> TfrmExcelImport::selectedPreviewRows() const
{
    QList<int> rows;
    // selectedRows() only lists rows selected as a whole, as through the row header; the result is
    // sorted ascending.
    for (const QModelIndex& i : m_preview->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TfrmExcelImport::batchEdit()
{
    const QList<int> rows = selectedPreviewRows();
    if (rows.isEmpty()) {
        ShowMess(QStringLiteral("请选中要更新的行，前面的固定行显示为箭头，\r表示选中行！"), mkInformation);
        return;
    }
    // The value goes into the current cell's column; an empty input changes nothing, so it cannot
    // blank a column.
    const int column = m_preview->currentIndex().column();
    const QString value = griddialogs::InputFieldValue(this);
    if (!value.isEmpty())
        m_previewModel->setColumn(rows, column, value);
}

void TfrmExcelImport::deleteRows()
{
    const QList<int> rows = selectedPreviewRows();
    if (rows.isEmpty()) {
        // With no whole row selected, only the current row is offered for deletion, after its own
        // confirmation.
        const int current = m_preview->currentIndex().row();
        if (current >= 0 && ShowMess(QStringLiteral("真的要删除当前行吗？"), mkQuestion) == maYes)
            m_previewModel->removeRowList({current});
        return;
    }
    if (ShowMess(QStringLiteral("真的要删除当前选中的多行数据吗？"), mkQuestion) != maNo)
        m_previewModel->removeRowList(rows);
}

void TfrmExcelImport::save()
{
    // Fields the preview fills: mapped to a sheet column, or typed into.
    const QVector<QStringList>& preview = m_previewModel->rows();
    // used and columns run in parallel: columns[k] is the preview column of the field used[k].
    QVector<importstore::MappingRow> used;
    QVector<int> columns;
    for (int c = 0; c < m_mapping.size(); ++c) {
        // A field counts as filled when it is mapped or any preview row has text in it, so a
        // column typed into by batch edit is imported as well.
        bool filled = !mappingColumn(c).isEmpty();
        for (int r = 0; !filled && r < preview.size(); ++r)
            filled = !preview.at(r).at(c).isEmpty();
        if (filled) {
            used << m_mapping.at(c);
            columns << c;
        }
    }
    const QVector<importcheck::Field> fields = importstore::fields(*dmData, m_table, used);
    QVector<QStringList> texts;
    texts.reserve(preview.size());
    // Each text row keeps only the used columns, in the same order as fields.
    for (const QStringList& row : preview) {
        QStringList t;
        t.reserve(columns.size());
        for (int c : std::as_const(columns))
            t << row.at(c);
        texts << t;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The check gets the fields, the texts and importstore's keys for these fields; problems and
    // converted values come back in one result.
    const importcheck::Result checked =
        importcheck::check(fields, texts, importstore::keys(*dmData, m_table, fields));
    QApplication::restoreOverrideCursor();
    if (!checked.problems.isEmpty()) {
        QVector<std::pair<QPair<int, int>, QString>> marks;
        QStringList listed;
        for (const importcheck::Problem& p : checked.problems) {
            // p.column indexes the used fields, so columns maps it back to the preview column it
            // marks.
            marks.append({{p.row, columns.at(p.column)}, p.message});
            // Every problem is marked, but only the first kListedProblems messages are listed,
            // followed by an ellipsis when there are more.
            if (listed.size() < kListedProblems)
                listed << p.message;
        }
        m_previewModel->setMarks(marks);
        const QString count = QStringLiteral("共有%1行数据不能导入，已在预览中用红色标出")
                                  .arg(m_previewModel->markedRowCount());
        m_problems->setText(count + QStringLiteral("，请修改或删除这些行后再按“完成”。"));
        m_problems->show();
        const QModelIndex first =
            m_previewModel->index(checked.problems.first().row, columns.at(checked.problems.first().column));
        m_preview->scrollTo(first);
        m_preview->setCurrentIndex(first);
        ShowMess(count + QStringLiteral("，没有导入任何数据：\r") + listed.join(QLatin1Char('\r')) +
                     (checked.problems.size() > kListedProblems ? QStringLiteral("\r……") : QString()),
                 mkError);
        // One problem anywhere means nothing is written.
        return;
    }
    // Marks left from an earlier failed attempt are cleared.
    m_previewModel->setMarks({});
    m_problems->hide();

    QVector<QVariantList> values;
    values.reserve(checked.values.size());
    // emptyRows must be ascending for this merge: with five value rows and emptyRows {1, 3}, rows
    // 0, 2 and 4 are written.
    for (int r = 0, skip = 0; r < checked.values.size(); ++r) {
        if (skip < checked.emptyRows.size() && checked.emptyRows.at(skip) == r) {
            ++skip;
            continue;
        }
        values << checked.values.at(r);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const store::Status status = importstore::write(*dmData, m_table, fields, values);
    QApplication::restoreOverrideCursor();
    if (status != store::Status::Ok) {
        ShowMess(QStringLiteral("导入失败，请联系管理人员....."), mkError);
        return;
    }
    ShowMess(QStringLiteral("导入非常成功，请检查资料表核对！"), mkInformation);
    // The dialog closes only after a successful write; on failure it stays open with the preview
    // intact.
    accept();
}
