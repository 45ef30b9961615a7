#pragma once

#include "core/storetx.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class TdmData;

// The shop's own drop-down lists in t_code, told apart by a kind: nations
// ("minzu"), level names ("jibie"), points ratios ("xiaofeijifen", the value
// is F_rate), sales clerks ("empname") and units ("unit").
namespace codestore {

QString ratioKind(); // "xiaofeijifen"

struct Entry
{
    QVariant id; // null: a row added in the window, not stored yet
    QString name;
    QString linkName;
    QVariant rate; // null when not set
};

// Every row of a kind in the order stored; ok false on failure.
QVector<Entry> entries(TdmData& dm, const QString& kind, bool* ok = nullptr);

// Writes the edited list of a kind over the list as loaded, in one
// transaction: new rows (null id) are inserted unless left empty, changed
// rows updated, rows no longer present deleted. A row another copy deleted
// meanwhile makes it a Conflict and nothing is written.
store::Status saveList(TdmData& dm, const QString& kind, const QVector<Entry>& loaded,
                       const QVector<Entry>& edited);
// Deletes one row at once.
store::Status remove(TdmData& dm, const QVariant& id);

// Values offered by the drop-down lists: distinct and not blank.
QStringList names(TdmData& dm, const QString& kind);
QStringList unitNames(TdmData& dm);   // "unit"
QStringList clerkNames(TdmData& dm);  // "empname"
QStringList pointRatios(TdmData& dm); // distinct F_rate of "xiaofeijifen"

} // namespace codestore
