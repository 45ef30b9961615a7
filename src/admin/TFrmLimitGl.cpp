/*
 * Creates or edits one operator: name, password typed twice, description, a disabled flag and a
 * check box for each grantable permission. The constructor builds the permission boxes from
 * operatorstore, grouped by menu over four balanced columns, then fills the fields through
 * loadOperator in Edit mode or clearFields in New mode. save checks the fields in order, stopping
 * at the first problem with a message and focus on that field, then writes the operator and its
 * ticked permissions through operatorstore::save, passing the record and grants read at load. In
 * New mode a successful save clears the form for another operator; in Edit mode it closes the
 * dialog.
 */
#include "admin/TFrmLimitGl.h"

#include "core/database.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "stores/codestore.h"
#include "stores/operatorstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Declared width of a database column, or fallback when the database reports none (0 or less).
int declaredWidth(const QString& table, const QString& column, int fallback)
{
    const int w = database::columnWidth(dmData->ADOcnn(), table, column);
    return w > 0 ? w : fallback;
}

} // namespace

TFrmLimitGl::TFrmLimitGl(Mode mode, const QVariant& operatorId, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_id(operatorId), m_cbName(new QComboBox(this)),
      m_edPassword(new QLineEdit(this)), m_edConfirm(new QLineEdit(this)),
      m_memDescription(new QPlainTextEdit(this)), m_limits(new QWidget(this)),
      m_chkDisabled(new QCheckBox(QStringLiteral("用户禁用"), this))
{
    setObjectName(QStringLiteral("FrmLimitGl"));
    setWindowTitle(QStringLiteral("操作员"));

    m_cbName->setObjectName(QStringLiteral("cbName"));
    // Editable with NoInsert: the list offers the clerks' names, but a typed name is never added
    // to it.
    m_cbName->setEditable(true);
    m_cbName->setInsertPolicy(QComboBox::NoInsert);
    m_edPassword->setObjectName(QStringLiteral("edPassword"));
    m_edConfirm->setObjectName(QStringLiteral("edConfirm"));
    for (QLineEdit* e : {m_edPassword, m_edConfirm}) {
        e->setEchoMode(QLineEdit::Password);
        // The 100-character limit is on typing only; the stored form of the password is checked
        // against the column width in save.
        e->setMaxLength(100);
    }
    m_memDescription->setObjectName(QStringLiteral("memDescription"));
    // Tab leaves the description instead of inserting a tab character.
    m_memDescription->setTabChangesFocus(true);
    m_memDescription->setMaximumHeight(70);
    m_chkDisabled->setObjectName(QStringLiteral("chkDisabled"));

    // The permissions with their whole names, grouped by the menu that holds
    // their commands, the groups in menu order over four columns.
    m_limits->setObjectName(QStringLiteral("lstLimits"));
    // Groups keep the order in which their first permission appears; stable_sort then orders them
    // by menuOrder, leaving ties and the permission order inside each group untouched.
    QVector<QPair<QString, QVector<operatorstore::Permission>>> groups;
    for (const operatorstore::Permission& p : operatorstore::grantable(*dmData)) {
        const QString menu = operatorstore::menuCaption(p.code);
        auto g =
            std::find_if(groups.begin(), groups.end(), [&menu](const auto& x) { return x.first == menu; });
        if (g == groups.end()) {
            groups.append({menu, {}});
            g = groups.end() - 1;
        }
        g->second.append(p);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return operatorstore::menuOrder(a.first) < operatorstore::menuOrder(b.first);
    });
    auto* columns = new QHBoxLayout(m_limits);
    columns->setContentsMargins(0, 0, 0, 0);
    // Groups go into the column that is shortest so far.
    QVector<QVBoxLayout*> column;
    QVector<int> filled;
    for (int i = 0; i < 4; ++i) {
        column << new QVBoxLayout;
        filled << 0;
        columns->addLayout(column.last());
    }
    for (const auto& [menu, permissions] : std::as_const(groups)) {
        // Each group costs its permissions plus two for its frame. Groups of 5, 3, 4, 2 and 6 cost
        // 7, 5, 6, 4 and 8: the first four take columns 0 to 3, and the fifth goes to column 3 (4,
        // the smallest), making 12. Ties go to the leftmost column.
        const int c = int(std::min_element(filled.cbegin(), filled.cend()) - filled.cbegin());
        auto* box = new QGroupBox(menu, m_limits);
        box->setObjectName(QStringLiteral("grpLimits") + QString::number(operatorstore::menuOrder(menu)));
        auto* v = new QVBoxLayout(box);
        v->setSpacing(2);
        for (const operatorstore::Permission& p : permissions) {
            auto* check = new QCheckBox(p.name, box);
            // The object name uses the permission code, but setTicked and ticked() match grants by
            // the box text.
            check->setObjectName(QStringLiteral("chkLimit") + p.code);
            // Filtered so Enter on a permission box moves focus on like in the fields.
            check->installEventFilter(this);
            v->addWidget(check);
            m_limitBoxes << check;
        }
        column[c]->addWidget(box);
        filled[c] += int(permissions.size()) + 2;
    }
    for (QVBoxLayout* l : std::as_const(column))
        l->addStretch();

    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Not auto-default, so a focused push button does not take Enter; the event filter moves
        // focus instead.
        b->setAutoDefault(false);
        return b;
    };
    auto* btnAll = button("btnSelectAll", QStringLiteral("全选"));
    auto* btnNone = button("btnClear", QStringLiteral("清除"));
    auto* btnSave = button("btnSave", QStringLiteral("保存"));
    auto* btnClose = button("btnClose", QStringLiteral("关闭"));
    connect(btnAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // Enter moves to the next field, except in the description.
    for (QWidget* w : std::initializer_list<QWidget*>{m_cbName, m_cbName->lineEdit(), m_edPassword,
                                                      m_edConfirm, m_chkDisabled})
        w->installEventFilter(this);

    auto* form = new QGridLayout;
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    form->addWidget(label(QStringLiteral("用户名称："), m_cbName), 0, 0);
    form->addWidget(m_cbName, 0, 1);
    form->addWidget(label(QStringLiteral("初始密码："), m_edPassword), 1, 0);
    form->addWidget(m_edPassword, 1, 1);
    form->addWidget(label(QStringLiteral("密码确认："), m_edConfirm), 2, 0);
    form->addWidget(m_edConfirm, 2, 1);
    form->addWidget(label(QStringLiteral("详细描述："), m_memDescription), 3, 0, Qt::AlignTop);
    form->addWidget(m_memDescription, 3, 1);
    // The label's buddy is the first permission box, or the panel itself when no permission is
    // grantable.
    form->addWidget(
        label(QStringLiteral("权限属性："), m_limitBoxes.isEmpty() ? m_limits : m_limitBoxes.first()), 4, 0,
        Qt::AlignTop);
    form->addWidget(m_limits, 4, 1);
    form->addWidget(m_chkDisabled, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAll);
    buttons->addWidget(btnNone);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);

    refillNames();
    if (m_mode == Edit)
        loadOperator();
    else
        clearFields();
    m_cbName->setFocus();
}

void TFrmLimitGl::refillNames()
{
    // clear() on an editable combo box also clears its text, so the typed name is saved first and
    // put back after the items are replaced.
    const QString typed = m_cbName->currentText();
    m_cbName->clear();
    m_cbName->addItems(codestore::clerkNames(*dmData));
    m_cbName->setEditText(typed);
}

void TFrmLimitGl::loadOperator()
{
    operatorstore::Operator op;
    // If the operator cannot be read, the form is left blank as for a new one and m_loaded keeps
    // its default.
    if (operatorstore::load(*dmData, m_id.toLongLong(), &op) != store::Status::Ok) {
        clearFields();
        return;
    }
    m_loadedName = op.name;
    m_cbName->setEditText(m_loadedName);
    // GetPass turns the stored form back into text; copying it to the confirmation lets an
    // unchanged password pass the match check in save.
    m_edPassword->setText(GetPass(op.storedPassword));
    m_edConfirm->setText(m_edPassword->text());
    m_memDescription->setPlainText(op.memo);
    m_chkDisabled->setChecked(op.disabled);
    // The flag is kept only to be written back unchanged in save.
    m_xtFlag = op.xtFlag;
    // The record and its grants as read, passed to operatorstore::save with the new values.
    m_loaded = {op, operatorstore::grants(*dmData, m_loadedName)};
    setTicked(m_loaded.grants);
}

void TFrmLimitGl::clearFields()
{
    m_cbName->setEditText(QString());
    m_edPassword->clear();
    m_edConfirm->clear();
    m_memDescription->clear();
    m_chkDisabled->setChecked(false);
    tickAll(false);
}

void TFrmLimitGl::setTicked(const QStringList& names)
{
    // A box is ticked when any granted name equals its text, ignoring case; granted names that
    // match no box are ignored.
    for (QCheckBox* box : std::as_const(m_limitBoxes)) {
        const QString text = box->text();
        box->setChecked(std::any_of(names.cbegin(), names.cend(), [&text](const QString& n) {
            return n.compare(text, Qt::CaseInsensitive) == 0;
        }));
    }
}

QStringList TFrmLimitGl::ticked() const
{
    QStringList names;
    for (QCheckBox* box : m_limitBoxes)
        if (box->isChecked())
            names << box->text();
    return names;
}

void TFrmLimitGl::tickAll(bool on)
{
    for (QCheckBox* box : std::as_const(m_limitBoxes))
        box->setChecked(on);
}

bool TFrmLimitGl::refuse(const QString& message, QWidget* focus)
{
    // Always returns false, so save can return refuse(...) in one step.
    ShowMess(message, mkInformation);
    focus->setFocus();
    return false;
}

bool TFrmLimitGl::save()
{
    // Checks run in order: a non-blank name, the name width (50 if unknown), a matching
    // confirmation, the stored password width (255 if unknown), and a name no other operator uses.
    const QString name = m_cbName->currentText().trimmed();
    if (name.isEmpty())
        return refuse(QStringLiteral("操作员名称不能为空！"), m_cbName);
    const int nameWidth = declaredWidth(QStringLiteral("OperList"), QStringLiteral("F_Name"), 50);
    if (name.size() > nameWidth)
        return refuse(QStringLiteral("操作员名称不能超过 ") + QString::number(nameWidth) +
                          QStringLiteral(" 个字符！"),
                      m_cbName);
    if (m_edConfirm->text() != m_edPassword->text())
        return refuse(QStringLiteral("验正码不正确，请重新确认输入！"), m_edConfirm);
    const QString stored = SavePass(m_edPassword->text());
    if (stored.size() > declaredWidth(QStringLiteral("OperList"), QStringLiteral("F_PassWord"), 255))
        return refuse(QStringLiteral("密码太长，请输入较短的密码！"), m_edPassword);
    const qint64 existing = operatorstore::idOfName(*dmData, name);
    // A name is a duplicate when it exists at all in New mode, or belongs to another id in Edit
    // mode; keeping one's own name is allowed.
    if (existing > 0 && (m_mode == New || existing != m_id.toLongLong()))
        return refuse(QStringLiteral("操作员名称重复，请重新输入！"), m_cbName);

    // The operator and its grants are written together or not at all.
    operatorstore::Operator op{m_mode == New ? 0 : m_id.toLongLong(),
                               name,
                               stored,
                               m_memDescription->toPlainText(),
                               m_chkDisabled->isChecked(),
                               m_xtFlag};
    const store::Status st = operatorstore::save(*dmData, op, m_loaded, ticked());
    // Taken by another copy since the check above.
    if (st == store::Status::Duplicate)
        return refuse(QStringLiteral("操作员名称重复，请重新输入！"), m_cbName);
    if (st == store::Status::Conflict) {
        ShowMess(store::conflictMessage(), mkWarning);
        return false;
    }
    if (st != store::Status::Ok) {
        ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), mkError);
        return false;
    }

    // An operator who renamed himself goes on under the new name.
    if (m_mode == Edit && m_loadedName.trimmed().compare(dmData->CurrentOperator, Qt::CaseInsensitive) == 0)
        dmData->CurrentOperator = name;
    // Tells listeners the name just written, before the form clears or closes.
    emit saved(name);
    if (m_mode == New) {
        clearFields();
        m_cbName->setFocus();
    } else {
        accept();
    }
    return true;
}

bool TFrmLimitGl::eventFilter(QObject* obj, QEvent* e)
{
    // Focus in the name box or its line edit reloads the clerks' names; the static flag stops a
    // FocusIn raised during the refill from starting another one.
    if (e->type() == QEvent::FocusIn && (obj == m_cbName || obj == m_cbName->lineEdit())) {
        // The clerks' names are offered afresh each time the name is entered.
        static bool refilling = false;
        if (!refilling) {
            refilling = true;
            refillNames();
            refilling = false;
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // Enter in any filtered widget, the fields and permission boxes, moves focus on and is
        // consumed; the description is not filtered, so Enter there breaks the line.
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}
