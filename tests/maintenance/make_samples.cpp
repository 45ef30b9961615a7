// Writes the sample workbooks of the import and the 100-member test workbook
// as .xlsx through the program's own spreadsheet export.
// Arguments: folder for the samples, folder for the test workbook.
#include "core/xlsxexport.h"
#include "importsamples.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: make_samples SAMPLE_DIR TESTDATA_DIR\n");
        return 2;
    }
    const QDir samples(args.at(1));
    const QDir testData(args.at(2));
    ExportTable sample1 = importsamples::members(3);
    QString error;
    const bool ok = xlsx::write(sample1, QStringLiteral("会员资料"),
                                samples.filePath(QStringLiteral("sample1.xlsx")), &error) &&
                    xlsx::write(importsamples::goods(), QStringLiteral("商品资料"),
                                samples.filePath(QStringLiteral("sample2.xlsx")), &error) &&
                    xlsx::write(importsamples::members(100), QStringLiteral("会员资料"),
                                testData.filePath(QStringLiteral("members100.xlsx")), &error);
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return ok ? 0 : 1;
}
