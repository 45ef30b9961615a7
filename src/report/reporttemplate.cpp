/*
 * Converts report templates to and from a versioned JSON text and loads and saves them as template
 * files. toJson writes a root holding the format tag, version, title, page, variables and bands,
 * leaves out many fields that equal their defaults, and rounds lengths to two decimals. fromJson
 * checks the tag and version, lets upgrade rewrite older files, then reads everything through a
 * Reader that keeps only the first error and falls back to defaults on bad values. The result
 * replaces the template only when nothing was wrong. The two lookup tables map band and object
 * kinds to the names stored in files, in both directions.
 */
#include "report/reporttemplate.h"

#include "core/config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cmath>

namespace report {

namespace {

// Written at the root and compared exactly on reading, so a file with any other or no tag is
// refused as "not a report template".
const char* const kFormatTag = "membercard-report";

// One row per band kind: name is the token stored in files (matched case-insensitively on
// reading), caption is the text returned by bandKindCaption.
struct KindName
{
    BandKind kind;
    const char* name;
    const char* caption;
};

// Every band kind that can be saved needs a row here: bandKindName gives an empty string for a
// kind it cannot find, and reading refuses a kind name it does not know.
const KindName kBandKinds[] = {
    {BandKind::ReportTitle, "reportTitle", "报表标题"},
    {BandKind::PageHeader, "pageHeader", "页眉"},
    {BandKind::ColumnHeader, "columnHeader", "栏头"},
    {BandKind::GroupHeader, "groupHeader", "分组头"},
    {BandKind::MasterData, "masterData", "主数据"},
    {BandKind::DetailData, "detailData", "从数据"},
    {BandKind::GroupFooter, "groupFooter", "分组尾"},
    {BandKind::ColumnFooter, "columnFooter", "栏尾"},
    {BandKind::PageFooter, "pageFooter", "页脚"},
    {BandKind::ReportSummary, "reportSummary", "报表合计"},
};

struct ObjectKindName
{
    ObjectKind kind;
    const char* name;
};

// objectJson writes no "kind" for a kind missing from this table, and reading then takes the
// object as text.
const ObjectKindName kObjectKinds[] = {
    {ObjectKind::Text, "text"},
    {ObjectKind::Line, "line"},
    {ObjectKind::Rect, "rect"},
    {ObjectKind::Picture, "picture"},
    {ObjectKind::FieldPicture, "fieldPicture"},
    {ObjectKind::Chart, "chart"},
};

// Lengths are written with two decimals so that a file saved twice stays the same.
double mm(double v)
{
    // Example: 7.123 → 712.3 → rounded to 712 → 7.12.
    return std::round(v * 100.0) / 100.0;
}

QString colorName(const QColor& c)
{
    // An invalid colour is written as an empty string, which Reader::color reads back as an
    // invalid QColor, so "no colour" survives a round trip.
    if (!c.isValid())
        return {};
    // Opaque colours are written as #rrggbb and translucent ones as #aarrggbb; QColor::fromString
    // accepts both forms.
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

// Reading with a reason for the first thing that is wrong.
class Reader
{
public:
    // Holds the first failure only. The loops in fromJson stop once it is set, and a non-empty
    // value at the end makes fromJson refuse the whole file.
    QString error;

    // Later failures are dropped, so the message always points at the first problem. The function
    // always returns false.
    bool fail(const QString& where, const QString& what)
    {
        if (error.isEmpty())
            error = where + QStringLiteral("：") + what;
        return false;
    }

    // An absent or null key gives def with no error. A non-number, a non-finite value or a value
    // outside [lo, hi] records an error and still returns def, so reading can go on. Example: a
    // font "size" of 300 with hi 200 is reported as out of range and the default size is kept.
    double number(const QJsonObject& o, const char* key, double def, double lo, double hi,
                  const QString& where)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return def;
        if (!v.isDouble()) {
            fail(where, QStringLiteral("“%1”应为数值").arg(QLatin1String(key)));
            return def;
        }
        const double d = v.toDouble();
        if (!std::isfinite(d) || d < lo || d > hi) {
            fail(where, QStringLiteral("“%1”超出范围").arg(QLatin1String(key)));
            return def;
        }
        return d;
    }

    // Same contract as number: an absent or null key gives def, and a non-text value records an
    // error and gives def.
    QString string(const QJsonObject& o, const char* key, const QString& where, const QString& def = {})
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return def;
        if (!v.isString()) {
            fail(where, QStringLiteral("“%1”应为文本").arg(QLatin1String(key)));
            return def;
        }
        return v.toString();
    }

    // Only real JSON booleans are accepted; the text "true" or the number 1 records an error.
    bool boolean(const QJsonObject& o, const char* key, bool def, const QString& where)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return def;
        if (!v.isBool()) {
            fail(where, QStringLiteral("“%1”应为真或假").arg(QLatin1String(key)));
            return def;
        }
        return v.toBool();
    }

    // The sentinel default lets an absent key be told apart from an empty string. An absent key
    // gives def, "" gives an invalid QColor (no colour), and text QColor cannot parse records an
    // error and gives def.
    QColor color(const QJsonObject& o, const char* key, const QColor& def, const QString& where)
    {
        const QString s = string(o, key, where, QStringLiteral("\x01"));
        if (s == QStringLiteral("\x01"))
            return def;
        if (s.isEmpty())
            return {};
        const QColor c = QColor::fromString(s);
        if (!c.isValid())
            fail(where, QStringLiteral("“%1”不是颜色").arg(QLatin1String(key)));
        return c.isValid() ? c : def;
    }

    // A non-object records an error and gives an empty object, so every later lookup in it falls
    // back to its default.
    QJsonObject object(const QJsonValue& v, const QString& where)
    {
        if (!v.isObject())
            fail(where, QStringLiteral("应为对象"));
        return v.toObject();
    }

    // An absent key gives an empty array with no error. A value of the wrong type records an error
    // and also leaves an empty array.
    QJsonArray array(const QJsonObject& o, const char* key, const QString& where)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isArray())
            fail(where, QStringLiteral("“%1”应为数组").arg(QLatin1String(key)));
        return v.toArray();
    }

    // Without a "font" key the TReportFont defaults stay. Family, size and colour default to those
    // of a fresh TReportFont, and the three style flags default to false.
    TReportFont font(const QJsonObject& o, const QString& where)
    {
        TReportFont f;
        if (!o.contains(QLatin1String("font")))
            return f;
        const QJsonObject fo = object(o.value(QLatin1String("font")), where);
        f.family = string(fo, "family", where, f.family);
        f.size = number(fo, "size", f.size, 1.0, 200.0, where);
        f.bold = boolean(fo, "bold", false, where);
        f.italic = boolean(fo, "italic", false, where);
        f.underline = boolean(fo, "underline", false, where);
        f.color = color(fo, "color", f.color, where);
        // An empty colour text leaves an invalid colour, which is turned into black here, so a
        // read font always has a colour. This matches fontJson, which omits black.
        if (!f.color.isValid())
            f.color = Qt::black;
        return f;
    }

    // Requires exactly four finite numbers: x and y in [-1000, 3000], width and height in [0,
    // 3000]. A missing key gives an empty array, which fails the size check, so every object needs
    // a geometry. On failure a null QRectF is returned.
    QRectF geometry(const QJsonObject& o, const QString& where)
    {
        const QJsonArray a = array(o, "geometry", where);
        if (a.size() != 4) {
            fail(where, QStringLiteral("“geometry”应为四个数值"));
            return {};
        }
        double v[4];
        for (int i = 0; i < 4; ++i) {
            if (!a.at(i).isDouble() || !std::isfinite(a.at(i).toDouble())) {
                fail(where, QStringLiteral("“geometry”应为四个数值"));
                return {};
            }
            v[i] = a.at(i).toDouble();
        }
        if (v[0] < -1000 || v[1] < -1000 || v[0] > 3000 || v[1] > 3000 || v[2] < 0 || v[3] < 0 ||
            v[2] > 3000 || v[3] > 3000) {
            fail(where, QStringLiteral("“geometry”超出范围"));
            return {};
        }
        return QRectF(v[0], v[1], v[2], v[3]);
    }
};

// Family and size are always written; the style flags are written only when true and the colour
// only when it is not black. These are the defaults Reader::font uses, so reading restores the
// same font.
QJsonObject fontJson(const TReportFont& f)
{
    QJsonObject o;
    o.insert(QStringLiteral("family"), f.family);
    o.insert(QStringLiteral("size"), mm(f.size));
    if (f.bold)
        o.insert(QStringLiteral("bold"), true);
    if (f.italic)
        o.insert(QStringLiteral("italic"), true);
    if (f.underline)
        o.insert(QStringLiteral("underline"), true);
    if (f.color != QColor(Qt::black))
        o.insert(QStringLiteral("color"), colorName(f.color));
    return o;
}

// Fields are compared with a default-constructed TReportObject and written only when they differ.
// The defaults passed to the Reader in fromJson must agree with TReportObject's own, or an omitted
// field would come back changed.
QJsonObject objectJson(const TReportObject& ob)
{
    const TReportObject def;
    QJsonObject o;
    o.insert(QStringLiteral("name"), ob.name);
    for (const ObjectKindName& k : kObjectKinds)
        if (k.kind == ob.kind)
            o.insert(QStringLiteral("kind"), QLatin1String(k.name));
    o.insert(QStringLiteral("geometry"), QJsonArray{mm(ob.geometry.x()), mm(ob.geometry.y()),
                                                    mm(ob.geometry.width()), mm(ob.geometry.height())});
    if (!ob.text.isEmpty())
        o.insert(QStringLiteral("text"), ob.text);
    // The font is stored only for text objects; objects of other kinds load with a default font.
    if (ob.kind == ObjectKind::Text)
        o.insert(QStringLiteral("font"), fontJson(ob.font));
    if (ob.hAlign != def.hAlign)
        o.insert(QStringLiteral("hAlign"), ob.hAlign);
    if (ob.vAlign != def.vAlign)
        o.insert(QStringLiteral("vAlign"), ob.vAlign);
    if (ob.wordWrap != def.wordWrap)
        o.insert(QStringLiteral("wordWrap"), ob.wordWrap);
    if (ob.canGrow)
        o.insert(QStringLiteral("canGrow"), true);
    if (ob.stretchToBand)
        o.insert(QStringLiteral("stretchToBand"), true);
    if (!ob.displayFormat.isEmpty())
        o.insert(QStringLiteral("displayFormat"), ob.displayFormat);
    if (ob.frame != FrameNone)
        o.insert(QStringLiteral("frame"), ob.frame);
    if (ob.frameWidth != def.frameWidth)
        o.insert(QStringLiteral("frameWidth"), mm(ob.frameWidth));
    if (ob.frameColor != def.frameColor)
        o.insert(QStringLiteral("frameColor"), colorName(ob.frameColor));
    // An invalid fill colour means no fill, so only a valid colour is written.
    if (ob.fillColor.isValid())
        o.insert(QStringLiteral("fillColor"), colorName(ob.fillColor));
    // fromJson decodes this with strict Base64 decoding and refuses the file if the data does not
    // decode.
    if (!ob.picture.isEmpty())
        o.insert(QStringLiteral("picture"), QString::fromLatin1(ob.picture.toBase64()));
    if (ob.keepAspect != def.keepAspect)
        o.insert(QStringLiteral("keepAspect"), ob.keepAspect);
    // Chart fields are written only for charts, and any chartKind other than ChartPie is stored as
    // "bars".
    if (ob.kind == ObjectKind::Chart) {
        o.insert(QStringLiteral("chartKind"),
                 ob.chartKind == ChartPie ? QStringLiteral("pie") : QStringLiteral("bars"));
        o.insert(QStringLiteral("chartData"), ob.chartData);
        o.insert(QStringLiteral("chartLabel"), ob.chartLabel);
        o.insert(QStringLiteral("chartValue"), ob.chartValue);
    }
    return o;
}

// Bands omit defaults in the same way. name, kind, height and the objects array are always
// written, even when the array is empty.
QJsonObject bandJson(const TReportBand& b)
{
    const TReportBand def;
    QJsonObject o;
    o.insert(QStringLiteral("name"), b.name);
    o.insert(QStringLiteral("kind"), bandKindName(b.kind));
    o.insert(QStringLiteral("height"), mm(b.height));
    if (!b.dataSet.isEmpty())
        o.insert(QStringLiteral("dataSet"), b.dataSet);
    if (b.currentRecordOnly)
        o.insert(QStringLiteral("currentRecordOnly"), true);
    if (!b.masterField.isEmpty())
        o.insert(QStringLiteral("masterField"), b.masterField);
    if (!b.detailField.isEmpty())
        o.insert(QStringLiteral("detailField"), b.detailField);
    if (!b.groupField.isEmpty())
        o.insert(QStringLiteral("groupField"), b.groupField);
    if (b.columns != def.columns)
        o.insert(QStringLiteral("columns"), b.columns);
    if (b.columnWidth != def.columnWidth)
        o.insert(QStringLiteral("columnWidth"), mm(b.columnWidth));
    if (b.columnGap != def.columnGap)
        o.insert(QStringLiteral("columnGap"), mm(b.columnGap));
    if (b.startNewPage)
        o.insert(QStringLiteral("startNewPage"), true);
    // printOnFirstPage defaults to true when read, so only false needs storing.
    if (!b.printOnFirstPage)
        o.insert(QStringLiteral("printOnFirstPage"), false);
    QJsonArray objects;
    for (const TReportObject& ob : b.objects)
        objects.append(objectJson(ob));
    o.insert(QStringLiteral("objects"), objects);
    return o;
}

// Upgrades of older files go here, one step per version, before the reading
// below (which understands the current version only).
void upgrade(QJsonObject& /*root*/, int /*fromVersion*/) {}

} // namespace

// Linear search of kBandKinds; a kind not in the table gives an empty string.
QString bandKindName(BandKind kind)
{
    for (const KindName& k : kBandKinds)
        if (k.kind == kind)
            return QLatin1String(k.name);
    return {};
}

// Captions are UTF-8 literals, so they need fromUtf8, while names are ASCII and go through
// QLatin1String.
QString bandKindCaption(BandKind kind)
{
    for (const KindName& k : kBandKinds)
        if (k.kind == kind)
            return QString::fromUtf8(k.caption);
    return {};
}

// The match ignores case, so "PageHeader" finds pageHeader. On failure *kind is left untouched.
// kind must not be null.
bool bandKindFromName(const QString& name, BandKind* kind)
{
    for (const KindName& k : kBandKinds) {
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

// Replaces rather than merges: earlier variables and their values are dropped, and each name,
// duplicates included, gets its own entry with an empty value.
void TReportTemplate::declareVariables(const QString& category, const QStringList& names)
{
    variableCategory = category;
    variables.clear();
    for (const QString& n : names)
        variables.append(TReportVariable{n, QString()});
}

// Tries stem1, stem2, … and returns the first name no object in any band uses, compared without
// case. Example: with Memo1 and memo2 present, "Memo" gives Memo3. The loop ends because a
// template holds finitely many objects.
QString TReportTemplate::uniqueObjectName(const QString& stem) const
{
    for (int i = 1;; ++i) {
        const QString candidate = stem + QString::number(i);
        bool used = false;
        for (const TReportBand& b : bands)
            for (const TReportObject& o : b.objects)
                used = used || o.name.compare(candidate, Qt::CaseInsensitive) == 0;
        if (!used)
            return candidate;
    }
}

// Matches case-sensitively, unlike uniqueObjectName, and returns the first match in band order.
// *band is set only when a match is found and band is not null. The pointer refers into bands, so
// it must not be kept across changes to bands or to that band's objects.
TReportObject* TReportTemplate::findObject(const QString& name, int* band)
{
    for (int b = 0; b < bands.size(); ++b) {
        for (TReportObject& o : bands[b].objects) {
            if (o.name == name) {
                if (band)
                    *band = b;
                return &o;
            }
        }
    }
    return nullptr;
}

// Output is indented. Because lengths are rounded and QJsonObject orders its keys, saving an
// unchanged template twice gives the same bytes. The variables section is always written, even
// when it is empty.
QByteArray TReportTemplate::toJson() const
{
    QJsonObject root;
    root.insert(QStringLiteral("format"), QLatin1String(kFormatTag));
    root.insert(QStringLiteral("version"), formatVersion);
    root.insert(QStringLiteral("title"), title);
    QJsonObject p;
    p.insert(QStringLiteral("width"), mm(page.width));
    p.insert(QStringLiteral("height"), mm(page.height));
    p.insert(QStringLiteral("landscape"), page.landscape);
    p.insert(QStringLiteral("margins"), QJsonArray{mm(page.marginLeft), mm(page.marginTop),
                                                   mm(page.marginRight), mm(page.marginBottom)});
    root.insert(QStringLiteral("page"), p);
    QJsonObject vars;
    vars.insert(QStringLiteral("category"), variableCategory);
    QJsonArray names;
    for (const TReportVariable& v : variables)
        names.append(QJsonObject{{QStringLiteral("name"), v.name}, {QStringLiteral("value"), v.value}});
    vars.insert(QStringLiteral("items"), names);
    root.insert(QStringLiteral("variables"), vars);
    QJsonArray bandArray;
    for (const TReportBand& b : bands)
        bandArray.append(bandJson(b));
    root.insert(QStringLiteral("bands"), bandArray);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// On any failure the template stays as it was and, when error is given, it receives one message
// naming where the problem lies.
bool TReportTemplate::fromJson(const QByteArray& data, QString* error)
{
    auto failWith = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    // The message carries the character offset reported by the JSON parser.
    if (parseError.error != QJsonParseError::NoError)
        return failWith(QStringLiteral("第 %1 个字符处格式错误（%2）")
                            .arg(parseError.offset)
                            .arg(parseError.errorString()));
    if (!doc.isObject())
        return failWith(QStringLiteral("不是报表模板"));
    QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kFormatTag))
        return failWith(QStringLiteral("不是报表模板"));
    const QJsonValue versionValue = root.value(QStringLiteral("version"));
    // The version must be a JSON number of at least 1; text or a missing key is refused.
    if (!versionValue.isDouble() || versionValue.toDouble() < 1)
        return failWith(QStringLiteral("缺少版本号"));
    const int version = versionValue.toInt();
    // A file newer than this program understands is refused rather than partly read.
    if (version > formatVersion)
        return failWith(
            QStringLiteral("模板版本 %1 高于本程序支持的版本 %2").arg(version).arg(formatVersion));
    // upgrade edits root in place, so everything below reads the current layout.
    if (version < formatVersion)
        upgrade(root, version);

    Reader r;
    TReportTemplate t;
    // The third argument here is the location used in error messages, so a missing title leaves an
    // empty title.
    t.title = r.string(root, "title", QStringLiteral("报表"));
    // Without "page" an empty object is used, and every page field falls back to the defaults
    // below: 210 × 297, portrait, margins as in a fresh template.
    const QJsonObject p = root.contains(QStringLiteral("page"))
                              ? r.object(root.value(QStringLiteral("page")), QStringLiteral("页面"))
                              : QJsonObject();
    const QString pageWhere = QStringLiteral("页面");
    t.page.width = r.number(p, "width", 210.0, 10.0, 3000.0, pageWhere);
    t.page.height = r.number(p, "height", 297.0, 10.0, 3000.0, pageWhere);
    t.page.landscape = r.boolean(p, "landscape", false, pageWhere);
    const QJsonArray margins = r.array(p, "margins", pageWhere);
    // Missing or empty margins keep their defaults. Otherwise each entry must be a number from 0
    // to 500. A non-number reads as -1, which also fails the range check, and a wrong count
    // records an error.
    if (!margins.isEmpty()) {
        double m[4] = {};
        if (margins.size() != 4)
            r.fail(pageWhere, QStringLiteral("“margins”应为四个数值"));
        for (int i = 0; i < 4 && i < margins.size(); ++i) {
            m[i] = margins.at(i).toDouble(-1.0);
            if (!margins.at(i).isDouble() || m[i] < 0 || m[i] > 500)
                r.fail(pageWhere, QStringLiteral("“margins”超出范围"));
        }
        t.page.marginLeft = m[0];
        t.page.marginTop = m[1];
        t.page.marginRight = m[2];
        t.page.marginBottom = m[3];
    }
    // Refuses margins that leave no printable area. Example: if pageHeight() is 297, a top margin
    // of 150 plus a bottom margin of 150 leaves -3, which fails.
    if (t.page.printableWidth() <= 0 || t.page.pageHeight() - t.page.marginTop - t.page.marginBottom <= 0)
        r.fail(pageWhere, QStringLiteral("页边距大于纸张"));

    if (root.contains(QStringLiteral("variables"))) {
        const QString where = QStringLiteral("变量");
        const QJsonObject vars = r.object(root.value(QStringLiteral("variables")), where);
        t.variableCategory = r.string(vars, "category", where);
        // Each variable needs a name that is not blank; values may be empty.
        for (const QJsonValue& v : r.array(vars, "items", where)) {
            const QJsonObject vo = r.object(v, where);
            TReportVariable var{r.string(vo, "name", where), r.string(vo, "value", where)};
            if (var.name.trimmed().isEmpty())
                r.fail(where, QStringLiteral("变量名为空"));
            t.variables.append(var);
        }
    }

    const QJsonArray bands = r.array(root, "bands", QStringLiteral("报表"));
    // Stops at the first error. The template is refused then anyway, and the recorded message
    // stays the first one.
    for (int bi = 0; bi < bands.size() && r.error.isEmpty(); ++bi) {
        QString where = QStringLiteral("第 %1 个区域").arg(bi + 1);
        const QJsonObject bo = r.object(bands.at(bi), where);
        TReportBand b;
        b.name = r.string(bo, "name", where);
        // Once a name is known, later messages locate the band by name instead of by position.
        if (!b.name.isEmpty())
            where = QStringLiteral("区域“%1”").arg(b.name);
        // A missing kind reads as an empty string, which matches no name and is reported as an
        // unknown band kind.
        if (!bandKindFromName(r.string(bo, "kind", where), &b.kind))
            r.fail(where, QStringLiteral("未知的区域类型"));
        b.height = r.number(bo, "height", 8.0, 0.0, 3000.0, where);
        b.dataSet = r.string(bo, "dataSet", where);
        b.currentRecordOnly = r.boolean(bo, "currentRecordOnly", false, where);
        b.masterField = r.string(bo, "masterField", where);
        b.detailField = r.string(bo, "detailField", where);
        b.groupField = r.string(bo, "groupField", where);
        // Read as a number and truncated, so 2.7 gives 2 columns; the range is 1 to 50.
        b.columns = static_cast<int>(r.number(bo, "columns", 1, 1, 50, where));
        b.columnWidth = r.number(bo, "columnWidth", 0.0, 0.0, 3000.0, where);
        b.columnGap = r.number(bo, "columnGap", 0.0, 0.0, 3000.0, where);
        b.startNewPage = r.boolean(bo, "startNewPage", false, where);
        b.printOnFirstPage = r.boolean(bo, "printOnFirstPage", true, where);
        const QJsonArray objects = r.array(bo, "objects", where);
        // Objects also stop at the first error.
        for (int oi = 0; oi < objects.size() && r.error.isEmpty(); ++oi) {
            QString ow = where + QStringLiteral("第 %1 个对象").arg(oi + 1);
            const QJsonObject oo = r.object(objects.at(oi), ow);
            TReportObject ob;
            ob.name = r.string(oo, "name", ow);
            if (!ob.name.isEmpty())
                ow = QStringLiteral("对象“%1”").arg(ob.name);
            // A missing kind means text. Names are matched without case.
            const QString kind = r.string(oo, "kind", ow, QStringLiteral("text"));
            bool known = false;
            for (const ObjectKindName& k : kObjectKinds) {
                if (kind.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
                    ob.kind = k.kind;
                    known = true;
                }
            }
            if (!known)
                r.fail(ow, QStringLiteral("未知的对象类型"));
            // Geometry is required: without it the object records an error.
            ob.geometry = r.geometry(oo, ow);
            ob.text = r.string(oo, "text", ow);
            ob.font = r.font(oo, ow);
            ob.hAlign = static_cast<int>(r.number(oo, "hAlign", AlignLeft, 0, 2, ow));
            ob.vAlign = static_cast<int>(r.number(oo, "vAlign", AlignTop, 0, 2, ow));
            ob.wordWrap = r.boolean(oo, "wordWrap", true, ow);
            ob.canGrow = r.boolean(oo, "canGrow", false, ow);
            ob.stretchToBand = r.boolean(oo, "stretchToBand", false, ow);
            ob.displayFormat = r.string(oo, "displayFormat", ow);
            // Any value from 0 up to FrameAll is accepted.
            ob.frame = static_cast<int>(r.number(oo, "frame", FrameNone, 0, FrameAll, ow));
            ob.frameWidth = r.number(oo, "frameWidth", 0.2, 0.0, 20.0, ow);
            ob.frameColor = r.color(oo, "frameColor", QColor(Qt::black), ow);
            ob.fillColor = r.color(oo, "fillColor", QColor(), ow);
            const QString picture = r.string(oo, "picture", ow);
            if (!picture.isEmpty()) {
                // AbortOnBase64DecodingErrors makes invalid characters a failure instead of
                // skipping them; the result converts to false when decoding failed.
                auto decoded = QByteArray::fromBase64Encoding(picture.toLatin1(),
                                                              QByteArray::AbortOnBase64DecodingErrors);
                if (!decoded)
                    r.fail(ow, QStringLiteral("图片数据已损坏"));
                else
                    ob.picture = *decoded;
            }
            ob.keepAspect = r.boolean(oo, "keepAspect", true, ow);
            // Chart fields are read only for chart objects; any other kind ignores them.
            if (ob.kind == ObjectKind::Chart) {
                const QString kind = r.string(oo, "chartKind", ow, QStringLiteral("bars"));
                if (kind != QLatin1String("bars") && kind != QLatin1String("pie"))
                    r.fail(ow, QStringLiteral("未知的图表类型"));
                // "bars" is the default when chartKind is absent.
                ob.chartKind = kind == QLatin1String("pie") ? ChartPie : ChartBars;
                ob.chartData = r.string(oo, "chartData", ow);
                ob.chartLabel = r.string(oo, "chartLabel", ow);
                ob.chartValue = r.string(oo, "chartValue", ow);
            }
            b.objects.append(ob);
        }
        t.bands.append(b);
    }
    if (!r.error.isEmpty())
        return failWith(r.error);
    *this = t;
    return true;
}

QString templateFileSuffix()
{
    return QStringLiteral(".mcr");
}

// programDir() is joined without adding a separator. Example: "Card" gives programDir() +
// "Qr/Card.mcr".
QString templatePath(const QString& name)
{
    return appenv::programDir() + QStringLiteral("Qr/") + name + templateFileSuffix();
}

// *out is reset first, so on any failure the caller gets an empty template. For Missing, error is
// left unset.
LoadStatus loadTemplateFile(const QString& path, TReportTemplate* out, QString* error)
{
    *out = TReportTemplate();
    QFile f(path);
    if (!f.exists())
        return LoadStatus::Missing;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return LoadStatus::Damaged;
    }
    // A template is a few hundred kilobytes at most (pictures included).
    if (f.size() > 64 * 1024 * 1024) {
        if (error)
            *error = QStringLiteral("文件过大");
        return LoadStatus::Damaged;
    }
    // Parsed into a local copy so *out receives only a complete template.
    TReportTemplate t;
    if (!t.fromJson(f.readAll(), error))
        return LoadStatus::Damaged;
    *out = t;
    return LoadStatus::Loaded;
}

// mkpath creates the folder when it is missing. QSaveFile writes to a temporary file and replaces
// the target only on commit, so a failed write leaves the old template in place.
bool saveTemplateFile(const TReportTemplate& t, const QString& path, QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    // The message comes from QSaveFile, whichever of open, write or commit failed.
    if (!f.open(QIODevice::WriteOnly) || f.write(t.toJson()) < 0 || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace report
