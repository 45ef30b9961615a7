// The data module's routines that fill widgets.
#include "core/dmdata.h"

#include <QComboBox>
#include <QTreeWidget>

void TdmData::FillComboFromQuery(const QString& sql, QComboBox* combo, const QVariantList& params)
{
    // A null combo is ignored.
    if (!combo)
        return;
    // The list is cleared first, so repeated calls replace the items rather than append to them.
    combo->clear();
    combo->addItems(comboItems(sql, params));
}

void TdmData::SelectComboItem(const QString& text, QComboBox* combo)
{
    if (!combo)
        return;
    // Matching ignores surrounding spaces and letter case, so " Cash " selects an item "cash". The
    // first match wins, and without a match the current index stays as it was.
    const QString wanted = text.trimmed().toLower();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).trimmed().toLower() == wanted) {
            combo->setCurrentIndex(i);
            return;
        }
}

void TdmData::LoadCodeTree(QTreeWidget* tree, const QString& rootCaption, const QString& kind)
{
    if (!tree)
        return;
    tree->clear();
    // The root carries level 0, so every coded row, whose level is its code length, lands
    // somewhere below it.
    auto* root = new QTreeWidgetItem(tree, QStringList{rootCaption});
    root->setData(0, Qt::UserRole,
                  QVariant::fromValue(TreeNodeData{0, QStringLiteral("000"), rootCaption, QStringLiteral("\\\\")}));
    QTreeWidgetItem* last = root;
    int lastLevel = 0;
    const QVector<TreeRow> rows = codeTreeRows(kind);
    for (const TreeRow& r : rows) {
        // The level is the code's length; a code longer than the previous row's makes the new row
        // a child of that row.
        const int level = static_cast<int>(r.code.size());
        QTreeWidgetItem* parent = nullptr;
        if (level > lastLevel) {
            parent = last;
        } else {
            // For an equal or shorter code, the loop climbs from the last node towards that level,
            // and the new node becomes a sibling of the node reached. With codes "01", "0101",
            // "02", the third row climbs from "0101" to "01" and is added under the root.
            while (level < lastLevel && last->parent()) {
                last = last->parent();
                lastLevel = last->data(0, Qt::UserRole).value<TreeNodeData>().level;
            }
            parent = last->parent() ? last->parent() : root;
            if (last == root)
                parent = root;
        }
        auto* node = new QTreeWidgetItem(parent, QStringList{r.name});
        node->setData(0, Qt::UserRole, QVariant::fromValue(TreeNodeData{level, r.code, r.name, r.likeCode}));
        // Only first-level nodes start expanded.
        if (parent == root)
            node->setExpanded(true);
        last = node;
        lastLevel = level;
    }
    root->setExpanded(true);
    tree->setCurrentItem(root);
}

QString TdmData::CodeTreePath(QTreeWidgetItem* node, int mode)
{
    // Mode 1 starts at the node itself; any other mode starts at its parent.
    QTreeWidgetItem* current = mode == 1 ? node : (node ? node->parent() : nullptr);
    // A null node or the root yields empty text; the root's caption never appears in a path.
    if (!current || !current->parent())
        return {};
    QString path = QLatin1Char('\\') + current->text(0);
    // The climb stops below the root. For node B under A under the root in mode 1, the result is
    // two backslashes, then A, a backslash and B.
    while (current->parent() && current->parent()->parent()) {
        current = current->parent();
        path.prepend(QLatin1Char('\\') + current->text(0));
    }
    return QLatin1Char('\\') + path;
}
