#pragma once

#include "core/storetx.h"
#include "stores/querystore.h"

#include <QString>
#include <QStringList>
#include <QVector>

class TdmData;

// Operators, the permission catalogue and the grants that join them by name.
namespace operatorstore {

// The built-in administrator ("admin" in any letter case, blanks ignored).
bool isAdmin(const QString& name);

struct Operator
{
    qint64 id = 0; // 0: new
    QString name;
    QString storedPassword; // as transformed for storage
    QString memo;
    bool disabled = false;
    bool xtFlag = false; // kept as loaded
};

// The operator list: every column, disabled operators only when asked for.
querystore::Statement list(TdmData& dm, bool withDisabled);
store::Status load(TdmData& dm, qint64 id, Operator* out);
// Id of the operator with the name (0 when none; letter case ignored).
qint64 idOfName(TdmData& dm, const QString& name);

// One permission of the catalogue.
struct Permission
{
    QString code; // three digits: the command it unlocks
    QString name; // display name, what grants refer to
};
// Caption of the main-window menu that holds the command of a permission
// code ("文件" for 1xx ... "其他操作" for 6xx), and the menu's place.
QString menuCaption(const QString& code);
int menuOrder(const QString& caption);
// The permissions that can be granted, in catalogue order.
QVector<Permission> grantable(TdmData& dm);
// Names of the permissions granted to an operator.
QStringList grants(TdmData& dm, const QString& name);

// What an edit started from: the operator and its grants as read.
struct Loaded
{
    Operator op;
    QStringList grants;
};

// Stores the operator with exactly these grants, in one transaction. An
// operator renamed takes its grants along (none stay under the old name).
// Editing an operator another copy deleted, or changed since `loaded` was
// read (password, description, disabled flag, name or grants), is a
// Conflict and writes nothing.
store::Status save(TdmData& dm, Operator& op, const Loaded& loaded, const QStringList& granted);
// Deletes the operator with its grants; Refused for the administrator.
store::Status remove(TdmData& dm, qint64 id, const QString& name);

} // namespace operatorstore
