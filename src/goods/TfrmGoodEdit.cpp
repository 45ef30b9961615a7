/*
 * Builds and runs the goods editor dialog, which either creates an article or edits the one at the
 * current row of the opener's goods list. The constructor lays out the fields, then either loads
 * the current list row through loadFromList or blanks the form through clearFields, depending on
 * the mode. m_id, m_rowver and m_loadedType carry what was loaded over to save. save checks the
 * form, files the article through goodsstore and then calls the opener's reopen callback with the
 * code, so the list is reread and positioned on it. In Edit mode navigate moves the shared list's
 * current row and reloads, so the list and the form stay on the same article.
 */
#include "goods/TfrmGoodEdit.h"

#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "goods/goodsui.h"
#include "widgets/TMoneyEdit.h"
#include "stores/goodsstore.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Text of the hidden help panel on the minimum discount. A member discount applies unless it is
// below the article's minimum, a minimum of 1 turns member discounts off, and a minimum of 0
// leaves the member discount alone. For example, with a minimum of 0.8 a 0.9 member pays 0.9 and a
// 0.7 member pays 0.8.
QString TfrmGoodEdit::helpText()
{
    return QStringLiteral(
        "  在商品项目设置中有个属性 “最低折扣”这里给大家详细解释一下，比如啤酒这个商品我们设置 "
        "“最低折扣”为8折，那么不同人消费这个啤酒折扣会有所不同，比如普通会员消费打9折，那么普通会员消费啤酒就"
        "打9折。"
        "高级会员打折属性是7折，那么当他消费这啤酒时，7折小于最低折扣8折，那么还按照8折来走。 "
        "如果最低折扣是1，那么所有会员消费这个商品都不再打折，这样设置适合特价商品的情况。"
        "如果最低折扣是0，那么此商品的实际折扣按照会员折扣来确定。");
}

TfrmGoodEdit::TfrmGoodEdit(Mode mode, TDataSet* list, std::function<void(const QString&)> reopen,
                           QWidget* parent)
    : QDialog(parent), m_mode(mode), m_list(list), m_reopen(std::move(reopen))
{
    setObjectName(QStringLiteral("frmGoodEdit"));
    setWindowTitle(mode == Edit ? QStringLiteral("商品资料 - 修改") : QStringLiteral("商品资料 - 新增"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    int row = 0;
    // Puts a label and its field on the next grid row and advances row, so the fields appear in
    // the order of the calls below; span lets a field cover more than one column.
    const auto add = [&](const QString& label, QWidget* w, int span = 1) {
        auto* l = new QLabel(label, this);
        // The rate row holds the box with its note: the box is the field.
        l->setBuddy(
            w->focusPolicy() == Qt::NoFocus && w->findChild<TMoneyEdit*>() ? w->findChild<TMoneyEdit*>() : w);
        form->addWidget(l, row, 0);
        form->addWidget(w, row, 1, 1, span);
        ++row;
    };
    m_cmbType = new goodsui::TRefillCombo(this, QStringLiteral("cmbType"), &goodsui::categoryNames);
    const auto line = [this](const QString& name, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(width);
        return e;
    };
    m_edtCode = line(QStringLiteral("edtCode"), 50);
    m_edtName = line(QStringLiteral("edtName"), 50);
    m_edtSpec = line(QStringLiteral("edtSpec"), 50);
    m_edtAddress = line(QStringLiteral("edtAddress"), 200);
    m_cmbUnit = new goodsui::TRefillCombo(this, QStringLiteral("cmbUnit"), &goodsui::unitNames);
    m_edtPrice1 = goodsui::moneyEdit(this, QStringLiteral("edtPrice1"), 4, true);
    m_edtPrice2 = goodsui::moneyEdit(this, QStringLiteral("edtPrice2"), 4, true);
    m_edtAmount = goodsui::moneyEdit(this, QStringLiteral("edtAmount"), 2, false);
    m_edtRate = goodsui::moneyEdit(this, QStringLiteral("edtRate"), 2, false);
    m_edtRate->setAllowNegative(false);
    // The minimum discount is a factor from 0 to 1, as the note beside it says: 0.8 is 20 percent
    // off.
    m_edtRate->setRange(0, 1);
    m_edtPrice1->setAllowNegative(false);
    m_edtPrice2->setAllowNegative(false);
    m_memMem = new QPlainTextEdit(this);
    m_memMem->setObjectName(QStringLiteral("memMem"));
    // Tab leaves the memo instead of being typed into it, so the whole form can be walked with the
    // keyboard.
    m_memMem->setTabChangesFocus(true);
    m_memMem->setMaximumHeight(70);

    add(QStringLiteral("类    型："), m_cmbType);
    add(QStringLiteral("编    号："), m_edtCode);
    add(QStringLiteral("名    称："), m_edtName);
    add(QStringLiteral("规    格："), m_edtSpec);
    add(QStringLiteral("产    地："), m_edtAddress);
    add(QStringLiteral("单    位："), m_cmbUnit);
    add(QStringLiteral("预售单价："), m_edtPrice1);
    add(QStringLiteral("进货价格："), m_edtPrice2);
    add(QStringLiteral("库存数量："), m_edtAmount);
    auto* rateRow = new QWidget(this);
    auto* rateLay = new QHBoxLayout(rateRow);
    rateLay->setContentsMargins(0, 0, 0, 0);
    rateLay->addWidget(m_edtRate);
    rateLay->addWidget(new QLabel(QStringLiteral("注：0.8为八折"), rateRow));
    auto* btnDetail = new QPushButton(QStringLiteral("详细"), rateRow);
    btnDetail->setObjectName(QStringLiteral("btnDetail"));
    // Click focus only keeps the help button out of the Tab and Enter chain between the fields.
    btnDetail->setFocusPolicy(Qt::ClickFocus);
    rateLay->addWidget(btnDetail);
    add(QStringLiteral("最低折扣："), rateRow);
    add(QStringLiteral("备注信息："), m_memMem);
    lay->addLayout(form);

    m_help = new QFrame(this);
    m_help->setObjectName(QStringLiteral("pnlHelp"));
    m_help->setFrameShape(QFrame::StyledPanel);
    auto* helpLay = new QVBoxLayout(m_help);
    auto* helpLabel = new QLabel(helpText(), m_help);
    helpLabel->setObjectName(QStringLiteral("lblHelp"));
    helpLabel->setWordWrap(true);
    // Double-clicking the help text hides the panel again through eventFilter.
    helpLabel->installEventFilter(this);
    helpLay->addWidget(helpLabel);
    m_help->hide();
    lay->addWidget(m_help);

    auto* bottom = new QHBoxLayout;
    m_chkContinue = new QCheckBox(QStringLiteral("连续新增"), this);
    m_chkContinue->setObjectName(QStringLiteral("chkContinue"));
    // Continuous adding is offered only when creating, and the record navigator only when editing,
    // because the navigator moves the opener's list.
    m_chkContinue->setVisible(mode == New);
    bottom->addWidget(m_chkContinue);
    m_nav = new QWidget(this);
    m_nav->setObjectName(QStringLiteral("navGoods"));
    auto* navLay = new QHBoxLayout(m_nav);
    navLay->setContentsMargins(0, 0, 0, 0);
    const QStringList navNames{QStringLiteral("btnFirst"), QStringLiteral("btnPrior"),
                               QStringLiteral("btnNext"), QStringLiteral("btnLast")};
    const QStringList navTexts{QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"),
                               QStringLiteral(">|")};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(navTexts.at(i), m_nav);
        b->setObjectName(navNames.at(i));
        b->setFocusPolicy(Qt::ClickFocus);
        // Each button passes its index, which navigate maps to first, prior, next or last.
        connect(b, &QPushButton::clicked, this, [this, i] { navigate(i); });
        navLay->addWidget(b);
    }
    m_nav->setVisible(mode == Edit);
    bottom->addWidget(m_nav);
    bottom->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    lay->addLayout(bottom);

    connect(btnDetail, &QPushButton::clicked, this, &TfrmGoodEdit::toggleHelp);
    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    // Cancel marks the dialog as leaving and closes through the base class, so the confirmation in
    // the reject override is not asked.
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_leaving = true;
        QDialog::reject();
    });
    // Enter or Return without modifiers moves focus to the next field and is consumed by returning
    // true. Inside the memo, whose key events may come from its viewport child, the key is left
    // alone so it breaks the line.
    new goodsui::KeyPreview(this, [this](QKeyEvent* e, QWidget* target) {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier &&
            !qobject_cast<QPlainTextEdit*>(target) &&
            !qobject_cast<QPlainTextEdit*>(target->parentWidget())) {
            goodsui::focusNext(this);
            return true;
        }
        return false;
    });

    // In Edit mode stock can't be typed: the field is read-only, is skipped by focus, and shows
    // only the loaded value.
    if (mode == Edit) {
        m_edtAmount->setReadOnly(true);
        m_edtAmount->setFocusPolicy(Qt::NoFocus);
        loadFromList();
    } else {
        clearFields();
    }
}

// Only double clicks on the help label are taken here; every other event goes on to the base
// filter.
bool TfrmGoodEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("lblHelp")) {
        toggleHelp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmGoodEdit::toggleHelp()
{
    m_help->setVisible(!m_help->isVisible());
}

// Escape, the window's close button and any other reject path ask goodsui::confirmLeave first,
// unless save or Cancel has already set m_leaving.
void TfrmGoodEdit::reject()
{
    if (m_leaving || goodsui::confirmLeave(this))
        QDialog::reject();
}

void TfrmGoodEdit::clearFields()
{
    // m_id and m_rowver go back to 0, so the next save files a new article.
    m_id = 0;
    m_rowver = 0;
    m_cmbType->setEditText(QString());
    for (QLineEdit* e : {m_edtCode, m_edtName, m_edtSpec, m_edtAddress})
        e->clear();
    m_cmbUnit->setEditText(QString());
    for (TMoneyEdit* e : {m_edtPrice1, m_edtPrice2, m_edtAmount, m_edtRate})
        e->setValue(0);
    m_memMem->clear();
}

// Does nothing without a list or a current row, and the form keeps what it shows. Otherwise it
// reads the article by the row's F_ID from the store, so the form and m_rowver hold the stored
// state rather than the list's copy.
void TfrmGoodEdit::loadFromList()
{
    if (!m_list || m_list->currentRow() < 0)
        return;
    // The article as stored now, with the row version the save is checked against.
    goodsstore::Goods g;
    const qint64 id = m_list->field(QStringLiteral("F_ID")).toLongLong();
    if (goodsstore::load(*dmData, id, &g) != store::Status::Ok) {
        // Gone since the list was read: shown as listed, and a save is refused.
        const auto f = [this](const char* name) { return m_list->field(QLatin1String(name)); };
        g.id = id;
        g.rowver = -1;
        g.type = f("F_type").toString();
        g.code = f("F_code").toString();
        g.name = f("F_name").toString();
        g.spec = f("F_spec").toString();
        g.address = f("F_address").toString();
        g.unit = f("F_unit").toString();
        g.price1 = Money::fromValue(f("F_price1"));
        g.price2 = Money::fromValue(f("F_price2"));
        g.amount = f("F_amount").toDouble();
        g.rate = f("F_rate").toDouble();
        g.memo = f("F_mem").toString();
    }
    m_id = g.id;
    m_rowver = g.rowver;
    // Kept so save can accept this category even if it has since left the category list.
    m_loadedType = g.type;
    m_cmbType->setEditText(g.type);
    m_edtCode->setText(g.code);
    m_edtName->setText(g.name);
    m_edtSpec->setText(g.spec);
    m_edtAddress->setText(g.address);
    m_cmbUnit->setEditText(g.unit);
    m_edtPrice1->setValue(g.price1.toDouble());
    m_edtPrice2->setValue(g.price2.toDouble());
    m_edtAmount->setValue(g.amount);
    m_edtRate->setValue(g.rate);
    m_memMem->setPlainText(g.memo);
}

// Returns on a missing or empty list. The candidate rows are bounded by the list: with 5 rows and
// the cursor on row 4, next stays on 4, and from row 0 prior stays on 0. A step outside 0..3 is
// clamped to first or last.
void TfrmGoodEdit::navigate(int step)
{
    if (!m_list || m_list->isEmpty())
        return;
    const int last = m_list->recordCount() - 1;
    const int rows[] = {0, std::max(0, m_list->currentRow() - 1), std::min(last, m_list->currentRow() + 1),
                        last};
    m_list->setCurrentRow(rows[std::clamp(step, 0, 3)]);
    loadFromList();
}

bool TfrmGoodEdit::save()
{
    // Shows the message, puts the cursor on the offending field and yields false. Each check below
    // therefore stops at the first failure, in the order code, name, prices, category, duplicate
    // code.
    const auto refuse = [](const QString& text, QWidget* focus) {
        ShowMess(text, mkInformation);
        focus->setFocus();
        return false;
    };
    const QString code = m_edtCode->text().trimmed();
    if (code.isEmpty())
        return refuse(QStringLiteral("编号不能为空！"), m_edtCode);
    if (m_edtName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("名称不能为空！"), m_edtName);
    if (!(m_edtPrice1->value() > 0))
        return refuse(QStringLiteral("预售单价必须大于0！"), m_edtPrice1);
    if (!(m_edtPrice2->value() > 0))
        return refuse(QStringLiteral("进货价格必须大于0！"), m_edtPrice2);
    if (m_cmbType->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("货品类型不能为空！"), m_cmbType);
    // Goods are filed under a category of the list. An article whose category
    // was deleted since it was filed may keep it.
    const QString typed = m_cmbType->currentText().trimmed();
    // An empty result means the typed text names no listed category. Only then is the loaded type
    // tried, compared without surrounding spaces and ignoring case.
    QString type = goodsstore::categoryNamed(*dmData, typed);
    if (type.isEmpty() && m_mode == Edit && typed.compare(m_loadedType.trimmed(), Qt::CaseInsensitive) == 0)
        type = typed;
    if (type.isEmpty())
        return refuse(QStringLiteral("商品类别“") + typed +
                          QStringLiteral("”不存在，请从列表中选择已有的类别！"),
                      m_cmbType);
    // A code held by another article is refused. In Edit mode the article's own id is allowed, and
    // a result of 0 or less means the code is free.
    const qint64 found = goodsstore::idOfCode(*dmData, code);
    if (found > 0 && (m_mode != Edit || found != m_id))
        return refuse(QStringLiteral("商品编号重复，请重新输入！"), m_edtCode);

    goodsstore::Goods g;
    // A new article goes in with id 0. An edit carries m_id and the row version it loaded, so the
    // store can answer Conflict when the row has changed.
    g.id = m_mode == Edit ? m_id : 0;
    g.rowver = m_rowver;
    g.type = type;
    g.code = code;
    g.name = m_edtName->text();
    g.spec = m_edtSpec->text();
    g.address = m_edtAddress->text();
    g.unit = m_cmbUnit->currentText();
    g.price1 = Money::fromDouble(m_edtPrice1->value());
    g.price2 = Money::fromDouble(m_edtPrice2->value());
    g.amount = m_edtAmount->value(); // new goods only: an edit leaves the stock to sales and movements
    g.rate = m_edtRate->value();
    g.memo = m_memMem->toPlainText();
    const store::Status st = goodsstore::save(*dmData, g);
    // Taken by another copy since the check above.
    if (st == store::Status::Duplicate)
        return refuse(QStringLiteral("商品编号重复，请重新输入！"), m_edtCode);
    if (st == store::Status::Conflict) {
        ShowMess(store::conflictMessage(), mkWarning);
        return false;
    }
    if (st != store::Status::Ok) {
        ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), mkError);
        return false;
    }
    // Keeps the row version that g holds after the save.
    if (m_mode == Edit)
        m_rowver = g.rowver;
    // The opener rereads its list on the saved code. In Edit mode that list is m_list, so its
    // current row moves to this article.
    if (m_reopen)
        m_reopen(code);
    if (m_mode == New && m_chkContinue->isChecked()) {
        // The next article is most likely of the same category.
        clearFields();
        m_cmbType->setEditText(type);
        m_edtCode->setFocus();
        return true;
    }
    m_leaving = true;
    accept();
    return true;
}
