// Commands of the main window that open the goods and bill windows.
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "goods/TBillWindow.h"
#include "goods/TfrmDhRecEdit.h"
#include "goods/TfrmGoodSet.h"
#include "goods/TfrmXsRecEdit.h"
#include "goods/TfrmXsRecEdit1.h"
#include "stores/billstore.h"
#include "stores/membersummary.h"
#include "widgets/ui_support.h"

#include <QAction>

namespace commands {

// Connects act207 to the goods settings dialog, placed by DispFormPos mode 1; the log line is
// written once the dialog closes, whatever its result.
void wireGoodsCommands(TFrmMain* main)
{
    QObject::connect(main->command(QStringLiteral("act207")), &QAction::triggered, main, [main] {
        TfrmGoodSet dlg(main);
        DispFormPos(&dlg, 1);
        execDialog(dlg);
        dmData->WriteLog(QStringLiteral("商品资料设置！"));
    });
}

namespace {

// The main window's current member as the bill windows take it.
MemberSummary currentMember(TFrmMain* main)
{
    MemberSummary m;
    TDataSet* set = main->memberSet();
    // With no member list or no current row the summary stays default-built, so the bill windows
    // get an empty member rather than a stale one.
    if (!set || set->currentRow() < 0)
        return m;
    const auto f = [set](const char* name) { return set->field(QLatin1String(name)); };
    m.id = f("F_ID").toInt();
    m.cardNo = f("F_hycode").toString();
    m.name = f("F_name").toString();
    m.cardType = kinds::cardTypeOf(f("F_IFnew").toInt());
    m.status = f("F_HYstatus").toString();
    m.rate = f("F_rate").isNull() ? 1.0 : f("F_rate").toDouble();
    m.balance = Money::fromValue(f("F_beginJE"));
    m.points = f("F_hyJF").toDouble();
    m.rowVersion = f("F_rowver").toLongLong();
    return m;
}

// The list of the main window that shows bills of the kind.
TDataSet* billList(TFrmMain* main, bool redemption)
{
    // Redemption bills are read from redeemSet, every other kind from billSet.
    return redemption ? main->redeemSet() : main->billSet();
}

// The identifier of the bill the list shows under this number.
int billIdOf(TFrmMain* main, bool redemption, const QString& billCode)
{
    TDataSet* set = billList(main, redemption);
    // The list row is trusted only when it is current and shows the same code; e.g. the list on
    // bill "A" while "B" is asked for falls through to the store lookup by code.
    if (set && set->currentRow() >= 0 && set->field(QStringLiteral("F_code")).toString() == billCode)
        return set->field(QStringLiteral("F_ID")).toInt();
    return billstore::billId(*dmData, billCode);
}

// Runs a bill window and, when it saved, shows the member and the bill in the main window.
void runBill(TFrmMain* main, TBillWindow& dlg, int memberId, bool place)
{
    // The member rows are handed over before the dialog runs; on any result but Accepted nothing
    // in the main window is refreshed.
    dlg.setMemberRows(main->memberSet());
    if (place)
        DispFormPos(&dlg, 2);
    if (execDialog(dlg) != QDialog::Accepted)
        return;
    main->refreshAndLocate(memberId);
    // Reloads the bill list positioned on the code the dialog saved.
    main->refreshBills(dlg.savedBill().code);
}

} // namespace

void openBill(TFrmMain* main, BillKind kind, bool edit, const QString& billCode)
{
    const MemberSummary member = currentMember(main);
    // A new bill keeps id 0; only editing looks the bill up.
    int id = 0;
    if (edit) {
        id = billIdOf(main, kind == BillKind::Redemption, billCode);
        // An edited bill that no longer resolves to an id is reported as a conflict, and both
        // lists are reloaded so the operator sees the data as it now stands.
        if (id <= 0) {
            ShowMess(store::conflictMessage(), mkWarning);
            main->refreshAndLocate(member.id);
            main->refreshBills(QString());
            return;
        }
    }
    // Consumption and Return share one window, told the kind; CountCard opens its own window
    // without placement, and Redemption uses the redemption window.
    switch (kind) {
    case BillKind::Consumption:
    case BillKind::Return: {
        TfrmXsRecEdit dlg(member, kind, id, main);
        runBill(main, dlg, member.id, true);
        break;
    }
    case BillKind::CountCard: {
        TfrmXsRecEdit1 dlg(member, id, main);
        runBill(main, dlg, member.id, false);
        break;
    }
    case BillKind::Redemption: {
        TfrmDhRecEdit dlg(member, id, main);
        runBill(main, dlg, member.id, true);
        break;
    }
    }
}

void deleteBill(TFrmMain* main, bool redemption, const QString& billCode)
{
    // An empty code returns before the member list is read.
    if (billCode.isEmpty())
        return;
    // Card and member are read before the question, for the log line and for locating the member
    // again afterwards.
    const QString card = main->memberSet()->field(QStringLiteral("F_hycode")).toString();
    const int memberId = main->memberSet()->field(QStringLiteral("F_ID")).toInt();
    // The bill as the list shows it: its identifier and the version the list read.
    const int id = billIdOf(main, redemption, billCode);
    TDataSet* set = billList(main, redemption);
    QVariant version;
    // A version from the list is used only when its current row is the very bill being deleted.
    if (set && set->currentRow() >= 0 && set->field(QStringLiteral("F_ID")).toInt() == id)
        version = set->field(QStringLiteral("F_rowver"));
    if (!version.isValid()) {
        // A list without versions: the bill must still carry the number shown.
        billstore::Bill now;
        if (id > 0 && billstore::loadBill(*dmData, id, &now) == store::Status::Ok &&
            now.header.code == billCode)
            version = now.header.rowVersion;
    }
    const QString question =
        redemption ? QStringLiteral("真的要删除当前兑换单号为“") + billCode + QStringLiteral("”吗？")
                   : QStringLiteral("真的要删除当前消费单号为“") + billCode + QStringLiteral("”吗？");
    if (ShowMess(question, mkQuestion) != maYes)
        return;
    // Without an id or a version no delete is attempted; it is reported as a conflict. The version
    // read goes to the store with the id.
    const store::Status s = id > 0 && version.isValid()
                                ? billstore::deleteBill(*dmData, id, version.toLongLong())
                                : store::Status::Conflict;
    if (s != store::Status::Ok) {
        if (s == store::Status::Conflict)
            ShowMess(store::conflictMessage(), mkWarning);
        else
            ShowMess(QStringLiteral("删除操作失败，请检查数据连接... "), mkError);
        // Any failure reloads the member and the bills so the lists match the database.
        main->refreshAndLocate(memberId);
        main->refreshBills(QString());
        return;
    }
    // The log line is written only after a successful delete.
    dmData->WriteLog(
        QStringLiteral("删除会员 \"") + card +
        (redemption ? QStringLiteral("\" 的兑换单号为 \"") : QStringLiteral("\" 的消费单号为 \"")) +
        billCode + (redemption ? QStringLiteral("\" 的兑换记录！") : QStringLiteral("\" 的消费记录！")));
    main->refreshAndLocate(memberId);
    main->refreshBills(QString());
}

} // namespace commands
