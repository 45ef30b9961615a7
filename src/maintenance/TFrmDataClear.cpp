/*
 * Empties the ticked groups of tables in the database. Each check box stands for one
 * maintenancestore::ClearGroup index, and the caption array and the boxes share that index. Two
 * click links tick or untick dependent groups together with a parent: members with their
 * consumption, redemption, top-up and payment records, and goods with stock records. On OK, after
 * a confirmation, the states of all the boxes are copied into a ClearSelection and passed to
 * maintenancestore::clearData, which reports one status.
 */
#include "maintenance/TFrmDataClear.h"

#include "core/dmdata.h"
#include "core/support.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using maintenancestore::ClearGroup;

TFrmDataClear::TFrmDataClear(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmDataClear"));
    setWindowTitle(QStringLiteral("数据清理"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* title = new QLabel(QStringLiteral("数据清理"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    // The title is drawn at one and a half times the default point size, in bold.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    auto* all = new QPushButton(QStringLiteral("全选"), group);
    all->setObjectName(QStringLiteral("Button3"));
    auto* none = new QPushButton(QStringLiteral("不选"), group);
    none->setObjectName(QStringLiteral("Button4"));
    // Captions are indexed by ClearGroup, so their order must follow the enum's order.
    const char* captions[maintenancestore::GroupCount] = {
        "会员档案资料", "会员消费资料", "会员兑换资料", "会员续费记录", "现金付款记录", "商品资料信息",
        "商品进货记录", "商品类型记录", "兑换商品资料", "会员类型资料", "选项资料"};
    for (int i = 0; i < maintenancestore::GroupCount; ++i) {
        m_boxes[i] = new QCheckBox(QString::fromUtf8(captions[i]), group);
        // Object names are one-based: CheckBox1 up to CheckBox11.
        m_boxes[i]->setObjectName(QStringLiteral("CheckBox") + QString::number(i + 1));
        // Two columns: box i goes to row i/2, so the eleven boxes fill rows 0 to 5 and the select
        // row is placed at row 6 across both columns.
        grid->addWidget(m_boxes[i], i / 2, i % 2);
    }
    auto* selectRow = new QHBoxLayout;
    selectRow->addWidget(all);
    selectRow->addWidget(none);
    selectRow->addStretch();
    grid->addLayout(selectRow, 6, 0, 1, 2);

    auto* note = new QLabel(
        QStringLiteral("    清理掉不需要的数据，及测试数据，数据被清理将不能恢复，请做好备份"), this);
    note->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("Button2"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note, 1);
    bottom->addWidget(ok);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(group);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A click on a box gives its linked boxes its new state.
    // The targets are copied into the slot: an initializer list's array
    // does not outlive this constructor.
    const auto link = [this](ClearGroup from, const QList<ClearGroup>& to) {
        // clicked is emitted only by user clicks, not by setChecked, so linked updates and setAll
        // never cascade; ticking a dependent box alone leaves its parent unchanged.
        connect(m_boxes[from], &QCheckBox::clicked, this, [this, to](bool ticked) {
            for (ClearGroup g : to)
                m_boxes[g]->setChecked(ticked);
        });
    };
    link(maintenancestore::Members, {maintenancestore::Consumption, maintenancestore::Redemption,
                                     maintenancestore::TopUps, maintenancestore::Payments});
    link(maintenancestore::Goods, {maintenancestore::StockRecords});

    connect(all, &QPushButton::clicked, this, [this] { setAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { setAll(false); });
    connect(ok, &QPushButton::clicked, this, &TFrmDataClear::clearData);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmDataClear::setAll(bool ticked)
{
    for (QCheckBox* b : m_boxes)
        b->setChecked(ticked);
}

void TFrmDataClear::clearData()
{
    if (ShowMess(QStringLiteral("数据清理，将删除所有列表框所选中的所有数据表的数据，\r"
                                "建议您在清理之前，备份当前数据，真的要清除当前数据吗？"),
                 mkQuestion) != maYes)
        return;
    // Value-initialized to all false, then every entry is overwritten from its box.
    maintenancestore::ClearSelection groups{};
    for (int i = 0; i < maintenancestore::GroupCount; ++i)
        groups[i] = m_boxes[i]->isChecked();
    if (maintenancestore::clearData(*dmData, groups) == store::Status::Ok)
        ShowMess(QStringLiteral("数据清理成功！"), mkInformation);
    else
        ShowMess(QStringLiteral("操作失败，请检查连接..."), mkError);
}
