/*
 * Reads and writes the company details kept in SysInfo. kColumns and field() both map a Field
 * index, one to a column name and one to a member of Company. load and save walk the indices in
 * order, so both mappings and the column list of the select must keep the enum's order. A
 * successful save announces the name through the single Notifier. The name is stored in F_Code and
 * the address in F_Name.
 */
#include "stores/companystore.h"

#include "core/database.h"
#include "core/dmdata.h"

#include <array>

namespace companystore {

namespace {
// The order follows enum Field. The width of Profile never reads its entry.
const std::array<const char*, FieldCount> kColumns = {
    "F_Code", "F_Name", "F_Manager", "F_Phone", "F_HandPhone", "F_Homepage", "F_Email", "F_Enroler", "F_Mem"};
// The profile is a memo; 255 characters is what the window offers.
constexpr int kProfileWidth = 255;

// Returns a reference so load and save can fill or trim a field by index. Profile and any index
// not listed fall to `profile`.
QString& field(Company& c, int f)
{
    switch (f) {
    case Name:
        return c.name;
    case Address:
        return c.address;
    case Manager:
        return c.manager;
    case Phone:
        return c.phone;
    case Mobile:
        return c.mobile;
    case HomePage:
        return c.homePage;
    case Email:
        return c.email;
    case Enroler:
        return c.enroler;
    default:
        return c.profile;
    }
}
} // namespace

store::Status load(TdmData& dm, Company* out)
{
    bool ok = false;
    const QVector<QVariantList> rows = store::readRows(
        dm,
        QStringLiteral(
            "select F_Code, F_Name, F_Manager, F_Phone, F_HandPhone, F_Homepage, F_Email, F_Enroler, "
            "F_Mem from SysInfo order by F_ID"),
        {}, &ok);
    if (!ok)
        return store::Status::Failed;
    // An empty SysInfo is NotFound and leaves `out` untouched.
    if (rows.isEmpty())
        return store::Status::NotFound;
    // A null `out` still reports whether the row exists. Only the row first in F_ID order is read.
    if (out)
        for (int f = 0; f < FieldCount; ++f)
            field(*out, f) = rows.first().value(f).toString();
    return store::Status::Ok;
}

int width(TdmData& dm, Field f)
{
    // The profile has a fixed limit of 255.
    if (f == Profile)
        return kProfileWidth;
    // Without a connection the width is 0, which save treats as no limit.
    if (!dm.connected())
        return 0;
    return database::columnWidth(dm.ADOcnn(), QStringLiteral("SysInfo"), QLatin1String(kColumns.at(f)));
}

store::Status save(TdmData& dm, const Company& company, Field* tooLong)
{
    // The caller's struct stays as given, and the trimmed copy is what gets written and announced.
    Company c = company;
    for (int f = 0; f < FieldCount; ++f) {
        QString& v = field(c, f);
        v = v.trimmed();
        const int w = width(dm, Field(f));
        // A zero width skips the check. The first too-long field in enum order is the one
        // reported, and nothing is written.
        if (w > 0 && v.size() > w) {
            if (tooLong)
                *tooLong = Field(f);
            return store::Status::Refused;
        }
    }
    store::Transaction tx(dm);
    // The update has no where clause, so every row in SysInfo gets these values.
    tx.exec(QStringLiteral(
                "update SysInfo set F_Code = ?, F_Name = ?, F_Manager = ?, F_Phone = ?, F_HandPhone = ?, "
                "F_HomePage = ?, F_Email = ?, F_Enroler = ?, F_Mem = ?"),
            {c.name, c.address, c.manager, c.phone, c.mobile, c.homePage, c.email, c.enroler, c.profile});
    // A file whose company row is missing gets it now, rather than a save
    // that is reported done while nothing was written.
    if (tx.ok() && tx.rowsAffected() == 0)
        tx.exec(
            QStringLiteral("insert into SysInfo(F_Code, F_Name, F_Manager, F_Phone, F_HandPhone, F_HomePage, "
                           "F_Email, F_Enroler, F_Mem, F_BakPath) values (?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
            {c.name, c.address, c.manager, c.phone, c.mobile, c.homePage, c.email, c.enroler, c.profile});
    tx.commit();
    // Windows are told of the new name only after a successful commit.
    if (tx.result() == store::Status::Ok)
        emit notifier()->nameChanged(c.name);
    return tx.result();
}

QString companyName(TdmData& dm)
{
    // Reads the name from the first row by F_ID, trimmed.
    return store::readValue(dm, QStringLiteral("select F_Code from SysInfo order by F_ID"))
        .toString()
        .trimmed();
}

Notifier* notifier()
{
    // One Notifier, built on first call and shared by every caller.
    static Notifier n;
    return &n;
}

} // namespace companystore
