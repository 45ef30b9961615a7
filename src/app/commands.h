#pragma once

#include "widgets/commandhooks.h"
#include "core/kinds.h"
#include "core/storetx.h"

#include <QString>
#include <functional>
#include <optional>

class TFrmMain;

// How the main window opens the windows of the program.
namespace commands {

// Connects the commands whose windows live in the subsystems. Each area
// wires its own commands in its own file.
void wireSubsystemCommands(TFrmMain* main);
void wireAdminCommands(TFrmMain* main);   // src/admin
void wireMemberCommands(TFrmMain* main);  // src/members
void wireGoodsCommands(TFrmMain* main);   // src/goods
void wireQueryCommands(TFrmMain* main);   // src/queries
void wireMaintenanceCommands(TFrmMain* main); // src/maintenance
// Wires a command whose window this version does not have yet.
void wireLater(TFrmMain* main, const char* actionName, const QString& what);

// The reminders window at start, and the advanced member search (a
// condition on the columns of t_member with its bound values, or nothing
// when cancelled). Members area.
void openReminders(TFrmMain* main);
std::optional<store::SqlCondition> memberQuery(TFrmMain* main);

// Windows that work on the current member (members area; bills in the
// goods area). Each returns whether something
// was done (a top-up made, a card replaced, ...).
void openMemberEditor(TFrmMain* main, bool edit);
bool openTopUp(TFrmMain* main, int mode);
bool openCardReplacement(TFrmMain* main, int cardType);
bool openTransfer(TFrmMain* main);
void openBill(TFrmMain* main, BillKind kind, bool edit, const QString& billCode);
void deleteBill(TFrmMain* main, bool redemption, const QString& billCode);

// Printing from the main window.
void printMembers(TFrmMain* main, const QString& templateName);
void openReportManager(TFrmMain* main);

} // namespace commands
