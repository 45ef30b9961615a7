// Commands of the main window that open the member and card windows. This is
// the one place of the members area that knows the main window: it reads
// the current member from the main list, hands it to the windows as a
// MemberSummary and shows in the main window what they saved.
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "members/TDLGhyPSD.h"
#include "members/TfrmAwokeGl.h"
#include "members/TfrmHYcardSet.h"
#include "members/TfrmMemEdit.h"
#include "members/carddialogs.h"
#include "stores/memberstore.h"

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

// Lets the reminders window find a member in the main list and edit it there.
void connectReminders(TfrmAwokeGl* w, TFrmMain* main)
{
    w->setLocator([main](int id) { return main->memberSet()->locate(QStringLiteral("F_ID"), id); });
    w->setEditor([main] {
        QAction* edit = main->command(QStringLiteral("act202"));
        if (edit && edit->isEnabled())
            edit->trigger();
    });
    // The contact export window is not built yet: its buttons say so.
    QObject::connect(w, &TfrmAwokeGl::exportRequested, main, [](int mode, TDataSet*) {
        commands::notAvailable(mode % 2 ? QStringLiteral("导出会员手机号码")
                                        : QStringLiteral("导出会员电子信箱"));
    });
}

bool runPrompt(int mode, bool loss, QWidget* parent)
{
    return TDLGhyPSD::Execute(currentMember(FrmMain), mode, loss, parent);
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
    wireLater(main, "act208", QStringLiteral("更改所选会员分类"));
    wireLater(main, "act307", QStringLiteral("导出会员手机号码"));
    wireLater(main, "act308", QStringLiteral("导出会员电子信箱"));
    wireLater(main, "act401", QStringLiteral("统计"));
    QObject::connect(main->command(QStringLiteral("act402")), &QAction::triggered, main, [main] {
        TfrmAwokeGl dlg(main);
        connectReminders(&dlg, main);
        execDialog(dlg);
    });
    wireLater(main, "actIdentity", QStringLiteral("身份查询"));
}

void openMemberEditor(TFrmMain* main, bool edit)
{
    TfrmMemEdit dlg(main, main->memberSet());
    QObject::connect(&dlg, &TfrmMemEdit::saved, main, [main](const MemberSummary& saved) {
        main->refreshAndLocate(saved.cardNo);
        if (saved.cardNo.isEmpty())
            main->memberSet()->locate(QStringLiteral("F_ID"), saved.id);
    });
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

std::optional<store::SqlCondition> memberQuery(TFrmMain* /*main*/)
{
    // Until the member query dialog exists the search acts as cancelled.
    return std::nullopt;
}

} // namespace commands
