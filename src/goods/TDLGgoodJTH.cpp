/*
 * Dialog that moves stock into or out of one goods row. The row index is taken from the list's
 * current row when the dialog is built. The constructor shows that row's facts in read-only
 * labels, then offers a direction, a quantity and a memo. save() builds a stock move and checks it
 * against the stock read from the database, not the list. It then performs the move and writes the
 * resulting stock back into the list row. The m_leaving flag lets save and Cancel close without
 * the leave question that reject() otherwise asks.
 */
#include "goods/TDLGgoodJTH.h"

#include "core/billcalc.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/grid/displayformat.h"
#include "core/support.h"
#include "goods/goodsui.h"
#include "widgets/TMoneyEdit.h"
#include "stores/billstore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDLGgoodJTH::TDLGgoodJTH(TDataSet* goods, QWidget* parent)
    : QDialog(parent), m_goods(goods), m_row(goods ? goods->currentRow() : -1)
{
    setObjectName(QStringLiteral("DLGgoodJTH"));
    setWindowTitle(QStringLiteral("商品进 (退) 货"));
    auto* lay = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral(" 商品信息 "), this);
    auto* form = new QGridLayout(box);
    const auto f = [this](const char* name) { return m_goods->value(m_row, QLatin1String(name)); };
    const QString money = goodsui::moneyFormat();
    // Labels are UTF-8 literals converted with fromUtf8. Prices use the money format and the stock
    // uses the amount format.
    const struct
    {
        const char* label;
        const char* name;
        QString text;
    } rows[] = {
        {"商品编号：", "lblCode", f("F_code").toString()},
        {"商品名称：", "lblName", f("F_name").toString()},
        {"规    格：", "lblSpec", f("F_spec").toString()},
        {"单    位：", "lblUnit", f("F_unit").toString()},
        {"产    地：", "lblAddress", f("F_address").toString()},
        {"预售单价：", "lblPrice1", displayformat::formatNumber(f("F_price1").toDouble(), money)},
        {"进货价格：", "lblPrice2", displayformat::formatNumber(f("F_price2").toDouble(), money)},
        {"库存数量：", "lblAmount",
         displayformat::formatNumber(f("F_amount").toDouble(), goodsui::amountFormat())},
    };
    int r = 0;
    for (const auto& row : rows) {
        form->addWidget(new QLabel(QString::fromUtf8(row.label), box), r, 0);
        auto* l = new QLabel(row.text, box);
        l->setObjectName(QLatin1String(row.name));
        form->addWidget(l, r++, 1);
    }
    lay->addWidget(box);
    auto* dir = new QHBoxLayout;
    m_rbIn = new QRadioButton(QStringLiteral("进货"), this);
    m_rbIn->setObjectName(QStringLiteral("rbIn"));
    m_rbOut = new QRadioButton(QStringLiteral("退货"), this);
    m_rbOut->setObjectName(QStringLiteral("rbOut"));
    m_rbIn->setChecked(true);
    dir->addWidget(m_rbIn);
    dir->addWidget(m_rbOut);
    dir->addStretch();
    lay->addLayout(dir);
    auto* entry = new QGridLayout;
    m_lblAmount = new QLabel(QStringLiteral("进货数量："), this);
    m_lblAmount->setObjectName(QStringLiteral("lblQuantity"));
    m_edtAmount = goodsui::moneyEdit(this, QStringLiteral("edtQuantity"), 2, false);
    m_edtAmount->setAllowNegative(false);
    m_edtMemo = new QLineEdit(this);
    m_edtMemo->setObjectName(QStringLiteral("edtMemo"));
    m_edtMemo->setMaxLength(255);
    entry->addWidget(m_lblAmount, 0, 0);
    entry->addWidget(m_edtAmount, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("备注信息："), this), 1, 0);
    entry->addWidget(m_edtMemo, 1, 1);
    lay->addLayout(entry);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    // With the two radio buttons exclusive, checking "退货" unchecks "进货", which calls
    // setReturn(true).
    connect(m_rbIn, &QRadioButton::toggled, this, [this](bool in) { setReturn(!in); });
    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_leaving = true;
        QDialog::reject();
    });
}

void TDLGgoodJTH::setReturn(bool ret)
{
    // The check changes only when it disagrees with ret, so a call from the toggled signal does
    // not toggle again.
    if (m_rbOut->isChecked() != ret)
        (ret ? m_rbOut : m_rbIn)->setChecked(true);
    m_lblAmount->setText((ret ? QStringLiteral("退货") : QStringLiteral("进货")) + QStringLiteral("数量："));
}

void TDLGgoodJTH::reject()
{
    // After save or Cancel, m_leaving skips the confirmLeave question.
    if (m_leaving || goodsui::confirmLeave(this))
        QDialog::reject();
}

bool TDLGgoodJTH::save()
{
    // With no row, nothing is saved and no message is shown.
    if (!m_goods || m_row < 0)
        return false;
    const auto f = [this](const char* name) { return m_goods->value(m_row, QLatin1String(name)); };
    billstore::StockMove move;
    move.goodsId = f("F_ID").toInt();
    move.goodsCode = f("F_code").toString().trimmed();
    move.stockIn = m_rbIn->isChecked();
    move.quantity = m_edtAmount->value();
    move.memo = m_edtMemo->text();
    move.price1 = Money::fromValue(f("F_price1"));
    move.price2 = Money::fromValue(f("F_price2"));
    move.operName = dmData->CurrentOperator;
    // The stock as it stands in the database, not as the list last read it.
    const double stock = billstore::stockById(*dmData, move.goodsId);
    // An empty string means the move is acceptable.
    const QString error = billcalc::stockMoveError(move.stockIn, move.quantity, stock);
    if (!error.isEmpty()) {
        ShowMess(error, mkInformation);
        // Focus goes to the quantity only when it is not above zero; the test is written as !(x >
        // 0) so a NaN also counts.
        if (!(move.quantity > 0))
            m_edtAmount->setFocus();
        return false;
    }
    double after = 0;
    billstore::Refusal why = billstore::Refusal::None;
    // On success, moveStock reports the stock after the move in after.
    const store::Status s = billstore::moveStock(*dmData, move, &after, &why);
    if (s == store::Status::Refused && why == billstore::Refusal::StockShort) {
        // Another copy took stock out since the check above.
        ShowMess(QStringLiteral("库存货品已经不足，请检查！"), mkInformation);
        return false;
    }
    if (s == store::Status::Conflict) {
        ShowMess(store::conflictMessage(), mkWarning);
        return false;
    }
    if (s != store::Status::Ok) {
        ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), mkError);
        return false;
    }
    // The list row shows the new stock without being queried again.
    m_goods->setValue(m_row, QStringLiteral("F_amount"), after);
    m_leaving = true;
    accept();
    return true;
}
