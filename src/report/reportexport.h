#pragma once

#include "report/reportengine.h"

#include <QImage>
#include <QString>
#include <QStringList>

class QPrinter;

// Output of a prepared report: printer, PDF, pictures and text formats.
namespace report {

// A page as a picture with a white background.
QImage renderPageImage(const TPreparedReport& report, int page, double dpi);

// Prints pages fromPage..toPage (1-based; 0 for all) on the printer.
bool printReport(const TPreparedReport& report, QPrinter& printer, int fromPage = 0, int toPage = 0);

bool exportPdf(const TPreparedReport& report, const QString& path, QString* error = nullptr);
// One file per page: "list.png" gives list_1.png, list_2.png, ...; the format
// follows the file's extension (png, jpg, jpeg, bmp). Returns the files written.
QStringList exportImages(const TPreparedReport& report, const QString& path, double dpi = 150.0,
                         QString* error = nullptr);
bool exportHtml(const TPreparedReport& report, const QString& path, QString* error = nullptr);
// Texts of each page in rows, columns padded to their position.
bool exportText(const TPreparedReport& report, const QString& path, QString* error = nullptr);
// One line per row of texts, fields separated by ';'.
bool exportCsv(const TPreparedReport& report, const QString& path, QString* error = nullptr);

// The pages with their objects in a simple XML of our own (UTF-8):
//   <report title="" pageWidth="" pageHeight="" pageCount="">
//     <page number="1">
//       <text x="" y="" width="" height="" font="" size="" bold="1" italic="1"
//             align="left|center|right">the text as printed</text>
//       <line x1="" y1="" x2="" y2="" width=""/>
//       <rect x="" y="" width="" height="" fill="#rrggbb"/>
//       <image x="" y="" width="" height="" format="png">base64</image>
//       <chart x="" y="" width="" height="" kind="bars|pie" title="">
//         <value label="" value=""/>
//       </chart>
//     </page>
//     <outline><entry level="" page="" y="">text</entry></outline>
//   </report>
// Lengths are millimetres from the page's top-left corner, sizes points;
// attributes that keep their default (not bold, left) are left out. Characters
// XML cannot hold (control characters) are dropped.
bool exportXml(const TPreparedReport& report, const QString& path, QString* error = nullptr);
// Rich text: every row of texts as a paragraph, rows of several texts as a
// table row with the texts' columns; a page break between pages. Anything
// beyond ASCII is written as \uN escapes, so the file is plain ASCII.
bool exportRtf(const TPreparedReport& report, const QString& path, QString* error = nullptr);

// The rows of a page: texts with (nearly) the same top, left to right.
QVector<QStringList> pageRows(const TPreparedReport& report, int page);

} // namespace report
