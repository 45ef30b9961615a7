// Commands of the main window that open the member and card windows. This is
// the one place of the members area that knows the main window: it reads
// the current member from the main list, hands it to the windows as a
// MemberSummary and shows in the main window what they saved.
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "members/TDLGeditType.h"
#include "members/TDLGhyPSD.h"
#include "members/TDlgEmpCX.h"
#include "members/TFrmManOriginInfo.h"
#include "members/TfrmAwokeGl.h"
#include "members/TfrmExportEmail.h"
#include "members/TfrmHYcardSet.h"
#include "members/TfrmMemEdit.h"
#include "members/carddialogs.h"
#include "stores/membercmdstore.h"
#include "stores/memberstore.h"
#include "widgets/dbgrid.h"

#include <QAction>
#include <QComboBox>
#include <QTableWidget>

namespace {

// The main list's current member as stored now (invalid when none).
MemberSummary currentMember(TFrmMain* main)
{
    MemberSummary s;
    TDataSet* set = main ? main->memberSet() : nullptr;
    if (!set || set->currentRow() < 0 || !dmData)
        return s;
    const int id = set->field(QStringLiteral("F_ID")).toInt();
    if (memberstore::loadSummary(*dmData, id, &s) != store::Status::Ok)
        s = MemberSummary();
    return s;
}

// Shows a balance written by a card window in every row of the main list
// that holds the member.
void showBalance(TFrmMain* main, int id, Money balance)
{
    TDataSet* set = main->memberSet();
    for (int row = 0; row < set->recordCount(); ++row)
        if (set->value(row, QStringLiteral("F_ID")).toInt() == id)
            set->setValue(row, QStringLiteral("F_beginJE"), balance.toDouble());
}

// Refills the main window's item list when it shows the card levels, so
// that levels added, renamed or deleted in the card settings appear there;
// the chosen item stays chosen while it exists.
void refreshLevelList(TFrmMain* main)
{
    if (main->listTypeBox()->currentIndex() != 0)
        return;
    QTableWidget* list = main->itemList();
    const int row = list->currentRow();
    const QString chosen = row > 0 && list->item(row, 1) ? list->item(row, 1)->text() : QString();
    main->FillItemList(0);
    if (chosen.isEmpty())
        return;
    const auto found = list->findItems(chosen, Qt::MatchExactly);
    for (QTableWidgetItem* item : found) {
        if (item->column() == 1) {
            list->setCurrentCell(item->row(), 1);
            return;
        }
    }
    main->RefreshMemberList(); // the chosen level is gone: the list shows everyone
}

// Moves the members selected in the main list to a class chosen in the
// batch dialog, all of them in one transaction or none.
void moveSelectedToClass(TFrmMain* main)
{
    TDataSet* set = main->memberSet();
    const QList<int> rows = main->memberGrid()->selectedRows();
    if (rows.isEmpty()) {
        ShowMess(QStringLiteral("请选择需要更改会员类型的会员资料！"), mkInformation);
        return;
    }
    if (ShowMess(QStringLiteral("真的要改变当前所选会员的分类吗？"), mkQuestion) == maNo)
        return;
    const QString path = TDLGeditType::Execute(main);
    if (path.isEmpty())
        return;
    QList<qint64> ids;
    for (int row : rows)
        ids << set->value(row, QStringLiteral("F_ID")).toLongLong();
    QList<qint64> changed;
    const store::Status done = membercmdstore::changeClass(*dmData, ids, path, &changed);
    if (done == store::Status::Conflict) {
        ShowMess(store::conflictMessage(), mkWarning);
        return;
    }
    if (done != store::Status::Ok) {
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
        return;
    }
    for (int row : rows)
        if (changed.contains(set->value(row, QStringLiteral("F_ID")).toLongLong()))
            set->setValue(row, QStringLiteral("F_type"), path);
}

// Lets the reminders window find a member in the main list and edit it there.
void connectReminders(TfrmAwokeGl* w, TFrmMain* main)
{
    w->setLocator([main](int id) { return main->memberSet()->locate(QStringLiteral("F_ID"), id); });
    w->setEditor([main] {
        QAction* edit = main->command(QStringLiteral("act202"));
        if (edit && edit->isEnabled())
            edit->trigger();
    });
    // The export buttons write the mobiles or e-mails of the list shown.
    QObject::connect(w, &TfrmAwokeGl::exportRequested, main,
                     [w](int mode, TDataSet* rows) { TfrmExportEmail::Execute(mode, rows, w); });
}

bool runPrompt(int mode, bool loss, QWidget* parent)
{
    TDataSet* set = FrmMain ? FrmMain->memberSet() : nullptr;
    if (!set || set->currentRow() < 0 || !dmData)
        return false;
    // The member as stored now; a read that fails (or finds the member gone)
    // says so instead of quietly doing nothing.
    MemberSummary member;
    switch (memberstore::loadSummary(*dmData, set->field(QStringLiteral("F_ID")).toInt(), &member)) {
    case store::Status::Ok:
        return TDLGhyPSD::Execute(member, mode, loss, parent);
    case store::Status::NotFound:
        ShowMess(store::conflictMessage(), mkWarning);
        return false;
    default:
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
        return false;
    }
}

} // namespace

bool TDLGhyPSD::Execute(int mode, QWidget* parent)
{
    return runPrompt(mode, false, parent);
}

bool TDLGhyPSD1::Execute(int mode, QWidget* parent)
{
    return runPrompt(mode, true, parent);
}

namespace commands {

void wireMemberCommands(TFrmMain* main)
{
    // "新增" (act201) is wired with the main window's own commands.
    QObject::connect(main->command(QStringLiteral("act107")), &QAction::triggered, main, [main] {
        TfrmHYcardSet::Execute(main);
        refreshLevelList(main);
        dmData->WriteLog(QStringLiteral("会员卡资料设置！"));
    });
    QObject::connect(main->command(QStringLiteral("act208")), &QAction::triggered, main,
                     [main] { moveSelectedToClass(main); });
    QObject::connect(main->command(QStringLiteral("act307")), &QAction::triggered, main,
                     [main] { TfrmExportEmail::Execute(1, main->memberSet(), main); });
    QObject::connect(main->command(QStringLiteral("act308")), &QAction::triggered, main,
                     [main] { TfrmExportEmail::Execute(2, main->memberSet(), main); });
    QObject::connect(main->command(QStringLiteral("act402")), &QAction::triggered, main, [main] {
        TfrmAwokeGl dlg(main);
        connectReminders(&dlg, main);
        execDialog(dlg);
    });
    QObject::connect(main->command(QStringLiteral("actIdentity")), &QAction::triggered, main,
                     [main] { TFrmManOriginInfo::Execute(main); });
}

void openMemberEditor(TFrmMain* main, bool edit)
{
    TfrmMemEdit dlg(main, main->memberSet());
    QObject::connect(&dlg, &TfrmMemEdit::saved, main,
                     [main](const MemberSummary& saved) { main->refreshAndLocate(saved.id); });
    const MemberSummary member = edit ? currentMember(main) : MemberSummary();
    if (edit && !member.isValid())
        return;
    dlg.open(edit ? TfrmMemEdit::EditMode : TfrmMemEdit::NewMode, member.id);
}

bool openTopUp(TFrmMain* main, int mode)
{
    const MemberSummary member = currentMember(main);
    cardstore::TopUpResult done;
    if (!member.isValid() || !TDLGhyXuFei::Execute(member, mode, main, &done))
        return false;
    showBalance(main, member.id, done.balance);
    return true;
}

bool openCardReplacement(TFrmMain* main, int /*cardType*/)
{
    const MemberSummary member = currentMember(main);
    QString newCard;
    if (!member.isValid() || !TDLGhyHuanKa::Execute(member, main, &newCard))
        return false;
    TDataSet* set = main->memberSet();
    if (set->currentRow() >= 0)
        set->setValue(set->currentRow(), QStringLiteral("F_hycode"), newCard);
    return true;
}

bool openTransfer(TFrmMain* main)
{
    const MemberSummary member = currentMember(main);
    TDLGhyZhuanZ::Done done;
    if (!member.isValid() || !TDLGhyZhuanZ::Execute(member, main, &done))
        return false;
    showBalance(main, member.id, done.source);
    showBalance(main, done.targetId, done.target);
    return true;
}

void openReminders(TFrmMain* main)
{
    // Shown beside the main window and kept on top of it; gone at once when
    // nobody is due.
    auto* w = new TfrmAwokeGl(main);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    connectReminders(w, main);
    w->setModal(false);
    w->show();
    if (w->allEmpty())
        w->close();
}

std::optional<store::SqlCondition> memberQuery(TFrmMain* main)
{
    const std::optional<memberquery::Conditions> c = TDlgEmpCX::Execute(main);
    if (!c || !dmData)
        return std::nullopt;
    return memberquery::condition(*c, dmData->dialect());
}

} // namespace commands
