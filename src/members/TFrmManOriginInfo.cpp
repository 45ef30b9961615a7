/*
 * Looks up reference data for one typed value in one of three ways, chosen by the current tab:
 * post code rows go into a grid, the decoded facts of an identity number into a text page, and the
 * registered place of a mobile number into another text page. The search button and Enter in the
 * input box both go through search, which dispatches on the tab index to one of three searchers.
 * Each searcher checks the input and then queries the reference tables through the global data
 * module, treating a missing data module like a failed query. Switching tabs changes the input
 * caption and shows or hides the post code count kept from the last search.
 */
#include "members/TFrmManOriginInfo.h"

#include "core/dmdata.h"
#include "core/identitycard.h"
#include "core/support.h"
#include "stores/referencestore.h"
#include "widgets/commandhooks.h"
#include "widgets/dialogkeys.h"
#include "widgets/ui_support.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One message shared by every failed or impossible query; it is built once, on the first call.
const QString& connectionFailed()
{
    static const QString text = QStringLiteral("操作失败，请检查数据连接... ");
    return text;
}

// Result pages for the identity and mobile searches; they only show output, so they are read-only.
QPlainTextEdit* makeTextArea(QWidget* parent, const QString& name)
{
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(name);
    text->setReadOnly(true);
    return text;
}

} // namespace

TFrmManOriginInfo::TFrmManOriginInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmManOriginInfo"));
    setWindowTitle(QStringLiteral("身份查询"));

    m_label = new QLabel(QStringLiteral("请输入邮政编码："), this);
    m_label->setObjectName(QStringLiteral("lblInput"));
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("edtInput"));
    // Enter in the input box searches instead of moving on.
    m_input->setProperty("enterHandled", true);
    m_search = new QPushButton(QStringLiteral("搜索"), this);
    m_search->setObjectName(QStringLiteral("btnSearch"));
    // The button is kept from becoming the default, so Enter in the input box runs search once,
    // through returnPressed, and not a second time through the button.
    m_search->setAutoDefault(false);
    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(m_label);
    inputRow->addWidget(m_input, 1);
    inputRow->addWidget(m_search);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcPages"));
    m_grid = new QTableWidget(0, 4, this);
    m_grid->setObjectName(QStringLiteral("dbgPostCode"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("区号"), QStringLiteral("邮编"), QStringLiteral("县市"), QStringLiteral("省份")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_idText = makeTextArea(this, QStringLiteral("memIdNumber"));
    m_mobileText = makeTextArea(this, QStringLiteral("memMobile"));
    m_pages->addTab(m_grid, QStringLiteral("邮政编码"));
    m_pages->addTab(m_idText, QStringLiteral("身份证号"));
    m_pages->addTab(m_mobileText, QStringLiteral("手机位置"));
    // The post code page shows first, which matches the caption already set on the label above.
    m_pages->setCurrentIndex(PostCodePage);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(inputRow);
    lay->addWidget(m_pages, 1);
    lay->addWidget(m_status);
    resize(560, 400);

    connect(m_search, &QPushButton::clicked, this, &TFrmManOriginInfo::search);
    connect(m_input, &QLineEdit::returnPressed, this, &TFrmManOriginInfo::search);
    connect(m_pages, &QTabWidget::currentChanged, this, &TFrmManOriginInfo::pageChanged);

    linkLabelsToFields(this);
    installEnterAsTab(this);
    m_input->setFocus();
}

void TFrmManOriginInfo::pageChanged(int page)
{
    static const char* const captions[] = {"请输入邮政编码：", "请输入身份证号：", "请输入手机卡号："};
    // Indexes outside 0..2, such as -1 when there is no tab, leave the current caption as it is.
    if (page >= 0 && page < 3)
        m_label->setText(QString::fromUtf8(captions[page]));
    // The record count belongs to the grid of the post code page.
    if (page == PostCodePage)
        m_status->showMessage(m_countText);
    else
        m_status->clearMessage();
}

void TFrmManOriginInfo::search()
{
    // The tab index picks the searcher, and whichever one runs reads the same input text.
    switch (m_pages->currentIndex()) {
    case PostCodePage:
        searchPostCode();
        break;
    case IdNumberPage:
        searchIdNumber();
        break;
    case MobilePage:
        searchMobile();
        break;
    default:
        break;
    }
}

void TFrmManOriginInfo::searchPostCode()
{
    const QString value = m_input->text().trimmed();
    if (value.isEmpty()) {
        ShowMess(QStringLiteral("请输入要查询的邮政编码！!"), mkInformation);
        m_input->setFocus();
        return;
    }
    QVector<referencestore::PostCodeRow> rows;
    // A null data module and a status other than Ok give the same connection message, and the grid
    // keeps its previous rows.
    if (!dmData || referencestore::findPostCodes(*dmData, value, &rows) != store::Status::Ok) {
        ShowMess(connectionFailed(), mkError);
        return;
    }
    // Emptying the grid first drops every old item before the new row count is set, so no cell of
    // an earlier search survives.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const referencestore::PostCodeRow& row = rows.at(r);
        const QString cells[4] = {row.areaCode, row.postCode, row.county, row.province};
        for (int c = 0; c < 4; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The text is kept so pageChanged can show it again on returning to this tab; for three rows
    // it reads 记录数：3条.
    m_countText = QStringLiteral("记录数：") + QString::number(rows.size()) + QStringLiteral("条");
    m_status->showMessage(m_countText);
    // An empty result still clears the grid and sets the count to 0条 before the message; selecting
    // the input lets the next code replace it.
    if (rows.isEmpty()) {
        ShowMess(QStringLiteral("该地区不存在！"), mkInformation);
        m_input->setFocus();
        m_input->selectAll();
    }
}

// Clears the page's earlier result so it is not read as belonging to the refused input.
void TFrmManOriginInfo::refuse(QPlainTextEdit* text, const QString& message, bool select)
{
    text->clear();
    ShowMess(message, mkError);
    m_input->setFocus();
    if (select)
        m_input->selectAll();
}

void TFrmManOriginInfo::searchIdNumber()
{
    const identitycard::IdNumber id = identitycard::parse(m_input->text());
    // The whole input is selected only for bad characters or a wrong check character, where the
    // number will be typed again; other errors leave the cursor where it was.
    if (!id.isValid()) {
        refuse(m_idText, identitycard::message(id.error),
               id.error == identitycard::IdError::Characters ||
                   id.error == identitycard::IdError::CheckCharacter);
        return;
    }
    QString region;
    // The region is looked up from the 18-digit form of the number that parse produced.
    if (!dmData || referencestore::regionName(*dmData, id.number18, &region) != store::Status::Ok) {
        ShowMess(connectionFailed(), mkError);
        return;
    }
    // describe gives one line per fact, and the lines are joined into one newline-separated text.
    m_idText->setPlainText(identitycard::describe(id, region).join(QLatin1Char('\n')));
}

void TFrmManOriginInfo::searchMobile()
{
    const identitycard::Mobile mobile = identitycard::parseMobile(m_input->text());
    if (!mobile.isValid()) {
        refuse(m_mobileText, identitycard::message(mobile.error),
               mobile.error == identitycard::MobileError::Characters);
        return;
    }
    referencestore::MobilePlace place;
    // Only the prefix of the number is passed to the lookup.
    if (!dmData || referencestore::mobilePlace(*dmData, mobile.prefix(), &place) != store::Status::Ok) {
        ShowMess(connectionFailed(), mkError);
        return;
    }
    // The blank after each colon is an ideographic one.
    const QString sep = QStringLiteral(":\u3000");
    QStringList lines;
    // A query that succeeded but matched nothing shows a single 未知地区 line instead of four empty
    // fields.
    if (!place.found) {
        lines << QStringLiteral("手机地区") + sep + QStringLiteral("未知地区");
    } else {
        lines << QStringLiteral("手机地区") + sep + place.area
              << QStringLiteral("手机城市") + sep + place.city
              << QStringLiteral("手机区号") + sep + place.areaCode
              << QStringLiteral("手机类型") + sep + place.carrier;
    }
    m_mobileText->setPlainText(lines.join(QLatin1Char('\n')));
}

// The dialog lives on the stack and runs modally; nothing is returned.
void TFrmManOriginInfo::Execute(QWidget* parent)
{
    TFrmManOriginInfo dlg(parent);
    commands::execDialog(dlg);
}
