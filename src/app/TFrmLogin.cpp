/*
 * Shows the modal login dialog where an operator picks or types a name and enters a password,
 * which are checked through loginstore against dmData. The constructor fills the name list from
 * the database and preselects the operator last saved in the configuration. Return moves focus
 * from the name to the password and then to 确定. confirm() either hands over to succeed(), which
 * records the operator, applies rights on FrmMain and accepts, or counts a wrong password; the
 * fourth wrong one ends start-up or rejects. ShowLogin runs the dialog through a replaceable hook
 * and reports whether it was accepted.
 */
#include "app/TFrmLogin.h"

#include "app/TFrmMain.h"
#include "core/config.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "stores/loginstore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Longest name and password the operator table holds.
constexpr int kMaxName = 50;
constexpr int kMaxPassword = 100;
} // namespace

// A function-local static, so one callable is shared by every dialog. It starts empty, and
// endStartUp calls it only when something has been assigned.
std::function<void()>& TFrmLogin::endProgram()
{
    // Start-up returns from ShowLogin with false and the program ends there.
    static std::function<void()> f;
    return f;
}

// When set, ShowLogin calls this instead of exec() and compares the returned int with
// QDialog::Accepted, so the dialog can be driven without a modal loop.
std::function<int(TFrmLogin&)>& loginExecHook()
{
    static std::function<int(TFrmLogin&)> h;
    return h;
}

TFrmLogin::TFrmLogin(int mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_mode(mode)
{
    setObjectName(QStringLiteral("FrmLogin"));
    setWindowTitle(QStringLiteral("登录窗口"));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgLogin"));
    picture->setFixedSize(96, 96);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(QStringLiteral("background:#1f4e79;color:white;font-size:28px;font-weight:bold;"));
    picture->setText(QStringLiteral("会员"));

    auto* note = new QLabel(
        QStringLiteral("请输入正确的操作员编号及密码，系统超级用户“admin”，系统初始密码为空："), this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);

    m_cbName = new QComboBox(this);
    m_cbName->setObjectName(QStringLiteral("cbName"));
    m_cbName->setEditable(true);
    // NoInsert keeps names typed by the operator out of the list when Return is pressed.
    m_cbName->setInsertPolicy(QComboBox::NoInsert);
    m_cbName->lineEdit()->setMaxLength(kMaxName);
    m_edPass = new QLineEdit(this);
    m_edPass->setObjectName(QStringLiteral("edPass"));
    m_edPass->setEchoMode(QLineEdit::Password);
    m_edPass->setMaxLength(kMaxPassword);

    m_btnOk = new QPushButton(QStringLiteral("确定"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnCancel = new QPushButton(QStringLiteral("取消"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Without auto-default, QDialog does not turn Return into a click of a button; Return is
    // handled by eventFilter and keyPressEvent instead.
    m_btnOk->setAutoDefault(false);
    m_btnCancel->setAutoDefault(false);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("姓  名："), this), 0, 0);
    form->addWidget(m_cbName, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("密  码："), this), 1, 0);
    form->addWidget(m_edPass, 1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(note);
    right->addLayout(form);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(buttons);
    setFixedSize(460, 190);

    connect(m_btnOk, &QPushButton::clicked, this, &TFrmLogin::confirm);
    connect(m_btnCancel, &QPushButton::clicked, this, &TFrmLogin::cancelLogin);
    m_cbName->installEventFilter(this);
    // Key presses in an editable combo reach its inner line edit, so that line edit is filtered as
    // well as the combo.
    m_cbName->lineEdit()->installEventFilter(this);
    m_edPass->installEventFilter(this);

    // On opening.
    if (dmData) {
        bool ok = false;
        m_cbName->addItems(loginstore::operatorNames(*dmData, &ok));
        // On a failed read the list stays empty, but a typed name can still be checked.
        if (!ok)
            ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
    }
    // Written by succeed() after each successful login.
    m_cbName->setEditText(
        appenv::config().readString(QStringLiteral("Config"), QStringLiteral("CurOperName")));
    m_cbName->setFocus();
}

// Return or Enter in the name box (the combo or its line edit) moves to the password, and in the
// password it moves to 确定. Returning true stops the key there, so QDialog never handles it. All
// other keys and events pass on.
bool TFrmLogin::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (obj == m_edPass)
                m_btnOk->setFocus();
            else
                m_edPass->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}

void TFrmLogin::keyPressEvent(QKeyEvent* e)
{
    // Escape and Alt+F4 do not close the window: only the two buttons do.
    if (e->key() == Qt::Key_Escape || (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier))) {
        e->accept();
        return;
    }
    // Needed because 确定 is not auto-default: with focus on it, Return confirms.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == m_btnOk) {
        confirm();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == m_btnCancel) {
        cancelLogin();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmLogin::closeEvent(QCloseEvent* e)
{
    // A close from the window frame is refused until a button path has set m_allowClose.
    if (m_allowClose)
        e->accept();
    else
        e->ignore();
}

void TFrmLogin::confirm()
{
    // The name is trimmed before it is checked and saved; the password is passed exactly as typed.
    const QString name = m_cbName->currentText().trimmed();
    if (name.isEmpty()) {
        ShowMess(QStringLiteral("请选择用户！"), mkInformation);
        m_cbName->setFocus();
        return;
    }
    const loginstore::Check check = loginstore::checkLogin(*dmData, name, m_edPass->text());
    if (check == loginstore::Check::Failed) {
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
        return;
    }
    if (check == loginstore::Check::NoOperator) {
        ShowMess(QStringLiteral("此操作员并不存在，请重新选择操作员！"), mkInformation);
        m_cbName->setFocus();
        return;
    }
    if (check == loginstore::Check::Ok) {
        succeed(name);
        return;
    }
    // Any result other than Failed, NoOperator or Ok counts as a wrong password. Attempts 1 to 3
    // only show a message; the 4th ends the dialog.
    ++m_failures;
    if (m_failures < 4) {
        ShowMess(QStringLiteral("用户名或密码不正确，请重新输入！"), mkInformation);
        return;
    }
    if (m_mode == StartUp) {
        dmData->WriteLog(QStringLiteral("登录失败！"));
        ShowMess(QStringLiteral("非法操作员!"), mkError);
        endStartUp();
    } else {
        dmData->WriteLog(QStringLiteral("更换操作员失败！"));
        ShowMess(QStringLiteral("更换操作员失败!"), mkError);
        m_allowClose = true;
        reject();
    }
}

void TFrmLogin::cancelLogin()
{
    if (m_mode == StartUp) {
        endStartUp();
        return;
    }
    m_allowClose = true;
    reject();
}

// The flags are set before reject() so that the close is allowed, and the hook runs after the
// dialog has been rejected.
void TFrmLogin::endStartUp()
{
    m_programEnded = true;
    m_allowClose = true;
    reject();
    if (endProgram())
        endProgram()();
}

void TFrmLogin::succeed(const QString& name)
{
    // Stored before the configuration, rights and log are updated. ApplyRights gets the untrimmed
    // combo text and trims it itself.
    dmData->CurrentOperator = name;
    appenv::config().writeString(QStringLiteral("Config"), QStringLiteral("CurOperName"), name);
    if (FrmMain)
        FrmMain->ApplyRights(m_cbName->currentText());
    dmData->WriteLog(QStringLiteral("操作员登录成功！"));
    if (FrmMain)
        FrmMain->setOperatorPanel(name);
    m_allowClose = true;
    accept();
}

bool ShowLogin(int mode, QWidget* parent)
{
    // The dialog lives on the stack, so it is destroyed when this returns, whatever the result.
    TFrmLogin dlg(mode, parent);
    const int result = loginExecHook() ? loginExecHook()(dlg) : dlg.exec();
    return result == QDialog::Accepted;
}
