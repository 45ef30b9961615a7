#pragma once

#include "core/storetx.h"

#include <QString>
#include <QStringList>

class TdmData;

// Operators as the login and the password window see them.
namespace loginstore {

// Names offered by the login window, in the order operators were made
// (disabled operators are listed too).
QStringList operatorNames(TdmData& dm, bool* ok = nullptr);

enum class Check
{
    Ok,            // the operator may log in with this password
    NoOperator,    // no enabled operator of that name
    WrongPassword, // the password does not match
    Failed         // the database could not be read
};
// Checks a trimmed name and a password (compared exactly, untrimmed).
Check checkLogin(TdmData& dm, const QString& name, const QString& password);

// The operator's row for a change of password.
struct OperatorPassword
{
    qint64 id = 0;
    QString password; // plain, as the operator types it
};
// NotFound when there is no operator of that name.
store::Status readPassword(TdmData& dm, const QString& name, OperatorPassword* out);
// Stores a new password (plain; kept in its stored form) for the row read.
store::Status savePassword(TdmData& dm, qint64 id, const QString& plain);

} // namespace loginstore
