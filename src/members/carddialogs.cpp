/*
 * Runs three modal dialogs on one member card: a top-up, a card replacement and a balance
 * transfer. Each constructor fills its fields from the member as stored now, through fullMember,
 * and falls back to the summary when the record cannot be read. Each confirm checks the input,
 * calls one cardstore operation, turns the returned store::Status into a message, and accepts the
 * dialog only on Ok. Each static Execute runs its dialog through commands::execDialog and copies
 * the result out only after acceptance. Small helpers build the read-only display fields, the
 * password boxes and the OK/Cancel row that all three dialogs share.
 */
#include "members/carddialogs.h"

#include "core/cardcalc.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "stores/memberstore.h"
#include "widgets/TMoneyEdit.h"
#include "widgets/commandhooks.h"
#include "widgets/dbgrid.h"
#include "widgets/dialogkeys.h"
#include "widgets/ui_support.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Money is shown with a currency sign, thousands separators and two to four decimals, with its own
// negative section; counts use the same pattern without the sign and with at most two optional
// decimals.
const QString kMoneyFormat = QStringLiteral("￥,0.00##;-￥,0.00##");
const QString kCountFormat = QStringLiteral(",0.##;-,0.##");
const QString kSaveFailed = QStringLiteral("保存失败，请检测数据库连接！");

// Builds a display-only field: it is read-only and never takes focus, so keyboard navigation
// passes over it.
QLineEdit* shownText(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Builds a read-only TMoneyEdit. The precision is passed to the constructor and defaults to 4
// places, and the value is set after the format so it is shown in that format.
TMoneyEdit* shownNumber(QWidget* parent, const QString& name, double value, const QString& format,
                        int decimals = 4)
{
    auto* e = new TMoneyEdit(parent, decimals);
    e->setObjectName(name);
    e->setDisplayFormat(format);
    e->setValue(value);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Builds a masked password input, capped at 50 characters like the card number boxes.
QLineEdit* passwordBox(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(50);
    return e;
}

// QDialog makes push buttons auto-default, so Enter in any field would press one; turning that off
// leaves Enter to the dialog's own key handling.
QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// OK runs the given callback instead of accept, so the callback can keep the dialog open when its
// checks fail. Cancel rejects directly. The dialog is the connection context, so the callback is
// dropped when the dialog is destroyed.
QHBoxLayout* okCancel(QDialog* dlg, const std::function<void()>& ok)
{
    auto* bOk = button(dlg, QStringLiteral("btnOk"), QStringLiteral("确定"));
    auto* bCancel = button(dlg, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    QObject::connect(bOk, &QPushButton::clicked, dlg, ok);
    QObject::connect(bCancel, &QPushButton::clicked, dlg, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(bOk);
    row->addWidget(bCancel);
    return row;
}

// Only the codes 0, 1 and 2 are mapped to a name. Any other code, for example 5 or -1, gives an
// empty string and is never passed to cardTypeOf.
QString cardTypeText(int type)
{
    return type >= 0 && type <= 2 ? kinds::cardTypeName(kinds::cardTypeOf(type)) : QString();
}

// The member as stored now; the summary's values when it cannot be read.
memberstore::Member fullMember(const MemberSummary& s)
{
    // The record is loaded only for a valid summary. On failure, only id, card number, name, card
    // type, balance and points come from the summary, so fields such as promotion, level and
    // consumption keep their Member defaults.
    memberstore::Member m;
    if (s.isValid() && memberstore::load(*dmData, s.id, &m) == store::Status::Ok)
        return m;
    m.id = s.id;
    m.cardNo = s.cardNo;
    m.name = s.name;
    m.storedCardType = kinds::toInt(s.cardType);
    m.balance = s.balance;
    m.points = s.points;
    return m;
}

} // namespace

// ---------------------------------------------------------------- top-up

TDLGhyXuFei::TDLGhyXuFei(const MemberSummary& member, int mode, QWidget* parent)
    : QDialog(parent), m_mode(mode == 2 ? 2 : 1), m_member(member)
{
    setObjectName(QStringLiteral("DLGhyXuFei"));
    setWindowTitle(QStringLiteral("会员续费"));
    // The card number, name and card type come from the stored record, while the id stays the one
    // from the summary. The promotion name, which decides the credit, is also taken from the
    // stored record.
    const memberstore::Member stored = fullMember(member);
    m_modeName = stored.promotion;
    m_member.cardNo = stored.cardNo;
    m_member.name = stored.name;
    m_member.cardType = stored.cardType();
    const bool count = m_mode == 2;

    // Shows the memo of the promotion, looked up by the promotion name the member has now.
    auto* memo = shownText(this, QStringLiteral("edtYHmemo"), cardstore::promotionMemo(*dmData, m_modeName));
    // The balance as stored now.
    m_balance = shownNumber(this, QStringLiteral("edtBeginJE"), stored.balance.toDouble(),
                            count ? kCountFormat : kMoneyFormat);
    // Starts at 0 and then follows the paid box through updateCredit.
    m_credit = shownNumber(this, QStringLiteral("edtCredit"), 0, count ? kCountFormat : kMoneyFormat);
    // The paid amount is entered with two decimals. Each change recomputes the credit preview.
    m_paid = new TMoneyEdit(this, 2);
    m_paid->setObjectName(QStringLiteral("edtPaid"));
    m_paid->setDisplayFormat(kMoneyFormat);
    connect(m_paid, &TMoneyEdit::valueChanged, this, &TDLGhyXuFei::updateCredit);

    auto* g = new QGridLayout;
    int r = 0;
    // Each call adds a label and a field as the next grid row, then advances r, which is captured
    // by reference. The optional label name names the two labels whose wording depends on the
    // mode.
    const auto row = [this, g, &r](const QString& text, QWidget* w, const QString& labelName = QString()) {
        auto* l = new QLabel(text, this);
        if (!labelName.isEmpty())
            l->setObjectName(labelName);
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        ++r;
    };
    row(QStringLiteral("会员卡号："), shownText(this, QStringLiteral("edtHYcode"), m_member.cardNo));
    row(QStringLiteral("姓       名："), shownText(this, QStringLiteral("edtName"), m_member.name));
    row(QStringLiteral("优惠方式："), memo);
    row(count ? QStringLiteral("剩余次数：") : QStringLiteral("卡内余额："), m_balance,
        QStringLiteral("lblBeginJE"));
    row(count ? QStringLiteral("实际增加次数") : QStringLiteral("实际增加金额："), m_credit,
        QStringLiteral("lblCredit"));
    row(QStringLiteral("付款金额："), m_paid);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    // The bool that confirm returns is dropped here; the dialog closes only through the accept
    // inside confirm.
    lay->addLayout(okCancel(this, [this] { confirm(); }));
    // These run after every field exists, so they act on the finished widget tree.
    installEnterAsTab(this);
    linkLabelsToFields(this);
    m_paid->setFocus();
}

bool TDLGhyXuFei::Execute(const MemberSummary& member, int mode, QWidget* parent,
                          cardstore::TopUpResult* done)
{
    // The dialog lives on the stack. Its result is copied out only after acceptance, so *done is
    // left untouched on cancel.
    TDLGhyXuFei dlg(member, mode, parent);
    if (commands::execDialog(dlg) != QDialog::Accepted)
        return false;
    if (done)
        *done = dlg.done();
    return true;
}

void TDLGhyXuFei::updateCredit()
{
    // Rounds the entered value to cents before the promotion is applied, so the preview matches
    // what confirm would send. The promotion is looked up again on each change.
    const Money paid = Money::fromDouble(m_paid->value()).roundedToCents();
    m_credit->setValue(cardcalc::credit(cardstore::promotion(*dmData, m_modeName), paid).toDouble());
}

bool TDLGhyXuFei::confirm()
{
    // Rounding happens before the zero check, so an entry such as 0.004 becomes 0.00 and is
    // refused. Only a zero amount is rejected here.
    const Money paid = Money::fromDouble(m_paid->value()).roundedToCents();
    if (paid.isZero()) {
        ShowMess(QStringLiteral("续费金额不能为零！"), mkInformation);
        m_paid->setFocus();
        return false;
    }
    cardstore::TopUp t;
    t.memberId = m_member.id;
    t.cardType = m_member.cardType;
    t.paid = paid;
    t.promotion = m_modeName; // the mode as it stands when the top-up runs decides the credit
    t.operatorName = dmData->CurrentOperator;
    t.when = QDateTime::currentDateTime();
    // An invalid summary never reaches the store and ends in the generic save-failed message.
    const store::Status done =
        m_member.isValid() ? cardstore::topUp(*dmData, t, &m_result) : store::Status::Failed;
    if (done != store::Status::Ok) {
        // Gone or left without a card number by another copy meanwhile.
        if (done == store::Status::NotFound || done == store::Status::Refused)
            ShowMess(store::conflictMessage(), mkWarning);
        else
            ShowMess(kSaveFailed, mkError);
        return false;
    }
    // Shows the credit the store actually booked before closing, in place of the preview value.
    m_credit->setValue(m_result.credited.toDouble());
    accept();
    return true;
}

// ---------------------------------------------------------------- replacement

TDLGhyHuanKa::TDLGhyHuanKa(const MemberSummary& member, QWidget* parent) : QDialog(parent), m_member(member)
{
    setObjectName(QStringLiteral("DLGhyHuanKa"));
    setWindowTitle(QStringLiteral("会员换卡"));
    // The displayed details come from the stored record, but the card type and the choice of page
    // come from the summary passed in.
    const memberstore::Member stored = fullMember(member);
    const int cardType = kinds::toInt(member.cardType);
    const bool count = member.cardType == CardType::Count;
    const QString format = count ? kCountFormat : kMoneyFormat;

    auto* info = new QGroupBox(QStringLiteral(" 会员卡信息 "), this);
    info->setObjectName(QStringLiteral("gbInfo"));
    auto* g = new QGridLayout(info);
    g->addWidget(new QLabel(QStringLiteral("会员卡号："), info), 0, 0);
    g->addWidget(shownText(info, QStringLiteral("edtHYcode"), stored.cardNo), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("姓    名："), info), 0, 2);
    g->addWidget(shownText(info, QStringLiteral("edtName"), stored.name), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("办卡类型："), info), 1, 0);
    g->addWidget(shownText(info, QStringLiteral("edtIFnew"), cardTypeText(cardType)), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("会员级别："), info), 1, 2);
    g->addWidget(shownText(info, QStringLiteral("edtJibie"), stored.level), 1, 3);
    g->addWidget(new QLabel(count ? QStringLiteral("剩余次数：") : QStringLiteral("卡内余额："), info), 2, 0);
    g->addWidget(shownNumber(info, QStringLiteral("edtBeginJE"), stored.balance.toDouble(), format), 2, 1);
    g->addWidget(new QLabel(count ? QStringLiteral("累计次数：") : QStringLiteral("累计消费："), info), 2, 2);
    g->addWidget(shownNumber(info, QStringLiteral("edtHyXF"), stored.consumption.toDouble(), format), 2, 3);
    g->addWidget(new QLabel(QStringLiteral("当前会员积分："), info), 3, 0);
    // Points use no display format and two decimals.
    g->addWidget(shownNumber(info, QStringLiteral("edtHyJF"), stored.points, QString(), 2), 3, 1);

    // Page 0 asks only for the new card number. Page 1 also asks for the old password and the new
    // password twice. Each page has its own card number box, and newCardBox picks the right one.
    auto* pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pcNewCard"));
    auto* p0 = new QWidget(pages);
    auto* g0 = new QGridLayout(p0);
    m_newCard0 = new QLineEdit(p0);
    m_newCard0->setObjectName(QStringLiteral("edtNewCode1"));
    m_newCard0->setMaxLength(50);
    g0->addWidget(new QLabel(QStringLiteral("会员卡号："), p0), 0, 0);
    g0->addWidget(m_newCard0, 0, 1);
    auto* p1 = new QWidget(pages);
    auto* g1 = new QGridLayout(p1);
    m_oldPass = passwordBox(p1, QStringLiteral("edtOldPSword"));
    m_newCard = new QLineEdit(p1);
    m_newCard->setObjectName(QStringLiteral("edtNewCode2"));
    m_newCard->setMaxLength(50);
    m_newPass = passwordBox(p1, QStringLiteral("edtNewPSword"));
    m_newPass2 = passwordBox(p1, QStringLiteral("edtNewPSword2"));
    g1->addWidget(new QLabel(QStringLiteral("旧卡密码："), p1), 0, 0);
    g1->addWidget(m_oldPass, 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("会员卡号："), p1), 1, 0);
    g1->addWidget(m_newCard, 1, 1);
    g1->addWidget(new QLabel(QStringLiteral("新 密 码："), p1), 2, 0);
    g1->addWidget(m_newPass, 2, 1);
    g1->addWidget(new QLabel(QStringLiteral("确认密码："), p1), 3, 0);
    g1->addWidget(m_newPass2, 3, 1);
    pages->addWidget(p0);
    pages->addWidget(p1);
    // Index 1 is the password page, used for stored-value and count cards.
    pages->setCurrentIndex(cards() ? 1 : 0);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(info);
    lay->addWidget(pages);
    lay->addLayout(okCancel(this, [this] { confirm(); }));
    installEnterAsTab(this);
    (cards() ? m_oldPass : m_newCard0)->setFocus();
    // Runs after the focus is set, once every label and field on both pages exists.
    linkLabelsToFields(this);
}

bool TDLGhyHuanKa::cards() const
{
    // Decides three things: which page is shown, which card number box is read, and whether
    // passwords are checked and passed to replaceCard.
    return m_member.cardType == CardType::StoredValue || m_member.cardType == CardType::Count;
}

QLineEdit* TDLGhyHuanKa::newCardBox() const
{
    // Returns the box on the page that is shown, so callers never read the hidden page's box.
    return cards() ? m_newCard : m_newCard0;
}

bool TDLGhyHuanKa::Execute(const MemberSummary& member, QWidget* parent, QString* newCardNo)
{
    // The new card number is copied out only on acceptance.
    TDLGhyHuanKa dlg(member, parent);
    if (commands::execDialog(dlg) != QDialog::Accepted)
        return false;
    if (newCardNo)
        *newCardNo = dlg.newCardNo();
    return true;
}

bool TDLGhyHuanKa::confirm()
{
    // The checks run in this order: the card number is not empty, it is not taken, the stored
    // password can be read, the old password is right, and the two new entries match. The first
    // failure shows its message, moves focus to the offending box and returns false.
    const bool withPassword = cards();
    QLineEdit* cardBox = newCardBox();
    const QString newCard = cardBox->text().trimmed();
    const auto refuse = [](const QString& text, int kind, QWidget* focus) {
        ShowMess(text, kind);
        focus->setFocus();
        return false;
    };
    const QString duplicate = QStringLiteral("会员卡号重复，请重新输入！");
    if (newCard.isEmpty())
        return refuse(QStringLiteral("新会员卡号不能为空，请重新输入！"), mkInformation, cardBox);
    // This first duplicate check runs before any password check, and the member's own id is passed
    // along with the number.
    if (cardstore::cardNoTaken(*dmData, newCard, m_member.id))
        return refuse(duplicate, mkInformation, cardBox);
    if (withPassword) {
        bool read = false;
        // A failed read is told apart from a wrong password, so a database error is not reported
        // as a wrong password.
        const QString stored = cardstore::password(*dmData, m_member.id, &read);
        if (!read)
            return refuse(QStringLiteral("操作失败，请检查数据连接... "), mkError, m_oldPass);
        // Both sides are compared after trimming only the typed one. For example, a typed " 123 "
        // matches a stored "123".
        if (m_oldPass->text().trimmed() != stored)
            return refuse(QStringLiteral("会员卡旧密码不对，请重新输入！"), mkWarning, m_oldPass);
        if (m_newPass->text().trimmed() != m_newPass2->text().trimmed())
            return refuse(QStringLiteral("新密码根确认密码不相符，请检查输入！"), mkWarning, m_newPass);
    }
    // This is read even on page 0, where the password boxes stay hidden; withPassword tells
    // replaceCard whether to use it.
    const QString newPassword = m_newPass->text().trimmed();
    // The old card number goes along with the id, so the store can see a card already replaced
    // elsewhere and report it.
    const store::Status status = m_member.isValid()
                                     ? cardstore::replaceCard(*dmData, m_member.id, m_member.cardNo, newCard,
                                                              withPassword, newPassword)
                                     : store::Status::NotFound;
    // A number taken after the early check is still reported as a duplicate, with focus back on
    // the card number box.
    if (status == store::Status::Refused || status == store::Status::Duplicate)
        return refuse(duplicate, mkInformation, cardBox);
    if (status == store::Status::NotFound || status == store::Status::Conflict) {
        // Deleted, or its card replaced, by another copy meanwhile.
        ShowMess(store::conflictMessage(), mkWarning);
        return false;
    }
    if (status != store::Status::Ok) {
        ShowMess(kSaveFailed, mkError);
        return false;
    }
    // Kept only after a successful save; newCardNo returns it to Execute.
    m_saved = newCard;
    accept();
    return true;
}

// ---------------------------------------------------------------- transfer

TDLGhyZhuanZ::TDLGhyZhuanZ(const MemberSummary& source, QWidget* parent)
    : QDialog(parent), m_source(source), m_found(new TDataSet(this))
{
    setObjectName(QStringLiteral("DLGhyZhuanZ"));
    setWindowTitle(QStringLiteral("会员转帐"));
    const memberstore::Member stored = fullMember(source);
    // The source balance read here is the amount a whole transfer shows.
    m_sourceBalance = stored.balance;

    // Builds one titled group of four read-only fields and returns the field pointers through the
    // out parameters. The suffix, "1" for the source and "2" for the target, keeps the object
    // names distinct.
    const auto cardGroup = [this](const QString& title, const QString& s, QLineEdit** code, QLineEdit** name,
                                  TMoneyEdit** balance, TMoneyEdit** xf) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(QStringLiteral("gbCard") + s);
        auto* g = new QGridLayout(box);
        *code = shownText(box, QStringLiteral("edtHYcode") + s);
        *name = shownText(box, QStringLiteral("edtName") + s);
        *balance = shownNumber(box, QStringLiteral("edtBeginJE") + s, 0, kMoneyFormat);
        *xf = shownNumber(box, QStringLiteral("edtHyXF") + s, 0, kMoneyFormat);
        g->addWidget(new QLabel(QStringLiteral("会员卡号："), box), 0, 0);
        g->addWidget(*code, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("姓       名："), box), 0, 2);
        g->addWidget(*name, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("卡内余额："), box), 1, 0);
        g->addWidget(*balance, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("累计消费金额："), box), 1, 2);
        g->addWidget(*xf, 1, 3);
        return box;
    };
    QLineEdit* sCode = nullptr;
    QLineEdit* sName = nullptr;
    TMoneyEdit* sBalance = nullptr;
    TMoneyEdit* sXF = nullptr;
    auto* sourceBox =
        cardGroup(QStringLiteral(" 转出会员卡信息 "), QStringLiteral("1"), &sCode, &sName, &sBalance, &sXF);
    sCode->setText(stored.cardNo);
    sName->setText(stored.name);
    sBalance->setValue(m_sourceBalance.toDouble());
    sXF->setValue(stored.consumption.toDouble());

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("edtSearch"));
    m_search->setMaxLength(50);
    // The box carries the enterHandled property, and its returnPressed signal runs search, so
    // Enter in it starts a search.
    m_search->setProperty("enterHandled", true);
    connect(m_search, &QLineEdit::returnPressed, this, &TDLGhyZhuanZ::search);
    auto* btnSearch = button(this, QStringLiteral("btnSearch"), QStringLiteral("查询(F2)"));
    connect(btnSearch, &QPushButton::clicked, this, &TDLGhyZhuanZ::search);
    // F2, the button and Enter in the box all run the same search.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, &TDLGhyZhuanZ::search);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("转入会员卡号："), this));
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(btnSearch);

    auto* target = cardGroup(QStringLiteral(" 转入会员卡信息 "), QStringLiteral("2"), &m_tCode, &m_tName,
                             &m_tBalance, &m_tXF);

    m_rbAll = new QRadioButton(QStringLiteral("全部金额"), this);
    m_rbAll->setObjectName(QStringLiteral("rbAll"));
    m_rbPart = new QRadioButton(QStringLiteral("指定金额"), this);
    m_rbPart->setObjectName(QStringLiteral("rbPart"));
    m_amount = new TMoneyEdit(this, 2);
    m_amount->setObjectName(QStringLiteral("edtAmount"));
    m_amount->setDisplayFormat(kMoneyFormat);
    m_amount->setAllowNegative(false);
    // toggled fires both when a button is turned on and when it is turned off; only the button
    // being turned on acts.
    connect(m_rbAll, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setWholeAmount(true);
    });
    connect(m_rbPart, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setWholeAmount(false);
    });
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(m_rbAll);
    amountRow->addWidget(m_rbPart);
    amountRow->addWidget(new QLabel(QStringLiteral("转入金额："), this));
    amountRow->addWidget(m_amount, 1);

    // Picker of the candidate cards when a search finds several.
    m_picker = new QWidget(this);
    m_picker->setObjectName(QStringLiteral("pnlPicker"));
    m_grid = new TDBGrid(m_picker);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setDataSet(m_found);
    m_grid->setColumns({TGridColumn::make(QStringLiteral("F_HYcode"), QStringLiteral("会员卡号"), 90),
                        TGridColumn::make(QStringLiteral("F_name"), QStringLiteral("名称"), 80),
                        TGridColumn::make(QStringLiteral("F_beginJE"), QStringLiteral("卡内余额"), 90,
                                          TGridColumn::AlignRight, kMoneyFormat),
                        TGridColumn::make(QStringLiteral("F_IFnew"), QStringLiteral("办卡类型"), 70),
                        TGridColumn::make(QStringLiteral("F_movePhone"), QStringLiteral("手    机"), 90),
                        TGridColumn::make(QStringLiteral("F_homePhone"), QStringLiteral("电    话"), 90),
                        TGridColumn::make(QStringLiteral("F_address"), QStringLiteral("地    址"), 150)});
    // The grid shows card type codes through cardTypeText, so codes outside 0 to 2 appear blank.
    m_grid->setDisplayText(QStringLiteral("F_IFnew"),
                           [](const QVariant& v, int) { return cardTypeText(v.toInt()); });
    connect(m_grid, &TDBGrid::rowDoubleClicked, this, [this] { pickCurrent(); });
    auto* pickOk = button(m_picker, QStringLiteral("btnPickOk"), QStringLiteral("确定"));
    auto* pickCancel = button(m_picker, QStringLiteral("btnPickCancel"), QStringLiteral("取消"));
    connect(pickOk, &QPushButton::clicked, this, &TDLGhyZhuanZ::pickCurrent);
    connect(pickCancel, &QPushButton::clicked, this, &TDLGhyZhuanZ::cancelPick);
    auto* pl = new QVBoxLayout(m_picker);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(m_grid, 1);
    auto* pb = new QHBoxLayout;
    pb->addStretch();
    pb->addWidget(pickOk);
    pb->addWidget(pickCancel);
    pl->addLayout(pb);
    // Stays hidden until a search returns more than one card.
    m_picker->setVisible(false);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(sourceBox);
    lay->addLayout(searchRow);
    lay->addWidget(target);
    lay->addLayout(amountRow);
    lay->addWidget(m_picker, 1);
    lay->addLayout(okCancel(this, [this] { confirm(); }));
    installEnterAsTab(this);
    linkLabelsToFields(this);
    // Checking the button fires toggled on first check; the direct call makes sure the amount
    // holds the full balance and is locked whatever the signal does.
    m_rbAll->setChecked(true);
    setWholeAmount(true);
    m_search->setFocus();
}

bool TDLGhyZhuanZ::Execute(const MemberSummary& source, QWidget* parent, Done* done)
{
    TDLGhyZhuanZ dlg(source, parent);
    if (commands::execDialog(dlg) != QDialog::Accepted)
        return false;
    if (done)
        *done = dlg.done();
    return true;
}

QString TDLGhyZhuanZ::targetCard() const
{
    return m_tCode->text();
}

void TDLGhyZhuanZ::setWholeAmount(bool whole)
{
    // Whole mode fills in the source balance and locks the box. For example, a balance of 120.50
    // shows 120.50, read-only. Partial mode clears the box to 0 and unlocks it.
    m_amount->setValue(whole ? m_sourceBalance.toDouble() : 0.0);
    m_amount->setReadOnly(whole);
}

void TDLGhyZhuanZ::search()
{
    // Runs a query for stored-value cards that match the trimmed text and replaces the previous
    // results.
    const QString text = m_search->text().trimmed();
    const querystore::Statement st = cardstore::storedValueCards(text);
    dmData->OpenQuery(st.sql, *m_found, st.params);
    // When nothing matches, the previous target and search text stay as they were.
    if (m_found->isEmpty()) {
        ShowMess(QStringLiteral("卡号： ") + text + QStringLiteral(" 不属于储值卡或不存在，请重新输入！"),
                 mkInformation);
        return;
    }
    // The search box is overwritten with the first match's card number.
    m_search->setText(m_found->value(0, QStringLiteral("F_HYcode")).toString());
    // A single match fills the target directly. With several matches, the first row is made
    // current and the picker is opened for a choice.
    if (m_found->recordCount() == 1) {
        fillTarget(0);
        return;
    }
    m_found->setCurrentRow(0);
    m_picker->setVisible(true);
    m_grid->setFocus();
}

void TDLGhyZhuanZ::fillTarget(int row)
{
    // Rows out of range are ignored; for example, a current row of -1 leaves the target unchanged.
    if (row < 0 || row >= m_found->recordCount())
        return;
    // m_targetId is what confirm sends. The shown card number is also checked there, so both must
    // be filled.
    m_targetId = m_found->value(row, QStringLiteral("F_ID")).toInt();
    m_tCode->setText(m_found->value(row, QStringLiteral("F_HYcode")).toString());
    m_tName->setText(m_found->value(row, QStringLiteral("F_name")).toString());
    m_tBalance->setValue(m_found->value(row, QStringLiteral("F_beginJE")).toDouble());
    m_tXF->setValue(m_found->value(row, QStringLiteral("F_hyXF")).toDouble());
}

void TDLGhyZhuanZ::pickCurrent()
{
    // The picker closes whether or not a valid row was current.
    fillTarget(m_found->currentRow());
    m_picker->setVisible(false);
}

void TDLGhyZhuanZ::cancelPick()
{
    // Closes without changing the target, so an earlier pick stays in place.
    m_picker->setVisible(false);
}

bool TDLGhyZhuanZ::confirm()
{
    // Needs both a shown card number and a positive id; either missing sends focus back to the
    // search box.
    if (m_tCode->text().trimmed().isEmpty() || m_targetId <= 0) {
        ShowMess(QStringLiteral("请选择转入会员卡号！"), mkInformation);
        m_search->setFocus();
        return false;
    }
    cardstore::TransferResult r;
    // The whole flag is passed along with the amount, and the store decides the real amount and
    // does the balance checks.
    const store::Status status = cardstore::transfer(
        *dmData, m_source.id, m_targetId, Money::fromDouble(m_amount->value()), m_rbAll->isChecked(), &r);
    if (status == store::Status::Refused) {
        // A refusal is reported as over the balance when the store says so, and otherwise as an
        // amount that must be greater than zero.
        ShowMess(r.refusal == cardstore::TransferRefusal::OverBalance
                     ? QStringLiteral("转入金额不能大于转出卡的卡内余额！")
                     : QStringLiteral("转入金额必须大于0！"),
                 mkInformation);
        m_amount->setFocus();
        return false;
    }
    if (status == store::Status::NotFound || status == store::Status::Conflict) {
        // One of the two cards deleted by another copy meanwhile.
        ShowMess(store::conflictMessage(), mkWarning);
        return false;
    }
    if (status != store::Status::Ok) {
        ShowMess(kSaveFailed, mkError);
        return false;
    }
    // Keeps the target id and the two balances the store returned after the move, for Execute to
    // hand back.
    m_done = Done{m_targetId, r.source, r.target};
    accept();
    return true;
}
