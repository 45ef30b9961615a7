/*
 * Connects the main window's commands to their dialogs and feeds its datasets to reports.
 * printMembers registers the member, bill and redemption sets under fixed report names in the
 * shared bindings, then previews the template. openReportManager hands the same sets to the report
 * manager. wireSubsystemCommands connects a few actions directly and then calls each subsystem's
 * own wiring function. wireLater connects an action to the notAvailable message.
 */
#include "app/commands.h"

#include "app/TFrmAbout.h"
#include "app/TFrmCompany.h"
#include "app/TFrmMain.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "widgets/ui_support.h"
#include "report/TFrmReportManager.h"
#include "report/reportprint.h"

#include <QAction>
#include <QDialog>

namespace commands {

void printMembers(TFrmMain* main, const QString& templateName)
{
    // The bindings are one shared instance, so each bind stays in place for later reports too.
    report::TReportBindings& shared = report::TReportBindings::instance();
    shared.bind(QStringLiteral("frxMain"), main->memberSet());
    shared.bind(QStringLiteral("frxDetail1"), main->billSet());
    shared.bind(QStringLiteral("frxDetail2"), main->billLineSet());
    shared.bind(QStringLiteral("frxDetail3"), main->redeemSet());
    shared.bind(QStringLiteral("frxDetail4"), main->redeemLineSet());
    // The envelope templates keep the last "frxDM" binding; the member list
    // is always there as "frxMain".
    if (templateName == QLatin1String("frMemXianqing") || templateName == QLatin1String("frMemList"))
        shared.bind(QStringLiteral("frxDM"), main->memberSet());
    report::TReport r(templateName);
    // The report's sCurKHname variable gets the current member's name when a row is current. Every
    // other name, or no current row, gives an empty QVariant.
    r.setVariableSource([main](const QString& name) -> QVariant {
        if (name == QLatin1String("sCurKHname") && main->memberSet()->currentRow() >= 0)
            return main->memberSet()->field(QStringLiteral("F_name"));
        return {};
    });
    r.showPreview(main);
}

void openReportManager(TFrmMain* main)
{
    TFrmReportManager dlg(main->memberSet(),
                          {{QStringLiteral("frxDetail1"), main->billSet()},
                           {QStringLiteral("frxDetail2"), main->billLineSet()},
                           {QStringLiteral("frxDetail3"), main->redeemSet()},
                           {QStringLiteral("frxDetail4"), main->redeemLineSet()}},
                          main);
    execDialog(dlg);
}

void wireSubsystemCommands(TFrmMain* main)
{
    // Same wiring as the admin commands: the action found by object name triggers fn, with main as
    // context.
    const auto wire = [main](const char* name, std::function<void()> fn) {
        QObject::connect(main->command(QLatin1String(name)), &QAction::triggered, main, std::move(fn));
    };
    wire("act101", [main] {
        TFrmCompany dlg(main);
        execDialog(dlg);
    });
    wire("act201", [main] { openMemberEditor(main, false); });
    wire("actAbout", [main] {
        TFrmAbout dlg(main);
        execDialog(dlg);
    });

    // Each subsystem connects its own actions to the same main window.
    wireAdminCommands(main);
    wireMemberCommands(main);
    wireGoodsCommands(main);
    wireQueryCommands(main);
    wireMaintenanceCommands(main);
}

void wireLater(TFrmMain* main, const char* actionName, const QString& what)
{
    // what is captured by value, so the message text lives as long as the connection.
    QObject::connect(main->command(QLatin1String(actionName)), &QAction::triggered, main,
                     [what] { notAvailable(what); });
}

} // namespace commands
