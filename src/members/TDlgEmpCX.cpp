/*
 * Collects member search conditions: text boxes, editable lists, a class box filled by the picker,
 * a card-type list and three date ranges, each switched on by a tick box. The range ends start
 * disabled and follow their tick box. Execute runs the dialog and, on 查询 or Ctrl+S, returns
 * conditions(). conditions() copies each field's text and turns each ticked range into a Range
 * with only its ticked ends.
 */
#include "members/TDlgEmpCX.h"

#include "admin/classpicker.h"
#include "core/dmdata.h"
#include "stores/codestore.h"
#include "widgets/TCheckDateEdit.h"
#include "widgets/commandhooks.h"
#include "widgets/dialogkeys.h"
#include "widgets/ui_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fills an editable list with the names of a code kind each time it is entered.
class TCodeCombo : public QComboBox
{
public:
    // Reloads its list from the code store on each focus-in, so codes added since the dialog
    // opened appear.
    TCodeCombo(QWidget* parent, QString kind) : QComboBox(parent), m_kind(std::move(kind)) {}

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        // Without a connection the list is left as it was.
        if (dmData && dmData->connected()) {
            const QString text = currentText();
            clear();
            addItems(codestore::names(*dmData, m_kind));
            // clear() also empties the edit text, so the text typed before focus is put back.
            setCurrentText(text);
        }
        QComboBox::focusInEvent(e);
    }

private:
    QString m_kind;
};

} // namespace

TDlgEmpCX::TDlgEmpCX(QWidget* parent, const QDate& today) : QDialog(parent)
{
    setObjectName(QStringLiteral("TDlgEmpCX"));
    setWindowTitle(QStringLiteral("会员查询对话框"));

    auto* fields = new QGridLayout;
    // Each logical column takes two grid columns, the caption first; for example, row 1, column 1
    // puts the caption in grid column 2 and the field in grid column 3.
    auto addRow = [fields](int row, int col, const QString& caption, QWidget* w) {
        fields->addWidget(new QLabel(caption), row, col * 2);
        fields->addWidget(w, row, col * 2 + 1);
    };
    m_name = textBox(QStringLiteral("edtName"));
    m_sex = listBox(QStringLiteral("cbbSex"), {QStringLiteral("男"), QStringLiteral("女")});
    m_mobile = textBox(QStringLiteral("edtMobile"));
    m_class = textBox(QStringLiteral("edtType"));
    // The class box and its picker button share one grid cell.
    auto* classRow = new QWidget;
    auto* classLay = new QHBoxLayout(classRow);
    classLay->setContentsMargins(0, 0, 0, 0);
    auto* btnClass = new QToolButton(classRow);
    btnClass->setObjectName(QStringLiteral("btnType"));
    btnClass->setText(QStringLiteral("..."));
    m_class->setAccessibleName(QStringLiteral("会员类别"));
    classLay->addWidget(m_class);
    classLay->addWidget(btnClass);
    connect(btnClass, &QToolButton::clicked, this, &TDlgEmpCX::pickClass);
    m_nation = new TCodeCombo(this, QStringLiteral("minzu"));
    m_nation->setObjectName(QStringLiteral("cbbMinzu"));
    m_nation->setEditable(true);
    // Typed text stays as the current text but is not added to the list.
    m_nation->setInsertPolicy(QComboBox::NoInsert);
    m_unit = textBox(QStringLiteral("edtUnit"));
    m_postcode = textBox(QStringLiteral("edtPostcode"));
    m_address = textBox(QStringLiteral("edtAddress"));
    m_homePhone = textBox(QStringLiteral("edtHomePhone"));
    m_email = textBox(QStringLiteral("edtEmail"));
    m_cardNo = textBox(QStringLiteral("edtHycode"));
    m_level = new TCodeCombo(this, QStringLiteral("jibie"));
    m_level->setObjectName(QStringLiteral("cbbJibie"));
    m_level->setEditable(true);
    m_level->setInsertPolicy(QComboBox::NoInsert);
    m_cardType = new QComboBox(this);
    m_cardType->setObjectName(QStringLiteral("cbbIFnew"));
    m_cardType->addItems(
        {QString(), QStringLiteral("1：折扣卡"), QStringLiteral("2：储值卡"), QStringLiteral("3：计次卡")});

    addRow(0, 0, QStringLiteral("姓    名："), m_name);
    addRow(0, 1, QStringLiteral("性     别："), m_sex);
    addRow(1, 0, QStringLiteral("手    机："), m_mobile);
    addRow(1, 1, QStringLiteral("会员类别："), classRow);
    addRow(2, 0, QStringLiteral("民    族："), m_nation);
    addRow(2, 1, QStringLiteral("单位名称："), m_unit);
    addRow(3, 0, QStringLiteral("邮    编："), m_postcode);
    addRow(3, 1, QStringLiteral("地    址："), m_address);
    addRow(4, 0, QStringLiteral("联系电话："), m_homePhone);
    addRow(4, 1, QStringLiteral("电子信箱："), m_email);
    addRow(5, 0, QStringLiteral("会员卡号："), m_cardNo);
    addRow(5, 1, QStringLiteral("会员级别："), m_level);
    addRow(6, 0, QStringLiteral("办卡类型："), m_cardType);

    auto* ranges = new QGridLayout;
    const QString captions[3] = {QStringLiteral("办卡日期：自"), QStringLiteral("到期日期：自"),
                                 QStringLiteral("生        日：自")};
    const QString names[3] = {QStringLiteral("FromDate"), QStringLiteral("ToDate"),
                              QStringLiteral("Birthday")};
    // The from ends start on the first day of today's month and the to ends on today.
    const QDate monthStart(today.year(), today.month(), 1);
    for (int i = 0; i < 3; ++i) {
        m_rangeBox[i] = new QCheckBox(captions[i], this);
        m_rangeBox[i]->setObjectName(QStringLiteral("chk") + names[i]);
        m_from[i] = new TCheckDateEdit(this);
        m_from[i]->setObjectName(QStringLiteral("dtp") + names[i] + QStringLiteral("1"));
        m_to[i] = new TCheckDateEdit(this);
        m_to[i]->setObjectName(QStringLiteral("dtp") + names[i] + QStringLiteral("2"));
        for (TCheckDateEdit* p : {m_from[i], m_to[i]}) {
            // Both ends start ticked but disabled until their range's tick box is set.
            p->setChecked(true);
            p->setEnabled(false);
            if (i == 2)
                p->dateEdit()->setDisplayFormat(QStringLiteral("MM月dd日"));
        }
        // The range's tick box is its caption: name both ends after it.
        const QString range = QString(captions[i]).remove(QStringLiteral("：自")).remove(QLatin1Char(' '));
        m_from[i]->dateEdit()->setAccessibleName(range + QStringLiteral("起"));
        m_to[i]->dateEdit()->setAccessibleName(range + QStringLiteral("止"));
        m_from[i]->setDate(monthStart);
        m_to[i]->setDate(today);
        ranges->addWidget(m_rangeBox[i], i, 0);
        ranges->addWidget(m_from[i], i, 1);
        ranges->addWidget(new QLabel(QStringLiteral("至")), i, 2);
        ranges->addWidget(m_to[i], i, 3);
        connect(m_rangeBox[i], &QCheckBox::toggled, this, [this, i](bool on) {
            // Toggling changes only whether the ends can be used; their own ticks and dates are
            // kept.
            m_from[i]->setEnabled(on);
            m_to[i]->setEnabled(on);
        });
    }

    auto* buttons = new QHBoxLayout;
    auto* btnQuery = new QPushButton(QStringLiteral("查询(&P)"), this);
    btnQuery->setObjectName(QStringLiteral("btnQuery"));
    auto* btnClose = new QPushButton(QStringLiteral("关闭(&C)"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addStretch();
    buttons->addWidget(btnQuery);
    buttons->addWidget(btnClose);
    connect(btnQuery, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &QDialog::accept);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fields);
    lay->addLayout(ranges);
    lay->addLayout(buttons);
    installEnterAsTab(this);
    linkLabelsToFields(this);
}

QLineEdit* TDlgEmpCX::textBox(const QString& name)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    return e;
}

QComboBox* TDlgEmpCX::listBox(const QString& name, const QStringList& items)
{
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    // Index -1 leaves the list blank, so its text stays empty until the user picks or types
    // something.
    c->setCurrentIndex(-1);
    return c;
}

void TDlgEmpCX::pickClass()
{
    const QString chosen = PickClass(this, QStringLiteral("memtype"), m_class->text());
    if (!chosen.isEmpty())
        m_class->setText(chosen);
}

std::optional<memberquery::Range> TDlgEmpCX::range(int i) const
{
    // An unticked range gives no condition at all. In a ticked range, an unticked end is left
    // unset in the Range.
    if (!m_rangeBox[i]->isChecked())
        return std::nullopt;
    memberquery::Range r;
    if (m_from[i]->isChecked())
        r.from = m_from[i]->date();
    if (m_to[i]->isChecked())
        r.to = m_to[i]->date();
    return r;
}

memberquery::Conditions TDlgEmpCX::conditions() const
{
    memberquery::Conditions c;
    c.name = m_name->text();
    c.sex = m_sex->currentText();
    c.mobile = m_mobile->text();
    c.classPath = m_class->text();
    c.nation = m_nation->currentText();
    c.unit = m_unit->text();
    c.postcode = m_postcode->text();
    c.address = m_address->text();
    c.homePhone = m_homePhone->text();
    c.email = m_email->text();
    c.cardNo = m_cardNo->text();
    c.level = m_level->currentText();
    if (m_cardType->currentIndex() > 0)
        c.cardType = m_cardType->currentIndex() - 1;
    c.issued = range(0);
    c.expires = range(1);
    c.birthday = range(2);
    return c;
}

std::optional<memberquery::Conditions> TDlgEmpCX::Execute(QWidget* parent)
{
    TDlgEmpCX dlg(parent);
    if (commands::execDialog(dlg) != QDialog::Accepted)
        return std::nullopt;
    return dlg.conditions();
}
