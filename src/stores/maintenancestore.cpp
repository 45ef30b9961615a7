/*
 * Keeps the backup folder in SysInfo and deletes whole groups of data on request. clearData walks
 * the chosen groups in the enum's order and turns each one into its delete statements through
 * statementsOf. It runs all of them on a single transaction. When a bill group was among them,
 * statstore::rebuild runs on that same transaction before the commit. billStatements supplies the
 * three shared deletes for any set of bills that a subquery picks.
 */
#include "stores/maintenancestore.h"

#include "core/dmdata.h"
#include "stores/statstore.h"

namespace maintenancestore {

QString backupFolder(TdmData& dm)
{
    // When SysInfo holds several rows, this reads the path of the row with the lowest F_ID.
    // saveBackupFolder writes every row, so after a save the two agree.
    return store::readValue(dm, QStringLiteral("select F_BakPath from SysInfo order by F_ID")).toString();
}

store::Status saveBackupFolder(TdmData& dm, const QString& folder)
{
    store::Transaction tx(dm);
    tx.exec(QStringLiteral("update SysInfo set F_BakPath = ?"), {folder});
    tx.commit();
    return tx.result();
}

namespace {

// Lines, payments and headers of the bills chosen by `headers` (a select of
// depotM.F_code).
QStringList billStatements(const QString& headers)
{
    // The order is needed because `headers` is a subquery over depotM. The header delete has to
    // run last; if it ran first, the line and payment deletes would find no codes and leave their
    // rows behind.
    return {QStringLiteral("delete from depotD where F_Code in (") + headers + QLatin1Char(')'),
            QStringLiteral("delete from T_HyxjREC where F_billcode in (") + headers + QLatin1Char(')'),
            QStringLiteral("delete from depotM where F_code in (") + headers + QLatin1Char(')')};
}

QStringList statementsOf(ClearGroup group)
{
    switch (group) {
    case Members: {
        // Bills, top-ups and payments of the members that go, then the members.
        const QString gone =
            QStringLiteral("select F_ID from t_member where coalesce(F_HYcode, '') <> '0000'");
        // Every subquery here reads t_member, so the member delete stays last in the list. The
        // bills go through their headers, and any depotD rows still tied to a member by F_empID
        // follow.
        QStringList s = billStatements(QStringLiteral("select F_code from depotM where F_empID in (") + gone +
                                       QLatin1Char(')'));
        s << QStringLiteral("delete from depotD where F_empID in (") + gone + QLatin1Char(')');
        const QString goneCards = QStringLiteral("select F_HYcode from t_member where F_HYcode <> '0000'");
        s << QStringLiteral("delete from T_xuFeiRec where F_HYcode in (") + goneCards + QLatin1Char(')')
          << QStringLiteral("delete from T_HyxjREC where F_HYcode in (") + goneCards + QLatin1Char(')')
          << QStringLiteral("delete from t_member where coalesce(F_HYcode, '') <> '0000'");
        return s;
    }
    case Consumption:
        return billStatements(QStringLiteral("select F_code from depotM where F_OperFlag = 1"));
    case Redemption:
        return billStatements(QStringLiteral("select F_code from depotM where F_OperFlag = -1"))
               << QStringLiteral("delete from depotD where F_Code like 'DH%'");
    case TopUps:
        return {QStringLiteral("delete from T_xuFeiRec")};
    case Payments:
        return {QStringLiteral("delete from T_HyxjREC")};
    case Goods:
        // Stock records name their article by code only; bill lines keep
        // their own copy of the article and stay.
        return {QStringLiteral("delete from t_goods"), QStringLiteral("delete from T_goodJHrec")};
    case StockRecords:
        return {QStringLiteral("delete from T_goodJHrec")};
    case Categories:
        // "0000" and the built-in service category "000000" stay.
        return {QStringLiteral("delete from T_goodLB where F_code not in ('0000', '000000')")};
    case Gifts:
        return {QStringLiteral("delete from T_goodDH")};
    case MemberClasses:
        return {QStringLiteral("delete from t_treecode where F_flag = 'memtype'")};
    case CodeLists:
        return {QStringLiteral("delete from t_code")};
    case GroupCount:
        break;
    }
    return {};
}

} // namespace

store::Status clearData(TdmData& dm, const ClearSelection& groups)
{
    store::Transaction tx(dm);
    bool bills = false;
    // Groups run in enum order. For example, choosing Consumption and TopUps runs the three bill
    // deletes, then the T_xuFeiRec delete, and then the rebuild.
    for (int g = 0; g < GroupCount; ++g) {
        if (!groups[g])
            continue;
        // Only the three groups that delete bills make the summary rows stale.
        bills = bills || g == Members || g == Consumption || g == Redemption;
        for (const QString& sql : statementsOf(ClearGroup(g)))
            tx.exec(sql);
    }
    // The bills' summary rows follow the bills that stay.
    if (bills)
        statstore::rebuild(tx);
    tx.commit();
    return tx.result();
}

} // namespace maintenancestore
