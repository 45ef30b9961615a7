// Commands of the main window that open the query, statistics, handover and
// log windows.
#include "app/TFrmMain.h"
#include "app/commands.h"
#include "core/dmdata.h"
#include "queries/TFrmXsRecDetail.h"
#include "queries/TFrmXsRecTotal.h"
#include "queries/TfrmCltStatCx.h"
#include "queries/TfrmDHgoodDetail.h"
#include "queries/TfrmGoodJTHdetail.h"
#include "queries/TfrmGoodXFdetail.h"
#include "queries/TfrmHYxiaofeiFXTotal.h"
#include "queries/TfrmHyJiaobanDetail.h"
#include "queries/TfrmHyXiaoFeiDetail.h"
#include "queries/TfrmHyXuFeiDetail.h"
#include "queries/TfrmKCgoodDetail.h"
#include "queries/TfrmRZlistGL.h"
#include "widgets/ui_support.h"

#include <QAction>

namespace commands {

namespace {

// Makes the window, places it, shows it modally and frees it.
template <class Window>
void wireWindow(TFrmMain* main, const char* name, int placement, std::function<void()> after = {})
{
    // placement and after are captured by value, so each command keeps its own copy after this
    // returns; a new window is built on every trigger and destroyed when the handler ends.
    QObject::connect(main->command(QLatin1String(name)), &QAction::triggered, main, [main, placement, after] {
        Window dlg(main);
        DispFormPos(&dlg, placement);
        execDialog(dlg);
        // Runs whatever the dialog returned.
        if (after)
            after();
    });
}

} // namespace

void wireQueryCommands(TFrmMain* main)
{
    // Placement 0 for the log and handover windows, 1 for the statistics windows, 2 for act401;
    // only the log window writes a log line after closing.
    wireWindow<TfrmRZlistGL>(main, "act108", 0, [] { dmData->WriteLog(QStringLiteral("操作员日志管理！")); });
    wireWindow<TfrmHyJiaobanDetail>(main, "act109", 0);
    wireWindow<TFrmXsRecTotal>(main, "act403", 1);
    wireWindow<TFrmXsRecDetail>(main, "act404", 1);
    wireWindow<TfrmHyXuFeiDetail>(main, "act405", 1);
    wireWindow<TfrmHyXiaoFeiDetail>(main, "act406", 1);
    wireWindow<TfrmDHgoodDetail>(main, "act407", 1);
    wireWindow<TfrmKCgoodDetail>(main, "act408", 1);
    wireWindow<TfrmGoodJTHdetail>(main, "act409", 1);
    wireWindow<TfrmGoodXFdetail>(main, "act410", 1);
    wireWindow<TfrmHYxiaofeiFXTotal>(main, "act411", 1);
    wireWindow<TfrmCltStatCx>(main, "act401", 2);
}

} // namespace commands
