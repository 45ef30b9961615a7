#pragma once

#include "report/reportengine.h"

#include <QString>

// Prepared reports saved to a file and opened again: the pages exactly as
// laid out, so that an opened report previews, prints and exports like the
// original without its data.
//
// A file is the 4 bytes "MMRP", the format version (32 bits, big endian),
// the compressed body as a byte array and a CRC-16 of the compressed body,
// all written by QDataStream. Files of a later version, of another kind or
// damaged on the way are refused with a reason.
namespace report {

QString preparedFileSuffix(); // "mrp"

bool savePreparedReport(const TPreparedReport& report, const QString& path, QString* error = nullptr);
// On failure `*out` is left as it was and `*error` says why.
bool loadPreparedReport(const QString& path, TPreparedReport* out, QString* error = nullptr);

// The same without a file (tests, clipboard-free round trips).
QByteArray preparedReportBytes(const TPreparedReport& report);
bool preparedReportFromBytes(const QByteArray& bytes, TPreparedReport* out, QString* error = nullptr);

} // namespace report
