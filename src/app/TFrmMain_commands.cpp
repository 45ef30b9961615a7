// Commands of the main window whose work the window does itself.
#include "app/TFrmLogin.h"
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/config.h"
#include "core/dataset.h"
#include "core/dialectparts.h"
#include "core/dmdata.h"
#include "core/kinds.h"
#include "core/support.h"
#include "members/TDLGhyPSD.h"
#include "stores/cardstore.h"
#include "stores/membercmdstore.h"
#include "stores/memberstore.h"
#include "widgets/dbgrid.h"
#include "widgets/griddialogs.h"
#include "widgets/gridlayout.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
// Wraps text in double quotes for the log lines; card A01 becomes "A01".
QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}
} // namespace

// Reads F_HYstatus of the current member row and compares it with cardstore::lostStatus(). On a
// match it shows the given refusal with the given message kind and returns false. Any other status
// lets the command go on.
bool TFrmMain::currentMemberUsable(const QString& refusal, int kind)
{
    if (member(QStringLiteral("F_HYstatus")).toString() == cardstore::lostStatus()) {
        ShowMess(refusal, kind);
        return false;
    }
    return true;
}

void TFrmMain::openLater(const QString& what)
{
    commands::notAvailable(what);
}

// Re-reads the member list only when the login dialog reports success; a cancelled change of
// operator leaves the list as it was.
void TFrmMain::cmdChangeOperator()
{
    if (ShowLogin(TFrmLogin::ChangeOperator, this))
        RefreshMemberList();
}

void TFrmMain::cmdEditMember()
{
    if (m_qryMember->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有员工档案需要修改！"), mkError);
        return;
    }
    // F_IFnew selects the card kind. Kinds 1 and 2 must pass the TDLGhyPSD password dialog first,
    // kind 0 goes straight to the editor, and any other value does nothing.
    const int type = member(QStringLiteral("F_IFnew")).toInt();
    if (type == 1 || type == 2) {
        if (!TDLGhyPSD::Execute(type, this))
            return;
    } else if (type != 0) {
        return;
    }
    commands::openMemberEditor(this, true);
}

void TFrmMain::cmdDeleteMember()
{
    if (m_qryMember->isEmpty())
        return;
    const QString name = member(QStringLiteral("F_name")).toString();
    // The delete runs only on a Yes answer; the member's name is put into the question.
    if (ShowMess(QStringLiteral("删除当前会员，将删除当前会员所有相关资料，\r真的要删除当前会员") + name +
                     QStringLiteral("吗？"),
                 mkQuestion) != maYes)
        return;
    // Id and card number are read before the removal, because RefreshMemberList afterwards drops
    // the row and the log line still needs the card number.
    const qint64 id = member(QStringLiteral("F_ID")).toLongLong();
    const QString card = member(QStringLiteral("F_hycode")).toString();
    const store::Status st = memberstore::remove(*dmData, int(id));
    // Conflict and NotFound are treated alike: warn with the shared conflict message and re-read
    // the list so it shows what the database now holds. Other failures leave the list untouched.
    if (st == store::Status::Conflict || st == store::Status::NotFound) {
        ShowMess(store::conflictMessage(), mkWarning);
        RefreshMemberList();
        return;
    }
    if (st != store::Status::Ok) {
        ShowMess(QStringLiteral("操作失败，请检查连接..."), mkError);
        return;
    }
    RefreshMemberList();
    dmData->WriteLog(QStringLiteral("删除会员卡 ") + quoted(card) + QStringLiteral(" 的资料！"));
}

namespace {
// Sets the card status of the current member in the database and the list.
bool setCardStatus(TDataSet* set, bool lost)
{
    // Writes the lost flag for the row's F_ID. Conflict or NotFound gives the conflict warning,
    // and any other non-Ok gives the connection error, both returning false. On success the row's
    // F_HYstatus is set in memory to the matching status text, so the grid shows the change
    // without a re-read.
    const store::Status st = cardstore::setLost(*dmData, set->field(QStringLiteral("F_ID")).toInt(), lost);
    if (st == store::Status::Conflict || st == store::Status::NotFound) {
        ShowMess(store::conflictMessage(), mkWarning);
        return false;
    }
    if (st != store::Status::Ok) {
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
        return false;
    }
    set->setValue(set->currentRow(), QStringLiteral("F_HYstatus"),
                  lost ? cardstore::lostStatus() : cardstore::usableStatus());
    return true;
}
} // namespace

void TFrmMain::cmdReportLoss()
{
    if (m_qryMember->isEmpty())
        return;
    // An already lost card is refused. Kind 0 confirms with a yes/no question, kinds 1 and 2 need
    // the TDLGhyPSD1 dialog, and any other kind leaves confirmed false, so nothing is written or
    // logged.
    if (member(QStringLiteral("F_HYstatus")).toString() == cardstore::lostStatus()) {
        ShowMess(QStringLiteral("此会员卡已经挂失！"), mkInformation);
        return;
    }
    const QString card = member(QStringLiteral("F_hycode")).toString();
    const int type = member(QStringLiteral("F_IFnew")).toInt();
    bool confirmed = false;
    if (type == 0)
        confirmed =
            ShowMess(QStringLiteral("真的要挂失会员卡号为 ") + quoted(card) + QStringLiteral(" 的卡吗？"),
                     mkQuestion) == maYes;
    else if (type == 1 || type == 2)
        confirmed = TDLGhyPSD1::Execute(type, this);
    if (confirmed && setCardStatus(m_qryMember, true))
        dmData->WriteLog(QStringLiteral("会员卡 ") + quoted(card) + QStringLiteral(" 挂失！"));
}

void TFrmMain::cmdCancelLoss()
{
    if (m_qryMember->isEmpty())
        return;
    // Only the usable status is refused here, so every other status, not just the lost one, goes
    // on to be reset to usable.
    if (member(QStringLiteral("F_HYstatus")).toString() == cardstore::usableStatus()) {
        ShowMess(QStringLiteral("此会员卡没有挂失！"), mkInformation);
        return;
    }
    const QString card = member(QStringLiteral("F_hycode")).toString();
    const int type = member(QStringLiteral("F_IFnew")).toInt();
    bool confirmed = false;
    if (type == 0)
        confirmed =
            ShowMess(QStringLiteral("真的要取消会员卡号为 ") + quoted(card) + QStringLiteral(" 的挂失吗？"),
                     mkQuestion) == maYes;
    else if (type == 1 || type == 2)
        confirmed = TDLGhyPSD1::Execute(type, this);
    if (confirmed && setCardStatus(m_qryMember, false))
        dmData->WriteLog(QStringLiteral("会员卡 ") + quoted(card) + QStringLiteral(" 启用！"));
}

void TFrmMain::cmdReplaceCard()
{
    if (m_qryMember->isEmpty())
        return;
    if (!currentMemberUsable(QStringLiteral("会员卡不可用，不能换卡！"), mkWarning))
        return;
    // The old number is kept before the dialog; after a successful replacement the log reads
    // F_hycode of the current row again for the new number.
    const QString oldCard = member(QStringLiteral("F_hycode")).toString();
    if (commands::openCardReplacement(this, member(QStringLiteral("F_IFnew")).toInt()))
        dmData->WriteLog(QStringLiteral("会员卡号 ") + quoted(oldCard) + QStringLiteral(" 改变卡号为 ") +
                         quoted(member(QStringLiteral("F_hycode")).toString()) + QStringLiteral(" 成功！"));
}

void TFrmMain::cmdTransfer()
{
    if (m_qryMember->isEmpty())
        return;
    if (!currentMemberUsable(QStringLiteral("会员卡不可用，不能续费！"), mkWarning))
        return;
    const QString card = member(QStringLiteral("F_hycode")).toString();
    const int type = member(QStringLiteral("F_IFnew")).toInt();
    // Kind 0 (named a discount card in its message) and kind 2 (named a count card) are refused
    // with a message. Any kind other than 1 is dropped silently, and kind 1 must still pass the
    // password dialog.
    if (type == 0) {
        ShowMess(QStringLiteral("卡号： ") + card + QStringLiteral(" 为折扣卡，不能转帐！"), mkInformation);
        return;
    }
    if (type == 2) {
        ShowMess(QStringLiteral("卡号： ") + card + QStringLiteral(" 为计次卡，不能转帐！"), mkInformation);
        return;
    }
    if (type != 1 || !TDLGhyPSD::Execute(1, this))
        return;
    if (commands::openTransfer(this))
        dmData->WriteLog(QStringLiteral("会员卡 ") + quoted(card) + QStringLiteral(" 转帐成功！"));
}

void TFrmMain::cmdMemberReturn()
{
    if (!currentMemberUsable(QStringLiteral("会员卡不可用，不能续费！"), mkWarning))
        return;
    if (m_qryMember->isEmpty()) {
        ShowMess(QStringLiteral("请先选择要增加“退货记录”的会员！"), mkInformation);
        m_gridMember->setFocus();
        return;
    }
    // Count cards get no return bill and no message. The bill code uses the "XF" prefix, the same
    // one consumption bills use.
    if (kinds::cardTypeOf(member(QStringLiteral("F_IFnew")).toInt()) == CardType::Count)
        return;
    commands::openBill(this, BillKind::Return, false, dmData->NextBillCode(QStringLiteral("XF")));
}

void TFrmMain::cmdTopUp()
{
    if (m_qryMember->isEmpty())
        return;
    if (!currentMemberUsable(QStringLiteral("会员卡不可用，不能续费！"), mkWarning))
        return;
    // Kind 0 is refused with a message, and kinds other than 1 and 2 end silently. The kind is
    // passed on to the top-up window.
    const int type = member(QStringLiteral("F_IFnew")).toInt();
    if (type == 0) {
        ShowMess(QStringLiteral("会员卡为折扣卡，不能续费！"), mkWarning);
        return;
    }
    if (type != 1 && type != 2)
        return;
    const QString card = member(QStringLiteral("F_hycode")).toString();
    // A top-up is kept under its card number: without one, no history could
    // tell it from another card-less member's.
    if (card.trimmed().isEmpty()) {
        ShowMess(QStringLiteral("会员卡号为空，不能续费！"), mkWarning);
        return;
    }
    if (commands::openTopUp(this, type))
        dmData->WriteLog(QStringLiteral("会员卡 ") + quoted(card) + QStringLiteral(" 续费！"));
}

void TFrmMain::cmdSortMembers()
{
    // An empty expression leaves the grid's order as it was.
    const QString expr = griddialogs::SortGridDialog(m_gridMember);
    if (!expr.isEmpty())
        m_gridMember->applySortExpression(expr);
}

void TFrmMain::cmdChooseMemberColumns()
{
    ChooseGridColumns(m_gridMember);
}

void TFrmMain::cmdSaveMemberGrid()
{
    if (ShowMess(QStringLiteral("真的要保存当前网格设置吗？"), mkQuestion) == maYes)
        SaveGridLayout(m_gridMember, QStringLiteral("memmain"));
}

void TFrmMain::cmdExportMembers()
{
    dmData->ExportGridToExcel(m_gridMember->exportTable(), QStringLiteral("会员档案信息"), true);
}

void TFrmMain::cmdChangeClass()
{
    // The order is: confirm, ask for the class name, then check the selection. A missing selection
    // is therefore reported only after the name was entered, and an empty name ends the command.
    if (ShowMess(QStringLiteral("真的要改变当前所选会员的类型吗？"), mkQuestion) != maYes)
        return;
    const QString text = griddialogs::InputCaption(this, QStringLiteral("类型名称"), true);
    if (text.isEmpty())
        return;
    const QList<int> rows = m_gridMember->selectedRows();
    if (rows.isEmpty()) {
        ShowMess(QStringLiteral("请选择需要更改会员类型的会员资料！"), mkInformation);
        return;
    }
    QList<qint64> ids;
    for (int row : rows)
        ids << m_qryMember->value(row, QStringLiteral("F_ID")).toLongLong();
    QList<qint64> changed;
    // The store reports which ids it actually changed. Only those rows get the new F_type in
    // memory, so the grid never shows a class the database did not take.
    if (membercmdstore::changeClass(*dmData, ids, text, &changed) != store::Status::Ok) {
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
        return;
    }
    for (int row : rows) {
        // The current row moves through each selected row in turn, so it ends on the last one in
        // the list.
        m_qryMember->setCurrentRow(row);
        if (changed.contains(m_qryMember->value(row, QStringLiteral("F_ID")).toLongLong()))
            m_qryMember->setValue(row, QStringLiteral("F_type"), text);
    }
}

void TFrmMain::cmdCompact()
{
    const QString file = dmData->databaseFile();
    // All five datasets are closed and the count label is zeroed before the database is touched.
    // Neither path below reopens them.
    m_qryMember->close();
    m_qryXiaofei->close();
    m_qryXiaofeiMX->close();
    m_qryDuihuan->close();
    m_qryDuihuanMX->close();
    m_lblCount->setText(QStringLiteral("会员总数： 0 个"));
    if (dmData->onServer()) {
        // The server rewrites its tables itself; the command has it reclaim
        // the space of deleted rows and refresh its statistics now.
        if (compactServerDatabase(dmData->ADOcnn()))
            ShowMess(QStringLiteral("压缩数据库成功！"), mkInformation);
        else
            ShowMess(QStringLiteral("压缩数据库失败！"), mkError);
        return;
    }
    // The file connection is closed first, because the compaction works on the file itself. The
    // same file is then reopened, and a failed reopen tells the operator to restart.
    dmData->closeConnection();
    if (CompactDatabase(file, QStringLiteral("pelowandri")))
        ShowMess(QStringLiteral("压缩数据库成功！"), mkInformation);
    else
        ShowMess(QStringLiteral("压缩数据库失败！"), mkError);
    QString err;
    if (!dmData->openFile(file, &err))
        ShowMess(QStringLiteral("数据库重新连接失败，请重新启动程序！"), mkError);
}

void TFrmMain::cmdClearImportRows()
{
    // Any non-Ok status gives the same connection error, and only Ok shows the success message.
    if (membercmdstore::clearImportRows(*dmData) != store::Status::Ok) {
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
        return;
    }
    ShowMess(QStringLiteral("清空导入空行成功！"), mkInformation);
}

// ---------------------------------------------------------------- bill pages

void TFrmMain::cmdBillNew()
{
    // The card check comes first on every page. A page of 0 then asks the operator to choose a
    // page.
    if (!currentMemberUsable(QStringLiteral("会员卡不可用！"), mkWarning))
        return;
    if (m_page == 1) {
        if (m_qryMember->isEmpty()) {
            ShowMess(QStringLiteral("请先选择要增加“消费记录”的会员！"), mkInformation);
            m_gridMember->setFocus();
            return;
        }
        // A count card gets the CountCard bill kind, and any other card a consumption bill. Both
        // take an "XF" code, while redemptions take "DH".
        const bool countCard =
            kinds::cardTypeOf(member(QStringLiteral("F_IFnew")).toInt()) == CardType::Count;
        commands::openBill(this, countCard ? BillKind::CountCard : BillKind::Consumption, false,
                           dmData->NextBillCode(QStringLiteral("XF")));
    } else if (m_page == 2) {
        if (m_qryMember->isEmpty()) {
            ShowMess(QStringLiteral("请先选择要增加“兑换记录”的会员！"), mkInformation);
            m_gridMember->setFocus();
            return;
        }
        commands::openBill(this, BillKind::Redemption, false, dmData->NextBillCode(QStringLiteral("DH")));
    } else {
        ShowMess(QStringLiteral("请选择相关项目！"), mkInformation);
    }
}

void TFrmMain::cmdBillEdit()
{
    if (!currentMemberUsable(QStringLiteral("会员卡不可用！"), mkWarning))
        return;
    // Editing also needs permission "202", checked after the card check. The existing bill is
    // opened by the F_code of the current bill row.
    if (!commands::canDo(QStringLiteral("202")))
        return;
    if (m_page == 1) {
        if (m_qryXiaofei->isEmpty()) {
            ShowMess(QStringLiteral("此表为空，没有消费记录需要修改！"), mkError);
            return;
        }
        const bool countCard =
            kinds::cardTypeOf(member(QStringLiteral("F_IFnew")).toInt()) == CardType::Count;
        commands::openBill(this, countCard ? BillKind::CountCard : BillKind::Consumption, true,
                           m_qryXiaofei->field(QStringLiteral("F_code")).toString());
    } else if (m_page == 2) {
        if (m_qryDuihuan->isEmpty()) {
            ShowMess(QStringLiteral("此表为空，没有兑换记录需要修改！"), mkError);
            return;
        }
        commands::openBill(this, BillKind::Redemption, true,
                           m_qryDuihuan->field(QStringLiteral("F_code")).toString());
    } else {
        ShowMess(QStringLiteral("请点击一下需要相关的表格。"), mkInformation);
    }
}

void TFrmMain::cmdBillDelete()
{
    if (!currentMemberUsable(QStringLiteral("会员卡不可用！"), mkWarning))
        return;
    // The second argument of deleteBill is true only for the redemption page. An empty bill list
    // does nothing and shows no message.
    if (m_page == 1) {
        if (!m_qryXiaofei->isEmpty())
            commands::deleteBill(this, false, m_qryXiaofei->field(QStringLiteral("F_code")).toString());
    } else if (m_page == 2) {
        if (!m_qryDuihuan->isEmpty())
            commands::deleteBill(this, true, m_qryDuihuan->field(QStringLiteral("F_code")).toString());
    } else {
        ShowMess(QStringLiteral("请选择相关的项目！"), mkInformation);
    }
}

void TFrmMain::cmdBillSort()
{
    // Sorting works only on the header grid of the current page; page 0 has no grid and nothing
    // happens.
    TDBGrid* grid = m_page == 1 ? m_gridXiaofei : (m_page == 2 ? m_gridDuihuan : nullptr);
    if (!grid)
        return;
    const QString expr = griddialogs::SortGridDialog(grid);
    if (!expr.isEmpty())
        grid->applySortExpression(expr);
}

TDBGrid* TFrmMain::focusedBillGrid(QString* key, QString* sheet) const
{
    // Fills whichever of key and sheet were passed, then returns the grid, so a caller can ask for
    // just one of them.
    const auto pick = [&](TDBGrid* g, const char* k, const char* s) {
        if (key)
            *key = QLatin1String(k);
        if (sheet)
            *sheet = QString::fromUtf8(s);
        return g;
    };
    // A grid counts as focused when it, or any widget inside it such as a cell editor, holds its
    // window's focus.
    const auto hasFocus = [](TDBGrid* g) {
        QWidget* f = g->window()->focusWidget();
        return f && (f == g || g->isAncestorOf(f));
    };
    // The header grid is picked only when it has focus; otherwise the line grid is returned, even
    // when focus is elsewhere. For example, page 1 with focus on the member grid gives
    // m_gridXiaofeiMX, key "xiaofeimingxi".
    if (m_page == 1)
        return hasFocus(m_gridXiaofei) ? pick(m_gridXiaofei, "xiaofeitotal", "会员消费记录列表")
                                       : pick(m_gridXiaofeiMX, "xiaofeimingxi", "会员消费记录明细");
    if (m_page == 2)
        return hasFocus(m_gridDuihuan) ? pick(m_gridDuihuan, "duihuantotal", "商品兑换记录列表")
                                       : pick(m_gridDuihuanMX, "duihuanmingxi", "商品兑换记录明细");
    return nullptr;
}

void TFrmMain::cmdBillChooseColumns()
{
    if (TDBGrid* g = focusedBillGrid())
        ChooseGridColumns(g);
    else
        ShowMess(QStringLiteral("请选择相关的项目！"), mkInformation);
}

void TFrmMain::cmdBillSaveGrid()
{
    QString key;
    TDBGrid* g = focusedBillGrid(&key);
    if (!g) {
        ShowMess(QStringLiteral("请点击一下相关的表格。"), mkInformation);
        return;
    }
    if (ShowMess(QStringLiteral("真的要保存当前网格设置吗？"), mkQuestion) == maYes)
        SaveGridLayout(g, key);
}

void TFrmMain::cmdBillExport()
{
    QString sheet;
    // With no page chosen, nothing is exported and no message is shown.
    if (TDBGrid* g = focusedBillGrid(nullptr, &sheet))
        dmData->ExportGridToExcel(g->exportTable(), sheet, true);
}

// ---------------------------------------------------------------- printing

void TFrmMain::cmdPrintMembers(const QString& templateName)
{
    if (m_qryMember->isEmpty())
        return;
    // Opens the detail queries with all set to true before printMembers binds them to the report.
    OpenDetailQueries(true);
    commands::printMembers(this, templateName);
}

void TFrmMain::cmdReportDesign()
{
    OpenDetailQueries(true);
    commands::openReportManager(this);
}

// ---------------------------------------------------------------- tools and help

void TFrmMain::openFile(const QString& name)
{
    const QString path = appenv::programDir() + name;
    // A missing file is reported before any open attempt. A false result from openWithDesktop
    // means no program took the file.
    if (!QFileInfo::exists(path)) {
        ShowMess(QStringLiteral("文件 ") + name + QStringLiteral(" 不存在！"), mkInformation);
        return;
    }
    if (!TdmData::openWithDesktop(path))
        ShowMess(QStringLiteral("系统中没有可以打开 ") + name + QStringLiteral(" 的程序！"), mkInformation);
}

void TFrmMain::startTool(const QStringList& candidates, const QString& what)
{
    // Candidates are tried in order. A name that is not found, or one that is found but fails to
    // start, moves on to the next; only when all fail is the message shown.
    for (const QString& c : candidates) {
        const QString exe = QStandardPaths::findExecutable(c);
        if (!exe.isEmpty() && commands::startProgram(exe))
            return;
    }
    ShowMess(QStringLiteral("系统中没有找到") + what + QStringLiteral("程序，请先安装！"), mkInformation);
}
