/*
 * Edits the single company record through eight line edits and a profile memo. The line edits are
 * keyed by lowercased column name. load fills the widgets, clear empties them and save writes them
 * back. save reports a too-long entry by its label and column width. Enter in any line edit moves
 * focus on, and double-clicking the homepage or email box opens it through urlOpener.
 * mainWindowTitle and companyPanelText build display text from the company name.
 */
#include "app/TFrmCompany.h"

#include "core/calc.h"
#include "core/dmdata.h"
#include "core/product.h"
#include "core/support.h"
#include "stores/companystore.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// One line edit: its column, its label and its object name.
struct Field
{
    const char* column;
    const char* label;
    const char* object;
};
// Order matters here. save indexes this array by companystore::Field to find a too-long field's
// label, and fieldBox lists the columns in the same order. The F_Code box holds the company name
// and the F_Name box the address, as load and save map them.
const Field kMainFields[] = {
    {"F_Code", "公司名称：", "edtCompany"},        {"F_Name", "联系地址：", "edtAddress"},
    {"F_Manager", "负 责 人：", "edtManager"},     {"F_Phone", "联系电话：", "edtPhone"},
    {"F_HandPhone", "手    机：", "edtHandPhone"}, {"F_Homepage", "主    页：", "edtHomepage"},
    {"F_Email", "电子邮箱：", "edtEmail"},
};
} // namespace

// Returns one shared, assignable function, so replacing it changes how every window opens
// addresses. By default it hands the URL to QDesktopServices.
std::function<bool(const QString&)>& TFrmCompany::urlOpener()
{
    static std::function<bool(const QString&)> f = [](const QString& url) {
        return QDesktopServices::openUrl(QUrl(url));
    };
    return f;
}

TFrmCompany::TFrmCompany(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCompany"));
    setWindowTitle(QStringLiteral("公司信息"));
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pcCompany"));
    auto* main = new QWidget(tabs);
    auto* mainForm = new QFormLayout(main);
    for (const Field& f : kMainFields) {
        auto* e = new QLineEdit(main);
        e->setObjectName(QLatin1String(f.object));
        // Every line edit is filtered for Enter and double-click. The memo is not, so Enter makes
        // new lines there.
        e->installEventFilter(this);
        mainForm->addRow(QString::fromUtf8(f.label), e);
        m_boxes.insert(QLatin1String(f.column).toString().toLower(), e);
    }
    tabs->addTab(main, QStringLiteral(" 主要资料 "));
    auto* other = new QWidget(tabs);
    auto* otherForm = new QFormLayout(other);
    auto* enroler = new QLineEdit(other);
    enroler->setObjectName(QStringLiteral("edtEnroler"));
    enroler->installEventFilter(this);
    // The enroler box sits on the second tab but shares the same lowercased-key map.
    m_boxes.insert(QStringLiteral("f_enroler"), enroler);
    otherForm->addRow(QStringLiteral("注册法人："), enroler);
    m_edtMem = new QPlainTextEdit(other);
    m_edtMem->setObjectName(QStringLiteral("edtMem"));
    otherForm->addRow(QStringLiteral("公司简介："), m_edtMem);
    tabs->addTab(other, QStringLiteral(" 其他资料 "));

    auto* btnClear = new QPushButton(QStringLiteral("重填"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    auto* btnEdit = new QPushButton(QStringLiteral("修改"), this);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    auto* btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    auto* btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* b : {btnClear, btnEdit, btnSave, btnClose})
        b->setAutoDefault(false);
    connect(btnClear, &QPushButton::clicked, this, &TFrmCompany::clear);
    connect(btnEdit, &QPushButton::clicked, this, &TFrmCompany::load);
    connect(btnSave, &QPushButton::clicked, this, &TFrmCompany::save);
    // Close accepts the dialog without saving.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnClear, btnEdit, btnSave, btnClose})
        buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs);
    lay->addLayout(buttons);
    setFixedSize(460, 380);

    // The boxes are filled at once. The edit button calls load again, which discards unsaved
    // changes.
    load();
}

// Maps a companystore field number to its widget. Profile gives the memo, lower numbers index the
// column list, and anything else gives null.
QWidget* TFrmCompany::fieldBox(int field) const
{
    static const char* const columns[] = {"F_Code",      "F_Name",     "F_Manager", "F_Phone",
                                          "F_HandPhone", "F_Homepage", "F_Email",   "F_Enroler"};
    if (field == companystore::Profile)
        return m_edtMem;
    if (field < 0 || field >= companystore::Profile)
        return nullptr;
    return box(QLatin1String(columns[field]));
}

void TFrmCompany::load()
{
    // Without a connected data module nothing is loaded and the boxes keep their text.
    if (!dmData || !dmData->connected())
        return;
    companystore::Company c;
    const store::Status st = companystore::load(*dmData, &c);
    // Only Failed is reported. Any status other than Ok leaves the boxes unchanged.
    if (st == store::Status::Failed)
        ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), mkError);
    if (st != store::Status::Ok)
        return;
    box(QStringLiteral("F_Code"))->setText(c.name);
    box(QStringLiteral("F_Name"))->setText(c.address);
    box(QStringLiteral("F_Manager"))->setText(c.manager);
    box(QStringLiteral("F_Phone"))->setText(c.phone);
    box(QStringLiteral("F_HandPhone"))->setText(c.mobile);
    box(QStringLiteral("F_Homepage"))->setText(c.homePage);
    box(QStringLiteral("F_Email"))->setText(c.email);
    box(QStringLiteral("F_Enroler"))->setText(c.enroler);
    m_edtMem->setPlainText(c.profile);
}

// Empties only the widgets; the database is untouched until save.
void TFrmCompany::clear()
{
    for (QLineEdit* e : std::as_const(m_boxes))
        e->clear();
    m_edtMem->clear();
}

bool TFrmCompany::save()
{
    const auto text = [this](const char* column) { return box(QLatin1String(column))->text(); };
    companystore::Company c;
    c.name = text("F_Code");
    c.address = text("F_Name");
    c.manager = text("F_Manager");
    c.phone = text("F_Phone");
    c.mobile = text("F_HandPhone");
    c.homePage = text("F_Homepage");
    c.email = text("F_Email");
    c.enroler = text("F_Enroler");
    c.profile = m_edtMem->toPlainText();
    // The store sets tooLong to the field that does not fit; Name is only its starting value.
    companystore::Field tooLong = companystore::Name;
    const store::Status st = companystore::save(*dmData, c, &tooLong);
    if (st == store::Status::Refused) {
        // An entry longer than its column is refused and the window keeps it.
        QString label = tooLong == companystore::Profile   ? QStringLiteral("公司简介")
                        : tooLong == companystore::Enroler ? QStringLiteral("注册法人")
                                                           : QString::fromUtf8(kMainFields[tooLong].label);
        // Spaces and the full-width colon are stripped, so "负 责 人：" becomes "负责人".
        label.remove(QLatin1Char(' '));
        label.remove(QStringLiteral("："));
        ShowMess(label + QStringLiteral("最多只能输入") +
                     QString::number(companystore::width(*dmData, tooLong)) +
                     QStringLiteral("个字符，请修改后再保存！"),
                 mkInformation);
        // Focus goes to the box whose entry is too long, so it can be shortened there.
        if (QWidget* w = fieldBox(tooLong))
            w->setFocus();
        return false;
    }
    if (st != store::Status::Ok) {
        ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), mkError);
        return false;
    }
    // Success is announced every time, and save returns true only here.
    ShowMess(QStringLiteral("当前更改成功！"), mkInformation);
    return true;
}

void TFrmCompany::openHomePage()
{
    const QString t = box(QStringLiteral("F_Homepage"))->text();
    if (t.trimmed().isEmpty())
        return;
    // The trimmed text goes through calc::homePageUrl; an empty box does nothing.
    QString url = calc::homePageUrl(t.trimmed());
    // The desktop wants a regular address.
    url.replace(QStringLiteral("http:\\\\"), QStringLiteral("http://"));
    urlOpener()(url);
}

void TFrmCompany::openEmail()
{
    // An address that calc::isValidEmail rejects does nothing. Otherwise a mailto address with
    // "?subject" appended is opened.
    const QString address = box(QStringLiteral("F_Email"))->text().trimmed();
    if (!calc::isValidEmail(address))
        return;
    urlOpener()(QStringLiteral("mailto:") + address + QStringLiteral("?subject"));
}

bool TFrmCompany::eventFilter(QObject* obj, QEvent* e)
{
    // A double-click is handled but still passed on. Enter is consumed after moving focus, so the
    // dialog never acts on it.
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (obj == box(QStringLiteral("F_Homepage")))
            openHomePage();
        else if (obj == box(QStringLiteral("F_Email")))
            openEmail();
    } else if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}

QString mainWindowTitle(const QString& company)
{
    // The product name and version are joined with no separator; a non-empty company adds " - "
    // and the company name.
    const QString title = product::name() + product::version();
    return company.isEmpty() ? title : title + QStringLiteral(" - ") + company;
}

QString companyPanelText(const QString& company)
{
    // An empty company name falls back to the product name.
    return company.isEmpty() ? product::name() : company;
}
