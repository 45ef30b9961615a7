/*
 * A fixed-size dialog lets the logged-in operator change their own password. It has three password
 * fields, and Return or Enter in any of them moves focus to the next field instead of pressing a
 * button. confirm reads the stored row for dmData->CurrentOperator, checks the old password,
 * compares the new one with its repeat, and saves through loginstore.
 */
#include "app/TFrmPassword.h"

#include "core/dmdata.h"
#include "core/support.h"
#include "stores/loginstore.h"
#include "widgets/ui_support.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPassword::TFrmPassword(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPassword"));
    setWindowTitle(QStringLiteral("更改密码"));
    // With no dmData the label shows no operator name.
    auto* who = new QLabel(QStringLiteral("当前操作员：") + (dmData ? dmData->CurrentOperator : QString()) +
                               QLatin1Char(' '),
                           this);
    who->setObjectName(QStringLiteral("lblOperator"));
    auto* heading = new QLabel(QStringLiteral("更改登录密码"), this);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);

    const auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(100);
        // The filter is installed on each box so eventFilter sees its key presses before the line
        // edit does.
        e->installEventFilter(this);
        return e;
    };
    m_edOld = box("edOld");
    m_edNew = box("edNew");
    m_edRepeat = box("edRepeat");

    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Neither button is a default button, so Enter never clicks one. Only the explicit clicks end
    // the dialog.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TFrmPassword::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("旧 密 码："), this), 0, 0);
    form->addWidget(m_edOld, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("新 密 码："), this), 1, 0);
    form->addWidget(m_edNew, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("再输一遍："), this), 2, 0);
    form->addWidget(m_edRepeat, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(who);
    lay->addWidget(heading);
    lay->addLayout(form);
    lay->addLayout(buttons);
    // The size is at least 320 by 200 and then fixed.
    setFixedSize(sizeHint().expandedTo(QSize(320, 200)));
    linkLabelsToFields(this);
}

bool TFrmPassword::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // Returning true swallows the key after moving focus. Every other event goes to QDialog's
        // own filter.
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}

void TFrmPassword::confirm()
{
    // The window closes after "确定" whatever came of it.
    loginstore::OperatorPassword row;
    const store::Status read = loginstore::readPassword(*dmData, dmData->CurrentOperator, &row);
    // Only Failed shows an error. Any other non-Ok status, such as NotFound, closes the dialog
    // without a word.
    if (read == store::Status::Failed)
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
    if (read != store::Status::Ok) {
        accept();
        return;
    }
    if (row.password != m_edOld->text()) {
        ShowMess(QStringLiteral("旧口令输入错误，不能更改！"), mkWarning);
    } else if (m_edNew->text().trimmed() != m_edRepeat->text().trimmed()) {
        ShowMess(QStringLiteral("新口令错误，不能更改！"), mkInformation);
    } else {
        const store::Status saved = loginstore::savePassword(*dmData, row.id, m_edNew->text());
        if (saved == store::Status::Ok)
            ShowMess(QStringLiteral("更改口令成功！"), mkInformation);
        else if (saved == store::Status::Conflict)
            ShowMess(store::conflictMessage(), mkWarning);
        else
            ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
    }
    accept();
}
