/*
 * Turns a prepared report into output: pixel images, printer pages, PDF, HTML, plain text, CSV,
 * XML and RTF. The painted outputs (images, printer, PDF) scale a painter to millimetres and hand
 * each page to paintPage. The text formats walk each page's items directly, and text, CSV and RTF
 * share rowsOf, which groups text items into visual rows. Texts are read through
 * TPreparedReport::itemText so that pending page counts are filled in. The file formats are built
 * whole in memory and written in one go through writeFile, which reports the device's error text.
 */
#include "report/reportexport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

QPageLayout pageLayout(const TPreparedReport& r)
{
    // The page size is used exactly as given in millimetres. ExactMatch keeps Qt from snapping it
    // to a nearby standard size, and with no margins the item coordinates land on the paper
    // unshifted.
    const QPageSize size(QSizeF(r.page.width, r.page.height), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, r.page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

bool writeFile(const QString& path, const QByteArray& data, QString* error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any earlier file as it was; error receives the device's message.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

// Text items of a page grouped into rows by their top edge.
QVector<QVector<const TRenderItem*>> rowsOf(const TPreparedReport& r, int page)
{
    // Texts that print blank are left out, so they never open a row of their own.
    QVector<const TRenderItem*> texts;
    for (const TRenderItem& it : r.pages[page].items)
        if (it.kind == TRenderItem::Text && !r.itemText(it).trimmed().isEmpty())
            texts << &it;
    // Stable sorting keeps the page's drawing order among texts with equal tops.
    std::stable_sort(texts.begin(), texts.end(), [](const TRenderItem* a, const TRenderItem* b) {
        return a->rect.top() < b->rect.top();
    });
    QVector<QVector<const TRenderItem*>> rows;
    double rowTop = -1e9;
    for (const TRenderItem* it : texts) {
        // A text joins the current row when its top is at most 1 mm below the row's first top.
        // Later members never move rowTop, so a row cannot creep downward. Example: tops 10.0,
        // 10.8 and 11.2 give rows {10.0, 10.8} and {11.2}, since 11.2 − 10.0 = 1.2.
        if (rows.isEmpty() || it->rect.top() - rowTop > 1.0) {
            rows.append(QVector<const TRenderItem*>());
            rowTop = it->rect.top();
        }
        rows.last().append(it);
    }
    // Within a row the texts are ordered left to right, which is the column order every row-based
    // export writes.
    for (auto& row : rows)
        std::stable_sort(row.begin(), row.end(), [](const TRenderItem* a, const TRenderItem* b) {
            return a->rect.left() < b->rect.left();
        });
    return rows;
}

QString oneLine(const QString& s)
{
    // Embedded line breaks, both '\n' and the Unicode line separator, become spaces so that a text
    // fits one field or one output line; surrounding blanks are trimmed.
    QString t = s;
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QChar::LineSeparator, QLatin1Char(' '));
    return t.trimmed();
}

// Width of a text in character cells (Chinese characters take two).
int cellWidth(const QString& s)
{
    // Every UTF-16 unit at or above U+1100 counts as two cells, so "A中" measures 3.
    int w = 0;
    for (const QChar c : s)
        w += c.unicode() >= 0x1100 ? 2 : 1;
    return w;
}

QString htmlColor(const QColor& c)
{
    // Colours are written as #rrggbb, and any alpha is dropped.
    return c.name(QColor::HexRgb);
}

} // namespace

QImage renderPageImage(const TPreparedReport& report, int page, double dpi)
{
    // The pixel size is the page in millimetres times dots per millimetre, rounded up so the page
    // edge is never cut. At 150 dpi (5.906 dots/mm) a 210 mm width gives ceil(1240.2) = 1241
    // pixels.
    const double dotsPerMm = dpi / 25.4;
    QImage img(static_cast<int>(std::ceil(report.page.pageWidth() * dotsPerMm)),
               static_cast<int>(std::ceil(report.page.pageHeight() * dotsPerMm)), QImage::Format_RGB32);
    // The resolution is stored in the image (150 dpi gives 5906 dots per metre) because the
    // millimetre scale and the paint fonts are derived from the device's resolution.
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // RGB32 has no alpha and a new QImage's pixels are uninitialised, so the page is filled white
    // before anything is painted.
    img.fill(Qt::white);
    QPainter p(&img);
    setMillimetreScale(p);
    paintPage(p, report, page);
    p.end();
    return img;
}

bool printReport(const TPreparedReport& report, QPrinter& printer, int fromPage, int toPage)
{
    // Full-page mode puts the painter's origin at the paper's corner rather than at the printable
    // area, which matches item coordinates measured from the page's top-left.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report));
    // The 1-based range becomes 0-based indexes: 0 means from the first page or to the last, and
    // toPage is clamped to the page count. Example: fromPage 2 and toPage 5 on a 3-page report
    // print indexes 1 and 2. With no pages, or with fromPage past the end, the loop never runs.
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    const int last = toPage > 0 ? std::min(toPage, report.pageCount()) - 1 : report.pageCount() - 1;
    QPainter p;
    if (!p.begin(&printer))
        return false;
    for (int i = first; i <= last; ++i) {
        // newPage is called only between pages, because begin has already opened the first one.
        if (i > first)
            printer.newPage();
        // save and restore around each page let every page start from the same untransformed
        // painter before the millimetre scale is set.
        p.save();
        setMillimetreScale(p);
        paintPage(p, report, i);
        p.restore();
    }
    return p.end();
}

bool exportPdf(const TPreparedReport& report, const QString& path, QString* error)
{
    {
        // Opening the path first yields a file error with the system's reason; QPainter::begin on
        // the writer only reports success or failure, hence the fixed message below. The probe
        // closes at the end of this block, before the writer opens the same path.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = probe.errorString();
            return false;
        }
    }
    QPdfWriter writer(path);
    // 600 dots per inch becomes the writer's device resolution, from which the millimetre scale
    // and the fonts are derived.
    writer.setResolution(600);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("membercard"));
    writer.setPageLayout(pageLayout(report));
    QPainter p;
    if (!p.begin(&writer)) {
        if (error)
            *error = QStringLiteral("无法写入 PDF 文件");
        return false;
    }
    for (int i = 0; i < report.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        p.save();
        setMillimetreScale(p);
        paintPage(p, report, i);
        p.restore();
    }
    return p.end();
}

QStringList exportImages(const TPreparedReport& report, const QString& path, double dpi, QString* error)
{
    QStringList written;
    const QFileInfo fi(path);
    // A missing extension means PNG. The suffix names Qt's image format: "jpg" maps to "JPEG" and
    // the others are upper-cased, so "jpeg" also becomes "JPEG".
    QString suffix = fi.suffix().toLower();
    if (suffix.isEmpty())
        suffix = QStringLiteral("png");
    const QByteArray format =
        suffix == QLatin1String("jpg") ? QByteArrayLiteral("JPEG") : suffix.toUpper().toLatin1();
    // completeBaseName keeps everything before the last dot, so "out/list.v2.png" gives
    // out/list.v2_1.png, out/list.v2_2.png and so on.
    const QString stem = fi.dir().filePath(fi.completeBaseName());
    for (int i = 0; i < report.pageCount(); ++i) {
        const QString file = stem + QLatin1Char('_') + QString::number(i + 1) + QLatin1Char('.') + suffix;
        const QImage img = renderPageImage(report, i, dpi);
        // JPEG is saved at quality 90, and -1 lets Qt use the format's default. The first failing
        // page stops the export, and the list then holds only the pages already written.
        if (!img.save(file, format.constData(), format == "JPEG" ? 90 : -1)) {
            if (error)
                *error = QStringLiteral("无法写入文件 ") + file;
            return written;
        }
        written << file;
    }
    return written;
}

bool exportHtml(const TPreparedReport& report, const QString& path, QString* error)
{
    // The document is built as one string: a stylesheet, then one div per page sized in
    // millimetres with every item absolutely positioned inside it. The 0.5 mm padding of .t equals
    // kTextPadding, so text sits inside its box as the painter places it.
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
            report.title.toHtmlEscaped() +
            QStringLiteral("</title>\n<style>body{background:#ddd;margin:0;padding:8px}"
                           ".page{position:relative;background:#fff;margin:0 auto 8px auto;overflow:hidden}"
                           ".t{position:absolute;box-sizing:border-box;padding:0.5mm;overflow:hidden;"
                           "white-space:pre-wrap;word-break:break-all}"
                           ".r,.i{position:absolute;box-sizing:border-box}</style></head><body>\n");
    for (int pg = 0; pg < report.pageCount(); ++pg) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1mm;height:%2mm\">\n")
                    .arg(report.page.pageWidth())
                    .arg(report.page.pageHeight());
        for (const TRenderItem& it : report.pages[pg].items) {
            const QRectF r = it.rect;
            const QString box = QStringLiteral("left:%1mm;top:%2mm;width:%3mm;height:%4mm;")
                                    .arg(r.left(), 0, 'f', 2)
                                    .arg(r.top(), 0, 'f', 2)
                                    .arg(r.width(), 0, 'f', 2)
                                    .arg(r.height(), 0, 'f', 2);
            QString border;
            // Each frame flag adds its own border side with the same width and colour, so partial
            // frames such as top-and-bottom survive.
            if (it.frame != FrameNone) {
                const QString line =
                    QStringLiteral("%1mm solid %2").arg(it.frameWidth).arg(htmlColor(it.frameColor));
                if (it.frame & FrameLeft)
                    border += QStringLiteral("border-left:") + line + QLatin1Char(';');
                if (it.frame & FrameTop)
                    border += QStringLiteral("border-top:") + line + QLatin1Char(';');
                if (it.frame & FrameRight)
                    border += QStringLiteral("border-right:") + line + QLatin1Char(';');
                if (it.frame & FrameBottom)
                    border += QStringLiteral("border-bottom:") + line + QLatin1Char(';');
            }
            // An invalid fill colour means no background, and the div stays transparent.
            const QString fill = it.fillColor.isValid() ? QStringLiteral("background:") +
                                                              htmlColor(it.fillColor) + QLatin1Char(';')
                                                        : QString();
            switch (it.kind) {
            case TRenderItem::Text: {
                // Any value other than centre or right falls back to left.
                const QString align = it.hAlign == AlignCenter  ? QStringLiteral("center")
                                      : it.hAlign == AlignRight ? QStringLiteral("right")
                                                                : QStringLiteral("left");
                // The size is written in points as held in the template font, so the browser
                // scales it itself instead of using paintFont's device-resolution font.
                const QString font =
                    QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;%4%5%6")
                        .arg(it.font.family.toHtmlEscaped())
                        .arg(it.font.size)
                        .arg(htmlColor(it.font.color))
                        .arg(it.font.bold ? QStringLiteral("font-weight:bold;") : QString())
                        .arg(it.font.italic ? QStringLiteral("font-style:italic;") : QString())
                        .arg(it.font.underline ? QStringLiteral("text-decoration:underline;") : QString());
                // itemText is HTML-escaped so that <, & and quotes in the data print literally;
                // pre-wrap in the stylesheet keeps the text's own line breaks.
                html += QStringLiteral("<div class=\"t\" style=\"") + box + border + fill + font +
                        QStringLiteral("text-align:") + align + QStringLiteral("\">") +
                        report.itemText(it).toHtmlEscaped() + QStringLiteral("</div>\n");
                break;
            }
            case TRenderItem::Rect:
                html += QStringLiteral("<div class=\"r\" style=\"") + box + border + fill +
                        QStringLiteral("\"></div>\n");
                break;
            case TRenderItem::Line: {
                // A line becomes a zero-height div as long as the line, whose top border is the
                // stroke, rotated about its start point. QLineF::angle counts counter-clockwise
                // while CSS rotates clockwise, hence the minus. Example: (0,0) to (10,10) mm runs
                // down-right and has angle 315, and rotate(-315deg) equals 45° clockwise, which is
                // down-right.
                const QLineF l = it.line;
                const double len = l.length();
                html +=
                    QStringLiteral("<div class=\"r\" style=\"left:%1mm;top:%2mm;width:%3mm;height:0;"
                                   "border-top:%4mm solid %5;transform-origin:0 0;transform:rotate(%6deg)\">"
                                   "</div>\n")
                        .arg(l.x1(), 0, 'f', 2)
                        .arg(l.y1(), 0, 'f', 2)
                        .arg(len, 0, 'f', 2)
                        .arg(it.frameWidth)
                        .arg(htmlColor(it.frameColor))
                        .arg(-l.angle(), 0, 'f', 2);
                break;
            }
            case TRenderItem::Chart:
                // Web pages get the chart's texts; the drawing is for print and PDF.
                html += QStringLiteral("<div class=\"t\" style=\"") + box + border + QStringLiteral("\">") +
                        it.text.toHtmlEscaped() + QStringLiteral("</div>\n");
                break;
            case TRenderItem::Image: {
                // Null images are skipped rather than written as empty img tags.
                if (it.image.isNull())
                    break;
                // The image is embedded as a base64 PNG data URL, so the page needs no side files;
                // object-fit:contain keeps its aspect ratio within the box.
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                it.image.save(&buffer, "PNG");
                html += QStringLiteral("<img class=\"i\" style=\"") + box +
                        QStringLiteral("object-fit:contain\" src=\"data:image/png;base64,") +
                        QString::fromLatin1(png.toBase64()) + QStringLiteral("\">\n");
                break;
            }
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    // The document is written as UTF-8, matching the charset declared in its head.
    return writeFile(path, html.toUtf8(), error);
}

QVector<QStringList> pageRows(const TPreparedReport& report, int page)
{
    QVector<QStringList> out;
    // Page numbers outside the report give no rows rather than indexing past the pages.
    if (page < 0 || page >= report.pageCount())
        return out;
    for (const auto& row : rowsOf(report, page)) {
        QStringList cells;
        // A row's cells are its texts, each flattened to one line.
        for (const TRenderItem* it : row)
            cells << oneLine(report.itemText(*it));
        out << cells;
    }
    return out;
}

bool exportText(const TPreparedReport& report, const QString& path, QString* error)
{
    // About 2 mm per character cell.
    constexpr double kMmPerCell = 2.0;
    QString out;
    for (int pg = 0; pg < report.pageCount(); ++pg) {
        // Pages are separated by a form feed, the plain-text page-break character.
        if (pg > 0)
            out += QLatin1Char('\f');
        for (const auto& row : rowsOf(report, pg)) {
            QString line;
            int width = 0;
            for (const TRenderItem* it : row) {
                // A text's column is its left edge divided by the 2 mm cell width, rounded. After
                // the first text at least one space separates texts, even when the next column is
                // already passed. Example: "Name" at 10 mm gets column 5, so 5 spaces and then 4
                // cells (width 9); a text at 30 mm (column 15) then gets 6 spaces, and one at 16
                // mm (column 8) would still get 1.
                const int col = static_cast<int>(std::lround(it->rect.left() / kMmPerCell));
                if (width > 0 || col > 0) {
                    const int pad = std::max(width > 0 ? 1 : 0, col - width);
                    line += QString(pad, QLatin1Char(' '));
                    width += pad;
                }
                const QString text = oneLine(report.itemText(*it));
                line += text;
                // cellWidth counts double-width characters, so later columns stay aligned after
                // Chinese text.
                width += cellWidth(text);
            }
            out += line + QLatin1Char('\n');
        }
    }
    return writeFile(path, out.toUtf8(), error);
}

bool exportCsv(const TPreparedReport& report, const QString& path, QString* error)
{
    QString out;
    for (int pg = 0; pg < report.pageCount(); ++pg) {
        for (const QStringList& row : pageRows(report, pg)) {
            QStringList fields;
            for (QString f : row) {
                // A field is quoted only when it holds the separator ';', a quote or a line break,
                // and inner quotes are doubled: a"b;c becomes "a""b;c".
                if (f.contains(QLatin1Char(';')) || f.contains(QLatin1Char('"')) ||
                    f.contains(QLatin1Char('\n'))) {
                    f.replace(QLatin1Char('"'), QLatin1String("\"\""));
                    f = QLatin1Char('"') + f + QLatin1Char('"');
                }
                fields << f;
            }
            // Rows of all pages follow each other with no page marker, and rows may have different
            // numbers of fields.
            out += fields.join(QLatin1Char(';')) + QLatin1Char('\n');
        }
    }
    return writeFile(path, out.toUtf8(), error);
}

namespace {

QString xmlSafe(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Keeps tab, LF, CR and every unit from U+0020 up except U+FFFE and U+FFFF, and turns the
        // Unicode line separator into '\n'.
        if (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u != 0xFFFE && u != 0xFFFF))
            out += u == QChar::LineSeparator ? QChar(QLatin1Char('\n')) : c;
    }
    return out;
}

QString mm(double v)
{
    // Millimetres are written with two decimals, so 12.3456 becomes "12.35".
    return QString::number(v, 'f', 2);
}

void writeBox(QXmlStreamWriter& w, const QRectF& r)
{
    w.writeAttribute(QStringLiteral("x"), mm(r.left()));
    w.writeAttribute(QStringLiteral("y"), mm(r.top()));
    w.writeAttribute(QStringLiteral("width"), mm(r.width()));
    w.writeAttribute(QStringLiteral("height"), mm(r.height()));
}

} // namespace

bool exportXml(const TPreparedReport& report, const QString& path, QString* error)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Auto-formatting with a one-space indent puts each element on its own line.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("title"), xmlSafe(report.title));
    w.writeAttribute(QStringLiteral("pageWidth"), mm(report.page.pageWidth()));
    w.writeAttribute(QStringLiteral("pageHeight"), mm(report.page.pageHeight()));
    w.writeAttribute(QStringLiteral("pageCount"), QString::number(report.pageCount()));
    for (int pg = 0; pg < report.pageCount(); ++pg) {
        w.writeStartElement(QStringLiteral("page"));
        w.writeAttribute(QStringLiteral("number"), QString::number(pg + 1));
        for (const TRenderItem& it : report.pages[pg].items) {
            switch (it.kind) {
            case TRenderItem::Text: {
                // A text that is empty after the dropped characters produces no element.
                const QString text = xmlSafe(report.itemText(it));
                if (text.isEmpty())
                    break;
                w.writeStartElement(QStringLiteral("text"));
                writeBox(w, it.rect);
                w.writeAttribute(QStringLiteral("font"), xmlSafe(it.font.family));
                w.writeAttribute(QStringLiteral("size"), QString::number(it.font.size));
                if (it.font.bold)
                    w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
                if (it.font.italic)
                    w.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
                // Left alignment is the default and is left out, as are bold and italic when they
                // are false.
                if (it.hAlign == AlignCenter)
                    w.writeAttribute(QStringLiteral("align"), QStringLiteral("center"));
                else if (it.hAlign == AlignRight)
                    w.writeAttribute(QStringLiteral("align"), QStringLiteral("right"));
                w.writeCharacters(text);
                w.writeEndElement();
                break;
            }
            case TRenderItem::Line:
                w.writeEmptyElement(QStringLiteral("line"));
                w.writeAttribute(QStringLiteral("x1"), mm(it.line.x1()));
                w.writeAttribute(QStringLiteral("y1"), mm(it.line.y1()));
                w.writeAttribute(QStringLiteral("x2"), mm(it.line.x2()));
                w.writeAttribute(QStringLiteral("y2"), mm(it.line.y2()));
                w.writeAttribute(QStringLiteral("width"), mm(it.frameWidth));
                break;
            case TRenderItem::Rect:
                w.writeEmptyElement(QStringLiteral("rect"));
                writeBox(w, it.rect);
                if (it.fillColor.isValid())
                    w.writeAttribute(QStringLiteral("fill"), it.fillColor.name(QColor::HexRgb));
                break;
            case TRenderItem::Image: {
                if (it.image.isNull())
                    break;
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                it.image.save(&buffer, "PNG");
                w.writeStartElement(QStringLiteral("image"));
                writeBox(w, it.rect);
                w.writeAttribute(QStringLiteral("format"), QStringLiteral("png"));
                w.writeCharacters(QString::fromLatin1(png.toBase64()));
                w.writeEndElement();
                break;
            }
            case TRenderItem::Chart: {
                w.writeStartElement(QStringLiteral("chart"));
                writeBox(w, it.rect);
                w.writeAttribute(QStringLiteral("kind"),
                                 it.chartKind == ChartPie ? QStringLiteral("pie") : QStringLiteral("bars"));
                w.writeAttribute(QStringLiteral("title"), xmlSafe(it.text));
                // Labels and values are paired by index, and the longer list's extra entries are
                // dropped. Values are written with 15 significant digits, so 0.1 appears as 0.1
                // rather than as its binary expansion.
                const int n = static_cast<int>(std::min(it.chartLabels.size(), it.chartValues.size()));
                for (int i = 0; i < n; ++i) {
                    w.writeEmptyElement(QStringLiteral("value"));
                    w.writeAttribute(QStringLiteral("label"), xmlSafe(it.chartLabels[i]));
                    w.writeAttribute(QStringLiteral("value"), QString::number(it.chartValues[i], 'g', 15));
                }
                w.writeEndElement();
                break;
            }
            }
        }
        w.writeEndElement();
    }
    if (!report.outline.isEmpty()) {
        w.writeStartElement(QStringLiteral("outline"));
        for (const TOutlineEntry& e : report.outline) {
            w.writeStartElement(QStringLiteral("entry"));
            w.writeAttribute(QStringLiteral("level"), QString::number(e.level));
            // Outline pages are held 0-based and written 1-based, matching the number attributes
            // of the page elements.
            w.writeAttribute(QStringLiteral("page"), QString::number(e.page + 1));
            w.writeAttribute(QStringLiteral("y"), mm(e.top));
            w.writeCharacters(xmlSafe(e.text));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    // The error flag covers the writing into the byte array; the file itself is only touched once
    // the document is complete.
    if (w.hasError()) {
        if (error)
            *error = QStringLiteral("无法写出 XML 文件");
        return false;
    }
    return writeFile(path, out, error);
}

namespace {

// RTF text: ASCII as is (with \, { and } escaped), everything else as \uN?
// with N the UTF-16 unit as a signed 16-bit number.
QByteArray rtfText(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\n' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator) {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
    return out;
}

int twips(double millimetres)
{
    // A twip is 1/1440 inch, so 10 mm × 1440 / 25.4 = 566.9, rounded to 567.
    return static_cast<int>(std::lround(millimetres * 1440.0 / 25.4));
}

QByteArray rtfRun(const TPreparedReport& report, const TRenderItem& it)
{
    // \fs takes half-points, so a 9 pt font gives \fs18 and 10.5 pt gives \fs21. These attributes
    // last to the end of the paragraph, and the \plain that starts each paragraph resets them.
    QByteArray out = "\\fs" + QByteArray::number(static_cast<int>(std::lround(it.font.size * 2)));
    if (it.font.bold)
        out += "\\b";
    if (it.font.italic)
        out += "\\i";
    if (it.font.underline)
        out += "\\ul";
    // The space ends the last control word so the text's first letter is not read as part of it;
    // surrounding blanks are trimmed.
    out += ' ' + rtfText(report.itemText(it).trimmed());
    return out;
}

QByteArray rtfAlign(const TRenderItem& it)
{
    return it.hAlign == AlignCenter ? "\\qc" : it.hAlign == AlignRight ? "\\qr" : "\\ql";
}

} // namespace

bool exportRtf(const TPreparedReport& report, const QString& path, QString* error)
{
    const TReportPage& page = report.page;
    // The header declares code page 936 and one default font \f0 with charset 134. The font's name
    // also goes through rtfText, so the file stays ASCII.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil\\fcharset134 " +
                     rtfText(QStringLiteral("宋体")) + ";}}\n";
    // Paper size and margins are given in twips. The text area starts at the left margin, so item
    // positions below are taken relative to marginLeft.
    out += "\\paperw" + QByteArray::number(twips(page.pageWidth())) + "\\paperh" +
           QByteArray::number(twips(page.pageHeight())) + "\\margl" +
           QByteArray::number(twips(page.marginLeft)) + "\\margr" +
           QByteArray::number(twips(page.marginRight)) + "\\margt" +
           QByteArray::number(twips(page.marginTop)) + "\\margb" +
           QByteArray::number(twips(page.marginBottom));
    if (page.landscape)
        out += "\\landscape";
    out += '\n';
    for (int pg = 0; pg < report.pageCount(); ++pg) {
        if (pg > 0)
            out += "\\page\n";
        for (const auto& row : rowsOf(report, pg)) {
            if (row.size() == 1) {
                // A row holding one text becomes a paragraph indented by the text's distance from
                // the left margin, clamped at zero for texts that start inside the margin.
                out += "\\pard\\plain" + rtfAlign(*row[0]) + "\\li" +
                       QByteArray::number(twips(std::max(0.0, row[0]->rect.left() - page.marginLeft))) + ' ' +
                       rtfRun(report, *row[0]) + "\\par\n";
                continue;
            }
            // A row of several texts: one table row, a cell per text, each
            // reaching to the next text's left edge.
            out += "\\trowd\\trgaph60\\trleft" +
                   QByteArray::number(twips(row[0]->rect.left() - page.marginLeft));
            // Example with marginLeft 10 and lefts 20, 50 and 50.5: the first cell ends at 50, the
            // second at max(50.5, 51) = 51, and the last at the larger of its own right edge and
            // 52. This gives \cellx positions of 40, 41 and at least 42 mm from the margin.
            double previous = row[0]->rect.left();
            for (int i = 0; i < row.size(); ++i) {
                // Cells keep at least a millimetre, also for texts that overlap.
                const double right = std::max(
                    i + 1 < row.size() ? row[i + 1]->rect.left() : row[i]->rect.right(), previous + 1.0);
                out += "\\cellx" + QByteArray::number(twips(right - page.marginLeft));
                previous = right;
            }
            out += '\n';
            for (const TRenderItem* it : row)
                out += "\\pard\\plain\\intbl" + rtfAlign(*it) + ' ' + rtfRun(report, *it) + "\\cell\n";
            out += "\\row\n";
        }
    }
    out += "}\n";
    return writeFile(path, out, error);
}

} // namespace report
