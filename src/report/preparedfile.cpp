/*
 * Serialises a prepared report to bytes and reads it back, with file wrappers around both
 * directions. Writing runs body() and then qCompress, and puts a header of magic, version,
 * compressed bytes and checksum in front; reading runs the same steps backwards in
 * preparedReportFromBytes, checking magic, version, checksum and decompression before readBody
 * rebuilds the report field by field. The field order in writeItem/readItem, writeFont/readFont
 * and body/readBody is the format itself, so each pair must stay in step. Every stream is set to
 * the same QDataStream version so values encode identically on both sides.
 */
#include "report/preparedfile.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace report {

namespace {

// Written raw, without a length prefix, so the file literally begins with these four bytes and
// startsWith can test it.
const QByteArray kMagic("MMRP");
// Readers refuse version 0 and anything above this value, so this must rise whenever the body
// layout changes.
constexpr quint32 kVersion = 1;
// Pinned so that doubles, colours, images and strings encode the same whatever Qt version writes
// or reads the file.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// Guards against absurd counts in a damaged body before memory is reserved.
constexpr qint32 kMaxCount = 10000000;

// The order of these fields is part of the format; readFont must read them in the same order.
void writeFont(QDataStream& s, const TReportFont& f)
{
    s << f.family << f.size << f.bold << f.italic << f.underline << f.color;
}

void readFont(QDataStream& s, TReportFont& f)
{
    s >> f.family >> f.size >> f.bold >> f.italic >> f.underline >> f.color;
}

// Enum fields are widened to qint32 so their size on disk doesn't depend on the compiler; the
// order mirrors readItem exactly.
void writeItem(QDataStream& s, const TRenderItem& it)
{
    s << qint32(it.kind) << it.rect << it.line << it.text << it.lines << it.linePos << it.contentHeight
      << it.clip << it.pageCountPending;
    writeFont(s, it.font);
    s << qint32(it.hAlign) << qint32(it.vAlign) << it.wordWrap << qint32(it.frame) << it.frameWidth
      << it.frameColor << it.fillColor << it.image << it.keepAspect << qint32(it.chartKind) << it.chartColor
      << it.chartLabels << it.chartValues;
}

// Enum fields are read into locals and assigned only after validation. Fails when the kind lies
// outside Text..Chart or when lines and linePos differ in length, because paintItem indexes
// linePos by line. Stream errors are left to the caller's status check.
bool readItem(QDataStream& s, TRenderItem& it)
{
    qint32 kind = 0;
    qint32 hAlign = 0;
    qint32 vAlign = 0;
    qint32 frame = 0;
    qint32 chartKind = 0;
    s >> kind >> it.rect >> it.line >> it.text >> it.lines >> it.linePos >> it.contentHeight >> it.clip >>
        it.pageCountPending;
    readFont(s, it.font);
    s >> hAlign >> vAlign >> it.wordWrap >> frame >> it.frameWidth >> it.frameColor >> it.fillColor >>
        it.image >> it.keepAspect >> chartKind >> it.chartColor >> it.chartLabels >> it.chartValues;
    if (kind < TRenderItem::Text || kind > TRenderItem::Chart || it.linePos.size() != it.lines.size())
        return false;
    it.kind = static_cast<TRenderItem::Kind>(kind);
    it.hAlign = hAlign;
    it.vAlign = vAlign;
    it.frame = frame;
    it.chartKind = chartKind;
    return true;
}

// Layout: title and page geometry, then a page count, then for each page an item count and its
// items, then an outline count and entries; all counts are qint32 to match the limits readBody
// checks.
QByteArray body(const TPreparedReport& r)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(kStreamVersion);
    s << r.title << r.page.width << r.page.height << r.page.landscape << r.page.marginLeft << r.page.marginTop
      << r.page.marginRight << r.page.marginBottom;
    s << qint32(r.pages.size());
    for (const TPreparedPage& p : r.pages) {
        s << qint32(p.items.size());
        for (const TRenderItem& it : p.items)
            writeItem(s, it);
    }
    s << qint32(r.outline.size());
    for (const TOutlineEntry& e : r.outline)
        s << e.text << qint32(e.page) << e.top << qint32(e.level);
    return out;
}

// Builds into a local report and moves it into *out only after every check passes, so any failure
// leaves *out as it was.
bool readBody(const QByteArray& data, TPreparedReport* out)
{
    QDataStream s(data);
    s.setVersion(kStreamVersion);
    TPreparedReport r;
    s >> r.title >> r.page.width >> r.page.height >> r.page.landscape >> r.page.marginLeft >>
        r.page.marginTop >> r.page.marginRight >> r.page.marginBottom;
    qint32 pages = 0;
    s >> pages;
    // A negative or absurd count means a damaged body; stopping here avoids millions of pointless
    // reads.
    if (s.status() != QDataStream::Ok || pages < 0 || pages > kMaxCount)
        return false;
    for (qint32 i = 0; i < pages; ++i) {
        TPreparedPage page;
        qint32 items = 0;
        s >> items;
        if (s.status() != QDataStream::Ok || items < 0 || items > kMaxCount)
            return false;
        // Reservation is capped at 4096 so a count that passes kMaxCount but has no data behind it
        // can't allocate much up front; the vector grows past the cap as items actually arrive.
        page.items.reserve(std::min(items, qint32(4096)));
        for (qint32 j = 0; j < items; ++j) {
            TRenderItem it;
            if (!readItem(s, it) || s.status() != QDataStream::Ok)
                return false;
            page.items.append(std::move(it));
        }
        r.pages.append(std::move(page));
    }
    qint32 entries = 0;
    s >> entries;
    if (s.status() != QDataStream::Ok || entries < 0 || entries > kMaxCount)
        return false;
    for (qint32 i = 0; i < entries; ++i) {
        TOutlineEntry e;
        qint32 page = 0;
        qint32 level = 0;
        s >> e.text >> page >> e.top >> level;
        // An entry must name an existing page: with 3 pages only 0, 1 and 2 pass.
        if (page < 0 || page >= pages)
            return false;
        e.page = page;
        e.level = level;
        r.outline.append(e);
    }
    // Trailing bytes, a report with no pages or a non-positive page size also count as damage.
    if (s.status() != QDataStream::Ok || !s.atEnd() || r.pages.isEmpty() || r.page.width <= 0 ||
        r.page.height <= 0)
        return false;
    *out = std::move(r);
    return true;
}

} // namespace

QString preparedFileSuffix()
{
    return QStringLiteral("mrp");
}

QByteArray preparedReportBytes(const TPreparedReport& report)
{
    // The checksum is taken over the compressed bytes, so damage is caught before qUncompress ever
    // sees them.
    const QByteArray packed = qCompress(body(report));
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(kStreamVersion);
    // Raw so the magic sits at offset 0; everything after it is QDataStream-encoded, big endian by
    // default.
    s.writeRawData(kMagic.constData(), static_cast<int>(kMagic.size()));
    s << kVersion << packed << quint16(qChecksum(packed));
    return out;
}

bool preparedReportFromBytes(const QByteArray& bytes, TPreparedReport* out, QString* error)
{
    // Stores the reason only when the caller asked for one, and always yields false so each check
    // can return it directly.
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!bytes.startsWith(kMagic))
        return fail(QStringLiteral("该文件不是本系统保存的报表文件。"));
    // The header is parsed from a copy that starts right after the four magic bytes.
    QDataStream s(bytes.mid(kMagic.size()));
    s.setVersion(kStreamVersion);
    quint32 version = 0;
    s >> version;
    // Version 0 is never written, so it means the stream ran short or the bytes are not a header.
    if (s.status() != QDataStream::Ok || version == 0)
        return fail(QStringLiteral("报表文件已损坏。"));
    if (version > kVersion)
        return fail(QStringLiteral("报表文件由较新版本的程序保存，无法打开。"));
    QByteArray packed;
    quint16 sum = 0;
    s >> packed >> sum;
    // atEnd rejects bytes after the checksum, which a clean file never has.
    if (s.status() != QDataStream::Ok || !s.atEnd() || quint16(qChecksum(packed)) != sum)
        return fail(QStringLiteral("报表文件已损坏。"));
    // qUncompress returns an empty array when the data isn't valid compressed data.
    const QByteArray data = qUncompress(packed);
    if (data.isEmpty() || !readBody(data, out))
        return fail(QStringLiteral("报表文件已损坏。"));
    return true;
}

bool savePreparedReport(const TPreparedReport& report, const QString& path, QString* error)
{
    const QByteArray data = preparedReportBytes(report);
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed save
    // leaves any existing file untouched.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool loadPreparedReport(const QString& path, TPreparedReport* out, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // The whole file is read into memory; all validation happens in preparedReportFromBytes.
    return preparedReportFromBytes(f.readAll(), out, error);
}

} // namespace report
