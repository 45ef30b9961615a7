/*
 * Lists operators in a read-only grid, with the current operator's description beside it and,
 * optionally, the disabled operators included. Adding and editing open TFrmLimitGl modally. Each
 * saved signal from that dialog reloads the list and reselects the operator by the saved name. An
 * operator for which isAdmin holds can be neither edited nor deleted here. Deleting asks first,
 * removes the operator through operatorstore and keeps the selection near the old row.
 */
#include "admin/TfrmOperGl.h"

#include "admin/TFrmLimitGl.h"
#include "widgets/commandhooks.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "widgets/dbgrid.h"
#include "core/support.h"
#include "stores/operatorstore.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using operatorstore::isAdmin;

TfrmOperGl::TfrmOperGl(QWidget* parent)
    : QDialog(parent), m_list(new TDataSet(this)), m_grid(new TDBGrid(this)),
      m_memDescription(new QPlainTextEdit(this)),
      m_chkShowDisabled(new QCheckBox(QStringLiteral("显示禁用操作员"), this))
{
    setObjectName(QStringLiteral("frmOperGl"));
    setWindowTitle(QStringLiteral("操作员权限管理"));

    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setDataSet(m_list);
    m_grid->setColumns({TGridColumn::make(QStringLiteral("F_Name"), QStringLiteral("操作员"), 200)});
    m_grid->setReadOnly(true);
    m_grid->setMinimumWidth(220);
    m_memDescription->setObjectName(QStringLiteral("memDescription"));
    m_memDescription->setReadOnly(true);
    m_chkShowDisabled->setObjectName(QStringLiteral("chkShowDisabled"));

    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    auto* btnAdd = button("btnAdd", QStringLiteral("新增"));
    auto* btnEdit = button("btnEdit", QStringLiteral("修改"));
    auto* btnDelete = button("btnDelete", QStringLiteral("删除"));
    auto* btnClose = button("btnClose", QStringLiteral("关闭"));
    connect(btnAdd, &QPushButton::clicked, this, &TfrmOperGl::addOperator);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmOperGl::editOperator);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmOperGl::deleteOperator);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &TDBGrid::rowDoubleClicked, this, [this](int) { editOperator(); });
    // Toggling reloads the list with or without disabled operators and tries to keep the current
    // operator selected.
    connect(m_chkShowDisabled, &QCheckBox::toggled, this, [this] { openList(currentName()); });
    // Keeps the description in step with the grid's row; when there is no row, the description is
    // cleared.
    connect(m_list, &TDataSet::currentRowChanged, this, [this](int row) {
        m_memDescription->setPlainText(row >= 0 ? m_list->value(row, QStringLiteral("F_Mem")).toString()
                                                : QString());
    });

    auto* right = new QVBoxLayout;
    auto* descLabel = new QLabel(QStringLiteral("其他描述"), this);
    descLabel->setBuddy(m_memDescription);
    right->addWidget(descLabel);
    right->addWidget(m_memDescription, 1);
    right->addWidget(m_chkShowDisabled);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnClose);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(right, 1);
    resize(560, 360);

    openList();
}

// Reloads the whole query. When a name is given, the first row whose name matches ignoring case
// becomes current; otherwise the row left by the reload stays current.
void TfrmOperGl::openList(const QString& name)
{
    const querystore::Statement st = operatorstore::list(*dmData, m_chkShowDisabled->isChecked());
    dmData->OpenQuery(st.sql, *m_list, st.params);
    m_list->fetchAll();
    if (!name.isEmpty()) {
        for (int r = 0; r < m_list->recordCount(); ++r)
            if (m_list->value(r, QStringLiteral("F_Name")).toString().compare(name, Qt::CaseInsensitive) ==
                0) {
                m_list->setCurrentRow(r);
                break;
            }
    }
    // The description is set directly, so it matches the current row even when no row change was
    // signalled.
    const int row = m_list->currentRow();
    m_memDescription->setPlainText(row >= 0 ? m_list->value(row, QStringLiteral("F_Mem")).toString()
                                            : QString());
}

QString TfrmOperGl::currentName() const
{
    // Empty when there is no current row.
    return m_list->currentRow() >= 0 ? m_list->field(QStringLiteral("F_Name")).toString() : QString();
}

void TfrmOperGl::addOperator()
{
    // New mode stays open after each save, so saved may fire several times; each time the list is
    // reloaded and the new name is selected.
    TFrmLimitGl dlg(TFrmLimitGl::New, QVariant(), this);
    connect(&dlg, &TFrmLimitGl::saved, this, [this](const QString& name) { openList(name); });
    commands::execDialog(dlg);
}

void TfrmOperGl::editOperator()
{
    if (m_list->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), mkError);
        return;
    }
    // The check uses the current row's name before the dialog opens.
    if (isAdmin(currentName())) {
        ShowMess(QStringLiteral("此用户为系统默认用户，不能修改和编辑！"), mkError);
        return;
    }
    // The edit dialog receives the current row's F_ID.
    TFrmLimitGl dlg(TFrmLimitGl::Edit, m_list->field(QStringLiteral("F_ID")), this);
    connect(&dlg, &TFrmLimitGl::saved, this, [this](const QString& name) { openList(name); });
    commands::execDialog(dlg);
}

void TfrmOperGl::deleteOperator()
{
    // An empty list does nothing, without a message.
    if (m_list->isEmpty())
        return;
    const QString name = currentName();
    if (isAdmin(name)) {
        ShowMess(QStringLiteral("此用户为系统默认用户，不能删除！"), mkError);
        return;
    }
    if (ShowMess(QStringLiteral("真的要删除当前操作员 \"") + name + QStringLiteral("\" 吗？"), mkQuestion) !=
        maYes)
        return;
    // Both the id and the name are passed. Any status other than Ok shows an error and keeps the
    // list as it is.
    if (operatorstore::remove(*dmData, m_list->field(QStringLiteral("F_ID")).toLongLong(), name) !=
        store::Status::Ok) {
        ShowMess(QStringLiteral("删除操作失败，请检查数据连接... "), mkError);
        return;
    }
    // The old index is clamped after the reload. Deleting index 4 of five rows leaves four and
    // selects index 3; an emptied list gives -1.
    const int row = m_list->currentRow();
    openList();
    m_list->setCurrentRow(std::min(row, m_list->recordCount() - 1));
}
