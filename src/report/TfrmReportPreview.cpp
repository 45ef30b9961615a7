/*
 * Shows a prepared report page by page in a dialog, with a toolbar for opening, saving, printing,
 * page setup, export, zoom, page navigation and text search, and an optional outline tree beside
 * the page. TReportPageView only holds a pointer to the dialog's own TPreparedReport and paints
 * one page of it, converting the report's millimetres to screen pixels through the logical DPI and
 * the zoom. The dialog keeps the current page and zoom and pushes both into the view. Whenever the
 * report is replaced, by opening a file or by laying it out again after page setup, showReport
 * refreshes the view, the outline and the navigation controls. While m_fitWidth is set, the zoom
 * follows resizes of the dialog and of the scroll area; any explicit zoom clears it.
 */
#include "report/TfrmReportPreview.h"

#include "core/support.h"
#include "report/preparedfile.h"
#include "report/reportexport.h"
#include "widgets/commandhooks.h"
#include "widgets/ui_support.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

TReportPageView::TReportPageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageView"));
    setAutoFillBackground(false);
}

void TReportPageView::setReport(const TPreparedReport* report)
{
    // Only the address is stored. The dialog passes its own m_report member, and later
    // replacements assign into that same member, so the pointer stays valid.
    m_report = report;
    // A highlight belongs to one page of one report, so it is dropped here; find sets it again
    // after changing the page.
    m_highlight = QRectF();
    // The new report may have another page size, so the fixed widget size is recomputed.
    updateSize();
}

void TReportPageView::setPage(int page)
{
    m_page = page;
    m_highlight = QRectF();
    update();
}

void TReportPageView::setZoom(double zoom)
{
    m_zoom = zoom;
    updateSize();
}

QSizeF TReportPageView::pageSizePixels() const
{
    if (!m_report)
        return {};
    // Page dimensions are in millimetres and there are 25.4 mm per inch. For example, 210 mm at 96
    // dpi gives 210 * 96 / 25.4 ≈ 793.7 px. Without a report the size is empty, which fitPageWidth
    // treats as nothing to fit.
    return QSizeF(m_report->page.pageWidth() * logicalDpiX() / 25.4,
                  m_report->page.pageHeight() * logicalDpiY() / 25.4);
}

void TReportPageView::updateSize()
{
    const QSizeF s = pageSizePixels() * m_zoom;
    // The extra 24 px is a 12 px margin on each side; the 3 px shadow falls inside the right and
    // bottom margin. A fixed size lets the scroll area decide when scroll bars are needed.
    setFixedSize(static_cast<int>(s.width()) + 24, static_cast<int>(s.height()) + 24);
    update();
}

void TReportPageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    if (!m_report)
        return;
    const QSizeF s = pageSizePixels() * m_zoom;
    const QRectF pageRect(12, 12, s.width(), s.height());
    // The shadow is drawn first and offset by 3 px, so the white page covers all of it except a
    // strip on the right and bottom edges.
    p.fillRect(pageRect.translated(3, 3), QColor(0x40, 0x40, 0x40));
    p.fillRect(pageRect, Qt::white);
    // After moving the origin to the page corner and scaling, paintPage and the highlight draw in
    // the report's own millimetre coordinates, which is why the pen width is 0.4 and not a pixel
    // count.
    p.translate(pageRect.topLeft());
    setMillimetreScale(p, m_zoom);
    paintPage(p, *m_report, m_page);
    if (!m_highlight.isNull()) {
        p.setPen(QPen(QColor(0xE0, 0x20, 0x20), 0.4));
        // The fill is translucent (alpha 0x60), so the text found by a search stays readable under
        // it.
        p.setBrush(QColor(0xFF, 0xE0, 0x00, 0x60));
        p.drawRect(m_highlight);
    }
}

} // namespace report

using namespace report;

// The report is copied into the dialog. The order of steps matters: buildUi creates the view,
// outline and controls that setReport, fillOutline, setCurrentPage and showZoom all use.
TfrmReportPreview::TfrmReportPreview(const TPreparedReport& report, QWidget* parent)
    : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("TfrmReportPreview"));
    setWindowTitle(QStringLiteral("预览 - ") + m_report.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    buildUi();
    m_view->setReport(&m_report);
    fillOutline();
    fitToScreen(this, QSize(900, 700));
    setCurrentPage(0);
    showZoom();
}

void TfrmReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The viewport only gets its real width once the dialog is laid out and shown, so fitting is
    // done here and not in the constructor.
    if (m_fitWidth)
        fitPageWidth();
}

void TfrmReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Before the first show, widths are not meaningful; showEvent does the first fit.
    if (m_fitWidth && isVisible())
        fitPageWidth();
}

bool TfrmReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The page area also changes its width when the outline is shown or hidden.
    if (watched == m_scroll && event->type() == QEvent::Resize && m_fitWidth && isVisible())
        fitPageWidth();
    return QDialog::eventFilter(watched, event);
}

void TfrmReportPreview::buildUi()
{
    // Margins and spacing are zero, so the toolbar and the splitter fill the dialog edge to edge.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_toolBar);

    // Every action is parented to the dialog and given an object name, so it can be found with
    // findChild.
    auto action = [this](const QString& name, const QString& text) {
        auto* a = new QAction(text, this);
        a->setObjectName(name);
        return a;
    };

    QAction* actOpen = action(QStringLiteral("actOpen"), QStringLiteral("打开"));
    connect(actOpen, &QAction::triggered, this, &TfrmReportPreview::askOpen);
    m_toolBar->addAction(actOpen);
    QAction* actSave = action(QStringLiteral("actSave"), QStringLiteral("保存"));
    actSave->setShortcut(QKeySequence::Save);
    connect(actSave, &QAction::triggered, this, &TfrmReportPreview::askSave);
    m_toolBar->addAction(actSave);
    QAction* actPrint = action(QStringLiteral("actPrint"), QStringLiteral("打印"));
    actPrint->setShortcut(QKeySequence::Print);
    connect(actPrint, &QAction::triggered, this, &TfrmReportPreview::print);
    m_toolBar->addAction(actPrint);
    m_actPageSetup = action(QStringLiteral("actPageSetup"), QStringLiteral("页面设置"));
    connect(m_actPageSetup, &QAction::triggered, this, &TfrmReportPreview::pageSetup);
    m_toolBar->addAction(m_actPageSetup);

    auto* exportMenu = new QMenu(this);
    exportMenu->setObjectName(QStringLiteral("exportMenu"));
    const struct
    {
        const char* name;
        const char* text;
        ExportKind kind;
    } exports[] = {
        {"actExportPdf", "PDF 文件", ExportKind::Pdf},
        {"actExportPng", "PNG 图片", ExportKind::Png},
        {"actExportJpeg", "JPEG 图片", ExportKind::Jpeg},
        {"actExportBmp", "BMP 图片", ExportKind::Bmp},
        {"actExportHtml", "HTML 网页", ExportKind::Html},
        {"actExportText", "文本文件", ExportKind::Text},
        {"actExportCsv", "CSV 文件（分号分隔）", ExportKind::Csv},
        {"actExportRtf", "RTF 文档", ExportKind::Rtf},
        {"actExportXml", "XML 文件", ExportKind::Xml},
    };
    for (const auto& e : exports) {
        QAction* a = action(QLatin1String(e.name), QString::fromUtf8(e.text));
        // The kind is copied into a local so that each lambda captures its own value.
        const ExportKind kind = e.kind;
        connect(a, &QAction::triggered, this, [this, kind] { askExport(kind); });
        exportMenu->addAction(a);
    }
    auto* exportButton = new QToolButton(this);
    exportButton->setObjectName(QStringLiteral("btnExport"));
    exportButton->setText(QStringLiteral("导出"));
    exportButton->setMenu(exportMenu);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    m_toolBar->addWidget(exportButton);
    m_toolBar->addSeparator();

    m_actOutline = action(QStringLiteral("actOutline"), QStringLiteral("大纲"));
    m_actOutline->setCheckable(true);
    connect(m_actOutline, &QAction::toggled, this, &TfrmReportPreview::setOutlineVisible);
    m_toolBar->addAction(m_actOutline);

    QAction* actZoomOut = action(QStringLiteral("actZoomOut"), QStringLiteral("缩小"));
    connect(actZoomOut, &QAction::triggered, this, [this] {
        m_fitWidth = false;
        // Each step divides or multiplies by 1.25, and setZoom clamps the result. For example, 1.0
        // zoomed in twice gives 1.25 and then 1.5625 (shown as 156%). Clearing m_fitWidth stops
        // later resizes from overriding the choice.
        setZoom(m_zoom / 1.25);
    });
    QAction* actZoomIn = action(QStringLiteral("actZoomIn"), QStringLiteral("放大"));
    connect(actZoomIn, &QAction::triggered, this, [this] {
        m_fitWidth = false;
        setZoom(m_zoom * 1.25);
    });
    m_toolBar->addAction(actZoomOut);
    m_toolBar->addAction(actZoomIn);
    m_cbbZoom = new QComboBox(this);
    m_cbbZoom->setObjectName(QStringLiteral("cbbZoom"));
    // Items 0–4 map onto the zoom table in the activated handler; the last item selects page-width
    // fitting.
    m_cbbZoom->addItems({QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                         QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("页宽")});
    // The box shows the zoom in use; a percentage may also be typed in.
    m_cbbZoom->setEditable(true);
    // NoInsert keeps typed text out of the item list, so the item indexes stay aligned with the
    // zoom table.
    m_cbbZoom->setInsertPolicy(QComboBox::NoInsert);
    // The validator accepts one to three digits with an optional percent sign, such as "80" or
    // "150%".
    m_cbbZoom->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{1,3}%?")), m_cbbZoom));
    m_cbbZoom->setMinimumContentsLength(5);
    connect(m_cbbZoom, &QComboBox::activated, this, [this](int index) {
        const double zooms[] = {0.5, 0.75, 1.0, 1.5, 2.0};
        // Any index outside 0–4, which here can only be the page-width item, turns fitting on.
        m_fitWidth = !(index >= 0 && index < 5);
        if (m_fitWidth)
            fitPageWidth();
        else
            setZoom(zooms[index]);
        // The edit text is rewritten with the zoom actually in use, so after fitting the box shows
        // a percentage instead of the item's label.
        showZoom();
    });
    connect(m_cbbZoom->lineEdit(), &QLineEdit::returnPressed, this, &TfrmReportPreview::applyTypedZoom);
    m_toolBar->addWidget(m_cbbZoom);
    m_toolBar->addSeparator();

    m_actFirst = action(QStringLiteral("actFirst"), QStringLiteral("首页"));
    m_actPrior = action(QStringLiteral("actPrior"), QStringLiteral("上页"));
    m_actNext = action(QStringLiteral("actNext"), QStringLiteral("下页"));
    m_actLast = action(QStringLiteral("actLast"), QStringLiteral("末页"));
    m_actPrior->setShortcut(QKeySequence(Qt::Key_PageUp));
    m_actNext->setShortcut(QKeySequence(Qt::Key_PageDown));
    connect(m_actFirst, &QAction::triggered, this, [this] { setCurrentPage(0); });
    // No bounds check is needed here, because setCurrentPage clamps the page.
    connect(m_actPrior, &QAction::triggered, this, [this] { setCurrentPage(m_page - 1); });
    connect(m_actNext, &QAction::triggered, this, [this] { setCurrentPage(m_page + 1); });
    connect(m_actLast, &QAction::triggered, this, [this] { setCurrentPage(m_report.pageCount() - 1); });
    m_toolBar->addAction(m_actFirst);
    m_toolBar->addAction(m_actPrior);
    m_spnPage = new QSpinBox(this);
    m_spnPage->setObjectName(QStringLiteral("spnPage"));
    // With keyboard tracking off, valueChanged fires only when editing is finished, not on each
    // digit typed.
    m_spnPage->setKeyboardTracking(false);
    // The spin box counts pages from 1 while m_page counts from 0.
    connect(m_spnPage, &QSpinBox::valueChanged, this, [this](int v) { setCurrentPage(v - 1); });
    m_toolBar->addWidget(m_spnPage);
    m_lblPageCount = new QLabel(this);
    m_lblPageCount->setObjectName(QStringLiteral("lblPageCount"));
    m_toolBar->addWidget(m_lblPageCount);
    m_toolBar->addAction(m_actNext);
    m_toolBar->addAction(m_actLast);
    m_toolBar->addSeparator();

    m_edtSearch = new QLineEdit(this);
    m_edtSearch->setObjectName(QStringLiteral("edtSearch"));
    m_edtSearch->setPlaceholderText(QStringLiteral("查找"));
    m_edtSearch->setMaximumWidth(160);
    // Both Enter in the box and the find action call findNext; repeating the search continues
    // after the last hit.
    connect(m_edtSearch, &QLineEdit::returnPressed, this, &TfrmReportPreview::findNext);
    m_toolBar->addWidget(m_edtSearch);
    QAction* actFind = action(QStringLiteral("actFind"), QStringLiteral("查找"));
    actFind->setShortcut(QKeySequence::Find);
    connect(actFind, &QAction::triggered, this, &TfrmReportPreview::findNext);
    m_toolBar->addAction(actFind);
    m_toolBar->addSeparator();
    QAction* actClose = action(QStringLiteral("actClose"), QStringLiteral("关闭"));
    connect(actClose, &QAction::triggered, this, &QDialog::reject);
    m_toolBar->addAction(actClose);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);
    m_outline = new QTreeWidget(m_splitter);
    m_outline->setObjectName(QStringLiteral("outlineTree"));
    m_outline->setHeaderHidden(true);
    m_outline->setMinimumWidth(120);
    // The outline starts hidden, which matches the unchecked outline action.
    m_outline->hide();
    connect(m_outline, &QTreeWidget::itemClicked, this, &TfrmReportPreview::outlineClicked);
    // Both clicking and activating (for example with the keyboard) jump to the entry.
    connect(m_outline, &QTreeWidget::itemActivated, this, &TfrmReportPreview::outlineClicked);
    m_scroll = new QScrollArea(m_splitter);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Resizes of the scroll area, from moving the splitter or toggling the outline, are caught in
    // eventFilter to keep page-width fitting.
    m_scroll->installEventFilter(this);
    m_view = new TReportPageView(m_scroll);
    // The scroll area takes ownership of the view.
    m_scroll->setWidget(m_view);
    m_splitter->addWidget(m_outline);
    m_splitter->addWidget(m_scroll);
    // Only the page area grows with the window; the outline keeps its width, starting at 180 px.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({180, 720});
    layout->addWidget(m_splitter, 1);
}

bool TfrmReportPreview::outlineVisible() const
{
    // isHidden reflects the pane's own state even while the dialog itself is not shown, whereas
    // isVisible would be false then.
    return !m_outline->isHidden();
}

void TfrmReportPreview::setOutlineVisible(bool visible)
{
    {
        // Blocking signals stops setChecked from emitting toggled and so calling this method
        // again.
        const QSignalBlocker block(m_actOutline);
        m_actOutline->setChecked(visible);
    }
    m_outline->setVisible(visible);
}

void TfrmReportPreview::fillOutline()
{
    m_outline->clear();
    // Each item stores a page index and a top offset in millimetres, where -1 means the top of the
    // page. outlineClicked reads the same two roles by their literal values, so the two must stay
    // in step.
    constexpr int kPageRole = Qt::UserRole;
    constexpr int kTopRole = Qt::UserRole + 1;
    // A report without outline entries gets one item per page.
    if (m_report.outline.isEmpty()) {
        for (int pg = 0; pg < m_report.pageCount(); ++pg) {
            auto* item = new QTreeWidgetItem(m_outline, {QStringLiteral("第 %1 页").arg(pg + 1)});
            item->setData(0, kPageRole, pg);
            item->setData(0, kTopRole, -1.0);
        }
        return;
    }
    // Each entry goes below the nearest earlier entry of a lower level.
    QVector<QTreeWidgetItem*> parents;
    for (const TOutlineEntry& e : m_report.outline) {
        // parents holds the chain of items from the root down to the last entry, so trimming it to
        // e.level items leaves the new entry's parent last. For levels 0, 1, 1, 0: A becomes top
        // level; B goes under A; C pops B and goes under A; D pops both and becomes top level. A
        // jump such as level 0 followed by level 3 nests the entry under the previous item.
        while (!parents.isEmpty() && parents.size() > e.level)
            parents.removeLast();
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(m_outline, {e.text})
                                       : new QTreeWidgetItem(parents.last(), {e.text});
        item->setData(0, kPageRole, e.page);
        item->setData(0, kTopRole, e.top);
        parents.append(item);
    }
    m_outline->expandAll();
}

void TfrmReportPreview::outlineClicked(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // setCurrentPage clamps, so a stored page outside the report is harmless.
    setCurrentPage(item->data(0, Qt::UserRole).toInt());
    // Scroll so that the entry's place on the page is in sight.
    const double top = item->data(0, Qt::UserRole + 1).toDouble();
    // The top offset is converted from millimetres to view pixels, plus the view's 12 px margin,
    // and 12 px are then taken off so a little of the page shows above the entry. For example, top
    // 50 mm at 96 dpi and zoom 1 gives 12 + 188.98 → 200, and then 188. Page items with -1 scroll
    // to the top.
    const int y = top < 0 ? 0 : static_cast<int>(12 + top * m_view->logicalDpiY() / 25.4 * m_zoom) - 12;
    // Negative values are raised to 0; QScrollBar itself limits values above its maximum.
    m_scroll->verticalScrollBar()->setValue(std::max(0, y));
}

void TfrmReportPreview::showReport()
{
    m_view->setReport(&m_report);
    // Hit positions from the old pages are meaningless, so the next search starts over within its
    // page.
    m_hitItem = -1;
    fillOutline();
    // The kept page is clamped again to the new page count, and the navigation controls are
    // refreshed.
    setCurrentPage(m_page);
    if (m_fitWidth)
        fitPageWidth();
}

void TfrmReportPreview::updateNavigation()
{
    const int count = m_report.pageCount();
    // With no pages, count - 1 is -1, so all four actions are disabled.
    m_actFirst->setEnabled(m_page > 0);
    m_actPrior->setEnabled(m_page > 0);
    m_actNext->setEnabled(m_page < count - 1);
    m_actLast->setEnabled(m_page < count - 1);
    // The blocker keeps setValue from firing valueChanged back into setCurrentPage.
    const QSignalBlocker block(m_spnPage);
    // An empty report gets the range 0–0, so the spin box shows 0 rather than a page that does not
    // exist.
    m_spnPage->setRange(count > 0 ? 1 : 0, count);
    m_spnPage->setValue(m_page + 1);
    m_lblPageCount->setText(QStringLiteral(" / %1 ").arg(count));
}

void TfrmReportPreview::setCurrentPage(int page)
{
    // The page is clamped to 0 … count - 1; std::max keeps the upper bound at least 0, because
    // std::clamp needs low ≤ high when there are no pages. For example, with 5 pages, 7 becomes 4
    // and -1 becomes 0.
    m_page = std::clamp(page, 0, std::max(0, m_report.pageCount() - 1));
    m_view->setPage(m_page);
    updateNavigation();
}

void TfrmReportPreview::setZoom(double zoom)
{
    // The zoom is limited to 10 %–800 %.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    m_view->setZoom(m_zoom);
    showZoom();
}

void TfrmReportPreview::showZoom()
{
    if (!m_cbbZoom)
        return;
    // Blocking signals keeps the edit from triggering zoom handling. The text is the rounded
    // percentage, for example 1.5625 → "156%".
    const QSignalBlocker block(m_cbbZoom);
    m_cbbZoom->setEditText(QString::number(qRound(m_zoom * 100)) + QLatin1Char('%'));
}

void TfrmReportPreview::applyTypedZoom()
{
    // For example, " 80% " is trimmed and chopped to "80", which gives a zoom of 0.8. "999" is
    // clamped by setZoom to 8.0. A zero or unparsable value leaves the zoom unchanged, and
    // showZoom then restores the text.
    QString text = m_cbbZoom->currentText().trimmed();
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    bool ok = false;
    const int percent = text.toInt(&ok);
    if (ok && percent > 0) {
        m_fitWidth = false;
        setZoom(percent / 100.0);
    }
    showZoom();
}

void TfrmReportPreview::fitPageWidth()
{
    // This is the page width at zoom 1, so the ratio computed below is the zoom itself.
    const double pagePx = m_view->pageSizePixels().width();
    // The page's margin in the view, a small gap, and room for the vertical
    // scroll bar, which a page shown at full width nearly always needs.
    const int scrollBar = m_scroll->verticalScrollBar()->isVisible()
                              ? 0
                              : m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    // The 24 px are the view's margins and the 6 px a small gap. For example, a 900 px viewport
    // with a hidden 17 px bar gives 900 - 17 - 30 = 853, and an 793.7 px A4 page gets zoom ≈
    // 1.075.
    const int avail = m_scroll->viewport()->width() - scrollBar - 24 - 6;
    // Fitting is skipped without a page size or when the viewport is 50 px or less, as can happen
    // before layout.
    if (pagePx > 0 && avail > 50)
        setZoom(avail / pagePx);
}

bool TfrmReportPreview::find(const QString& text)
{
    if (text.isEmpty())
        return false;
    // A new search text restarts at the current page, from its first item.
    if (text != m_lastSearch) {
        m_lastSearch = text;
        m_hitPage = m_page;
        m_hitItem = -1;
    }
    const int count = m_report.pageCount();
    // Walk the pages once, starting after the last hit, wrapping at the end.
    for (int step = 0; step <= count; ++step) {
        const int pg = (m_hitPage + step) % std::max(1, count);
        const auto& items = m_report.pages[pg].items;
        const int start = step == 0 ? m_hitItem + 1 : 0;
        for (int i = start; i < items.size(); ++i) {
            const TRenderItem& it = items[i];
            // Only text items are matched, by case-insensitive substring of itemText.
            if (it.kind == TRenderItem::Text && m_report.itemText(it).contains(text, Qt::CaseInsensitive)) {
                m_hitPage = pg;
                m_hitItem = i;
                // The page is set before the highlight, because setPage clears any highlight.
                setCurrentPage(pg);
                m_view->setHighlight(it.rect);
                return true;
            }
        }
    }
    // After a miss, the next search starts from the first item of m_hitPage.
    m_hitItem = -1;
    return false;
}

void TfrmReportPreview::findNext()
{
    const QString text = m_edtSearch->text();
    if (text.isEmpty())
        return;
    if (!find(text))
        ShowMess(QStringLiteral("没有找到“") + text + QStringLiteral("”。"), mkInformation);
}

void TfrmReportPreview::applyPage(const TReportPage& page)
{
    // Without a repreparer, as after opening a saved file, page settings cannot be applied and
    // nothing changes.
    if (!m_reprepare)
        return;
    m_report = m_reprepare(page);
    showReport();
}

bool TfrmReportPreview::exportTo(ExportKind kind, const QString& path)
{
    QString error;
    bool ok = false;
    switch (kind) {
    case ExportKind::Pdf:
        ok = exportPdf(m_report, path, &error);
        break;
    case ExportKind::Png:
    case ExportKind::Jpeg:
    case ExportKind::Bmp:
        // All three image kinds share exportImages. Success means it produced one result for every
        // page.
        ok = exportImages(m_report, path, 150.0, &error).size() == m_report.pageCount();
        break;
    case ExportKind::Html:
        ok = exportHtml(m_report, path, &error);
        break;
    case ExportKind::Text:
        ok = exportText(m_report, path, &error);
        break;
    case ExportKind::Csv:
        ok = exportCsv(m_report, path, &error);
        break;
    case ExportKind::Xml:
        ok = exportXml(m_report, path, &error);
        break;
    case ExportKind::Rtf:
        ok = exportRtf(m_report, path, &error);
        break;
    }
    // The path and, if present, the error detail on a new line are reported through ShowMess.
    if (!ok)
        ShowMess(QStringLiteral("导出失败：") + path +
                     (error.isEmpty() ? QString() : QStringLiteral("\n") + error),
                 mkError);
    return ok;
}

void TfrmReportPreview::askExport(ExportKind kind)
{
    QString filter;
    QString suffix;
    switch (kind) {
    case ExportKind::Pdf:
        filter = QStringLiteral("PDF 文件 (*.pdf)");
        suffix = QStringLiteral("pdf");
        break;
    case ExportKind::Png:
        filter = QStringLiteral("PNG 图片 (*.png)");
        suffix = QStringLiteral("png");
        break;
    case ExportKind::Jpeg:
        filter = QStringLiteral("JPEG 图片 (*.jpg *.jpeg)");
        suffix = QStringLiteral("jpg");
        break;
    case ExportKind::Bmp:
        filter = QStringLiteral("BMP 图片 (*.bmp)");
        suffix = QStringLiteral("bmp");
        break;
    case ExportKind::Html:
        filter = QStringLiteral("HTML 网页 (*.html *.htm)");
        suffix = QStringLiteral("html");
        break;
    case ExportKind::Text:
        filter = QStringLiteral("文本文件 (*.txt)");
        suffix = QStringLiteral("txt");
        break;
    case ExportKind::Csv:
        filter = QStringLiteral("CSV 文件 (*.csv)");
        suffix = QStringLiteral("csv");
        break;
    case ExportKind::Xml:
        filter = QStringLiteral("XML 文件 (*.xml)");
        suffix = QStringLiteral("xml");
        break;
    case ExportKind::Rtf:
        filter = QStringLiteral("RTF 文档 (*.rtf)");
        suffix = QStringLiteral("rtf");
        break;
    }
    // The default file name is the report title plus the suffix for the chosen kind.
    QString path = filedialogs::getSaveFileName(this, QStringLiteral("导出"),
                                                m_report.title + QLatin1Char('.') + suffix, filter);
    if (path.isEmpty())
        return;
    // The suffix is appended only when the chosen name has none; a different extension the user
    // typed is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffix;
    exportTo(kind, path);
}

bool TfrmReportPreview::printTo(QPrinter& printer, int fromPage, int toPage)
{
    return printReport(m_report, printer, fromPage, toPage);
}

void TfrmReportPreview::print()
{
    // HighResolution is used for print output.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report.title);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // The print range is limited to the report's pages, with at least 1 so the range stays valid
    // for an empty report.
    dialog.setMinMax(1, std::max(1, m_report.pageCount()));
    if (commands::execDialog(dialog) != QDialog::Accepted)
        return;
    // Page numbers passed to printTo are 1-based; both stay 0 when no page range or current page
    // was chosen.
    int from = 0;
    int to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        // The 0-based current page is converted to the 1-based number the print range uses.
        from = to = m_page + 1;
    }
    if (!printTo(printer, from, to))
        ShowMess(QStringLiteral("打印失败，请检查打印机设置！"), mkError);
}

void TfrmReportPreview::pageSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    const TReportPage& cur = m_report.page;
    // The printer is seeded with the report's page size, orientation and margins, all in
    // millimetres, so the dialog opens with the current settings.
    printer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(cur.width, cur.height), QPageSize::Millimeter),
                    cur.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(cur.marginLeft, cur.marginTop, cur.marginRight, cur.marginBottom),
                    QPageLayout::Millimeter));
    QPageSetupDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("pageSetupDialog"));
    if (commands::execDialog(dialog) != QDialog::Accepted)
        return;
    const QPageLayout layout = printer.pageLayout();
    // The settings are copied because cur refers into m_report, which applyPage replaces. The copy
    // also keeps every field the dialog does not edit.
    TReportPage page = cur;
    // Size and margins are read back in millimetres, the unit TReportPage uses.
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    page.width = size.width();
    page.height = size.height();
    page.landscape = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    page.marginLeft = m.left();
    page.marginTop = m.top();
    page.marginRight = m.right();
    page.marginBottom = m.bottom();
    applyPage(page);
}

namespace {
QString preparedFilter()
{
    // The filter's pattern is built from the prepared-file suffix, so it matches the extension
    // askSave appends.
    return QStringLiteral("报表文件 (*.") + preparedFileSuffix() + QLatin1Char(')');
}
} // namespace

bool TfrmReportPreview::saveTo(const QString& path)
{
    QString error;
    if (savePreparedReport(m_report, path, &error))
        return true;
    ShowMess(QStringLiteral("保存失败：") + path +
                 (error.isEmpty() ? QString() : QStringLiteral("\n") + error),
             mkError);
    return false;
}

bool TfrmReportPreview::openFrom(const QString& path)
{
    QString error;
    TPreparedReport loaded;
    // Loading into a local leaves the shown report untouched when the file cannot be read.
    if (!loadPreparedReport(path, &loaded, &error)) {
        ShowMess(QStringLiteral("无法打开报表文件：") + path + QStringLiteral("\n") + error, mkError);
        return false;
    }
    // Assigning into the existing member keeps the view's pointer valid.
    m_report = std::move(loaded);
    // The opened pages have no template behind them: page setup cannot lay them out again.
    m_reprepare = nullptr;
    m_actPageSetup->setEnabled(false);
    // A newly opened report starts at its first page; showReport clamps the page again.
    m_page = 0;
    setWindowTitle(QStringLiteral("预览 - ") + m_report.title);
    showReport();
    return true;
}

void TfrmReportPreview::askSave()
{
    const QString suffix = preparedFileSuffix();
    QString path = filedialogs::getSaveFileName(this, QStringLiteral("保存"),
                                                m_report.title + QLatin1Char('.') + suffix, preparedFilter());
    if (path.isEmpty())
        return;
    // As with export, the suffix is appended only when the chosen name has none.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffix;
    saveTo(path);
}

void TfrmReportPreview::askOpen()
{
    const QString path =
        filedialogs::getOpenFileName(this, QStringLiteral("打开"), QString(), preparedFilter());
    // A cancelled dialog returns an empty path, and nothing changes.
    if (!path.isEmpty())
        openFrom(path);
}
