/*
 * Dialog that adds or modifies either a goods category or a gift, chosen by its mode. Gift modes
 * also show the stock amount and exchange-points boxes. In the edit modes, the constructor fills
 * the boxes from the list's current row. For a gift, it then reloads the stored record so the save
 * carries its row version. save() checks the code and name, looks for a duplicate code, stores the
 * record and turns each store status into a message. Only after Ok does it call the reopen
 * callback with the code and accept.
 */
#include "goods/TDLGaddSet1.h"

#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "goods/goodsui.h"
#include "widgets/TMoneyEdit.h"
#include "stores/goodsstore.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDLGaddSet1::TDLGaddSet1(Mode mode, TDataSet* list, std::function<void(const QString&)> reopen,
                         QWidget* parent)
    : QDialog(parent), m_mode(mode), m_list(list), m_reopen(std::move(reopen))
{
    setObjectName(QStringLiteral("DLGaddSet1"));
    const QString head = gift() ? QStringLiteral("兑换商品设置") : QStringLiteral("商品类别设置");
    setWindowTitle(head + (editing() ? QStringLiteral(" - 修改") : QStringLiteral(" - 新增")));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    m_edtCode = new QLineEdit(this);
    m_edtCode->setObjectName(QStringLiteral("edtCode"));
    m_edtCode->setMaxLength(50);
    m_edtName = new QLineEdit(this);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_edtName->setMaxLength(255);
    m_edtAmount = goodsui::moneyEdit(this, QStringLiteral("edtAmount"), 2, false);
    m_edtJifen = goodsui::moneyEdit(this, QStringLiteral("edtJifen"), 2, false);
    // Exchange points cannot be negative.
    m_edtJifen->setAllowNegative(false);
    auto* lblCode = new QLabel(QStringLiteral("编    号："), this);
    lblCode->setBuddy(m_edtCode);
    form->addWidget(lblCode, 0, 0);
    form->addWidget(m_edtCode, 0, 1);
    auto* lblName = new QLabel(QStringLiteral("名    称："), this);
    lblName->setBuddy(m_edtName);
    form->addWidget(lblName, 1, 0);
    form->addWidget(m_edtName, 1, 1);
    auto* lblAmount = new QLabel(QStringLiteral("库存数量："), this);
    auto* lblJifen = new QLabel(QStringLiteral("兑换积分："), this);
    lblAmount->setBuddy(m_edtAmount);
    lblJifen->setBuddy(m_edtJifen);
    form->addWidget(lblAmount, 2, 0);
    form->addWidget(m_edtAmount, 2, 1);
    form->addWidget(lblJifen, 3, 0);
    form->addWidget(m_edtJifen, 3, 1);
    // Category modes hide the amount and points pair, and save() ignores those boxes for a
    // category.
    for (QWidget* w : {static_cast<QWidget*>(lblAmount), static_cast<QWidget*>(lblJifen),
                       static_cast<QWidget*>(m_edtAmount), static_cast<QWidget*>(m_edtJifen)})
        w->setVisible(gift());
    lay->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter or Return with no modifier moves focus to the next widget, and returning true marks
    // the key as handled. Keys with modifiers and all other keys go on as usual.
    new goodsui::KeyPreview(this, [this](QKeyEvent* e, QWidget*) {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
            goodsui::focusNext(this);
            return true;
        }
        return false;
    });

    // The boxes are filled only in an edit mode with a current row; otherwise they start empty and
    // m_id stays 0.
    if (editing() && m_list && m_list->currentRow() >= 0) {
        m_id = m_list->field(QStringLiteral("F_ID")).toLongLong();
        m_edtCode->setText(m_list->field(QStringLiteral("F_code")).toString());
        m_edtName->setText(m_list->field(QStringLiteral("F_name")).toString());
        if (gift()) {
            // The gift as stored now, with the row version the save is checked against.
            goodsstore::Gift g;
            if (goodsstore::loadGift(*dmData, m_id, &g) == store::Status::Ok) {
                // The stored code and name replace what the list showed.
                m_gift = g;
                m_edtCode->setText(g.code);
                m_edtName->setText(g.name);
            } else {
                m_gift.id = m_id;
                m_gift.rowver = -1; // gone: a save is refused
                // The amount is written both as the current and as the loaded amount.
                m_gift.amount = m_gift.loadedAmount = m_list->field(QStringLiteral("F_amount")).toDouble();
                m_gift.points = m_list->field(QStringLiteral("F_jifen")).toDouble();
            }
            // Both branches fill the boxes from m_gift.
            m_edtAmount->setValue(m_gift.amount);
            m_edtJifen->setValue(m_gift.points);
        }
    }
}

bool TDLGaddSet1::save()
{
    // Shows the message, focuses the box to correct and returns false, so each check can end with
    // return refuse(...).
    const auto refuse = [](const QString& text, QWidget* focus) {
        ShowMess(text, mkInformation);
        focus->setFocus();
        return false;
    };
    const QString code = m_edtCode->text().trimmed();
    const QString name = m_edtName->text().trimmed();
    // The text is trimmed first, so a box holding only spaces counts as empty.
    if (code.isEmpty())
        return refuse(QStringLiteral("编号不能为空！"), m_edtCode);
    if (name.isEmpty())
        return refuse(QStringLiteral("名称不能为空！"), m_edtName);
    const qint64 found =
        gift() ? goodsstore::giftIdOfCode(*dmData, code) : goodsstore::categoryIdOfCode(*dmData, code);
    // In a new mode, any existing code is a duplicate. When editing, a duplicate is only a code
    // owned by another record: editing id 7, a code found at 7 passes and one found at 9 is
    // refused.
    if (found > 0 && (!editing() || found != m_id))
        return refuse(gift() ? QStringLiteral("商品编号重复，请重新输入！")
                             : QStringLiteral("类别编号重复，请重新输入！"),
                      m_edtCode);
    store::Status st = store::Status::Failed;
    if (gift()) {
        // Starting from m_gift lets the loaded fields, such as rowver and loadedAmount, travel
        // with the save.
        goodsstore::Gift g = m_gift;
        g.id = editing() ? m_id : 0;
        g.code = code;
        g.name = name;
        g.amount = m_edtAmount->value();
        g.points = m_edtJifen->value();
        st = goodsstore::saveGift(*dmData, g);
        // m_gift takes the saved values only after a successful save.
        if (st == store::Status::Ok)
            m_gift = g;
    } else {
        // Id 0 asks for a new category.
        goodsstore::Category c{editing() ? m_id : 0, code, name};
        st = goodsstore::saveCategory(*dmData, c);
    }
    // Taken by another copy since the check above.
    if (st == store::Status::Duplicate)
        return refuse(gift() ? QStringLiteral("商品编号重复，请重新输入！")
                             : QStringLiteral("类别编号重复，请重新输入！"),
                      m_edtCode);
    if (st == store::Status::Conflict) {
        ShowMess(store::conflictMessage(), mkWarning);
        return false;
    }
    // Any Refused status, from either branch, shows the message about the system default category.
    if (st == store::Status::Refused) {
        ShowMess(QStringLiteral("服务类为系统默认类别，不能修改！"), mkInformation);
        return false;
    }
    if (st != store::Status::Ok) {
        ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), mkError);
        return false;
    }
    // The callback gets the trimmed code before the dialog closes.
    if (m_reopen)
        m_reopen(code);
    accept();
    return true;
}
