#pragma once

#include "core/storetx.h"

#include <QString>
#include <QStringList>
#include <functional>

class TdmData;

// Text files of the members' mobile numbers or e-mail addresses, one value a
// line, for bulk text messages and mailings.
namespace contactexport {

enum class Contact
{
    Mobile, // F_movephone
    Email   // F_email
};
QString column(Contact c);

// The value of every member, in the order of F_ID.
store::Status allValues(TdmData& dm, Contact c, QStringList* out);

enum class Encoding
{
    Gbk, // the Chinese Windows code page
    Utf8
};

// Writes the values that are not blank, each as stored and followed by
// CR LF, replacing the file as a whole: on failure an existing file is left
// as it was and `error` says why. `progress` is told the number of each row
// read (blank ones included). A value the encoding cannot hold fails the
// export instead of being written garbled.
bool writeFile(const QString& path, const QStringList& values, Encoding encoding, int* written = nullptr,
               QString* error = nullptr, const std::function<void(int row)>& progress = {});

} // namespace contactexport
