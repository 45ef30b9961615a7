/*
 * Asks for the member class that selected members move to. The class box is read-only, so it can
 * be filled only by the class picker or by setClassPath. confirm refuses an empty box, so Execute
 * returns a non-empty path when the dialog is accepted and an empty string when it is cancelled.
 */
#include "members/TDLGeditType.h"

#include "admin/classpicker.h"
#include "widgets/commandhooks.h"
#include "widgets/ui_support.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TDLGeditType::TDLGeditType(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TDLGeditType"));
    setWindowTitle(QStringLiteral("批量修改会员分类"));
    m_class = new QLineEdit(this);
    m_class->setObjectName(QStringLiteral("edtType"));
    m_class->setReadOnly(true);
    auto* btnPick = new QToolButton(this);
    btnPick->setObjectName(QStringLiteral("btnType"));
    btnPick->setText(QStringLiteral("..."));
    connect(btnPick, &QToolButton::clicked, this, &TDLGeditType::pickClass);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("分类名称："), this));
    row->addWidget(m_class, 1);
    row->addWidget(btnPick);

    auto* btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOK"));
    btnOk->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &TDLGeditType::confirm);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(row);
    lay->addLayout(buttons);
    linkLabelsToFields(this);
}

QString TDLGeditType::classPath() const
{
    return m_class->text();
}

void TDLGeditType::setClassPath(const QString& path)
{
    m_class->setText(path);
}

void TDLGeditType::confirm()
{
    // An empty box keeps the dialog open and puts the focus back on the class box.
    if (m_class->text().isEmpty()) {
        m_class->setFocus();
        return;
    }
    accept();
}

void TDLGeditType::pickClass()
{
    // The picker opens on the current class; an empty answer, such as a cancelled pick, leaves the
    // box as it was.
    const QString chosen = PickClass(this, QStringLiteral("memtype"), m_class->text());
    if (!chosen.isEmpty())
        m_class->setText(chosen);
}

QString TDLGeditType::Execute(QWidget* parent)
{
    TDLGeditType dlg(parent);
    // Cancelling returns empty text. Acceptance comes only through confirm, so an accepted dialog
    // always carries a class.
    if (commands::execDialog(dlg) != QDialog::Accepted)
        return QString();
    return dlg.classPath();
}
