/*
 * Edits one member record: personal details, card number, level and rate, card type, and a lower
 * panel of dates, consumption, points and memo. The second lower panel also holds the promotion
 * mode, password and balance used by the two card types at combo indexes 1 and 2. prepare (called
 * by open) sets new or edit mode, fills the level list, and then either clears the fields or loads
 * a member through memberstore. Choosing a card type switches panels and carries the typed values
 * across. save validates the input, builds a memberstore::Member (starting from the loaded one in
 * edit mode), writes it, emits saved, and then closes or clears for the next entry. In edit mode,
 * the admin operator also gets buttons that step through the member list data set.
 */
#include "members/TfrmMemEdit.h"

#include "admin/classpicker.h"
#include "core/calc.h"
#include "core/cardcalc.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/memberphoto.h"
#include "core/support.h"
#include "members/TfrmImageDisp.h"
#include "stores/cardstore.h"
#include "widgets/TCheckDateEdit.h"
#include "widgets/TMoneyEdit.h"
#include "widgets/commandhooks.h"
#include "widgets/dialogkeys.h"
#include "widgets/ui_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// These display formats are handed to TMoneyEdit. The two money formats carry the currency sign,
// while the count format has none and is used where a card counts uses rather than money.
const QString kMoneyFormat = QStringLiteral("￥,0.00##;-￥,0.00##");
const QString kOpeningFormat = QStringLiteral("￥,0.00;-￥,0.00");
const QString kCountFormat = QStringLiteral(",0.##;-,0.##");
// These are the two status items. save writes the chosen text itself into the record's status.
const QString kUsable = QStringLiteral("可  用");
const QString kLost = QStringLiteral("不可用");

// Line edits default to 50 characters; callers pass a larger limit for the address and e-mail
// fields.
QLineEdit* textBox(QWidget* parent, const QString& name, int maxLength = 50)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

TMoneyEdit* numberBox(QWidget* parent, const QString& name, int decimals, const QString& format = QString())
{
    auto* e = new TMoneyEdit(parent, decimals);
    e->setObjectName(name);
    e->setDisplayFormat(format);
    return e;
}

QLabel* label(QWidget* parent, const QString& text, const QString& name = QString())
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Line edits become read-only so their text stays readable and selectable; other widgets are
// disabled instead. Either way they lose focus, so tabbing skips them.
void setFixed(QWidget* w, bool fixed)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(fixed);
    else
        w->setEnabled(!fixed);
    w->setFocusPolicy(fixed ? Qt::NoFocus : Qt::StrongFocus);
}

} // namespace

// The event filters need the widgets that buildWindow creates, so they are installed after it
// runs.
TfrmMemEdit::TfrmMemEdit(QWidget* parent, TDataSet* memberList) : QDialog(parent), m_list(memberList)
{
    setObjectName(QStringLiteral("frmMemEdit"));
    setWindowTitle(QStringLiteral("会员档案资料"));
    buildWindow();
    linkLabelsToFields(this);
    installEnterAsTab(this);
    m_type->installEventFilter(this);
    m_minzu->installEventFilter(this);
    m_photoBox->installEventFilter(this);
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // A lambda is used because save returns bool; Ctrl+S follows the same path as the OK button.
    connect(save, &QShortcut::activated, this, [this] { this->save(); });
}

// The suffix s keeps object names distinct between the two panels. Only the call with cards set
// creates the shared promotion, password and balance widgets, which other methods use without
// checking, so panel 2 must be built with cards true.
QWidget* TfrmMemEdit::buildPanel(Panel& p, const QString& s, bool cards)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsPanel") + s);
    p.fromDate = new TCheckDateEdit(page);
    p.fromDate->setObjectName(QStringLiteral("dtpFromDate") + s);
    p.toDate = new TCheckDateEdit(page);
    p.toDate->setObjectName(QStringLiteral("dtpToDate") + s);
    p.hyXF = numberBox(page, QStringLiteral("edtHyXF") + s, 4, kMoneyFormat);
    // The running consumption and points totals are only displayed here; in new mode save reads
    // them, and in edit mode the loaded values are kept.
    p.hyXF->setReadOnly(true);
    p.hyXF->setFocusPolicy(Qt::NoFocus);
    p.hyJF = numberBox(page, QStringLiteral("edtHyJF") + s, 2);
    p.hyJF->setReadOnly(true);
    p.hyJF->setFocusPolicy(Qt::NoFocus);
    p.beginJF = numberBox(page, QStringLiteral("edtBeginJF") + s, 2);
    p.beginXF = numberBox(page, QStringLiteral("edtBeginXF") + s, 4, kMoneyFormat);
    p.mem = new QPlainTextEdit(page);
    p.mem->setObjectName(QStringLiteral("memMem") + s);
    // Without this, Tab would insert a tab character into the memo instead of moving focus on.
    p.mem->setTabChangesFocus(true);
    p.lblHyXF = label(page, QStringLiteral("累计消费："), QStringLiteral("lblHyXF") + s);
    p.lblBeginXF = label(page, QStringLiteral("初始消费金额："), QStringLiteral("lblBeginXF") + s);

    auto* g = new QGridLayout(page);
    int row = 0;
    g->addWidget(label(page, QStringLiteral("办卡日期：")), row, 0);
    g->addWidget(p.fromDate, row, 1);
    g->addWidget(label(page, QStringLiteral("到期日期：")), row, 2);
    g->addWidget(p.toDate, row, 3);
    ++row;
    g->addWidget(p.lblHyXF, row, 0);
    g->addWidget(p.hyXF, row, 1);
    g->addWidget(label(page, QStringLiteral("当前会员积分：")), row, 2);
    g->addWidget(p.hyJF, row, 3);
    ++row;
    g->addWidget(label(page, QStringLiteral("初始积分：")), row, 0);
    g->addWidget(p.beginJF, row, 1);
    g->addWidget(p.lblBeginXF, row, 2);
    g->addWidget(p.beginXF, row, 3);
    ++row;
    if (cards) {
        m_yhType = new QComboBox(page);
        m_yhType->setObjectName(QStringLiteral("cbbYHtype"));
        m_yhMemo = label(page, QString(), QStringLiteral("lblYHmemo"));
        m_yhMemo->setStyleSheet(QStringLiteral("color: red;"));
        m_yhMemo->setWordWrap(true);
        m_password = textBox(page, QStringLiteral("edtPSword"));
        m_password->setEchoMode(QLineEdit::Password);
        m_password2 = textBox(page, QStringLiteral("edtPSword2"));
        m_password2->setEchoMode(QLineEdit::Password);
        m_beginJE = numberBox(page, QStringLiteral("edtBeginJE"), 4, kMoneyFormat);
        m_lblBeginJE = label(page, QStringLiteral("开户金额："), QStringLiteral("lblBeginJE"));
        m_btnToCash = button(page, QStringLiteral("btnXFtoCash"), QStringLiteral("累计消费转现金"));
        // Hidden until updateConversionButton finds that the loaded promotion converts consumption
        // to cash.
        m_btnToCash->setVisible(false);
        g->addWidget(label(page, QStringLiteral("优惠方式：")), row, 0);
        g->addWidget(m_yhType, row, 1);
        g->addWidget(m_yhMemo, row, 2, 1, 2);
        ++row;
        g->addWidget(label(page, QStringLiteral("会员密码：")), row, 0);
        g->addWidget(m_password, row, 1);
        g->addWidget(label(page, QStringLiteral("确认密码：")), row, 2);
        g->addWidget(m_password2, row, 3);
        ++row;
        g->addWidget(m_lblBeginJE, row, 0);
        g->addWidget(m_beginJE, row, 1);
        g->addWidget(m_btnToCash, row, 2, 1, 2);
        ++row;
        // activated fires only on user choices, so programmatic selections in loadRecord do not
        // reach modeChosen, and loadRecord sets the memo itself.
        connect(m_yhType, &QComboBox::activated, this, &TfrmMemEdit::modeChosen);
        connect(m_btnToCash, &QPushButton::clicked, this, &TfrmMemEdit::convertConsumption);
    }
    g->addWidget(label(page, QStringLiteral("备    注：")), row, 0, Qt::AlignTop);
    g->addWidget(p.mem, row, 1, 1, 3);
    g->setRowStretch(row, 1);
    return page;
}

void TfrmMemEdit::buildWindow()
{
    m_heading = label(this, QStringLiteral("会 员 档 案"), QStringLiteral("lblHeading"));
    QFont hf = m_heading->font();
    hf.setPointSizeF(hf.pointSizeF() * 1.6);
    hf.setBold(true);
    m_heading->setFont(hf);
    m_heading->setAlignment(Qt::AlignCenter);

    // Person.
    auto* person = new QGroupBox(this);
    person->setObjectName(QStringLiteral("gbPerson"));
    m_name = textBox(person, QStringLiteral("edtName"));
    m_male = new QRadioButton(QStringLiteral("男"), person);
    m_male->setObjectName(QStringLiteral("rbMale"));
    m_female = new QRadioButton(QStringLiteral("女"), person);
    m_female->setObjectName(QStringLiteral("rbFemale"));
    m_male->setChecked(true);
    m_movePhone = textBox(person, QStringLiteral("edtMovePhone"));
    m_birthday = new TCheckDateEdit(person);
    m_birthday->setObjectName(QStringLiteral("dtpBirthday"));
    m_type = textBox(person, QStringLiteral("edtType"));
    auto* btnType = button(person, QStringLiteral("btnType"), QStringLiteral("..."));
    // The picker button is skipped by focus; pressing Enter in an empty type box opens the picker
    // instead (see eventFilter).
    btnType->setFocusPolicy(Qt::NoFocus);
    connect(btnType, &QPushButton::clicked, this, &TfrmMemEdit::pickClass);
    m_unit = textBox(person, QStringLiteral("edtUnit"));
    m_postcode = textBox(person, QStringLiteral("edtPostcode"));
    m_address = textBox(person, QStringLiteral("edtAddress"), 255);
    m_homePhone = textBox(person, QStringLiteral("edtHomePhone"));
    m_minzu = new QComboBox(person);
    m_minzu->setObjectName(QStringLiteral("cbbMinzu"));
    m_minzu->setEditable(true);
    // Typed nations are not added to the list, and the list is refilled from the database each
    // time the box gains focus.
    m_minzu->setInsertPolicy(QComboBox::NoInsert);
    m_minzu->lineEdit()->setMaxLength(50);
    m_email = textBox(person, QStringLiteral("edtEmail"), 100);
    m_zjName = textBox(person, QStringLiteral("edtZJname"));
    m_zjCode = textBox(person, QStringLiteral("edtZJcode"));

    m_photoBox = label(person, QString(), QStringLiteral("imgPhoto"));
    // showPhoto scales the photo to fit this fixed box, less a 4-pixel margin.
    m_photoBox->setFixedSize(120, 150);
    m_photoBox->setFrameShape(QFrame::Box);
    m_photoBox->setAlignment(Qt::AlignCenter);
    m_photoBox->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* actLoad = new QAction(QStringLiteral("载入图片"), m_photoBox);
    actLoad->setObjectName(QStringLiteral("actLoadPhoto"));
    auto* actClear = new QAction(QStringLiteral("清空显示"), m_photoBox);
    actClear->setObjectName(QStringLiteral("actClearPhoto"));
    m_photoBox->addAction(actLoad);
    m_photoBox->addAction(actClear);
    connect(actLoad, &QAction::triggered, this, &TfrmMemEdit::openPhotoViewer);
    connect(actClear, &QAction::triggered, this, &TfrmMemEdit::clearPhoto);
    auto* btnLoad = button(person, QStringLiteral("btnLoadPhoto"), QStringLiteral("载入图片"));
    auto* btnClear = button(person, QStringLiteral("btnClearPhoto"), QStringLiteral("清空显示"));
    btnLoad->setFocusPolicy(Qt::NoFocus);
    btnClear->setFocusPolicy(Qt::NoFocus);
    connect(btnLoad, &QPushButton::clicked, this, &TfrmMemEdit::openPhotoViewer);
    connect(btnClear, &QPushButton::clicked, this, &TfrmMemEdit::clearPhoto);

    auto* pg = new QGridLayout(person);
    auto* sex = new QHBoxLayout;
    sex->addWidget(m_male);
    sex->addWidget(m_female);
    sex->addStretch();
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(m_type, 1);
    typeRow->addWidget(btnType);
    int r = 0;
    pg->addWidget(label(person, QStringLiteral("姓    名：")), r, 0);
    pg->addWidget(m_name, r, 1);
    pg->addWidget(label(person, QStringLiteral("性别：")), r, 2);
    pg->addLayout(sex, r, 3);
    ++r;
    pg->addWidget(label(person, QStringLiteral("手    机：")), r, 0);
    pg->addWidget(m_movePhone, r, 1);
    pg->addWidget(label(person, QStringLiteral("出生日期：")), r, 2);
    pg->addWidget(m_birthday, r, 3);
    ++r;
    pg->addWidget(label(person, QStringLiteral("会员类别：")), r, 0);
    pg->addLayout(typeRow, r, 1);
    pg->addWidget(label(person, QStringLiteral("单位名称：")), r, 2);
    pg->addWidget(m_unit, r, 3);
    ++r;
    pg->addWidget(label(person, QStringLiteral("邮    编：")), r, 0);
    pg->addWidget(m_postcode, r, 1);
    pg->addWidget(label(person, QStringLiteral("地    址：")), r, 2);
    pg->addWidget(m_address, r, 3);
    ++r;
    pg->addWidget(label(person, QStringLiteral("联系电话：")), r, 0);
    pg->addWidget(m_homePhone, r, 1);
    pg->addWidget(label(person, QStringLiteral("民    族：")), r, 2);
    pg->addWidget(m_minzu, r, 3);
    ++r;
    pg->addWidget(label(person, QStringLiteral("电子信箱：")), r, 0);
    pg->addWidget(m_email, r, 1);
    pg->addWidget(label(person, QStringLiteral("证件名称：")), r, 2);
    pg->addWidget(m_zjName, r, 3);
    ++r;
    pg->addWidget(label(person, QStringLiteral("证件号码：")), r, 0);
    pg->addWidget(m_zjCode, r, 1);
    auto* photoCol = new QVBoxLayout;
    photoCol->addWidget(m_photoBox);
    photoCol->addWidget(btnLoad);
    photoCol->addWidget(btnClear);
    photoCol->addStretch();
    // The photo column spans every person row in the fifth grid column.
    pg->addLayout(photoCol, 0, 4, r + 1, 1);

    // Card.
    auto* card = new QGroupBox(this);
    card->setObjectName(QStringLiteral("gbCard"));
    m_hyCode = textBox(card, QStringLiteral("edtHYcode"));
    m_jibie = new QComboBox(card);
    m_jibie->setObjectName(QStringLiteral("cbbJibie"));
    m_rate = numberBox(card, QStringLiteral("edtRate"), 4);
    m_ifNew = new QComboBox(card);
    m_ifNew->setObjectName(QStringLiteral("cbbIFnew"));
    // The index of the chosen item is the card type that gets stored: 0, 1 or 2, or -1 when
    // nothing is chosen.
    m_ifNew->addItems(
        {QStringLiteral("1：折扣卡"), QStringLiteral("2：储值卡"), QStringLiteral("3：计次卡")});
    m_status = new QComboBox(card);
    m_status->setObjectName(QStringLiteral("cbbHYstatus"));
    m_status->addItems({kUsable, kLost});
    connect(m_jibie, &QComboBox::activated, this, &TfrmMemEdit::levelChosen);
    // Choosing a status also re-applies the level's rate, so any rate typed by hand is
    // overwritten.
    connect(m_status, &QComboBox::activated, this, &TfrmMemEdit::levelChosen);
    connect(m_ifNew, &QComboBox::activated, this, &TfrmMemEdit::cardTypeChosen);
    auto* cg = new QGridLayout(card);
    auto* rateRow = new QHBoxLayout;
    m_rate->setAccessibleName(QStringLiteral("会员折扣")); // shown as "… 折" without a caption before it
    rateRow->addWidget(m_rate, 1);
    rateRow->addWidget(label(card, QStringLiteral("折")));
    cg->addWidget(label(card, QStringLiteral("会员卡号：")), 0, 0);
    cg->addWidget(m_hyCode, 0, 1);
    cg->addWidget(label(card, QStringLiteral("会员级别：")), 0, 2);
    cg->addWidget(m_jibie, 0, 3);
    cg->addLayout(rateRow, 0, 4);
    cg->addWidget(label(card, QStringLiteral("办卡类型：")), 1, 0);
    cg->addWidget(m_ifNew, 1, 1);
    cg->addWidget(label(card, QStringLiteral("会员状态：")), 1, 2);
    cg->addWidget(m_status, 1, 3);

    // The two panels of the lower area, one shown at a time.
    m_panels = new QStackedWidget(this);
    m_panels->setObjectName(QStringLiteral("pcPanels"));
    // Stack index 0 holds m_p1 and index 1 holds m_p2; visiblePanel adds one to this index.
    m_panels->addWidget(buildPanel(m_p1, QStringLiteral("1"), false));
    m_panels->addWidget(buildPanel(m_p2, QStringLiteral("2"), true));

    // Buttons, navigator and "连续新增".
    m_continue = new QCheckBox(QStringLiteral("连续新增"), this);
    m_continue->setObjectName(QStringLiteral("chkContinue"));
    m_continue->setChecked(true);
    m_navigator = new QWidget(this);
    m_navigator->setObjectName(QStringLiteral("navMember"));
    auto* nav = new QHBoxLayout(m_navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    const QStringList navNames{QStringLiteral("btnFirst"), QStringLiteral("btnPrior"),
                               QStringLiteral("btnNext"), QStringLiteral("btnLast")};
    const QStringList navTexts{QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"),
                               QStringLiteral(">|")};
    // Index i is passed to moveTo: 0 first, 1 prior, 2 next, 3 last.
    for (int i = 0; i < 4; ++i) {
        auto* b = button(m_navigator, navNames.at(i), navTexts.at(i));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { moveTo(i); });
        nav->addWidget(b);
    }
    auto* ok = button(this, QStringLiteral("btnOk"), QStringLiteral("确定"));
    auto* cancel = button(this, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_navigator);
    bottom->addWidget(m_continue);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_heading);
    lay->addWidget(person);
    lay->addWidget(card);
    lay->addWidget(m_panels, 1);
    lay->addLayout(bottom);
}

// ---------------------------------------------------------------- opening

void TfrmMemEdit::open(int mode, int memberId)
{
    // The dialog is reused: prepare resets it for the mode before each modal run.
    prepare(mode, memberId);
    commands::execDialog(*this);
}

int TfrmMemEdit::currentListId() const
{
    // Gives 0 with no list or no current row, which loadRecord treats as nothing to load.
    return m_list && m_list->currentRow() >= 0 ? m_list->field(QStringLiteral("F_ID")).toInt() : 0;
}

// The mode is set first so that the card-type handling in clearFields and loadRecord sees it. Edit
// mode falls back to the list's current member when no id is given.
void TfrmMemEdit::prepare(int mode, int memberId)
{
    setMode(mode);
    fillLevels();
    showPanel(1);
    if (m_mode == EditMode)
        loadRecord(memberId > 0 ? memberId : currentListId());
    else
        clearFields();
}

void TfrmMemEdit::setMode(int mode)
{
    // Any value other than EditMode is treated as NewMode.
    m_mode = mode == EditMode ? EditMode : NewMode;
    setWindowTitle(m_mode == EditMode ? QStringLiteral("会员档案资料 - 修改")
                                      : QStringLiteral("会员档案资料 - 新增"));
    m_continue->setVisible(m_mode == NewMode);
    // The operator name is compared case-insensitively with "admin"; only that operator can
    // navigate the list while editing.
    const bool admin = dmData && dmData->CurrentOperator.toLower() == QLatin1String("admin");
    m_navigator->setVisible(m_mode == EditMode && admin);
    setFixedInEditMode();
}

void TfrmMemEdit::setFixedInEditMode()
{
    // In edit mode the opening values and the promotion mode cannot change. The card type is
    // locked only when the stored type is one the combo knows.
    const bool fixed = m_mode == EditMode;
    // A stored card type outside the known ones must be chosen again.
    setFixed(m_ifNew, fixed && m_loadedType >= 0 && m_loadedType <= 2);
    for (Panel* p : {&m_p1, &m_p2}) {
        p->beginXF->setReadOnly(fixed);
        p->beginXF->setFocusPolicy(fixed ? Qt::NoFocus : Qt::StrongFocus);
        p->beginJF->setReadOnly(fixed);
        p->beginJF->setFocusPolicy(fixed ? Qt::NoFocus : Qt::StrongFocus);
    }
    m_beginJE->setReadOnly(fixed);
    m_beginJE->setFocusPolicy(fixed ? Qt::NoFocus : Qt::StrongFocus);
    setFixed(m_yhType, fixed);
}

void TfrmMemEdit::fillLevels()
{
    m_jibie->clear();
    m_jibie->addItems(memberstore::levelNames(*dmData));
    // No level is preselected, so save refuses until one is chosen.
    m_jibie->setCurrentIndex(-1);
}

void TfrmMemEdit::fillModes(int type)
{
    m_yhType->clear();
    // Only card types 1 and 2 have promotion modes; for other types the list stays empty.
    if (type == 1 || type == 2)
        m_yhType->addItems(memberstore::promotionNames(*dmData, kinds::cardTypeOf(type)));
    m_yhType->setCurrentIndex(-1);
}

int TfrmMemEdit::cardType() const
{
    return m_ifNew->currentIndex();
}

int TfrmMemEdit::visiblePanel() const
{
    return m_panels->currentIndex() + 1;
}

const TfrmMemEdit::Panel& TfrmMemEdit::activePanel() const
{
    return visiblePanel() == 2 ? m_p2 : m_p1;
}

void TfrmMemEdit::showPanel(int panel)
{
    // Switching to the panel already shown does nothing, so nothing is copied over itself.
    if (panel == visiblePanel())
        return;
    // What was typed in the panel being hidden carries over.
    const Panel& from = panel == 2 ? m_p1 : m_p2;
    Panel& to = panel == 2 ? m_p2 : m_p1;
    to.fromDate->copyFrom(*from.fromDate);
    to.toDate->copyFrom(*from.toDate);
    to.hyXF->setValue(from.hyXF->value());
    to.hyJF->setValue(from.hyJF->value());
    to.beginJF->setValue(from.beginJF->value());
    to.beginXF->setValue(from.beginXF->value());
    to.mem->setPlainText(from.mem->toPlainText());
    m_panels->setCurrentIndex(panel - 1);
}

void TfrmMemEdit::applyCardType(bool selectFirstMode)
{
    const int type = cardType();
    // Types 1 and 2 use panel 2, which has the card fields; type 0 and an unset type (-1) use
    // panel 1.
    showPanel(type == 1 || type == 2 ? 2 : 1);
    // Type 2 counts uses: its opening-consumption field is hidden, and its totals are labelled and
    // formatted as counts.
    const bool count = type == 2;
    const bool edit = m_mode == EditMode;
    if (type == 1 || type == 2) {
        fillModes(type);
        // In new mode, the first promotion is selected and its memo shown, so that a fresh card
        // always has a mode.
        if (selectFirstMode && m_yhType->count() > 0) {
            m_yhType->setCurrentIndex(0);
            modeChosen();
        }
    }
    m_p2.lblBeginXF->setVisible(!count);
    m_p2.beginXF->setVisible(!count);
    m_p2.lblHyXF->setText(count ? QStringLiteral("累计次数：") : QStringLiteral("累计消费："));
    m_p2.hyXF->setDisplayFormat(count ? kCountFormat : kMoneyFormat);
    if (type == 1) {
        // In edit mode this field shows the current balance or the remaining count, not an opening
        // amount.
        m_lblBeginJE->setText(edit ? QStringLiteral("卡内余额：") : QStringLiteral("开户金额"));
        m_beginJE->setDisplayFormat(edit ? kMoneyFormat : kOpeningFormat);
    } else if (count) {
        m_lblBeginJE->setText(edit ? QStringLiteral("剩余次数：") : QStringLiteral("开户金额："));
        m_beginJE->setDisplayFormat(edit ? kCountFormat : kMoneyFormat);
    }
}

void TfrmMemEdit::clearFields()
{
    for (QLineEdit* e : {m_name, m_movePhone, m_type, m_unit, m_postcode, m_address, m_homePhone, m_email,
                         m_zjName, m_zjCode, m_hyCode, m_password, m_password2})
        e->clear();
    m_minzu->setCurrentIndex(-1);
    m_minzu->setEditText(QString());
    m_male->setChecked(true);
    const QDate today = QDate::currentDate();
    // Dates are reset to today but unchecked, which TCheckDateEdit uses for "no date".
    for (TCheckDateEdit* d : {m_birthday, m_p1.fromDate, m_p1.toDate, m_p2.fromDate, m_p2.toDate}) {
        d->setDate(today);
        d->setChecked(false);
    }
    for (Panel* p : {&m_p1, &m_p2}) {
        p->hyXF->setValue(0);
        p->hyJF->setValue(0);
        p->beginJF->setValue(0);
        p->beginXF->setValue(0);
        p->mem->clear();
    }
    m_photoPath.clear();
    m_photo = QImage();
    m_photoBytes.clear();
    m_photoChanged = false;
    showPhoto();
    m_jibie->setCurrentIndex(-1);
    m_ifNew->setCurrentIndex(-1);
    m_yhType->clear();
    m_yhMemo->clear();
    // The rate starts at 1 until a level is chosen.
    m_rate->setValue(1);
    m_beginJE->setValue(0);
    m_status->setCurrentIndex(0);
    m_btnToCash->setVisible(false);
    m_loaded = memberstore::Member();
    // -1 means no card type was loaded, which keeps the card type combo editable.
    m_loadedType = -1;
    m_loadedMode.clear();
    // Panel 1 is shown before applyCardType so that the reset starts from the same panel every
    // time.
    showPanel(1);
    applyCardType(false);
    setFixedInEditMode();
}

bool TfrmMemEdit::loadRecord(int memberId)
{
    memberstore::Member m;
    // An id of 0 or less, or a failed load, returns false and leaves the fields unchanged.
    if (memberId <= 0 || memberstore::load(*dmData, memberId, &m) != store::Status::Ok)
        return false;
    m_loaded = m;

    m_name->setText(m.name);
    (m.sex == QStringLiteral("男") ? m_male : m_female)->setChecked(true);
    m_movePhone->setText(m.movePhone);
    m_type->setText(m.type);
    m_unit->setText(m.unit);
    m_postcode->setText(m.postcode);
    m_address->setText(m.address);
    m_homePhone->setText(m.homePhone);
    m_minzu->setEditText(m.nation);
    m_email->setText(m.email);
    m_zjName->setText(m.idName);
    m_zjCode->setText(m.idCode);
    m_hyCode->setText(m.cardNo);
    // Loaded as on a first opening, whichever member was shown before: a
    // level or status not in the lists must not keep the previous member's
    // (a save would write it onto this one).
    m_jibie->setCurrentIndex(-1);
    m_status->setCurrentIndex(0);
    TdmData::SelectComboItem(m.level, m_jibie);
    TdmData::SelectComboItem(m.status, m_status);

    // The dates go into panel 1 and are copied into panel 2, so both panels agree whichever one
    // applyCardType shows.
    m_birthday->setStoredValue(m.birthday);
    m_p1.fromDate->setStoredValue(m.fromDate);
    m_p1.toDate->setStoredValue(m.toDate);
    m_p2.fromDate->copyFrom(*m_p1.fromDate);
    m_p2.toDate->copyFrom(*m_p1.toDate);

    m_rate->setValue(m.rate);
    m_loadedType = m.storedCardType;
    m_ifNew->setCurrentIndex(m_loadedType >= 0 && m_loadedType <= 2 ? m_loadedType : -1);
    // The panel is switched and the modes are filled before the values are written. Values then go
    // into both panels; the memo goes only into the visible panel, and the hidden copy stays empty
    // until showPanel carries it over.
    applyCardType(false);

    for (Panel* p : {&m_p1, &m_p2}) {
        p->beginXF->setValue(m.beginConsumption.toDouble());
        p->hyXF->setValue(m.consumption.toDouble());
        p->beginJF->setValue(m.beginPoints);
        p->hyJF->setValue(m.points);
        p->mem->clear();
    }
    (visiblePanel() == 2 ? m_p2 : m_p1).mem->setPlainText(m.memo);

    m_loadedMode = m.promotion;
    if (!m_loadedMode.trimmed().isEmpty()) {
        TdmData::SelectComboItem(m_loadedMode, m_yhType);
        if (m_yhType->currentIndex() < 0) {
            // A mode no longer in the list stays with the member.
            m_yhType->addItem(m_loadedMode);
            m_yhType->setCurrentIndex(m_yhType->count() - 1);
        }
    }
    // The memo comes from the stored mode, because the programmatic selection above does not fire
    // modeChosen.
    m_yhMemo->setText(cardstore::promotionMemo(*dmData, m_loadedMode));
    updateConversionButton();

    m_password->setText(m.password);
    m_password2->setText(m.password);
    m_beginJE->setValue(m.balance.toDouble());

    m_photoPath.clear();
    m_photo = QImage();
    m_photoBytes.clear();
    m_photoChanged = false;
    // Only image kinds 1 and 2 are decoded. The raw stored bytes are kept, so an unchanged photo
    // can be saved back without re-encoding; if decoding fails, the bytes and path are dropped.
    const int kind = ImageFileKind(m.imagePath);
    if (kind == 1 || kind == 2) {
        m_photoBytes = m.image;
        m_photo = memberphoto::decode(m_photoBytes, kind);
        if (!m_photo.isNull())
            m_photoPath = m.imagePath;
        else
            m_photoBytes.clear();
    }
    showPhoto();
    setFixedInEditMode();
    return true;
}

void TfrmMemEdit::updateConversionButton()
{
    // The button follows the loaded mode. In edit mode the mode combo is fixed, so this matches
    // the mode on screen.
    const bool show = m_mode == EditMode &&
                      memberstore::promotionKind(*dmData, m_loadedMode) == cardcalc::ConsumptionToCash;
    m_btnToCash->setVisible(show);
}

// ---------------------------------------------------------------- handlers

void TfrmMemEdit::levelChosen()
{
    m_rate->setValue(memberstore::levelRate(*dmData, m_jibie->currentText()));
}

void TfrmMemEdit::modeChosen()
{
    m_yhMemo->setText(cardstore::promotionMemo(*dmData, m_yhType->currentText()));
}

void TfrmMemEdit::cardTypeChosen()
{
    // A promotion mode is auto-selected only when a new member is being created.
    applyCardType(m_mode == NewMode);
}

void TfrmMemEdit::pickClass()
{
    const QString current = m_type->text();
    // An empty result, as on cancel, leaves the typed class as it was.
    const QString chosen = PickClass(this, QStringLiteral("memtype"), current);
    if (!chosen.isEmpty())
        m_type->setText(chosen);
}

void TfrmMemEdit::openPhotoViewer()
{
    // Execute returns the path it was given on cancel, so an unchanged path means nothing to do.
    // An empty path clears the photo; any other path is read as the new photo.
    const QString chosen = TfrmImageDisp::Execute(m_photoPath, m_photo, this);
    if (chosen == m_photoPath)
        return;
    if (chosen.isEmpty())
        clearPhoto();
    else
        setPhotoFile(chosen);
}

bool TfrmMemEdit::setPhotoFile(const QString& path)
{
    QString message;
    const QImage image = memberphoto::readFile(path, &message);
    // If the file cannot be read, the message is shown and the previous photo stays.
    if (image.isNull()) {
        ShowMess(message, mkError);
        return false;
    }
    m_photoPath = path;
    m_photo = image;
    // Dropping the stored bytes and marking the photo changed makes save encode the new image.
    m_photoBytes.clear();
    m_photoChanged = true;
    showPhoto();
    return true;
}

void TfrmMemEdit::clearPhoto()
{
    m_photoPath.clear();
    m_photo = QImage();
    m_photoBytes.clear();
    // Marked as changed so that save writes no image, since an empty path gives no image kind.
    m_photoChanged = true;
    showPhoto();
}

void TfrmMemEdit::showPhoto()
{
    if (m_photo.isNull()) {
        m_photoBox->clear();
        return;
    }
    m_photoBox->setPixmap(QPixmap::fromImage(
        m_photo.scaled(m_photoBox->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TfrmMemEdit::convertConsumption()
{
    const cardcalc::Promotion mode = cardstore::promotion(*dmData, m_yhType->currentText());
    // Panel 2's consumption and the balance field are converted using the two prices of the
    // selected promotion.
    const cardcalc::Conversion c =
        cardcalc::convertConsumption(Money::fromDouble(m_p2.hyXF->value()),
                                     Money::fromDouble(m_beginJE->value()), mode.price1, mode.price2);
    // When the conversion is not possible, a message is shown and both fields are left as they
    // were.
    if (!c.done) {
        ShowMess(QStringLiteral("当前消费金额不够转现金！"), mkInformation);
        return;
    }
    // Only the fields change here. save later applies the balance difference as the change.
    m_p2.hyXF->setValue(c.consumption.toDouble());
    m_beginJE->setValue(c.balance.toDouble());
}

void TfrmMemEdit::moveTo(int which)
{
    TDataSet* set = m_list;
    // An empty or missing list does nothing.
    if (!set || set->isEmpty())
        return;
    int row = set->currentRow();
    switch (which) {
    case 0:
        row = 0;
        break;
    case 1:
        // Prior and next stop at the ends instead of wrapping around.
        row = std::max(0, row - 1);
        break;
    case 2:
        row = std::min(set->recordCount() - 1, row + 1);
        break;
    default:
        set->waitForCount(); // the last member of the list, not of the rows read so far
        row = set->recordCount() - 1;
        break;
    }
    set->setCurrentRow(row);
    // loadRecord replaces whatever is currently in the fields.
    loadRecord(currentListId());
}

bool TfrmMemEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_type && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter in an empty type box opens the class picker; returning true keeps the key from
        // going any further.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            m_type->text().trimmed().isEmpty()) {
            pickClass();
            return true;
        }
    } else if (watched == m_minzu && event->type() == QEvent::FocusIn) {
        // The nation list is reloaded on each focus, and the text already typed is put back after
        // the list is cleared.
        const QString text = m_minzu->currentText();
        m_minzu->clear();
        m_minzu->addItems(memberstore::nationNames(*dmData));
        m_minzu->setCurrentIndex(-1);
        m_minzu->setEditText(text);
    } else if (watched == m_photoBox && event->type() == QEvent::MouseButtonDblClick) {
        // A double-click on the photo opens the image viewer, the same as the Load button.
        openPhotoViewer();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- saving

bool TfrmMemEdit::save()
{
    const bool edit = m_mode == EditMode;
    // Shows the message, moves focus to the offending field and yields false, so each check below
    // can return directly.
    const auto refuse = [](const QString& text, int kind, QWidget* focus) {
        ShowMess(text, kind);
        focus->setFocus();
        return false;
    };
    // The checks run in order and stop at the first failure: name, level, card type, password
    // match for card types 1 and 2, then a unique card number.
    if (m_name->text().trimmed().isEmpty())
        return refuse(QStringLiteral("员工姓名不能为空！"), mkInformation, m_name);
    if (m_jibie->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("会员级别不能为空！"), mkInformation, m_jibie);
    const int type = cardType();
    if (type < 0)
        return refuse(QStringLiteral("办卡类型不能为空！"), mkInformation, m_ifNew);
    const bool cards = type == 1 || type == 2;
    if (cards && m_password->text().trimmed() != m_password2->text().trimmed())
        return refuse(QStringLiteral("会员密码跟确认密码不一致，请重新输入！"), mkQuestion, m_password);
    const QString cardNo = m_hyCode->text().trimmed();
    const QString duplicate = QStringLiteral("会员卡号重复，请重新输入！");
    // In edit mode, the member's own id is excluded so that its current card number is not
    // reported as taken; a new member passes 0.
    if (memberstore::cardNoTaken(*dmData, cardNo, edit ? m_loaded.id : 0))
        return refuse(duplicate, mkInformation, m_hyCode);

    // Edit mode keeps the loaded member's key, version and the columns the
    // window does not change (mode, initial points and consumption).
    memberstore::Member m = edit ? m_loaded : memberstore::Member();
    // This picks the same panel that applyCardType shows for the type.
    const Panel& p = cards ? m_p2 : m_p1;
    m.name = m_name->text().trimmed();
    m.sex = m_male->isChecked() ? QStringLiteral("男") : QStringLiteral("女");
    m.movePhone = m_movePhone->text().trimmed();
    m.birthday = m_birthday->storedText();
    m.type = m_type->text().trimmed();
    m.unit = m_unit->text().trimmed();
    m.postcode = m_postcode->text().trimmed();
    m.address = m_address->text().trimmed();
    m.homePhone = m_homePhone->text().trimmed();
    m.nation = m_minzu->currentText().trimmed();
    m.email = m_email->text().trimmed();
    m.idName = m_zjName->text().trimmed();
    m.idCode = m_zjCode->text().trimmed();
    m.cardNo = cardNo;
    m.level = m_jibie->currentText().trimmed();
    m.storedCardType = type;
    m.fromDate = p.fromDate->storedText();
    m.toDate = p.toDate->storedText();
    m.memo = activePanel().mem->toPlainText();
    m.rate = m_rate->value();
    m.operatorName = dmData->CurrentOperator;
    // A new member of card type 0 stores no password. Card types 1 and 2, and any edited member,
    // store the field's text.
    m.password = cards || edit ? m_password->text().trimmed() : QString();
    m.status = m_status->currentText();
    const int kind = ImageFileKind(m_photoPath);
    m.image.clear();
    // Unchanged photo bytes from the database are reused; otherwise the decoded image is encoded
    // for its kind. Any other kind stores no image.
    if (kind == 1 || kind == 2)
        m.image =
            !m_photoChanged && !m_photoBytes.isEmpty() ? m_photoBytes : memberphoto::encode(m_photo, kind);
    // Only the file name is stored, not the folder.
    m.imagePath = m_photoPath.isEmpty() ? QString() : QFileInfo(m_photoPath).fileName();

    store::Status status = store::Status::Failed;
    int id = m.id;
    Money opening;
    if (edit) {
        // The balance changes by what this window did to it (a conversion of
        // consumption to cash).
        const Money change = Money::fromDouble(m_beginJE->value()) - m_loaded.balance;
        status = memberstore::saveEdit(*dmData, m, change);
    } else {
        // The opening amount of a new card, credited under its promotion
        // mode. Discount cards carry no balance and no mode.
        m.promotion = cards ? m_yhType->currentText().trimmed() : QString();
        opening = cards ? cardcalc::credit(cardstore::promotion(*dmData, m.promotion),
                                           Money::fromDouble(m_beginJE->value()).roundedToCents())
                        : Money();
        m.balance = opening;
        m.beginConsumption = Money::fromDouble(p.beginXF->value());
        m.consumption = Money::fromDouble(p.hyXF->value());
        m.beginPoints = p.beginJF->value();
        m.points = p.hyJF->value();
        status = memberstore::add(*dmData, m, &id);
    }
    switch (status) {
    case store::Status::Ok:
        break;
    case store::Status::Refused:
    case store::Status::Duplicate: // taken by another copy meanwhile
        return refuse(duplicate, mkInformation, m_hyCode);
    case store::Status::Conflict:
    case store::Status::NotFound:
        // Another copy changed or deleted the member: nothing was written and
        // the input stays for the operator to compare after a refresh.
        ShowMess(store::conflictMessage(), mkWarning);
        return false;
    default:
        ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), mkError);
        return false;
    }
    if (!edit)
        m_beginJE->setValue(opening.toDouble());

    MemberSummary summary;
    // If the summary cannot be reloaded, saved still carries the id and the card number.
    if (memberstore::loadSummary(*dmData, id, &summary) != store::Status::Ok) {
        summary.id = id;
        summary.cardNo = cardNo;
    }
    emit saved(summary);
    // After an edit, or when continuous entry is off, the dialog closes; otherwise it is cleared
    // for the next new member.
    if (edit || !m_continue->isChecked()) {
        accept();
    } else {
        clearFields();
        m_name->setFocus();
    }
    dmData->WriteLog(edit ? QStringLiteral("修改会员卡资料！") : QStringLiteral("新增会员卡资料！"));
    // The dialog is left in new mode after a save, so prepare must be called again before another
    // edit.
    setMode(NewMode);
    return true;
}
