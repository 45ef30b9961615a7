/*
 * Reads every sheet of a workbook file into grids of text, choosing the .xlsx or the .xls reader
 * by the file's first bytes. For .xls, freexl hands over each cell by row and column. For .xlsx,
 * Zip pulls parts out of the archive: the relationships map each listed sheet to its part, the
 * shared strings and the per-style date flags are read first, and then each sheet's XML is walked
 * into a grid. makeSheet turns every grid into a Sheet whose first row names the columns. An .xlsx
 * with a damaged archive or a bad part yields no sheets at all.
 */
#include "core/workbook.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <freexl.h>
#include <minizip/unzip.h>

namespace workbook {

QString numberText(double value)
{
    // Whole finite values below 1e15 print as integers, so 42.0 gives "42"; the bound keeps the
    // cast within qlonglong. Other values take 15 significant digits, with 'g' dropping trailing
    // zeros, so 0.1 + 0.2 gives "0.3".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qlonglong>(value));
    return QString::number(value, 'g', 15);
}

QString serialDateText(double serial, bool from1904)
{
    // Days and seconds counted on the calendar, not through the local clock:
    // a zone whose offset in 1899 differed from today's (China's was 8:05:43)
    // would otherwise move every day back by one.
    const qint64 secs = std::llround(serial * 86400.0);
    qint64 days = secs / 86400;
    qint64 rest = secs % 86400;
    // Integer division truncates toward zero, so a negative serial is moved to the day before:
    // -0.25 gives secs -21600, days 0 and rest -21600, which becomes days -1 and rest 64800,
    // printed as 18:00:00.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const QDate day = (from1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30)).addDays(days);
    if (rest == 0)
        return day.toString(QStringLiteral("yyyy-MM-dd"));
    return day.toString(QStringLiteral("yyyy-MM-dd ")) +
           QTime(0, 0).addSecs(int(rest)).toString(QStringLiteral("hh:mm:ss"));
}

namespace {

// The first row gives the column names; every row is cut or padded to them.
Sheet makeSheet(const QString& name, QVector<QStringList> grid)
{
    Sheet s;
    s.name = name;
    if (grid.isEmpty())
        return s;
    // The first row becomes the headers. Trailing blank headers are dropped, and an inner blank
    // header is named after its 1-based position, so an empty third header becomes "F3".
    s.columns = grid.takeFirst();
    while (!s.columns.isEmpty() && s.columns.last().trimmed().isEmpty())
        s.columns.removeLast();
    for (int c = 0; c < s.columns.size(); ++c)
        if (s.columns[c].trimmed().isEmpty())
            s.columns[c] = QStringLiteral("F") + QString::number(c + 1);
    const int width = int(s.columns.size());
    s.rows.reserve(grid.size());
    for (QStringList& row : grid) {
        // Each row is cut or padded with empty texts to the header count, so cells to the right of
        // the last named column are lost.
        row.resize(width);
        s.rows.append(std::move(row));
    }
    // Trailing rows without any value are formatting leftovers, not records.
    while (!s.rows.isEmpty()) {
        bool blank = true;
        for (const QString& v : std::as_const(s.rows.last()))
            blank = blank && v.trimmed().isEmpty();
        if (!blank)
            break;
        s.rows.removeLast();
    }
    return s;
}

// ------------------------------------------------------------------ .xls

bool readXls(const QString& path, QVector<Sheet>* sheets, QString* error)
{
    const void* handle = nullptr;
    // freexl can hand back a handle even when opening fails, so that handle is closed here.
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        if (error)
            *error = QStringLiteral("not a readable .xls workbook");
        return false;
    }
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned short i = 0; i < count; ++i) {
        const char* name = nullptr;
        freexl_get_worksheet_name(handle, i, &name);
        unsigned int rows = 0;
        unsigned short cols = 0;
        QVector<QStringList> grid;
        // A sheet whose selection or dimensions fail is still appended, with no columns and no
        // rows.
        if (freexl_select_active_worksheet(handle, i) == FREEXL_OK &&
            freexl_worksheet_dimensions(handle, &rows, &cols) == FREEXL_OK) {
            grid.reserve(int(rows));
            for (unsigned int r = 0; r < rows; ++r) {
                QStringList row;
                row.reserve(cols);
                for (unsigned short c = 0; c < cols; ++c) {
                    FreeXL_CellValue cell;
                    QString text;
                    // Blank cells, cells of other types and cells that cannot be read stay empty
                    // text, so each later cell keeps its column; freexl already gives dates and
                    // times as text.
                    if (freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK) {
                        switch (cell.type) {
                        case FREEXL_CELL_INT:
                            text = QString::number(cell.value.int_value);
                            break;
                        case FREEXL_CELL_DOUBLE:
                            text = numberText(cell.value.double_value);
                            break;
                        case FREEXL_CELL_TEXT:
                        case FREEXL_CELL_SST_TEXT:
                        case FREEXL_CELL_DATE:
                        case FREEXL_CELL_DATETIME:
                        case FREEXL_CELL_TIME:
                            text = QString::fromUtf8(cell.value.text_value);
                            break;
                        default:
                            break;
                        }
                    }
                    row << text;
                }
                grid << row;
            }
        }
        sheets->append(makeSheet(QString::fromUtf8(name), std::move(grid)));
    }
    freexl_close(handle);
    return true;
}

// ----------------------------------------------------------------- .xlsx

class Zip
{
public:
    // m_zip stays null when the archive cannot be opened; member() then returns nothing and
    // reports it not found.
    explicit Zip(const QString& path) : m_zip(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Zip()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;
    bool isOpen() const { return m_zip != nullptr; }

    // The member's bytes; `found` false when there is no such member. A
    // member that cannot be read to its end, or whose checksum is wrong,
    // marks the archive damaged.
    QByteArray member(const QString& name, bool* found = nullptr)
    {
        QByteArray data;
        // In minizip, a case mode of 2 matches the member name without regard to case.
        const bool ok = m_zip && unzLocateFile(m_zip, name.toUtf8().constData(), 2) == UNZ_OK &&
                        unzOpenCurrentFile(m_zip) == UNZ_OK;
        if (ok) {
            char buf[65536];
            int n;
            // The loop ends when a read returns 0 (end of member) or a negative error; closing the
            // member reports a checksum mismatch, and either case marks the archive damaged.
            while ((n = unzReadCurrentFile(m_zip, buf, sizeof buf)) > 0)
                data.append(buf, n);
            if (unzCloseCurrentFile(m_zip) != UNZ_OK || n < 0)
                m_damaged = true;
        }
        if (found)
            *found = ok;
        return data;
    }
    bool damaged() const { return m_damaged; }

private:
    unzFile m_zip;
    bool m_damaged = false;
};

// Column index of a cell reference such as "AB12" (0 for "A").
int columnOf(QStringView ref)
{
    // A base-26 count without a zero digit that stops at the first non-letter: for "AB12", A gives
    // 1 and B gives 1*26+2 = 28, so the result is 27. A reference without letters gives -1, which
    // sheetGrid discards.
    int col = 0;
    for (QChar ch : ref) {
        if (ch < QLatin1Char('A') || ch > QLatin1Char('Z'))
            break;
        col = col * 26 + (ch.unicode() - 'A' + 1);
    }
    return col - 1;
}

// Text of an <si> or <is> element: its own <t> and those of its runs.
QString richText(QXmlStreamReader& x)
{
    // The element being read is remembered so that the loop stops at its matching end tag.
    const QString end = x.name().toString();
    QString text;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("t"))
            text += x.readElementText();
        else if (x.isStartElement() && x.name() == QLatin1String("rPh"))
            x.skipCurrentElement(); // phonetic guide, not part of the value
        else if (x.isEndElement() && x.name() == end)
            break;
    }
    return text;
}

// False when the part is not well-formed (cut off, say).
bool sharedStrings(const QByteArray& xml, QStringList* out)
{
    QXmlStreamReader x(xml);
    // Each <si> adds one entry in order, so a cell of type "s" finds its text by position.
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
            *out << richText(x);
    return !x.hasError();
}

bool isDateFormatCode(QString code)
{
    // Quoted text, bracketed colours and conditions, and escapes are no date parts.
    code.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.")));
    code = code.toLower();
    return code.contains(QLatin1Char('y')) || code.contains(QLatin1Char('d')) ||
           (code.contains(QLatin1Char('m')) && !code.contains(QLatin1String("general")) &&
            !code.contains(QLatin1Char('0')) && !code.contains(QLatin1Char('#')));
}

// Per cell style index: whether its number format shows a date.
// False when the part is not well-formed.
bool dateStyles(const QByteArray& xml, QVector<bool>* out)
{
    QHash<int, bool> custom;
    QVector<bool>& styles = *out;
    QXmlStreamReader x(xml);
    bool inCellXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("numFmt"))
                custom.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                              isDateFormatCode(x.attributes().value(QLatin1String("formatCode")).toString()));
            else if (x.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (inCellXfs && x.name() == QLatin1String("xf")) {
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                // A built-in id in these ranges counts as a date. A numFmt defined for the same id
                // takes precedence, because the format list comes before cellXfs in the part and
                // `custom` is filled earlier in this same pass.
                const bool builtInDate =
                    (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
                // One flag is added for each xf in cellXfs, so its position equals the style index
                // that cells carry in their "s" attribute.
                styles << (custom.contains(id) ? custom.value(id) : builtInDate);
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    return !x.hasError();
}

// The sheet's cells as texts; false when the part is not well-formed (a sheet
// cut off gives only its first rows, which must not pass for the whole).
bool sheetGrid(const QByteArray& xml, const QStringList& strings, const QVector<bool>& dates, bool from1904,
               QVector<QStringList>* out)
{
    QVector<QStringList>& grid = *out;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("row")) {
            const int r = x.attributes().value(QLatin1String("r")).toInt();
            // "r" is 1-based, and a row without it goes after the last one; gaps are filled with
            // empty rows, so r="5" after row 2 adds empty rows 3 and 4 before it.
            const int index = r > 0 ? r - 1 : int(grid.size());
            while (grid.size() <= index)
                grid.append(QStringList());
            continue;
        }
        // Cells met before any row are ignored; every other cell goes into the newest row.
        if (x.name() != QLatin1String("c") || grid.isEmpty())
            continue;
        const QXmlStreamAttributes a = x.attributes();
        const QString type = a.value(QLatin1String("t")).toString();
        const int style = a.value(QLatin1String("s")).toInt();
        const QStringView ref = a.value(QLatin1String("r"));
        QStringList& row = grid.last();
        // Without a reference, the cell takes the next free position of its row.
        const int col = ref.isEmpty() ? int(row.size()) : columnOf(ref);
        QString raw;
        bool inlineText = false;
        // The cell's children are read up to its end tag: <v> holds the value or the shared string
        // index, <is> holds inline text, and anything else is skipped whole.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("v"))
                raw = x.readElementText();
            else if (x.isStartElement() && x.name() == QLatin1String("is")) {
                raw = richText(x);
                inlineText = true;
            } else if (x.isStartElement())
                x.skipCurrentElement(); // formulas and extensions
            else if (x.isEndElement() && x.name() == QLatin1String("c"))
                break;
        }
        QString text;
        // A shared string index out of range gives empty text. A number whose style flag marks a
        // date becomes a date, so raw "45000.5" becomes a day at 12:00:00. A raw value that does
        // not parse as a number is kept as it is.
        if (type == QLatin1String("s"))
            text = strings.value(raw.toInt());
        else if (type == QLatin1String("b"))
            text = raw == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        else if (inlineText || type == QLatin1String("str") || type == QLatin1String("e") ||
                 type == QLatin1String("d"))
            text = raw;
        else if (!raw.isEmpty()) {
            bool ok = false;
            const double v = raw.toDouble(&ok);
            text = !ok ? raw : (dates.value(style) ? serialDateText(v, from1904) : numberText(v));
        }
        // References outside 0..16383 are dropped, so a bad reference cannot make a row grow
        // without bound.
        if (col < 0 || col > 16383)
            continue;
        while (row.size() <= col)
            row << QString();
        row[col] = text;
    }
    // Every row is padded to the widest one; makeSheet then cuts them to the header width.
    int width = 0;
    for (const QStringList& row : std::as_const(grid))
        width = std::max(width, int(row.size()));
    for (QStringList& row : grid)
        row.resize(width);
    return !x.hasError();
}

QString resolveTarget(const QString& target)
{
    // A target with a leading slash is a path from the archive root; any other target is relative
    // to xl/, so "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml".
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

bool readXlsx(const QString& path, QVector<Sheet>* sheets, QString* error)
{
    Zip zip(path);
    bool found = false;
    const QByteArray workbookXml =
        zip.isOpen() ? zip.member(QStringLiteral("xl/workbook.xml"), &found) : QByteArray();
    if (!found) {
        if (error)
            *error = QStringLiteral("not a readable .xlsx workbook");
        return false;
    }
    QHash<QString, QString> targets;
    {
        // Without a relationships part, `targets` stays empty and every listed sheet is later
        // marked damaged.
        QXmlStreamReader x(zip.member(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("Relationship"))
                targets.insert(x.attributes().value(QLatin1String("Id")).toString(),
                               resolveTarget(x.attributes().value(QLatin1String("Target")).toString()));
    }
    // The part that cannot be read; the shared strings and the styles are
    // optional, every sheet the workbook lists must be there.
    QString damaged;
    QStringList strings;
    // When the part is missing, `found` is false and the list stays empty.
    const QByteArray stringsXml = zip.member(QStringLiteral("xl/sharedStrings.xml"), &found);
    if (found && !sharedStrings(stringsXml, &strings))
        damaged = QStringLiteral("xl/sharedStrings.xml");
    QVector<bool> dates;
    const QByteArray stylesXml = zip.member(QStringLiteral("xl/styles.xml"), &found);
    if (found && !dateStyles(stylesXml, &dates))
        damaged = QStringLiteral("xl/styles.xml");
    // Workbooks of older office suites count their days from 1904.
    bool from1904 = false;
    QXmlStreamReader x(workbookXml);
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("workbookPr")) {
            const QStringView flag = x.attributes().value(QLatin1String("date1904"));
            from1904 = flag == QLatin1String("1") || flag == QLatin1String("true");
            continue;
        }
        if (x.name() != QLatin1String("sheet"))
            continue;
        const QXmlStreamAttributes a = x.attributes();
        // The relationship id is matched by local name, so an "r:id" attribute is found whatever
        // its prefix.
        QString relId;
        for (const QXmlStreamAttribute& attr : a)
            if (attr.name() == QLatin1String("id"))
                relId = attr.value().toString();
        const QString name = a.value(QLatin1String("name")).toString();
        const QString part = targets.value(relId);
        const QByteArray sheetXml = part.isEmpty() ? QByteArray() : zip.member(part, &found);
        QVector<QStringList> grid;
        // Only the last bad part is remembered for the message; the sheet is still appended, and
        // the check after the loop clears every sheet.
        if (part.isEmpty() || !found || !sheetGrid(sheetXml, strings, dates, from1904, &grid))
            damaged = part.isEmpty() ? name : part;
        sheets->append(makeSheet(name, grid));
    }
    // When workbook.xml itself is malformed, false comes with the reader's message, and sheets
    // appended before the error stay in `sheets`.
    if (x.hasError()) {
        if (error)
            *error = x.errorString();
        return false;
    }
    // zip.damaged() covers short reads and bad checksums in any member read above.
    if (zip.damaged() || !damaged.isEmpty()) {
        // A damaged workbook is not read in part: its rows would go in as
        // the whole sheet.
        sheets->clear();
        if (error)
            *error = QStringLiteral("damaged workbook: ") +
                     (damaged.isEmpty() ? QStringLiteral("archive") : damaged);
        return false;
    }
    return true;
}

} // namespace

bool read(const QString& path, QVector<Sheet>* sheets, QString* error)
{
    sheets->clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // Four bytes are read, and a zip archive begins with "PK". Any other content, including an
    // empty file, goes to the .xls reader, which fails on a file it cannot open.
    const QByteArray magic = f.read(4);
    f.close();
    // By content, not by name: a zip archive is an .xlsx workbook.
    if (magic.startsWith("PK"))
        return readXlsx(path, sheets, error);
    return readXls(path, sheets, error);
}

} // namespace workbook
