/*
 * Connects report templates to the application. A process-wide registry holds named data sets and
 * a variable source tied to an owner object. TReport loads a named template file, lays its own
 * data-set bindings over the registry's, prepares the report and opens the preview or the
 * designer. Dialogs open through showWindow, where an installed hook takes the place of the modal
 * exec. Grid printing turns grid columns into a TGridPrint and then into a generated template
 * bound under the grid data-set name, and the free functions at the end build a TReport for a
 * single call.
 */
#include "report/reportprint.h"

#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "report/TfrmReportDesigner.h"
#include "report/TfrmReportPreview.h"
#include "report/reportformat.h"
#include "stores/companystore.h"

#include <QDialog>
#include <QFontMetricsF>
#include <cmath>

namespace report {

TReportBindings& TReportBindings::instance()
{
    // A function-local static, built on first use and shared by every caller.
    static TReportBindings bindings;
    return bindings;
}

namespace {
// Data-set names are matched without regard to letter case but keep the case they were given.
template <typename Map> void removeName(Map& map, const QString& name)
{
    // Every key equal to the name ignoring case is erased, so "FRXDM" replaces a binding made as
    // "frxDM" and the map never holds two spellings of one name.
    for (auto it = map.begin(); it != map.end();) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            it = map.erase(it);
        else
            ++it;
    }
}
} // namespace

void TReportBindings::bind(const QString& name, TDataSet* set)
{
    removeName(m_sets, name);
    // The key keeps the case given in this latest call.
    m_sets.insert(name, set);
}

void TReportBindings::unbind(const QString& name)
{
    removeName(m_sets, name);
}

void TReportBindings::clear()
{
    m_sets.clear();
    m_owner.clear();
    m_source = nullptr;
}

TDataSources TReportBindings::dataSources() const
{
    TDataSources out;
    // Entries whose stored pointer tests null are left out.
    for (auto it = m_sets.cbegin(); it != m_sets.cend(); ++it)
        if (it.value())
            out.insert(it.key(), it.value().data());
    return out;
}

void TReportBindings::setVariableSource(QObject* owner, TVariableSource source)
{
    m_owner = owner;
    // Without an owner the source is dropped at once, because variableSource hands out a source
    // only while an owner is set.
    m_source = owner ? std::move(source) : TVariableSource();
}

void TReportBindings::clearVariableSource(QObject* owner)
{
    // A null owner clears whatever is set. Otherwise only the owner that installed the source can
    // clear it, so one owner never removes a source that another owner installed after it.
    if (!owner || m_owner == owner) {
        m_owner.clear();
        m_source = nullptr;
    }
}

TVariableSource TReportBindings::variableSource() const
{
    // A source whose window has closed is never asked again.
    if (!m_owner)
        return {};
    return m_source;
}

QString companyTitle()
{
    // Empty when the global database object is missing or not connected, so reports prepared
    // without a database print no company name.
    return dmData && dmData->connected() ? companystore::companyName(*dmData) : QString();
}

QString variableCategory()
{
    return QStringLiteral("自定义变量");
}

QStringList defaultVariableNames()
{
    return {QStringLiteral("sCurKHname"), QStringLiteral("memoDate"), QStringLiteral("memoCaption")};
}

LoadStatus TReport::load(const QString& name)
{
    // The name is stored first because filePath is built from it.
    m_name = name;
    QString error;
    m_status = loadTemplateFile(filePath(), &m_template, &error);
    if (m_status == LoadStatus::Damaged)
        ShowMess(
            QStringLiteral("报表模板文件“%1”已损坏，无法读取：%2。将显示空白报表。").arg(filePath(), error),
            mkError);
    // Any result other than Loaded, including a damaged file after its message, leaves an empty
    // template titled with the report's name, so the preview and the designer still open.
    if (m_status != LoadStatus::Loaded) {
        m_template = TReportTemplate();
        m_template.title = name;
    }
    return m_status;
}

QString TReport::filePath() const
{
    return templatePath(m_name);
}

void TReport::bind(const QString& name, TDataSet* set)
{
    removeName(m_sets, name);
    m_sets.insert(name, set);
}

TDataSources TReport::dataSources() const
{
    // The shared bindings come first. Each set bound on this report then replaces any shared set
    // of the same name, ignoring case. A null set bound here removes the shared one without adding
    // anything, which hides that set from this report.
    TDataSources out = TReportBindings::instance().dataSources();
    for (auto it = m_sets.cbegin(); it != m_sets.cend(); ++it) {
        removeName(out, it.key());
        if (it.value())
            out.insert(it.key(), it.value().data());
    }
    return out;
}

TVariableSource TReport::variableSource() const
{
    // A source set on this report takes precedence over the shared one.
    if (m_variables)
        return m_variables;
    return TReportBindings::instance().variableSource();
}

void TReport::declareVariables(const QStringList& names)
{
    m_template.declareVariables(variableCategory(), names);
}

TPreparedReport TReport::prepare() const
{
    return prepareReport(m_template, dataSources(), variableSource());
}

void TReport::showPreview(QWidget* parent)
{
    TfrmReportPreview preview(prepare(), parent);
    // The repreparer writes the page setup chosen in the preview into this report's template and
    // lays the report out again, so a later prepare or save sees the new page.
    preview.setRepreparer([this](const TReportPage& page) {
        m_template.page = page;
        return prepare();
    });
    showWindow(preview);
}

void TReport::design(QWidget* parent)
{
    TfrmReportDesigner designer(*this, parent);
    showWindow(designer);
}

bool TReport::save(QString* error) const
{
    return saveTemplateFile(m_template, filePath(), error);
}

namespace {
TShowHook& showHook()
{
    static TShowHook hook;
    return hook;
}
} // namespace

TShowHook setShowHook(TShowHook hook)
{
    // The previous hook is returned so that the caller can put it back later.
    TShowHook old = std::move(showHook());
    showHook() = std::move(hook);
    return old;
}

void showWindow(QDialog& window)
{
    // With a hook installed, the hook receives the dialog and exec is not called.
    if (showHook()) {
        showHook()(window);
        return;
    }
    window.exec();
}

QString gridDataSetName()
{
    return QStringLiteral("frxGrid");
}

TGridPrint gridPrint(const QVector<TGridColumn>& columns, const TDataSet* data)
{
    TGridPrint print;
    // Only the data pointer is kept; the rows are read when the report is prepared.
    print.data = data;
    for (const TGridColumn& c : columns) {
        TGridPrintColumn pc;
        pc.fieldName = c.fieldName;
        pc.title = c.title;
        pc.width = c.width;
        pc.visible = c.visible;
        pc.alignment = c.alignment;
        pc.displayFormat = c.displayFormat;
        pc.footerType = c.footerType;
        pc.footerValue = c.footerValue;
        print.columns << pc;
    }
    return print;
}

QString gridFooterText(const QString& footer, const QDate& today)
{
    // Blank footer text means no page footer. The exact word "date" becomes a print-date line with
    // today's date, and any other text is printed as given, untrimmed.
    if (footer.trimmed().isEmpty())
        return {};
    if (footer == QLatin1String("date"))
        return QStringLiteral("打印日期：") + today.toString(QStringLiteral("yyyy年MM月dd日"));
    return footer;
}

TReportTemplate gridTemplate(const TGridPrint& grid, const QString& title, int fitMode,
                             const QString& footerText, const QString& headerText, const QDate& today)
{
    TReportTemplate t;
    t.title = title.trimmed().isEmpty() ? QStringLiteral("打印") : title;
    // The margins are set to 1 mm before printableWidth is read, so the width below already
    // accounts for them.
    t.page.marginLeft = t.page.marginTop = t.page.marginRight = t.page.marginBottom = 1.0;
    const double printable = t.page.printableWidth();

    TReportFont headerFont; // 宋体 9
    TReportFont titleFont;
    titleFont.size = 14;
    titleFont.bold = true;

    QVector<TGridPrintColumn> cols;
    for (const TGridPrintColumn& c : grid.columns)
        if (c.visible)
            cols << c;

    // Widths in millimetres, fitted to the page width.
    QVector<double> widths;
    // fitMode 0 and 1 use the grid's own column widths, at least 1. Any other mode measures the
    // title and up to the first 200 formatted rows in character cells, adds 2 and takes at least
    // 4.
    const bool optimal = fitMode != 0 && fitMode != 1;
    for (const TGridPrintColumn& c : cols) {
        double w = std::max(1, c.width);
        if (optimal) {
            // Widest of the title and the first rows, in character cells.
            auto cells = [](const QString& s) {
                int n = 0;
                for (const QChar ch : s)
                    n += ch.unicode() >= 0x1100 ? 2 : 1;
                return n;
            };
            int widest = cells(c.title);
            if (grid.data) {
                const int rows = std::min(grid.data->recordCount(), 200);
                for (int r = 0; r < rows; ++r)
                    widest = std::max(widest,
                                      cells(formatValue(grid.data->value(r, c.fieldName), c.displayFormat)));
            }
            w = std::max(4, widest + 2);
        }
        widths << w;
    }
    double total = 0;
    for (double w : widths)
        total += w;
    // The widths are scaled to fill the printable width exactly, so columns of 100 and 50 on a 195
    // mm line become 130 and 65 mm.
    for (double& w : widths)
        w = total > 0 ? w * printable / total : 0;

    const QString ds = gridDataSetName();
    // Each generated object starts in the default header font, vertically centred, at the top of
    // its band.
    auto text = [&](const QString& name, double x, double w, double h, const QString& s, int align) {
        TReportObject o;
        o.name = name;
        o.geometry = QRectF(x, 0, w, h);
        o.text = s;
        o.font = headerFont;
        o.hAlign = align;
        o.vAlign = AlignMiddle;
        return o;
    };

    TReportBand titleBand;
    titleBand.name = QStringLiteral("ReportTitle1");
    titleBand.kind = BandKind::ReportTitle;
    titleBand.height = 18;
    TReportObject titleText = text(QStringLiteral("Title"), 0, printable, 18, QString(), AlignCenter);
    // Three lines: empty, the title, empty.
    titleText.text = QStringLiteral("\n") + title + QStringLiteral("\n");
    titleText.font = titleFont;
    titleText.canGrow = true;
    titleBand.objects << titleText;
    t.bands << titleBand;

    if (!headerText.trimmed().isEmpty()) {
        TReportBand header;
        header.name = QStringLiteral("PageHeader1");
        header.kind = BandKind::PageHeader;
        header.height = 6;
        header.objects << text(QStringLiteral("Header"), 0, printable, 6, headerText, AlignLeft);
        t.bands << header;
    }

    const double rowHeight = 6.0;
    TReportBand colHeader;
    colHeader.name = QStringLiteral("ColumnHeader1");
    colHeader.kind = BandKind::ColumnHeader;
    colHeader.height = rowHeight;
    TReportBand data;
    data.name = QStringLiteral("MasterData1");
    data.kind = BandKind::MasterData;
    data.dataSet = ds;
    data.height = rowHeight;
    TReportBand footer;
    footer.name = QStringLiteral("ColumnFooter1");
    footer.kind = BandKind::ColumnFooter;
    footer.height = rowHeight;
    bool hasFooter = false;
    double x = 0;
    for (int i = 0; i < cols.size(); ++i) {
        const TGridPrintColumn& c = cols[i];
        // Alignments outside 0–2 fall back to left.
        const int align = c.alignment >= 0 && c.alignment <= 2 ? c.alignment : AlignLeft;
        TReportObject h =
            text(QStringLiteral("Head%1").arg(i + 1), x, widths[i], rowHeight, c.title, AlignCenter);
        h.frame = FrameAll;
        h.font.bold = true;
        h.fillColor = QColor(0xEE, 0xEE, 0xEE);
        h.stretchToBand = true;
        h.canGrow = true;
        colHeader.objects << h;

        TReportObject cell = text(QStringLiteral("Cell%1").arg(i + 1), x, widths[i], rowHeight,
                                  QStringLiteral("[%1.\"%2\"]").arg(ds, c.fieldName), align);
        cell.frame = FrameAll;
        cell.displayFormat = c.displayFormat;
        // fitMode 1 keeps each row to one unwrapped line; the other modes let cells grow and
        // stretch to the band's height.
        if (fitMode == 1) {
            cell.wordWrap = false;
        } else {
            cell.canGrow = true;
            cell.stretchToBand = true;
        }
        data.objects << cell;

        TReportObject f =
            text(QStringLiteral("Foot%1").arg(i + 1), x, widths[i], rowHeight, QString(), align);
        f.frame = FrameAll;
        f.displayFormat = c.displayFormat;
        // Footer type 2 sums the column. Type 1 prints fixed text with its display format cleared,
        // so the text is not reformatted. The footer band is added only when some column has a
        // footer.
        if (c.footerType == 2) {
            f.text = QStringLiteral("[SUM(%1.\"%2\")]").arg(ds, c.fieldName);
            hasFooter = true;
        } else if (c.footerType == 1) {
            f.text = c.footerValue;
            f.displayFormat.clear();
            hasFooter = true;
        }
        footer.objects << f;
        x += widths[i];
    }
    // The band order is title, optional page header, column header, data, optional column footer
    // and optional page footer.
    t.bands << colHeader << data;
    if (hasFooter)
        t.bands << footer;

    const QString foot = gridFooterText(footerText, today);
    if (!foot.isEmpty()) {
        TReportBand pageFooter;
        pageFooter.name = QStringLiteral("PageFooter1");
        pageFooter.kind = BandKind::PageFooter;
        pageFooter.height = 6;
        pageFooter.objects << text(QStringLiteral("Footer"), 0, printable, 6, foot, AlignRight);
        t.bands << pageFooter;
    }
    return t;
}

} // namespace report

bool PrintReport(const QString& name, TDataSet* data, QWidget* parent)
{
    // A missing or empty data set shows nothing and returns false; otherwise the data go in under
    // the name frxDM.
    if (!data || data->recordCount() == 0)
        return false;
    report::TReport r(name);
    r.bind(QStringLiteral("frxDM"), data);
    r.showPreview(parent);
    return true;
}

void DesignReport(const QString& name, TDataSet* data, QWidget* parent)
{
    // Declaring the default variable names lets the designer offer them.
    DesignReport(name, data, report::defaultVariableNames(), parent);
}

void DesignReport(const QString& name, TDataSet* data, const QStringList& variables, QWidget* parent)
{
    report::TReport r(name);
    r.declareVariables(variables);
    r.bind(QStringLiteral("frxDM"), data);
    r.design(parent);
}

void PrintGrid(const report::TGridPrint& grid, const QString& title, int fitMode, const QString& footerText,
               const QString& headerText, QWidget* parent)
{
    report::TReport r;
    r.setTemplate(report::gridTemplate(grid, title, fitMode, footerText, headerText, QDate::currentDate()));
    // The grid's data are bound under the grid data-set name that the generated cell expressions
    // read.
    r.bind(report::gridDataSetName(), const_cast<TDataSet*>(grid.data));
    // A source that always returns an invalid value keeps every variable at its template value,
    // and the shared source is never consulted.
    r.setVariableSource([](const QString&) { return QVariant(); });
    r.showPreview(parent);
}

QString DateRangeCaption(bool fromTicked, const QDate& fromDate, bool toTicked, const QDate& toDate,
                         const QString& prefix)
{
    const QString format = QStringLiteral("yyyy年MM月dd日");
    // A blank prefix falls back to a default word. An unticked start or end is replaced by fixed
    // text instead of a date, and both dates use the same year-month-day format.
    const QString word = prefix.trimmed().isEmpty() ? QStringLiteral("统计") : prefix;
    const QString start = fromTicked ? fromDate.toString(format) : QStringLiteral("启用系统");
    const QString end = toTicked ? toDate.toString(format) : QStringLiteral("记帐最后一天");
    return word + QStringLiteral("日期：自 ") + start + QStringLiteral(" 至 ") + end;
}
