/*
 * Turns a report template and its data sets into pages of absolutely positioned render items, and
 * paints those items. Engine groups the template's bands into sections around each master data
 * band, then walks the rows. For each band it evaluates the [ ] expressions, lays text out on a
 * 720 dpi reference image and pushes objects down below any object that grew. The band is then
 * placed at the current y and split across pages where it doesn't fit. Page headers and footers
 * are added as pages open and close, and the total page count stays a private-use mark until
 * painting. The painting half maps millimetres to device units and draws everything from the
 * stored items alone.
 */
#include "report/reportengine.h"

#include "core/dataset.h"
#include "report/reportformat.h"

#include <QDate>
#include <QFontDatabase>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Stands for the page count until a page is painted.
const QChar kPageCountMark(0xE000);
// Tolerance in millimetres for every position comparison, so rounding within 0.01 mm still counts
// as fitting.
constexpr double kEps = 0.01;

// Text is measured on a reference device of 720 dots per inch.
constexpr double kMeasureDpi = 720.0;
// About 0.0353 mm per measuring dot.
constexpr double kMmPerMeasureDot = 25.4 / kMeasureDpi;

// A 1×1 image whose resolution is set to 720 dpi (about 28346 dots per metre); QTextLayout
// measures against it, so line breaks don't depend on the screen or printer. It is built once, on
// first use.
const QImage& measureDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = static_cast<int>(std::lround(kMeasureDpi / 0.0254));
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

// Hinting is switched off so glyph advances scale linearly with resolution, keeping widths
// measured at 720 dpi valid when drawn at another dpi.
QFont baseFont(const TReportFont& f)
{
    QFont font(resolveFontFamily(f.family));
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

// Laid-out text in millimetres: each line's text, its baseline origin relative to the object's
// top-left, the total height and the widest line.
struct TextBlock
{
    QStringList lines;
    QVector<QPointF> pos;
    double height = 0.0;
    double width = 0.0;
};

// Padding comes off both sides of the width before layout. CRLF and LF both become line separators
// so QTextLayout breaks there, and unwrapped text gets a practically unlimited line width. x is
// the left padding plus the alignment offset. For a 50 mm box, 1 mm padding and a 20 mm line
// centred, x = 1 + (48 − 20) / 2 = 15.
TextBlock layoutText(const QString& text, const TReportFont& f, double widthMm, int hAlign, bool wrap)
{
    TextBlock block;
    const double availMm = std::max(0.0, widthMm - 2 * kTextPadding);
    const double availDots = availMm / kMmPerMeasureDot;
    QString prepared = text;
    prepared.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(prepared, baseFont(f), const_cast<QImage*>(&measureDevice()));
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    double y = 0.0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // 1e7 dots is roughly 350 m, so a line without wrapping never breaks.
        line.setLineWidth(wrap ? availDots : 1e7);
        line.setPosition(QPointF(0.0, y));
        QString part = prepared.mid(line.textStart(), line.textLength());
        // Trailing separators and spaces are dropped from the stored text, so they are never
        // drawn.
        while (!part.isEmpty() && (part.endsWith(QChar::LineSeparator) || part.endsWith(QLatin1Char(' '))))
            part.chop(1);
        const double w = line.naturalTextWidth() * kMmPerMeasureDot;
        double x = kTextPadding;
        if (hAlign == AlignCenter)
            x += (availMm - w) / 2.0;
        else if (hAlign == AlignRight)
            x += availMm - w;
        block.lines << part;
        // The stored y is the baseline (top plus ascent), which is what drawText(QPointF, …) in
        // paintItem expects.
        block.pos << QPointF(x, (y + line.ascent()) * kMmPerMeasureDot);
        block.width = std::max(block.width, w);
        y += line.height();
    }
    layout.endLayout();
    // Height in millimetres is the sum of all line heights.
    block.height = y * kMmPerMeasureDot;
    return block;
}

// ---------------------------------------------------------------------------
// Expressions inside [ ].

enum class AggFn
{
    None,
    Sum,
    Count,
    Avg,
    Min,
    Max
};

// One piece of a text object's content: literal text or a parsed [ ] expression. dataSet and field
// hold a field reference; an aggregate with an empty field counts the rows of dataSet.
struct Segment
{
    enum Type
    {
        Literal,
        Field,
        Variable,
        Page,
        TotalPages,
        Date,
        Time,
        Line,
        Aggregate,
        Company
    };
    Type type = Literal;
    QString text; // literal text or variable name
    QString dataSet;
    QString field;
    AggFn fn = AggFn::None;
};

// Accepts ds."name" (the quoted name may contain spaces and dots) or ds.name with identifier
// characters only; for frxDM."F_x" it yields frxDM and F_x.
bool parseFieldRef(const QString& s, QString* ds, QString* field)
{
    static const QRegularExpression quoted(QStringLiteral(R"re(^\s*([^."\s]+)\s*\.\s*"([^"]*)"\s*$)re"));
    static const QRegularExpression plain(QStringLiteral(R"(^\s*([A-Za-z_]\w*)\s*\.\s*([A-Za-z_]\w*)\s*$)"));
    QRegularExpressionMatch m = quoted.match(s);
    if (!m.hasMatch())
        m = plain.match(s);
    if (!m.hasMatch())
        return false;
    *ds = m.captured(1);
    *field = m.captured(2);
    return true;
}

// Brackets outside quotes are dropped first, so [SUM([a."b"])] reduces to SUM(a."b"). Keywords
// match case-insensitively; after them aggregates, then field references are tried, and whatever
// is left is looked up as a variable name.
Segment parseExpression(const QString& raw)
{
    // Inner brackets around field references are allowed: SUM([frxDM."F_x"]).
    QString s;
    bool inQuote = false;
    for (const QChar c : raw) {
        if (c == QLatin1Char('"'))
            inQuote = !inQuote;
        if (!inQuote && (c == QLatin1Char('[') || c == QLatin1Char(']')))
            continue;
        s += c;
    }
    s = s.trimmed();
    Segment seg;
    const QString lower = s.toLower();
    if (lower == QLatin1String("page#") || lower == QLatin1String("page")) {
        seg.type = Segment::Page;
        return seg;
    }
    if (lower == QLatin1String("totalpages#") || lower == QLatin1String("totalpages")) {
        seg.type = Segment::TotalPages;
        return seg;
    }
    if (lower == QLatin1String("date")) {
        seg.type = Segment::Date;
        return seg;
    }
    if (lower == QLatin1String("time")) {
        seg.type = Segment::Time;
        return seg;
    }
    if (lower == QLatin1String("line#")) {
        seg.type = Segment::Line;
        return seg;
    }
    // The company keyword also has one fixed non-Latin spelling, compared exactly.
    if (lower == QLatin1String("company") || s == QStringLiteral("公司名称")) {
        seg.type = Segment::Company;
        return seg;
    }
    static const QRegularExpression agg(QStringLiteral(R"(^(sum|count|avg|min|max)\s*\((.*)\)$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = agg.match(s);
    if (m.hasMatch()) {
        const QString fn = m.captured(1).toLower();
        seg.type = Segment::Aggregate;
        seg.fn = fn == QLatin1String("sum")     ? AggFn::Sum
                 : fn == QLatin1String("count") ? AggFn::Count
                 : fn == QLatin1String("avg")   ? AggFn::Avg
                 : fn == QLatin1String("min")   ? AggFn::Min
                                                : AggFn::Max;
        const QString arg = m.captured(2).trimmed();
        // An argument that isn't a field reference is taken as a data set name, so the aggregate
        // counts that set's rows.
        if (!parseFieldRef(arg, &seg.dataSet, &seg.field)) {
            seg.dataSet = arg; // COUNT(frxDM)
            seg.field.clear();
        }
        return seg;
    }
    if (parseFieldRef(s, &seg.dataSet, &seg.field)) {
        seg.type = Segment::Field;
        return seg;
    }
    seg.type = Segment::Variable;
    seg.text = s;
    return seg;
}

// Splits text into literal runs and bracketed expressions. Brackets nest and quoted text is
// skipped while matching, so in Total [SUM([a."x]"])] the ] inside the quotes doesn't close
// anything. Consecutive plain characters gather into one Literal segment.
QVector<Segment> parseText(const QString& text)
{
    QVector<Segment> out;
    QString literal;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // Find the matching bracket, skipping quoted field names.
        int depth = 0;
        bool inQuote = false;
        // depth starts at 0 because the scan begins on the opening bracket itself, which raises it
        // to 1.
        int end = -1;
        for (int j = i; j < n; ++j) {
            const QChar d = text.at(j);
            if (d == QLatin1Char('"'))
                inQuote = !inQuote;
            else if (!inQuote && d == QLatin1Char('['))
                ++depth;
            else if (!inQuote && d == QLatin1Char(']') && --depth == 0) {
                end = j;
                break;
            }
        }
        if (end < 0) { // an unclosed bracket is plain text
            literal += text.mid(i);
            break;
        }
        if (!literal.isEmpty()) {
            out.append(Segment{Segment::Literal, literal, {}, {}, AggFn::None});
            literal.clear();
        }
        out.append(parseExpression(text.mid(i + 1, end - i - 1)));
        i = end + 1;
    }
    if (!literal.isEmpty())
        out.append(Segment{Segment::Literal, literal, {}, {}, AggFn::None});
    return out;
}

// ---------------------------------------------------------------------------

using RowRef = QPair<const TDataSet*, int>;
using Scope = QVector<RowRef>;

// Indices into the template's bands for one master data band and the bands around it; -1 means the
// band is absent.
struct Section
{
    int columnHeader = -1;
    QVector<int> groupHeaders;
    int master = -1;
    QVector<int> details;
    QVector<int> groupFooters;
    int columnFooter = -1;
};

// Items of one rendered band, with coordinates relative to the band's top-left, and its height
// after growth.
struct BandInstance
{
    QVector<TRenderItem> items;
    double height = 0.0;
};

// ---------------------------------------------------------------------------
// Bands taller than the room left on a page are split: text objects break
// between their lines, frames, rectangles and lines are cut at the break,
// pictures and charts move on whole.

double itemTop(const TRenderItem& it)
{
    // A line's rect isn't kept in step with its endpoints, so lines are measured by their
    // endpoints instead.
    return it.kind == TRenderItem::Line ? std::min(it.line.y1(), it.line.y2()) : it.rect.top();
}

double itemBottom(const TRenderItem& it)
{
    return it.kind == TRenderItem::Line ? std::max(it.line.y1(), it.line.y2()) : it.rect.bottom();
}

// Splitting assumes every laid-out line has the same height, this average.
double lineHeight(const TRenderItem& it)
{
    return it.lines.isEmpty() ? 0.0 : it.contentHeight / static_cast<double>(it.lines.size());
}

// Lines of a text item that end above `cut` (band coordinates) when the item
// is drawn from its top.
int linesAbove(const TRenderItem& it, double cut)
{
    const double h = lineHeight(it);
    if (h <= 0.0)
        return 0;
    const int n = static_cast<int>(it.lines.size());
    // With top 10, padding 1, line height 5 and cut 26: floor((26 − 10 − 1 + 0.01) / 5) = 3 lines
    // fit.
    const int k = static_cast<int>(std::floor((cut - it.rect.top() - kTextPadding + kEps) / h));
    return std::clamp(k, 0, n);
}

// The lowest position not above `room` where the band can be broken; 0 when
// nothing of it fits.
double breakPosition(const BandInstance& inst, double room)
{
    // Starts at room and lowers the cut until a whole pass moves it no further; lowering it for
    // one item can make another item straddle the new cut, hence the repeat. Items wholly above or
    // below the cut are ignored. Texts holding the page-count mark are laid out again at paint
    // time, so they can't be split by line.
    double cut = room;
    for (;;) {
        double next = cut;
        for (const TRenderItem& it : inst.items) {
            const double top = itemTop(it);
            if (top >= next - kEps || itemBottom(it) <= next + kEps)
                continue;
            switch (it.kind) {
            case TRenderItem::Text:
                if (it.pageCountPending && !it.text.isEmpty()) {
                    next = std::min(next, top);
                } else if (!it.lines.isEmpty()) {
                    const int k = linesAbove(it, next);
                    if (k < it.lines.size())
                        next = std::min(next, k == 0 ? top : top + kTextPadding + k * lineHeight(it));
                }
                break;
            case TRenderItem::Image:
            case TRenderItem::Chart:
                next = std::min(next, top);
                break;
            case TRenderItem::Line:
            case TRenderItem::Rect:
                break;
            }
        }
        if (next >= cut - kEps)
            return std::max(0.0, cut);
        cut = next;
    }
}

// Keeps the part of the band above `cut` in `inst` and returns the rest,
// moved up to start at 0.
BandInstance splitAt(BandInstance& inst, double cut)
{
    BandInstance rest;
    rest.height = std::max(0.0, inst.height - cut);
    inst.height = cut;
    QVector<TRenderItem> keep;
    keep.reserve(inst.items.size());
    for (TRenderItem& it : inst.items) {
        const double top = itemTop(it);
        const double bottom = itemBottom(it);
        if (bottom <= cut + kEps) {
            keep.append(std::move(it));
            continue;
        }
        if (top >= cut - kEps) {
            it.rect.translate(0.0, -cut);
            it.line.translate(0.0, -cut);
            rest.items.append(std::move(it));
            continue;
        }
        if (it.kind == TRenderItem::Image || it.kind == TRenderItem::Chart ||
            (it.kind == TRenderItem::Text && it.pageCountPending && !it.text.isEmpty())) {
            // Taller than a page: it stays where it begins.
            keep.append(std::move(it));
            continue;
        }
        // A straddling frame or rectangle ends at the cut on this side; its remainder starts at 0
        // in the rest with the height below the cut.
        TRenderItem after = it;
        it.rect.setBottom(cut);
        after.rect = QRectF(it.rect.left(), 0.0, it.rect.width(), bottom - cut);
        if (it.kind == TRenderItem::Line) {
            const QLineF l = it.line;
            // t is the fraction of the way along the line where it crosses the cut: from y 0 to y
            // 20 with the cut at 5, t = 0.25. Nearly horizontal lines use t = 0.
            const double t = std::fabs(l.dy()) > kEps ? (cut - l.y1()) / l.dy() : 0.0;
            const QPointF at = l.pointAt(std::clamp(t, 0.0, 1.0));
            const bool down = l.y1() <= l.y2();
            it.line = down ? QLineF(l.p1(), at) : QLineF(at, l.p2());
            after.line = (down ? QLineF(at, l.p2()) : QLineF(l.p1(), at)).translated(0.0, -cut);
        } else if (it.kind == TRenderItem::Text && !it.lines.isEmpty()) {
            // The first k lines stay; the remaining lines move across with their baselines raised
            // by k line heights. Both halves become top-aligned and their text is rebuilt from
            // their own lines, so the pieces stack without gaps.
            const int k = linesAbove(it, cut);
            const double h = lineHeight(it);
            const int n = static_cast<int>(it.lines.size());
            after.lines = it.lines.mid(k);
            after.linePos = it.linePos.mid(k);
            for (QPointF& pos : after.linePos)
                pos.ry() -= k * h;
            after.contentHeight = (n - k) * h;
            after.vAlign = AlignTop;
            after.text = after.lines.join(QLatin1Char('\n'));
            it.lines = it.lines.mid(0, k);
            it.linePos = it.linePos.mid(0, k);
            it.contentHeight = k * h;
            it.vAlign = AlignTop;
            it.text = it.lines.join(QLatin1Char('\n'));
        }
        keep.append(std::move(it));
        rest.items.append(std::move(after));
    }
    inst.items = std::move(keep);
    return rest;
}

// Lays out one report: holds the template, the data lookups, the pages made so far and the write
// position on the current page. prepareReport creates one per report and calls run() once.
class Engine
{
public:
    Engine(const TReportTemplate& t, const TDataSources& data, const TVariableSource& vars)
        : m_t(t), m_vars(vars)
    {
        // Names are stored lower-cased and null sets are skipped; dataSet() trims and lower-cases
        // lookups, so references ignore case.
        for (auto it = data.cbegin(); it != data.cend(); ++it)
            if (it.value())
                m_data.insert(it.key().toLower(), it.value());
        for (int i = 0; i < m_t.bands.size(); ++i) {
            // Texts and field pictures are parsed once, keyed by object address; render() and
            // evaluateText() read these entries.
            for (const TReportObject& o : m_t.bands[i].objects)
                if (o.kind == ObjectKind::Text || o.kind == ObjectKind::FieldPicture)
                    m_parsed.insert(&o, parseText(o.text));
        }
    }

    TPreparedReport run();

private:
    const TDataSet* dataSet(const QString& name) const { return m_data.value(name.trimmed().toLower()); }
    int cursor(const TDataSet* ds);
    int bandIndex(BandKind kind) const;
    void buildSections();

    QVariant aggregate(const Segment& s, bool* missing) const;
    QVariant evaluate(const Segment& s, bool* missing);
    QString evaluateText(const TReportObject& o, bool* pending);
    BandInstance render(const TReportBand& band);

    void newPage();
    void finishPage();
    void place(BandInstance& inst, double x);
    // Places the band at `x` from the current position on, breaking it
    // across as many pages as it needs.
    void flow(BandInstance& inst, double x, bool body);
    bool printBand(int index, const Scope* scope, bool body, const RowRef* row = nullptr);
    void printMasterRow(int index, const RowRef& row);
    void flushColumns();
    void runSection(const Section& s);

    const TReportTemplate& m_t;
    const TVariableSource& m_vars;
    QString m_company; // read once, at its first use
    bool m_companyRead = false;
    QHash<QString, const TDataSet*> m_data;
    QHash<const TReportObject*, QVector<Segment>> m_parsed;
    QVector<Section> m_sections;
    // Row each data set stands on during the run; the master loop moves it, field references read
    // it.
    QHash<const TDataSet*, int> m_cursor;

    TPreparedReport m_out;
    int m_page = -1;
    // Current y on the page in millimetres, where the next band is placed.
    double m_y = 0.0;
    // Lowest y a body band may reach: the bottom margin minus the page footer's template height.
    double m_bottom = 0.0;
    // y just below the title and headers on the current page; nothing can move onto a new page
    // while m_y is still here.
    double m_bodyTop = 0.0;
    // Set once a body band lands on the page; startNewPage breaks only when it is set.
    bool m_pageHasBody = false;
    // Section whose column header is repeated at the top of each new page.
    const Section* m_active = nullptr;
    // One-based number of the current row, printed by line#.
    int m_line = 0;
    // Where the last band printed began, and its texts (outline).
    int m_bandPage = 0;
    double m_bandTop = 0.0;
    QStringList m_bandTexts;

    // Rows printed so far at each level (report, page, section, each group). Aggregates read
    // whichever scope m_scope points at during rendering.
    Scope m_reportScope;
    Scope m_pageScope;
    Scope m_sectionScope;
    QVector<Scope> m_groupScopes;
    const Scope* m_scope = nullptr;

    // Multi-column data rows.
    int m_column = 0;
    double m_rowTop = 0.0;
    double m_rowHeight = 0.0;

    // Layout results keyed by text, font, width, alignment and wrap, so repeated values aren't
    // measured again.
    QHash<QString, TextBlock> m_textCache;
};

// An out-of-range current row falls back to the first row, or -1 for an empty set; the choice is
// remembered.
int Engine::cursor(const TDataSet* ds)
{
    auto it = m_cursor.find(ds);
    if (it != m_cursor.end())
        return it.value();
    int row = ds->currentRow();
    if (row < 0 || row >= ds->recordCount())
        row = ds->recordCount() > 0 ? 0 : -1;
    m_cursor.insert(ds, row);
    return row;
}

int Engine::bandIndex(BandKind kind) const
{
    for (int i = 0; i < m_t.bands.size(); ++i)
        if (m_t.bands[i].kind == kind)
            return i;
    return -1;
}

// A column header, group header or master band opens a new section unless the current one has no
// master yet, so headers placed before a master attach to it. Detail, group footer and column
// footer bands attach only after a master; sections left without a master are dropped.
void Engine::buildSections()
{
    Section* cur = nullptr;
    auto start = [&]() {
        if (!cur || cur->master >= 0) {
            m_sections.append(Section());
            cur = &m_sections.last();
        }
    };
    for (int i = 0; i < m_t.bands.size(); ++i) {
        switch (m_t.bands[i].kind) {
        case BandKind::ColumnHeader:
            start();
            cur->columnHeader = i;
            break;
        case BandKind::GroupHeader:
            start();
            cur->groupHeaders.append(i);
            break;
        case BandKind::MasterData:
            start();
            cur->master = i;
            break;
        case BandKind::DetailData:
            if (cur && cur->master >= 0)
                cur->details.append(i);
            break;
        case BandKind::GroupFooter:
            if (cur && cur->master >= 0)
                cur->groupFooters.append(i);
            break;
        case BandKind::ColumnFooter:
            if (cur && cur->master >= 0)
                cur->columnFooter = i;
            break;
        default:
            break;
        }
    }
    m_sections.erase(
        std::remove_if(m_sections.begin(), m_sections.end(), [](const Section& s) { return s.master < 0; }),
        m_sections.end());
}

// Scans the current scope, or the report scope when none is set, for rows of the named set.
// Without a field every row counts; with one, nulls and non-numeric values are skipped. For values
// 4, null and 9: Count 2, Sum 13, Avg 6.5, Min 4, Max 9; with no values Avg, Min and Max are 0.
QVariant Engine::aggregate(const Segment& s, bool* missing) const
{
    const TDataSet* ds = dataSet(s.dataSet);
    if (!ds) {
        *missing = true;
        return {};
    }
    int col = -1;
    if (!s.field.isEmpty()) {
        col = ds->fieldIndex(s.field);
        if (col < 0) {
            *missing = true;
            return {};
        }
    }
    const Scope& scope = m_scope ? *m_scope : m_reportScope;
    int count = 0;
    double sum = 0.0;
    double lo = 0.0;
    double hi = 0.0;
    for (const RowRef& r : scope) {
        if (r.first != ds)
            continue;
        if (col < 0) {
            ++count;
            continue;
        }
        const QVariant v = ds->value(r.second, col);
        if (v.isNull())
            continue;
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            continue;
        sum += d;
        lo = count == 0 ? d : std::min(lo, d);
        hi = count == 0 ? d : std::max(hi, d);
        ++count;
    }
    switch (s.fn) {
    case AggFn::Count:
        return count;
    case AggFn::Sum:
        return sum;
    case AggFn::Avg:
        return count ? QVariant(sum / count) : QVariant(0.0);
    case AggFn::Min:
        return lo;
    case AggFn::Max:
        return hi;
    case AggFn::None:
        break;
    }
    return {};
}

// Page is one-based; TotalPages returns only the mark; a field reads the row the set's cursor
// stands on. Variables come from the callback first, then from the template's variables by
// case-insensitive name.
QVariant Engine::evaluate(const Segment& s, bool* missing)
{
    switch (s.type) {
    case Segment::Literal:
        return s.text;
    case Segment::Page:
        return m_page + 1;
    case Segment::TotalPages:
        return QString(kPageCountMark);
    case Segment::Date:
        return QDate::currentDate();
    case Segment::Time:
        return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    case Segment::Line:
        return m_line;
    case Segment::Company:
        if (!m_companyRead) {
            m_company = companyTitle();
            m_companyRead = true;
        }
        return m_company;
    case Segment::Aggregate:
        return aggregate(s, missing);
    case Segment::Field: {
        const TDataSet* ds = dataSet(s.dataSet);
        const int col = ds ? ds->fieldIndex(s.field) : -1;
        if (col < 0) {
            *missing = true;
            return {};
        }
        const int row = cursor(ds);
        return row < 0 ? QVariant() : ds->value(row, col);
    }
    case Segment::Variable: {
        QVariant v;
        if (m_vars)
            v = m_vars(s.text);
        if (!v.isValid()) {
            for (const TReportVariable& var : m_t.variables)
                if (var.name.compare(s.text, Qt::CaseInsensitive) == 0)
                    return var.value;
        }
        return v;
    }
    }
    return {};
}

// Page, line and count values print without formatting; dates use the object's format only when it
// is a date format, else yyyy-MM-dd. A total-pages segment sets *pending so the painter
// substitutes the count.
QString Engine::evaluateText(const TReportObject& o, bool* pending)
{
    const QVector<Segment>& segs = m_parsed[&o];
    QString out;
    bool missing = false;
    for (const Segment& s : segs) {
        if (s.type == Segment::Literal) {
            out += s.text;
            continue;
        }
        const QVariant v = evaluate(s, &missing);
        if (s.type == Segment::TotalPages) {
            out += kPageCountMark;
            *pending = true;
        } else if (s.type == Segment::Page || s.type == Segment::Line ||
                   (s.type == Segment::Aggregate && s.fn == AggFn::Count)) {
            out += v.toString();
        } else if (s.type == Segment::Date) {
            out += formatValue(v, o.displayFormat.isEmpty() || !isDateFormat(o.displayFormat)
                                      ? QStringLiteral("yyyy-MM-dd")
                                      : o.displayFormat);
        } else {
            out += formatValue(v, o.displayFormat);
        }
    }
    // An object naming a field its data set lacks prints empty.
    return missing ? QString() : out;
}

// Builds items from the band's objects at their template positions, then pushes each object down
// by the growth of objects wholly above it. The band itself grows by the largest growth that
// reaches its bottom.
BandInstance Engine::render(const TReportBand& band)
{
    BandInstance inst;
    struct Placed
    {
        const TReportObject* obj;
        TRenderItem item;
        double newHeight;
        double shift;
    };
    QVector<Placed> placed;
    placed.reserve(band.objects.size());
    for (const TReportObject& o : band.objects) {
        TRenderItem it;
        it.rect = o.geometry;
        it.frame = o.frame;
        it.frameWidth = o.frameWidth;
        it.frameColor = o.frameColor;
        it.fillColor = o.fillColor;
        double newHeight = o.geometry.height();
        switch (o.kind) {
        case ObjectKind::Text: {
            it.kind = TRenderItem::Text;
            it.text = evaluateText(o, &it.pageCountPending);
            it.font = o.font;
            it.font.family = resolveFontFamily(o.font.family);
            it.hAlign = o.hAlign;
            it.vAlign = o.vAlign;
            it.wordWrap = o.wordWrap;
            if (!it.text.isEmpty()) {
                // Every input that changes the layout is joined with a control character as
                // separator.
                const QString key = it.text + QChar(0x1F) + it.font.family + QChar(0x1F) +
                                    QString::number(it.font.size) + QChar(0x1F) +
                                    QString::number(it.font.bold) + QString::number(it.font.italic) +
                                    QChar(0x1F) + QString::number(o.geometry.width()) + QChar(0x1F) +
                                    QString::number(o.hAlign) + QString::number(o.wordWrap);
                auto cached = m_textCache.constFind(key);
                if (cached == m_textCache.constEnd()) {
                    // Emptied wholesale past 20000 entries to bound memory.
                    if (m_textCache.size() > 20000)
                        m_textCache.clear();
                    cached = m_textCache.insert(
                        key, layoutText(it.text, it.font, o.geometry.width(), o.hAlign, o.wordWrap));
                }
                it.lines = cached->lines;
                it.linePos = cached->pos;
                it.contentHeight = cached->height;
                const double needed = cached->height + 2 * kTextPadding;
                // canGrow only enlarges the object; a box taller than its text keeps its height.
                if (o.canGrow && needed > newHeight)
                    newHeight = needed;
                // Clipping is needed when the widest line is wider than the box's inner width, as
                // with long unwrapped text.
                it.clip = cached->width > o.geometry.width() - 2 * kTextPadding + kEps;
            }
            break;
        }
        case ObjectKind::Line:
            it.kind = TRenderItem::Line;
            it.line = QLineF(o.geometry.topLeft(), o.geometry.bottomRight());
            break;
        case ObjectKind::Rect:
            it.kind = TRenderItem::Rect;
            break;
        case ObjectKind::Picture:
            it.kind = TRenderItem::Image;
            it.image = QImage::fromData(o.picture);
            it.keepAspect = o.keepAspect;
            break;
        case ObjectKind::Chart: {
            it.kind = TRenderItem::Chart;
            it.fillColor = QColor();
            it.text = o.text;
            it.font = o.font;
            it.font.family = resolveFontFamily(o.font.family);
            it.chartKind = o.chartKind;
            // The object's fill colour becomes the bar colour, and the item's own fill is cleared
            // so paintItem paints no background.
            if (o.fillColor.isValid())
                it.chartColor = o.fillColor;
            if (const TDataSet* ds = dataSet(o.chartData)) {
                ds->fetchAll();
                const int label = ds->fieldIndex(o.chartLabel);
                const int value = ds->fieldIndex(o.chartValue);
                for (int r = 0; label >= 0 && value >= 0 && r < ds->recordCount(); ++r) {
                    it.chartLabels << ds->value(r, label).toString();
                    it.chartValues << ds->value(r, value).toDouble();
                }
            }
            break;
        }
        case ObjectKind::FieldPicture: {
            it.kind = TRenderItem::Image;
            it.keepAspect = o.keepAspect;
            const QVector<Segment>& segs = m_parsed[&o];
            bool missing = false;
            for (const Segment& s : segs) {
                // Only the first field reference counts; bytes that aren't an image leave it null,
                // and nothing is drawn.
                if (s.type != Segment::Field)
                    continue;
                const QVariant v = evaluate(s, &missing);
                if (v.typeId() == QMetaType::QByteArray)
                    it.image = QImage::fromData(v.toByteArray());
                break;
            }
            break;
        }
        }
        placed.append(Placed{&o, it, newHeight, 0.0});
    }
    // Objects below a grown object move down by its growth.
    QVector<int> order(placed.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return placed[a].obj->geometry.top() < placed[b].obj->geometry.top();
    });
    double growth = 0.0;
    for (int oi = 0; oi < order.size(); ++oi) {
        Placed& p = placed[order[oi]];
        const QRectF g = p.obj->geometry;
        double shift = 0.0;
        for (int oj = 0; oj < oi; ++oj) {
            const Placed& q = placed[order[oj]];
            const QRectF qg = q.obj->geometry;
            // Only objects ending above this one's top push it; objects beside it don't.
            if (qg.bottom() <= g.top() + kEps)
                shift = std::max(shift, q.shift + q.newHeight - qg.height());
        }
        p.shift = shift;
        growth = std::max(growth, shift + p.newHeight - g.height());
    }
    inst.height = band.height + std::max(0.0, growth);
    inst.items.reserve(placed.size());
    for (Placed& p : placed) {
        const QRectF g = p.obj->geometry;
        double h = p.newHeight;
        // stretchToBand fills down to the grown band's bottom.
        if (p.obj->stretchToBand)
            h = std::max(h, inst.height - g.top() - p.shift);
        p.item.rect = QRectF(g.left(), g.top() + p.shift, g.width(), h);
        if (p.item.kind == TRenderItem::Line)
            p.item.line.translate(0.0, p.shift);
        // Text taller than its final box is clipped, as when canGrow is off.
        if (p.item.kind == TRenderItem::Text && p.item.contentHeight + 2 * kTextPadding > h + kEps)
            p.item.clip = true;
        inst.items.append(p.item);
    }
    return inst;
}

// Moves the band-relative items into page coordinates at x and the current y, appends them to the
// page and advances m_y; inst is left empty.
void Engine::place(BandInstance& inst, double x)
{
    TPreparedPage& page = m_out.pages[m_page];
    for (TRenderItem& it : inst.items) {
        it.rect.translate(x, m_y);
        it.line.translate(x, m_y);
        page.items.append(std::move(it));
    }
    inst.items.clear();
    m_y += inst.height;
}

// The footer is rendered with the page scope so its aggregates cover that page's rows, and is
// anchored to the bottom margin.
void Engine::finishPage()
{
    const int footer = bandIndex(BandKind::PageFooter);
    if (footer < 0)
        return;
    const Scope* saved = m_scope;
    m_scope = &m_pageScope;
    BandInstance inst = render(m_t.bands[footer]);
    m_scope = saved;
    m_y = m_t.page.pageHeight() - m_t.page.marginBottom - inst.height;
    place(inst, m_t.page.marginLeft);
}

// Closes the previous page with its footer, then opens a page with the title (first page only),
// the page header and the active section's column header. The body starts below them.
void Engine::newPage()
{
    if (m_page >= 0)
        finishPage();
    m_out.pages.append(TPreparedPage());
    ++m_page;
    m_y = m_t.page.marginTop;
    m_pageScope.clear();
    m_pageHasBody = false;
    const int footer = bandIndex(BandKind::PageFooter);
    // Uses the footer's template height; a footer that grows when rendered isn't reflected here.
    m_bottom = m_t.page.pageHeight() - m_t.page.marginBottom - (footer >= 0 ? m_t.bands[footer].height : 0.0);
    const Scope* saved = m_scope;
    m_scope = &m_reportScope;
    if (m_page == 0) {
        const int title = bandIndex(BandKind::ReportTitle);
        if (title >= 0) {
            BandInstance inst = render(m_t.bands[title]);
            place(inst, m_t.page.marginLeft);
        }
    }
    const int header = bandIndex(BandKind::PageHeader);
    if (header >= 0 && (m_page > 0 || m_t.bands[header].printOnFirstPage)) {
        BandInstance inst = render(m_t.bands[header]);
        place(inst, m_t.page.marginLeft);
    }
    if (m_active && m_active->columnHeader >= 0) {
        BandInstance inst = render(m_t.bands[m_active->columnHeader]);
        place(inst, m_t.page.marginLeft);
    }
    m_scope = saved;
    m_bodyTop = m_y;
    m_rowTop = m_y;
}

// While the band overflows, it cuts at the lowest break point and places the top piece; when
// nothing fits and the page already has content it moves to a new page first. On a page with no
// content and no break point, it cuts at the page end regardless.
void Engine::flow(BandInstance& inst, double x, bool body)
{
    while (m_y + inst.height > m_bottom + kEps) {
        double cut = breakPosition(inst, m_bottom - m_y);
        if (cut <= kEps) {
            if (m_y > m_bodyTop + kEps) {
                newPage();
                m_bandPage = m_page;
                m_bandTop = m_y;
                continue;
            }
            // Nothing breaks above the page's end: cut through.
            cut = m_bottom - m_y;
            // With no room even on a fresh page, the rest is placed as it is rather than looping
            // forever.
            if (cut <= kEps)
                break;
        }
        BandInstance rest = splitAt(inst, cut);
        place(inst, x);
        if (body)
            m_pageHasBody = true;
        newPage();
        inst = std::move(rest);
    }
    place(inst, x);
    if (body)
        m_pageHasBody = true;
}

// Renders the band with the given scope and places it, flowing across pages where needed. It
// records where the band began and its visible texts for the outline entry of a group header.
bool Engine::printBand(int index, const Scope* scope, bool body, const RowRef* row)
{
    const TReportBand& band = m_t.bands[index];
    if (band.startNewPage && m_pageHasBody)
        newPage();
    const Scope* saved = m_scope;
    m_scope = scope;
    BandInstance inst = render(band);
    if (m_y + inst.height > m_bottom + kEps && m_y > m_bodyTop + kEps) {
        // A band that fits on a page moves on whole; a taller one begins
        // here and flows on to the next pages.
        if (inst.height <= m_bottom - m_bodyTop + kEps || breakPosition(inst, m_bottom - m_y) <= kEps) {
            newPage();
            // Rendered again because page number and page scope changed with the new page.
            inst = render(band);
        }
    }
    m_scope = saved;
    m_bandPage = m_page;
    m_bandTop = m_y;
    m_bandTexts.clear();
    for (const TRenderItem& it : inst.items)
        if (it.kind == TRenderItem::Text && !it.pageCountPending && !it.text.trimmed().isEmpty())
            m_bandTexts << it.text.simplified();
    flow(inst, m_t.page.marginLeft, body);
    // The row joins the page scope after the band is placed, so the page footer counts it on the
    // page where it ended.
    if (row)
        m_pageScope.append(*row);
    return true;
}

// With one column this is printBand. With several, labels sit side by side from the row's top,
// each column shifted by width plus gap; the tallest label sets the row height, and a full row
// moves m_y below it.
void Engine::printMasterRow(int index, const RowRef& row)
{
    const TReportBand& band = m_t.bands[index];
    if (band.columns <= 1) {
        printBand(index, &m_reportScope, true, &row);
        return;
    }
    const double gap = band.columnGap;
    // Printable width 190, 3 columns, gap 5: (190 − 10) / 3 = 60 mm each.
    const double width = band.columnWidth > 0
                             ? band.columnWidth
                             : (m_t.page.printableWidth() - gap * (band.columns - 1)) / band.columns;
    if (m_column == 0 && band.startNewPage && m_pageHasBody)
        newPage();
    const Scope* saved = m_scope;
    m_scope = &m_reportScope;
    BandInstance inst = render(band);
    if (inst.height > m_bottom - m_bodyTop + kEps) {
        // A label taller than a page (a long remark) cannot share a row: it
        // begins below the labels before it and flows on to the next pages;
        // the labels after it start a new row below its end.
        flushColumns();
        if (m_y > m_bodyTop + kEps && breakPosition(inst, m_bottom - m_y) <= kEps) {
            newPage();
            inst = render(band);
        }
        flow(inst, m_t.page.marginLeft, true);
        m_scope = saved;
        m_rowTop = m_y;
        m_pageScope.append(row);
        return;
    }
    if (m_column == 0) {
        if (m_y + inst.height > m_bottom + kEps && m_y > m_bodyTop + kEps) {
            newPage();
            inst = render(band);
        }
        m_rowTop = m_y;
        m_rowHeight = 0.0;
    }
    m_scope = saved;
    m_rowHeight = std::max(m_rowHeight, inst.height);
    // m_y returns to the row's top after each label so the next column starts level with it.
    m_y = m_rowTop;
    place(inst, m_t.page.marginLeft + m_column * (width + gap));
    m_y = m_rowTop;
    m_pageHasBody = true;
    m_pageScope.append(row);
    if (++m_column >= band.columns)
        flushColumns();
}

// Ends a partly filled label row by moving below its tallest label; no-op when no row is open.
void Engine::flushColumns()
{
    if (m_column == 0)
        return;
    m_y = m_rowTop + m_rowHeight;
    m_column = 0;
    m_rowHeight = 0.0;
}

// Prints one section: column header, then for each master row any group footers and headers whose
// key changed, the master row and its detail rows. The remaining group footers and the column
// footer follow. The master set's cursor is moved to each row so field references read it.
void Engine::runSection(const Section& s)
{
    const TReportBand& master = m_t.bands[s.master];
    const TDataSet* ds = dataSet(master.dataSet);
    if (ds)
        ds->fetchAll(); // every row of a list read by pages
    if (!ds || ds->recordCount() == 0)
        return;
    QVector<int> rows;
    if (master.currentRecordOnly) {
        const int r = cursor(ds);
        if (r >= 0)
            rows << r;
    } else {
        rows.reserve(ds->recordCount());
        for (int r = 0; r < ds->recordCount(); ++r)
            rows << r;
    }
    if (rows.isEmpty())
        return;

    m_sectionScope.clear();
    const int levels = static_cast<int>(s.groupHeaders.size());
    m_groupScopes = QVector<Scope>(levels);
    // Footers are matched to headers from the inside out: with headers G0, G1 and footers F1, F0,
    // level 0 gets F0.
    auto footerOf = [&](int level) {
        const int j = levels - 1 - level;
        return j >= 0 && j < s.groupFooters.size() ? s.groupFooters[j] : -1;
    };
    // A key with brackets is evaluated as an expression at the cursor row; otherwise it is a field
    // name of the master set.
    auto groupKey = [&](int level) {
        const TReportBand& gh = m_t.bands[s.groupHeaders[level]];
        const QString f = gh.groupField.trimmed();
        if (f.isEmpty())
            return QString();
        if (f.contains(QLatin1Char('['))) {
            bool missing = false;
            QString out;
            for (const Segment& seg : parseText(f))
                out += seg.type == Segment::Literal ? seg.text : evaluate(seg, &missing).toString();
            return out;
        }
        return ds->value(m_cursor.value(ds), f).toString();
    };
    // Details: rows of the detail set by the value of the link field.
    struct Detail
    {
        int band;
        const TDataSet* ds;
        QHash<QString, QVector<int>> byKey;
        bool linked;
    };
    QVector<Detail> details;
    for (int d : s.details) {
        const TReportBand& b = m_t.bands[d];
        // Linked when both link fields are named: detail rows are indexed by the trimmed detail
        // field value. A missing detail field clears the index, so no detail rows match.
        Detail det{d, dataSet(b.dataSet), {}, !b.masterField.isEmpty() && !b.detailField.isEmpty()};
        if (!det.ds)
            continue;
        det.ds->fetchAll();
        if (det.linked) {
            const int col = det.ds->fieldIndex(b.detailField);
            for (int r = 0; r < det.ds->recordCount(); ++r)
                det.byKey[col < 0 ? QString() : det.ds->value(r, col).toString().trimmed()].append(r);
            if (col < 0)
                det.byKey.clear();
        }
        details.append(det);
    }

    m_active = &s;
    if (s.columnHeader >= 0)
        printBand(s.columnHeader, &m_reportScope, false);
    QStringList keys(levels);
    int previous = -1;
    for (int i = 0; i < rows.size(); ++i) {
        const int r = rows[i];
        m_cursor[ds] = r;
        m_line = i + 1;
        int changed = -1;
        for (int g = 0; g < levels; ++g) {
            // The outermost level whose key differs; every level inside it restarts too.
            if (previous < 0 || groupKey(g) != keys[g]) {
                changed = g;
                break;
            }
        }
        if (changed >= 0) {
            flushColumns();
            if (previous >= 0) {
                // Footers print innermost first with the cursor on the last row of the finished
                // group, so their fields show that group's values.
                m_cursor[ds] = previous;
                for (int g = levels - 1; g >= changed; --g)
                    if (footerOf(g) >= 0)
                        printBand(footerOf(g), &m_groupScopes[g], true);
                m_cursor[ds] = r;
            }
            for (int g = changed; g < levels; ++g) {
                keys[g] = groupKey(g);
                m_groupScopes[g].clear();
                printBand(s.groupHeaders[g], &m_groupScopes[g], true);
                // The outline shows the header's printed texts, or the raw key when the header
                // printed none.
                const QString text = m_bandTexts.isEmpty() ? keys[g] : m_bandTexts.join(QLatin1Char(' '));
                m_out.outline.append(TOutlineEntry{text, m_bandPage, m_bandTop, g});
            }
        }
        const RowRef ref(ds, r);
        // The row joins every scope before it prints, so aggregates in its own band include it.
        m_reportScope.append(ref);
        m_sectionScope.append(ref);
        for (Scope& g : m_groupScopes)
            g.append(ref);
        printMasterRow(s.master, ref);
        for (Detail& det : details) {
            QVector<int> detailRows;
            if (det.linked) {
                const QString key = ds->value(r, m_t.bands[det.band].masterField).toString().trimmed();
                detailRows = det.byKey.value(key);
            } else {
                // An unlinked detail band prints all its rows under each master row.
                for (int dr = 0; dr < det.ds->recordCount(); ++dr)
                    detailRows << dr;
            }
            if (detailRows.isEmpty())
                continue;
            flushColumns();
            const int savedLine = m_line;
            for (int k = 0; k < detailRows.size(); ++k) {
                const RowRef dref(det.ds, detailRows[k]);
                m_cursor[det.ds] = detailRows[k];
                m_line = k + 1;
                m_reportScope.append(dref);
                m_sectionScope.append(dref);
                for (Scope& g : m_groupScopes)
                    g.append(dref);
                printBand(det.band, &m_reportScope, true, &dref);
            }
            // Restores the master row number that line# showed before the details.
            m_line = savedLine;
        }
        previous = r;
    }
    flushColumns();
    for (int g = levels - 1; g >= 0; --g)
        if (footerOf(g) >= 0)
            printBand(footerOf(g), &m_groupScopes[g], true);
    // Cleared before the column footer so a page break there doesn't repeat the column header.
    m_active = nullptr;
    if (s.columnFooter >= 0)
        printBand(s.columnFooter, &m_sectionScope, true);
}

// A template without bands yields one blank page, so the result always has at least one page.
TPreparedReport Engine::run()
{
    m_out.title = m_t.title;
    m_out.page = m_t.page;
    if (m_t.bands.isEmpty()) {
        m_out.pages.append(TPreparedPage());
        return m_out;
    }
    buildSections();
    newPage();
    for (const Section& s : m_sections)
        runSection(s);
    const int summary = bandIndex(BandKind::ReportSummary);
    if (summary >= 0)
        printBand(summary, &m_reportScope, true);
    // Closes the last page with its footer.
    finishPage();
    return m_out;
}

} // namespace

// Replaces the page-count mark with the real count; other texts are returned as stored.
QString TPreparedReport::itemText(const TRenderItem& item) const
{
    if (!item.pageCountPending)
        return item.text;
    QString t = item.text;
    return t.replace(kPageCountMark, QString::number(pageCount()));
}

// Returns a page's texts in reading order: tops within 0.5 mm count as one line, then left to
// right.
QStringList TPreparedReport::pageTexts(int page) const
{
    QStringList out;
    if (page < 0 || page >= pages.size())
        return out;
    QVector<const TRenderItem*> texts;
    for (const TRenderItem& it : pages[page].items)
        if (it.kind == TRenderItem::Text && !it.text.isEmpty())
            texts << &it;
    std::stable_sort(texts.begin(), texts.end(), [](const TRenderItem* a, const TRenderItem* b) {
        if (std::fabs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    for (const TRenderItem* it : texts)
        out << itemText(*it);
    return out;
}

TPreparedReport prepareReport(const TReportTemplate& t, const TDataSources& data,
                              const TVariableSource& variables)
{
    Engine engine(t, data, variables);
    return engine.run();
}

// Results, fallbacks included, are cached per requested name. Order: an exact case-insensitive
// match, then the preferred families in list order, then any family supporting Simplified Chinese,
// else the name as given.
QString resolveFontFamily(const QString& family)
{
    static QHash<QString, QString> resolved;
    auto it = resolved.constFind(family);
    if (it != resolved.constEnd())
        return it.value();
    const QStringList installed = QFontDatabase::families();
    QString result;
    for (const QString& f : installed) {
        if (f.compare(family, Qt::CaseInsensitive) == 0) {
            result = f;
            break;
        }
    }
    if (result.isEmpty()) {
        // The Windows names the templates use, then any font with Chinese characters.
        static const char* const preferred[] = {
            "WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC",   "Noto Serif CJK SC",
            "Source Han Sans SC",  "AR PL UMing CN",    "Droid Sans Fallback"};
        for (const char* p : preferred) {
            for (const QString& f : installed) {
                if (f.compare(QLatin1String(p), Qt::CaseInsensitive) == 0) {
                    result = f;
                    break;
                }
            }
            if (!result.isEmpty())
                break;
        }
        if (result.isEmpty()) {
            for (const QString& f : installed) {
                if (QFontDatabase::writingSystems(f).contains(QFontDatabase::SimplifiedChinese)) {
                    result = f;
                    break;
                }
            }
        }
        if (result.isEmpty())
            result = family;
    }
    resolved.insert(family, result);
    return result;
}

QFont paintFont(const TReportFont& f, double deviceDpi)
{
    QFont font = baseFont(f);
    // One painter unit is a millimetre: a font of S points is S * 25.4 / 72
    // units high, which the device draws at pointSize * dpi / 72 units.
    font.setPointSizeF(f.size * 25.4 / deviceDpi);
    return font;
}

// One painter unit becomes one millimetre at the given zoom: at 96 dpi and zoom 1 that is about
// 3.78 device units per mm. 96 dpi is assumed when there is no device.
void setMillimetreScale(QPainter& painter, double zoom)
{
    QPaintDevice* device = painter.device();
    const double dx = device ? device->logicalDpiX() : 96.0;
    const double dy = device ? device->logicalDpiY() : 96.0;
    painter.scale(dx / 25.4 * zoom, dy / 25.4 * zoom);
}

namespace {

void drawFrame(QPainter& p, const TRenderItem& it)
{
    if (it.frame == FrameNone)
        return;
    QPen pen(it.frameColor, it.frameWidth);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF r = it.rect;
    // FrameAll draws one rectangle; any other value is read as a bitmask of sides.
    if (it.frame == FrameAll) {
        p.drawRect(r);
        return;
    }
    if (it.frame & FrameLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (it.frame & FrameTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (it.frame & FrameRight)
        p.drawLine(r.topRight(), r.bottomRight());
    if (it.frame & FrameBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

} // namespace

namespace {

// Parts of a chart item: title on top, then the plot (bars with their labels
// below and values above, or the pie with its legend on the right).
constexpr double kChartTitle = 7.0;
// Height of the label row under the bars; 0.6 of it is kept above the bars for value texts.
constexpr double kChartLabels = 6.0;

QColor sliceColor(int i)
{
    static const QColor palette[] = {QColor(0xE0, 0x40, 0x40), QColor(0x40, 0x80, 0xE0),
                                     QColor(0x50, 0xB0, 0x50), QColor(0xF0, 0xB0, 0x30),
                                     QColor(0x90, 0x60, 0xC0), QColor(0x30, 0xB0, 0xB0),
                                     QColor(0xC0, 0x70, 0x40), QColor(0x80, 0x80, 0x80)};
    // Colours repeat every eight slices.
    return palette[i % 8];
}

QString chartNumber(double v)
{
    // Whole numbers print without decimals, others with two: 3.0 gives "3", 2.5 gives "2.50".
    return QString::number(v, 'f', std::abs(v - std::round(v)) < 1e-9 ? 0 : 2);
}

} // namespace

// Pie slices share one square, side min(plot height, 0.6 × plot width), placed at the plot's left
// to leave room for the legend. Angles are in 1/16 degree, starting at 12 o'clock, with negative
// spans running clockwise: values 1 and 3 give spans −1440 and −4320. Negative values count as 0.
QVector<TChartShape> chartShapes(const TRenderItem& it)
{
    QVector<TChartShape> out;
    const int n = static_cast<int>(std::min(it.chartLabels.size(), it.chartValues.size()));
    if (n == 0)
        return out;
    const QRectF plot = it.rect.adjusted(1, it.text.isEmpty() ? 1 : kChartTitle, -1, -1);
    if (it.chartKind == ChartPie) {
        double total = 0;
        for (int i = 0; i < n; ++i)
            total += std::max(0.0, it.chartValues[i]);
        const double side = std::min(plot.height(), plot.width() * 0.6);
        const QRectF square(plot.left(), plot.top() + (plot.height() - side) / 2, side, side);
        int start = 90 * 16;
        for (int i = 0; i < n; ++i) {
            TChartShape s;
            s.rect = square;
            s.color = sliceColor(i);
            s.label = it.chartLabels[i];
            s.valueText = chartNumber(it.chartValues[i]);
            s.startAngle = start;
            s.spanAngle =
                total > 0
                    ? -static_cast<int>(std::lround(std::max(0.0, it.chartValues[i]) / total * 360 * 16))
                    : 0;
            start += s.spanAngle;
            out << s;
        }
        return out;
    }
    double lo = 0;
    double hi = 0;
    for (int i = 0; i < n; ++i) {
        lo = std::min(lo, it.chartValues[i]);
        hi = std::max(hi, it.chartValues[i]);
    }
    const QRectF bars = plot.adjusted(0, kChartLabels * 0.6, 0, -kChartLabels);
    // lo and hi always include 0 so the zero line lies inside the plot; all-zero values use a
    // range of 1. Values −2 and 6 give a range of 8 with zero a quarter of the way up.
    const double range = hi - lo > 0 ? hi - lo : 1.0;
    const double zeroY = bars.bottom() - (0 - lo) / range * bars.height();
    // Each bar fills the middle 70% of its slot, leaving 15% on each side.
    const double slot = bars.width() / n;
    for (int i = 0; i < n; ++i) {
        const double v = it.chartValues[i];
        const double y = bars.bottom() - (v - lo) / range * bars.height();
        TChartShape s;
        s.rect = QRectF(QPointF(bars.left() + slot * i + slot * 0.15, std::min(y, zeroY)),
                        QSizeF(slot * 0.7, std::abs(zeroY - y)));
        s.color = it.chartColor;
        s.label = it.chartLabels[i];
        s.valueText = chartNumber(v);
        out << s;
    }
    return out;
}

namespace {

// Draws the bold title, then the pie with a legend of colour, label and value down its right side,
// or the bars with values above, labels below and a zero line.
void paintChart(QPainter& p, const TRenderItem& it)
{
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    TReportFont small = it.font;
    small.size = std::min(it.font.size, 7.0);
    small.bold = false;
    if (!it.text.isEmpty()) {
        TReportFont head = it.font;
        head.bold = true;
        p.setFont(paintFont(head, dpi));
        p.setPen(it.font.color);
        p.drawText(QRectF(it.rect.left(), it.rect.top(), it.rect.width(), kChartTitle), Qt::AlignCenter,
                   it.text);
    }
    const QVector<TChartShape> shapes = chartShapes(it);
    p.setFont(paintFont(small, dpi));
    if (it.chartKind == ChartPie) {
        double y = shapes.isEmpty() ? 0 : shapes.first().rect.top();
        for (int i = 0; i < shapes.size(); ++i) {
            const TChartShape& s = shapes[i];
            p.setPen(QPen(Qt::white, 0.2));
            p.setBrush(s.color);
            p.drawPie(s.rect, s.startAngle, s.spanAngle);
            const double x = s.rect.right() + 4;
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(x, y + 0.8, 3, 3));
            p.setPen(it.font.color);
            p.drawText(QRectF(x + 4, y, it.rect.right() - x - 4, 4.5), Qt::AlignLeft | Qt::AlignVCenter,
                       s.label + QStringLiteral("：") + s.valueText);
            y += 5;
        }
        p.setBrush(Qt::NoBrush);
        return;
    }
    if (shapes.isEmpty())
        return;
    const double base = shapes.first().rect.bottom();
    // Negative bars hang from the zero line, so their tops give it; without them the first bar's
    // bottom is used.
    double zero = base;
    for (const TChartShape& s : shapes)
        if (s.valueText.toDouble() < 0)
            zero = std::min(zero, s.rect.top());
    p.setPen(QPen(Qt::black, 0.2));
    p.drawLine(QPointF(it.rect.left() + 1, zero), QPointF(it.rect.right() - 1, zero));
    for (const TChartShape& s : shapes) {
        p.setPen(Qt::NoPen);
        p.setBrush(s.color);
        p.drawRect(s.rect);
        p.setPen(it.font.color);
        // The slot width is recovered from the bar, which fills 70% of it.
        const double slot = s.rect.width() / 0.7;
        const double left = s.rect.left() - slot * 0.15;
        p.drawText(QRectF(left, s.rect.top() - kChartLabels * 0.6, slot, kChartLabels * 0.6),
                   Qt::AlignHCenter | Qt::AlignBottom, s.valueText);
        p.drawText(QRectF(left, it.rect.bottom() - 1 - kChartLabels, slot, kChartLabels),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, s.label);
    }
    p.setBrush(Qt::NoBrush);
}

} // namespace

// Fill first, then content, then frame; lines return early and get no frame.
void paintItem(QPainter& p, const TRenderItem& it, int pageCount)
{
    if (it.fillColor.isValid() && it.kind != TRenderItem::Line)
        p.fillRect(it.rect, it.fillColor);
    switch (it.kind) {
    case TRenderItem::Text: {
        if (it.text.isEmpty())
            break;
        const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
        p.setFont(paintFont(it.font, dpi));
        p.setPen(it.font.color);
        const QRectF inner = it.rect.adjusted(kTextPadding, kTextPadding, -kTextPadding, -kTextPadding);
        // Stored lines still hold the mark, so text with a page count is laid out again by Qt now
        // that the real count is known.
        if (it.pageCountPending) {
            QString text = it.text;
            text.replace(kPageCountMark, QString::number(pageCount));
            QTextOption option(Qt::Alignment((it.hAlign == AlignCenter  ? Qt::AlignHCenter
                                              : it.hAlign == AlignRight ? Qt::AlignRight
                                                                        : Qt::AlignLeft) |
                                             (it.vAlign == AlignMiddle   ? Qt::AlignVCenter
                                              : it.vAlign == AlignBottom ? Qt::AlignBottom
                                                                         : Qt::AlignTop)));
            option.setWrapMode(it.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
            p.drawText(inner, text, option);
            break;
        }
        // The vertical offset places the laid-out content within the inner box by its alignment.
        double dy = kTextPadding;
        if (it.vAlign == AlignMiddle)
            dy += (inner.height() - it.contentHeight) / 2.0;
        else if (it.vAlign == AlignBottom)
            dy += inner.height() - it.contentHeight;
        if (it.clip) {
            p.save();
            p.setClipRect(it.rect, Qt::IntersectClip);
        }
        for (int i = 0; i < it.lines.size(); ++i)
            p.drawText(QPointF(it.rect.left() + it.linePos[i].x(), it.rect.top() + dy + it.linePos[i].y()),
                       it.lines[i]);
        if (it.clip)
            p.restore();
        break;
    }
    case TRenderItem::Line: {
        QPen pen(it.frameColor, it.frameWidth);
        p.setPen(pen);
        p.drawLine(it.line);
        return;
    }
    case TRenderItem::Rect:
        break;
    case TRenderItem::Image: {
        if (it.image.isNull())
            break;
        QRectF target = it.rect;
        if (it.keepAspect) {
            // The image is scaled to fit the box and centred.
            const QSizeF size = QSizeF(it.image.size()).scaled(it.rect.size(), Qt::KeepAspectRatio);
            target = QRectF(it.rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
        }
        p.drawImage(target, it.image);
        break;
    }
    case TRenderItem::Chart:
        paintChart(p, it);
        break;
    }
    drawFrame(p, it);
}

// pageCount is passed to every item so page-count marks resolve to the same number.
void paintPage(QPainter& painter, const TPreparedReport& report, int page)
{
    if (page < 0 || page >= report.pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TRenderItem& it : report.pages[page].items)
        paintItem(painter, it, report.pageCount());
    painter.restore();
}

// Builds one text item outside the engine from given text and rect; it never grows and is always
// clipped to rect.
TRenderItem layoutTextItem(const TReportObject& o, const QString& text, const QRectF& rect)
{
    TRenderItem it;
    it.kind = TRenderItem::Text;
    it.rect = rect;
    it.text = text;
    it.font = o.font;
    it.font.family = resolveFontFamily(o.font.family);
    it.hAlign = o.hAlign;
    it.vAlign = o.vAlign;
    it.wordWrap = o.wordWrap;
    it.frame = o.frame;
    it.frameWidth = o.frameWidth;
    it.frameColor = o.frameColor;
    it.fillColor = o.fillColor;
    const TextBlock block = layoutText(text, it.font, rect.width(), o.hAlign, o.wordWrap);
    it.lines = block.lines;
    it.linePos = block.pos;
    it.contentHeight = block.height;
    it.clip = true;
    return it;
}

} // namespace report
