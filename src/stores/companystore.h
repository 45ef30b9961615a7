#pragma once

#include "core/storetx.h"

#include <QObject>
#include <QString>

class TdmData;

// The shop's own details: the one row of SysInfo.
namespace companystore {

struct Company
{
    QString name;     // F_Code
    QString address;  // F_Name
    QString manager;  // F_Manager
    QString phone;    // F_Phone
    QString mobile;   // F_HandPhone
    QString homePage; // F_Homepage
    QString email;    // F_Email
    QString enroler;  // F_Enroler
    QString profile;  // F_Mem
};

// Which field a width or a refusal is about.
enum Field
{
    Name,
    Address,
    Manager,
    Phone,
    Mobile,
    HomePage,
    Email,
    Enroler,
    Profile,
    FieldCount
};

// NotFound when the table holds no row (the boxes stay empty).
store::Status load(TdmData& dm, Company* out);
// Writes every field (trimmed) into the row. Refused when a value is longer
// than its column (`tooLong` says which). A missing row is made.
store::Status save(TdmData& dm, const Company& company, Field* tooLong = nullptr);
// Declared width of a field's column (0: no limit known).
int width(TdmData& dm, Field field);

// The company name as saved (empty when none).
QString companyName(TdmData& dm);

// Tells the windows that show the company name that it changed.
class Notifier : public QObject
{
    Q_OBJECT
signals:
    void nameChanged(const QString& name);
};
Notifier* notifier();

} // namespace companystore
