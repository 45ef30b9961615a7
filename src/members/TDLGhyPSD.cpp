/*
 * Prompts for a member card's password, in a password form or a loss-report form. Execute reads
 * the stored card password first and does not open the prompt if that read fails. The dialog keeps
 * that password and, on 确定, hands the entry to cardPasswordAccepted together with the stored card
 * password, the current operator and the stored administrator password. The loss form has no
 * heading and no hint, and it uses a different object name, title and password caption.
 */
#include "members/TDLGhyPSD.h"

#include "core/cardpassword.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "stores/cardstore.h"
#include "widgets/commandhooks.h"
#include "widgets/ui_support.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDLGhyPSD::TDLGhyPSD(int mode, const QString& cardNo, const QString& name, const QString& cardPassword,
                     bool loss, QWidget* parent)
    : QDialog(parent), m_cardPassword(cardPassword)
{
    // The object name tells the two forms apart.
    setObjectName(loss ? QStringLiteral("DLGhyPSD1") : QStringLiteral("DLGhyPSD"));
    setWindowTitle(loss ? QStringLiteral("会员挂失") : QStringLiteral("会员口令"));
    auto* lay = new QVBoxLayout(this);
    // Only the password form has a heading; in the loss form m_lblHeading stays null and heading()
    // returns empty text.
    if (!loss) {
        m_lblHeading = new QLabel(
            mode == 2 ? QStringLiteral("请输入计次卡密码") : QStringLiteral("请输入储值卡密码"), this);
        m_lblHeading->setObjectName(QStringLiteral("lblHeading"));
        QFont f = m_lblHeading->font();
        f.setBold(true);
        m_lblHeading->setFont(f);
        lay->addWidget(m_lblHeading);
    }
    auto* form = new QGridLayout;
    auto* lblCard = new QLabel(cardNo, this);
    lblCard->setObjectName(QStringLiteral("lblCardNo"));
    auto* lblName = new QLabel(name, this);
    lblName->setObjectName(QStringLiteral("lblName"));
    m_edPass = new QLineEdit(this);
    m_edPass->setObjectName(QStringLiteral("edtPassword"));
    m_edPass->setEchoMode(QLineEdit::Password);
    m_edPass->setMaxLength(50);
    form->addWidget(new QLabel(QStringLiteral("会员卡号："), this), 0, 0);
    form->addWidget(lblCard, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("姓    名："), this), 1, 0);
    form->addWidget(lblName, 1, 1);
    form->addWidget(new QLabel(loss ? QStringLiteral("会员卡密码：") : QStringLiteral("会员密码："), this), 2,
                    0);
    form->addWidget(m_edPass, 2, 1);
    lay->addLayout(form);
    if (!loss) {
        auto* hint = new QLabel(QStringLiteral("用admin登录时，在些输入admin用户密码也可以进入"), this);
        hint->setObjectName(QStringLiteral("lblHint"));
        hint->setWordWrap(true);
        lay->addWidget(hint);
    }
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TDLGhyPSD::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    linkLabelsToFields(this);
    // The dialog is fixed at its natural size, but never narrower than 300 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

QString TDLGhyPSD::heading() const
{
    return m_lblHeading ? m_lblHeading->text() : QString();
}

void TDLGhyPSD::confirm()
{
    // The administrator's password counts only as read: a failed read would
    // make it empty, and an empty entry would pass.
    bool adminRead = false;
    const QString adminStored = cardstore::adminPasswordStored(*dmData, &adminRead);
    // When the administrator password was not read, an empty operator name is passed in place of
    // the current operator.
    if (cardPasswordAccepted(m_edPass->text(), m_cardPassword, adminRead ? dmData->CurrentOperator : QString(),
                             GetPass(adminStored))) {
        accept();
        return;
    }
    // On a wrong password the dialog stays open, and the entry is selected so the next typing
    // replaces it.
    ShowMess(QStringLiteral("会员卡密码错误，请重新输入！"), mkWarning);
    m_edPass->setFocus();
    m_edPass->selectAll();
}

bool TDLGhyPSD::Execute(const MemberSummary& member, int mode, bool loss, QWidget* parent)
{
    // An invalid member gets no prompt and counts as not accepted.
    if (!member.isValid())
        return false;
    // The card's password as stored, or no prompt at all: a failed read
    // would leave it empty, and an empty entry would open the card.
    bool read = false;
    const QString cardPassword = cardstore::password(*dmData, member.id, &read);
    if (!read) {
        ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
        return false;
    }
    // The dialog is built with the password just read, so a change made while an earlier prompt
    // was open is honoured.
    TDLGhyPSD dlg(mode, member.cardNo, member.name, cardPassword, loss, parent);
    return commands::execDialog(dlg) == QDialog::Accepted;
}
