#pragma once

#include <QString>
#include <functional>

class QDialog;

// How windows open their dialogs and outside programs, and whether the
// operator may run a command. Tests replace the hooks to drive a dialog and
// answer it without a blocking event loop.
namespace commands {

// Runs a modal dialog through the hook (or exec() when none is set).
using ExecHook = std::function<int(QDialog& dialog)>;
ExecHook setExecHook(ExecHook hook);
int execDialog(QDialog& dialog);

// Starts a desktop program detached; tests replace it.
using StartHook = std::function<bool(const QString& program)>;
StartHook setStartHook(StartHook hook);
bool startProgram(const QString& program);

// Says that a function is not part of this version yet.
void notAvailable(const QString& what);

// Logged-in operator holds the permission (admin holds all).
bool canDo(const QString& code);

} // namespace commands
