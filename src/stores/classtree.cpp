/*
 * Checks and writes edits to the class trees in t_treecode, where each row of a kind (F_flag) has
 * a code of three characters per level and a path of names in F_likecode. Adding a class goes
 * through insertClass. It checks the name and path against column widths read from the database,
 * then, in one transaction, refuses a duplicate path, reads the highest code at the target level
 * through highestCode and lets calc::nextTreeCode derive the new code. Renaming reads every row of
 * the kind in code order, builds the new paths in a hash keyed by code and writes them back. For
 * member trees it also rewrites t_member.F_type. addClass and nextCode map the root code "000" to
 * empty text before use.
 */
#include "stores/classtree.h"

#include "core/calc.h"
#include "core/database.h"
#include "core/dmdata.h"
#include "core/storetx.h"

#include <QHash>

namespace classtree {

namespace {

// The member kind is the only one whose paths are also copied into t_member.F_type. Only this kind
// gets the extra width check and the member rewrite on rename.
const QString kMemberTree = QStringLiteral("memtype");

// Uses the declared width of a column, or `fallback` when the database reports no positive width.
// For example, an unknown F_likecode width yields the 255 passed by pathProblem.
int width(TdmData& dm, const QString& table, const QString& column, int fallback)
{
    const int w = database::columnWidth(dm.ADOcnn(), table, column);
    return w > 0 ? w : fallback;
}

// Why a path cannot be stored, or empty text.
QString pathProblem(TdmData& dm, const QString& kind, const QString& path)
{
    const int pathWidth = width(dm, QStringLiteral("t_treecode"), QStringLiteral("F_likecode"), 255);
    if (path.size() > pathWidth)
        return QStringLiteral("类别路径不能超过 ") + QString::number(pathWidth) +
               QStringLiteral(" 个字符，请使用较短的类别名称！");
    // The comparison ignores case, so "MemType" is also treated as the member tree.
    if (kind.compare(kMemberTree, Qt::CaseInsensitive) == 0) {
        // Members keep the whole path as their class.
        const int memberWidth = width(dm, QStringLiteral("t_member"), QStringLiteral("F_type"), 50);
        // A 60-character path passes the t_treecode check (255 by default) but is refused here
        // when F_type is 50 wide.
        if (path.size() > memberWidth)
            return QStringLiteral("会员类别的完整路径不能超过 ") + QString::number(memberWidth) +
                   QStringLiteral(" 个字符，请使用较短的类别名称！");
    }
    return {};
}

QString duplicateMessage(const QString& name)
{
    return QStringLiteral("同一级别中已有名为“") + name + QStringLiteral("”的类别，请重新输入！");
}

// A refusal carries the reason shown to the user and no code.
Result refused(const QString& message)
{
    return Result{Result::Refused, message, {}};
}

// A failure always carries failureMessage() and no code.
Result failed()
{
    return Result{Result::Failed, failureMessage(), {}};
}

// Highest code that the next code of `code` in `mode` follows.
QString highestCode(store::Transaction& tx, const QString& kind, const QString& code, int mode)
{
    // Mode 1 drops the last level so the search runs among siblings, while mode 2 keeps the whole
    // code to search among children. For example, "001002" in mode 1 gives prefix "001" and length
    // 6, in mode 2 prefix "001002" and length 9. An empty code in mode 2 gives "" and length 3,
    // which is the top level.
    const QString prefix = mode == 1 ? code.left(std::max<qsizetype>(0, code.size() - 3)) : code;
    const int len = static_cast<int>(prefix.size()) + 3;
    const Dialect& d = tx.dm().dialect();
    QString sql = QStringLiteral("select max(F_code) from t_treecode where F_flag = ? and ") +
                  d.length(QStringLiteral("F_code")) + QStringLiteral(" = ?");
    // The parameters follow the placeholders: the kind, then the length, then the prefix if one is
    // added below.
    QVariantList params{kind, len};
    // With an empty prefix no substring test is added, so every code of the requested length (3)
    // at the top level is considered.
    if (!prefix.isEmpty()) {
        sql += QStringLiteral(" and ") + d.mid(QStringLiteral("F_code"), 1, static_cast<int>(prefix.size())) +
               QStringLiteral(" = ?");
        params << prefix;
    }
    // When no code matches, the SQL max is null; nextTreeCode gets whatever that converts to.
    return tx.value(sql, params).toString();
}

// Adds a class: mode 1 beside `code`, mode 2 below it.
Result insertClass(TdmData& dm, const QString& kind, const QString& code, int mode, const QString& parentPath,
                   const QString& typedName)
{
    // The name is trimmed before the path is built, so the stored F_name and the last part of
    // F_likecode agree.
    const QString name = typedName.trimmed();
    const QString path = childPath(parentPath, name);
    // Validation runs before any transaction is opened, so a refused name never touches the
    // database.
    if (const QString problem = nameProblem(dm, kind, name, path); !problem.isEmpty())
        return refused(problem);

    store::Transaction tx(dm);
    // Duplicates are judged by the whole path within the kind, so the same name under a different
    // parent is allowed.
    const QVariant same = tx.value(
        QStringLiteral("select count(*) from t_treecode where F_flag = ? and F_likecode = ?"), {kind, path});
    if (!tx.ok())
        return failed();
    if (same.toInt() > 0)
        return refused(duplicateMessage(name));

    // Both the read of the highest code and the insert run in this one transaction, which is what
    // keeps two copies of the program from taking one code.
    const QString newCode = calc::nextTreeCode(code, highestCode(tx, kind, code, mode), mode);
    // Beside a class the code keeps its length, below it grows by three. For example, adding below
    // "001" expects six characters. A result of any other length is taken as the level being full.
    const qsizetype expected = mode == 1 ? code.size() : code.size() + 3;
    // This checks the query run by highestCode before its result is trusted.
    if (!tx.ok())
        return failed();
    if (newCode.size() != expected)
        return refused(mode == 1 ? QStringLiteral("同一级别中已有 999 个类别，不能再增加！")
                                 : QStringLiteral("此类别下已有 999 个子类，不能再增加！"));
    tx.exec(QStringLiteral("insert into t_treecode(F_code,F_name,F_likecode,F_flag) values(?,?,?,?)"),
            {newCode, name, path, kind});
    if (!tx.commit())
        return failed();
    // The caller gets the new code, for example to select the new node.
    return Result{Result::Done, {}, newCode};
}

} // namespace

// Every kind other than "goodtype" (compared without case) gets the member captions, here and in
// rootCaption.
QString windowCaption(const QString& kind)
{
    return kind.compare(QStringLiteral("goodtype"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("商品类型资料")
               : QStringLiteral("会员类型资料");
}

QString rootCaption(const QString& kind)
{
    return kind.compare(QStringLiteral("goodtype"), Qt::CaseInsensitive) == 0 ? QStringLiteral("商品类型")
                                                                              : QStringLiteral("会员类型");
}

// The root's path is two backslashes and lower levels add one backslash each. For example, parent
// `\\Retail` and name Food give `\\Retail\Food`, and an empty or root parent gives `\\Food`.
QString childPath(const QString& parentPath, const QString& name)
{
    const QString root = QStringLiteral("\\\\");
    if (parentPath.isEmpty() || parentPath == root)
        return root + name;
    return parentPath + QLatin1Char('\\') + name;
}

// The checks run in order: blank name, backslash, name width (50 when unknown), then the path
// rules. The first failing check decides the message. Emptiness is tested on the trimmed name,
// width on the name as given.
QString nameProblem(TdmData& dm, const QString& kind, const QString& name, const QString& path)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("类别名称不能为空！");
    if (name.contains(QLatin1Char('\\')))
        return QStringLiteral("类别名称中不能含有“\\”字符，它用来分隔类别的各级名称！");
    const int nameWidth = width(dm, QStringLiteral("t_treecode"), QStringLiteral("F_name"), 50);
    if (name.size() > nameWidth)
        return QStringLiteral("类别名称不能超过 ") + QString::number(nameWidth) + QStringLiteral(" 个字符！");
    return pathProblem(dm, kind, path);
}

QString nextCode(TdmData& dm, const QString& kind, const QString& code, int mode)
{
    // "000" stands for the root and becomes empty text, so highestCode searches the top level. The
    // transaction only reads, and its commit result is not used.
    const QString c = code == QLatin1String("000") ? QString() : code;
    store::Transaction tx(dm);
    const QString next = calc::nextTreeCode(c, highestCode(tx, kind, c, mode), mode);
    tx.commit();
    return next;
}

Result addClass(TdmData& dm, const QString& kind, const QString& parentCode, const QString& parentPath,
                const QString& name)
{
    // Maps the root code the same way nextCode does, then inserts below (mode 2).
    const QString code = parentCode == QLatin1String("000") ? QString() : parentCode;
    return insertClass(dm, kind, code, 2, parentPath, name);
}

Result addSibling(TdmData& dm, const QString& kind, const QString& siblingCode, const QString& parentPath,
                  const QString& name)
{
    // The sibling's code is passed as given, with no mapping of "000".
    return insertClass(dm, kind, siblingCode, 1, parentPath, name);
}

Result renameClass(TdmData& dm, const QString& kind, const QString& code, const QString& oldPath,
                   const QString& parentPath, const QString& typedName)
{
    const QString name = typedName.trimmed();
    const QString newPath = childPath(parentPath, name);
    // An empty name, or a path equal to the old one apart from case and surrounding spaces, is
    // reported Unchanged rather than refused. A case-only rename therefore writes nothing.
    if (name.isEmpty() || newPath.trimmed().compare(oldPath.trimmed(), Qt::CaseInsensitive) == 0)
        return Result{Result::Unchanged, {}, code};
    if (const QString problem = nameProblem(dm, kind, name, newPath); !problem.isEmpty())
        return refused(problem);

    store::Transaction tx(dm);
    // Ordering by F_code puts each code before every longer code it prefixes ("001" before
    // "001002"), so a parent's new path is always in `paths` before its children are reached.
    QSqlQuery q = tx.select(
        QStringLiteral("select F_code,F_name,F_likecode from t_treecode where F_flag = ? order by F_code"),
        {kind});
    if (!tx.ok())
        return failed();

    // New paths of the class and of every class below it, parents first.
    QString storedPath = oldPath;
    // Set when the class's own row is found. It tells a rename of a deleted class apart from a
    // real one.
    bool stillThere = false;
    // Maps a code to its new path, seeded with the renamed class so its children can find it.
    QHash<QString, QString> paths;
    QVector<QPair<QString, QString>> changes; // code, new path
    paths.insert(code, newPath);
    while (q.next()) {
        const QString rowCode = q.value(0).toString();
        const QString rowPath = q.value(2).toString();
        // The path as stored may differ from the `oldPath` the caller passed, and it is this
        // stored path that the member rewrite matches.
        if (rowCode == code) {
            storedPath = rowPath;
            stillThere = true;
            continue;
        }
        // Any other row of the kind already holding the new path refuses the whole rename before
        // anything is written.
        if (rowPath.trimmed().compare(newPath, Qt::CaseInsensitive) == 0)
            return refused(duplicateMessage(name));
        // Only codes strictly longer than the class and starting with its code are below it. With
        // code "001", "001002" is below, "002001" is not.
        if (rowCode.size() <= code.size() || !rowCode.startsWith(code))
            continue;
        // The parent is the code minus its last level. For example, "001002003" looks up "001002",
        // which the ordering has already added.
        const auto parent = paths.constFind(rowCode.left(rowCode.size() - 3));
        if (parent == paths.constEnd())
            continue; // a code without its parent is left as it is
        // A child's path is rebuilt from its parent's new path and its own F_name, not by editing
        // its old path.
        const QString path = childPath(*parent, q.value(1).toString());
        // A longer name can push a deep descendant's path past the column width, so every rebuilt
        // path is checked again.
        if (const QString problem = pathProblem(dm, kind, path); !problem.isEmpty())
            return refused(problem);
        paths.insert(rowCode, path);
        changes.append({rowCode, path});
    }
    // The result set is finished before the same transaction runs further statements.
    q.finish();
    // Another copy deleted the class meanwhile: nothing is renamed.
    if (!stillThere)
        return refused(store::conflictMessage());

    // The class's own row takes both the new name and path. Descendants below change only their
    // path.
    tx.exec(
        QStringLiteral("update t_treecode set F_name = ?, F_likecode = ? where F_code = ? and F_flag = ?"),
        {name, newPath, code, kind});
    for (const auto& [rowCode, path] : std::as_const(changes))
        tx.exec(QStringLiteral("update t_treecode set F_likecode = ? where F_code = ? and F_flag = ?"),
                {path, rowCode, kind});

    // The member rewrite is skipped when an earlier statement failed or no stored path is known.
    if (kind.compare(kMemberTree, Qt::CaseInsensitive) == 0 && !storedPath.isEmpty() && tx.ok()) {
        // Members filed under the class or below it follow the new name.
        const QString below = storedPath + QLatin1Char('\\');
        QSqlQuery m =
            tx.select(QStringLiteral("select F_ID,F_type from t_member where F_type = ? or ") +
                          dm.dialect().mid(QStringLiteral("F_type"), 1, static_cast<int>(below.size())) +
                          QStringLiteral(" = ?"),
                      {storedPath, below});
        QVector<QPair<QVariant, QString>> members;
        while (m.next()) {
            const QString old = m.value(1).toString();
            // The old stored prefix is replaced by the new path. For example, `\\Retail\Food`
            // renamed from `\\Retail` to `\\Shop` becomes `\\Shop\Food`.
            const QString path = newPath + old.mid(storedPath.size());
            // The member column may be narrower than the tree's, so each new member path is
            // checked before any member is updated.
            if (const QString problem = pathProblem(dm, kind, path); !problem.isEmpty())
                return refused(problem);
            members.append({m.value(0), path});
        }
        // The reads finish before the updates run on the same transaction.
        m.finish();
        for (const auto& [id, path] : std::as_const(members))
            // A new row version: an editor that still shows the old class
            // must not write it back.
            tx.exec(QStringLiteral("update t_member set F_type = ?, F_rowver = F_rowver + 1 where F_ID = ?"),
                    {path, id});
    }
    if (!tx.commit())
        return failed();
    return Result{Result::Done, {}, code};
}

bool deleteClass(TdmData& dm, const QString& kind, const QString& code)
{
    // The root and an empty code return false without touching the database.
    if (code.isEmpty() || code == QLatin1String("000"))
        return false;
    store::Transaction tx(dm);
    // The prefix match deletes the class and every class whose code starts with it. Rows in
    // t_member are not changed here.
    tx.exec(QStringLiteral("delete from t_treecode where F_flag = ? and ") +
                dm.dialect().mid(QStringLiteral("F_code"), 1, static_cast<int>(code.size())) +
                QStringLiteral(" = ?"),
            {kind, code});
    return tx.commit();
}

QString failureMessage()
{
    return QStringLiteral("数据连接失败，请与作者联系... ");
}

} // namespace classtree
