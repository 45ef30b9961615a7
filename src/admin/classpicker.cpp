/*
 * Opens the class tree in pick mode, using kind memtype when none is given, at the current path;
 * returns the chosen path, or empty when cancelled.
 */
#include "admin/classpicker.h"

#include "admin/TFrmTreeCodeMan.h"
#include "widgets/commandhooks.h"

QString PickClass(QWidget* parent, const QString& kind, const QString& current)
{
    TFrmTreeCodeMan dlg(kind.isEmpty() ? QStringLiteral("memtype") : kind, true, parent);
    dlg.selectPath(current);
    if (commands::execDialog(dlg) != QDialog::Accepted)
        return {};
    return dlg.chosenPath();
}
