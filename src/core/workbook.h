#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Reading spreadsheet workbooks for the import: .xls (BIFF) and .xlsx.
// Every cell comes as text: numbers without a needless ".0" or exponent,
// dates as "yyyy-MM-dd" (with " hh:mm:ss" when they carry a time).
namespace workbook {

struct Sheet
{
    QString name;
    QStringList columns;       // the first row: the column names
    QVector<QStringList> rows; // every later row, as wide as `columns`
};

// Reads every sheet of the workbook; false with the reason when the file
// cannot be read as a workbook.
bool read(const QString& path, QVector<Sheet>* sheets, QString* error = nullptr);

// Text of a number as a spreadsheet shows it in a general cell.
QString numberText(double value);

// The day of a spreadsheet date serial (days since 1899-12-30, or since
// 1904-01-01 in a workbook of the 1904 system), as text; with its time of day
// when the serial has a fraction.
QString serialDateText(double serial, bool from1904 = false);

} // namespace workbook
