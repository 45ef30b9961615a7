/*
 * Collects the members' mobile numbers or e-mail addresses and writes them as a text file.
 * allValues reads one column for every member in F_ID order, and writeFile encodes the non-blank
 * values line by line. The file is written through QSaveFile only after every value has been
 * encoded, so an encoding error leaves the disk untouched.
 */
#include "stores/contactexport.h"

#include "core/dmdata.h"

#include <QSaveFile>
#include <QStringEncoder>

namespace contactexport {

// Any value other than Mobile selects the e-mail column.
QString column(Contact c)
{
    return c == Contact::Mobile ? QStringLiteral("F_movephone") : QStringLiteral("F_email");
}

store::Status allValues(TdmData& dm, Contact c, QStringList* out)
{
    bool ok = false;
    const QVector<QVariantList> rows = store::readRows(
        dm, QStringLiteral("select ") + column(c) + QStringLiteral(" from t_member order by F_ID"), {}, &ok);
    // `out` must not be null. It is cleared before the result is checked, so a failed read leaves
    // it empty.
    out->clear();
    if (!ok)
        return store::Status::Failed;
    for (const QVariantList& r : rows)
        *out << r.value(0).toString();
    return store::Status::Ok;
}

bool writeFile(const QString& path, const QStringList& values, Encoding encoding, int* written,
               QString* error, const std::function<void(int row)>& progress)
{
    // Qt always supports UTF-8, so only GBK can be invalid, which is why the message names it.
    QStringEncoder encoder(encoding == Encoding::Gbk ? "GBK" : "UTF-8");
    if (!encoder.isValid()) {
        if (error)
            *error = QStringLiteral("系统不支持GBK编码，请改用UTF-8编码导出！");
        return false;
    }
    QByteArray text;
    int lines = 0;
    for (int i = 0; i < values.size(); ++i) {
        // Blank values are skipped, but non-blank values are written untrimmed.
        if (!values[i].trimmed().isEmpty()) {
            text += encoder.encode(values[i]);
            // The first value the encoding cannot hold stops the export before any file is opened.
            if (encoder.hasError()) {
                if (error)
                    *error = QStringLiteral("“") + values[i] +
                             QStringLiteral("”含有GBK编码不能表示的字符，请改用UTF-8编码导出！");
                return false;
            }
            text += "\r\n";
            ++lines;
        }
        // Progress counts every row from 1, including blank ones. After the third value it reports
        // 3.
        if (progress)
            progress(i + 1);
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so any failure
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("文件“") + path + QStringLiteral("”不能写入：") + file.errorString();
        return false;
    }
    // The count covers only the lines actually written, so blanks are excluded.
    if (written)
        *written = lines;
    return true;
}

} // namespace contactexport
