// Commands of the main window that open the data-maintenance windows.
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "maintenance/TDlgMoveToServer.h"
#include "maintenance/TFrmDataBack.h"
#include "maintenance/TFrmDataClear.h"
#include "maintenance/TfrmExcelImport.h"

#include <QAction>
#include <QCoreApplication>

namespace commands {

namespace {

// The window is the connection's context, so the handler goes when the window does.
void wire(TFrmMain* main, const char* name, std::function<void()> fn)
{
    QObject::connect(main->command(QLatin1String(name)), &QAction::triggered, main, std::move(fn));
}

void centre(QDialog& dlg, QWidget* over)
{
    // Sized first so that rect() holds the final size when the dialog is centred over the frame of
    // `over`.
    dlg.adjustSize();
    dlg.move(over->frameGeometry().center() - dlg.rect().center());
}

void importInto(TFrmMain* main, const QString& table)
{
    TfrmExcelImport dlg(table, main);
    // Only a member import reloads the member list; a goods import leaves it as it is.
    if (execDialog(dlg) == QDialog::Accepted && table == QLatin1String("t_member"))
        main->RefreshMemberList();
}

} // namespace

void wireMaintenanceCommands(TFrmMain* main)
{
    wire(main, "act501", [main] { importInto(main, QStringLiteral("t_member")); });
    wire(main, "act506", [main] { importInto(main, QStringLiteral("t_goods")); });
    wire(main, "act502", [main] {
        TFrmDataClear dlg(main);
        centre(dlg, main);
        execDialog(dlg);
    });
    wire(main, "actMoveToServer", [main] {
        // Without a data module the dialog gets an empty file path.
        TDlgMoveToServer dlg(dmData ? dmData->databaseFile() : QString(), main);
        centre(dlg, main);
        execDialog(dlg);
    });
    wire(main, "act503", [main] {
        TFrmDataBack dlg(main);
        // A restore closes the connection: the lists let go of it first
        // and read the restored data afterwards.
        dlg.setBeforeReconnect([main] {
            for (TDataSet* set : {main->memberSet(), main->billSet(), main->billLineSet(), main->redeemSet(),
                                  main->redeemLineSet()})
                set->close();
        });
        centre(dlg, main);
        execDialog(dlg);
        // A requested quit ends the event loop with 0; otherwise the member list is reloaded only
        // after a restore.
        if (dlg.quitRequested())
            QCoreApplication::exit(0);
        else if (dlg.restored())
            main->RefreshMemberList();
    });
}

} // namespace commands
