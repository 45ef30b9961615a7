/*
 * Keeps one dialog hook and one program-start hook in function-local statics. Each setter returns
 * the previous hook so a caller can put it back, and an empty hook falls back to exec() or
 * QProcess::startDetached.
 */
#include "widgets/commandhooks.h"

#include "core/dmdata.h"
#include "core/support.h"

#include <QDialog>
#include <QProcess>

namespace commands {

namespace {
ExecHook& hook()
{
    static ExecHook h;
    return h;
}

StartHook& startHook()
{
    static StartHook h;
    return h;
}
} // namespace

ExecHook setExecHook(ExecHook h)
{
    ExecHook old = std::move(hook());
    hook() = std::move(h);
    return old;
}

int execDialog(QDialog& dialog)
{
    if (hook())
        return hook()(dialog);
    return dialog.exec();
}

StartHook setStartHook(StartHook h)
{
    StartHook old = std::move(startHook());
    startHook() = std::move(h);
    return old;
}

bool startProgram(const QString& program)
{
    if (startHook())
        return startHook()(program);
    return QProcess::startDetached(program, {});
}

void notAvailable(const QString& what)
{
    ShowMess(QStringLiteral("“") + what + QStringLiteral("”功能在当前版本中尚未提供。"), mkInformation);
}

bool canDo(const QString& code)
{
    if (!dmData)
        return false;
    // Without a data module no command is allowed; the operator name admin, in any letter case and
    // with surrounding spaces, passes every check.
    return dmData->CurrentOperator.trimmed().toLower() == QLatin1String("admin") || dmData->HasRight(code);
}

} // namespace commands
