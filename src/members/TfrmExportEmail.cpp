/*
 * Collects contact values, mobile numbers for odd modes and e-mail addresses for even ones. They
 * come either from the list the dialog was opened with or, with 所有会员记录, directly from the
 * database, and are written to a text file. exportFile checks the file name, gathers the values
 * and picks the path. It then passes them to the contact writer while the progress bar and the
 * caption count rows. On success the file is remembered and opened on the desktop.
 */
#include "members/TfrmExportEmail.h"

#include "core/config.h"
#include "core/dataset.h"
#include "core/dmdata.h"
#include "core/support.h"
#include "stores/contactexport.h"
#include "widgets/commandhooks.h"
#include "widgets/ui_support.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
contactexport::Contact contactOf(int mode)
{
    // Only parity counts: modes 3, 5 and 7 give mobile numbers, and 4, 6 and 8 give e-mail.
    return mode % 2 == 1 ? contactexport::Contact::Mobile : contactexport::Contact::Email;
}
} // namespace

TfrmExportEmail::TfrmExportEmail(int mode, TDataSet* source, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_source(source)
{
    setObjectName(QStringLiteral("TfrmExportEmail"));
    setWindowTitle(baseCaption());

    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("edtFileName"));
    // The default name is the current date and hour as ten digits, so exports made within the same
    // hour share a name.
    m_fileName->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhh")));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("文件名："), this));
    nameRow->addWidget(m_fileName, 1);

    auto* range = new QGroupBox(QStringLiteral("导出会员范围"), this);
    m_current = new QRadioButton(QStringLiteral("当前会员记录"), range);
    m_current->setObjectName(QStringLiteral("rbCurrent"));
    m_current->setChecked(true);
    m_all = new QRadioButton(QStringLiteral("所有会员记录"), range);
    m_all->setObjectName(QStringLiteral("rbAll"));
    auto* rangeLay = new QHBoxLayout(range);
    rangeLay->addWidget(m_current);
    rangeLay->addWidget(m_all);

    m_utf8 = new QCheckBox(QStringLiteral("UTF-8编码"), this);
    m_utf8->setObjectName(QStringLiteral("chkUtf8"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbExport"));
    m_progress->setValue(0);

    auto* btnExport = new QPushButton(QStringLiteral("导出"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    auto* btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnExport, &QPushButton::clicked, this, &TfrmExportEmail::exportFile);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnExport);
    buttons->addWidget(btnClose);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(nameRow);
    lay->addWidget(range);
    lay->addWidget(m_utf8);
    lay->addWidget(m_progress);
    lay->addLayout(buttons);
    m_fileName->setFocus();
    linkLabelsToFields(this);
}

QString TfrmExportEmail::baseCaption() const
{
    // Uses the same parity rule as contactOf, so the caption and the exported column always agree.
    return m_mode % 2 == 1 ? QStringLiteral("导出会员手机号码") : QStringLiteral("导出会员电子信箱");
}

void TfrmExportEmail::exportFile()
{
    const QString name = m_fileName->text().trimmed();
    if (name.isEmpty()) {
        ShowMess(QStringLiteral("生成的文件名字不能为空！"), mkInformation);
        m_fileName->setFocus();
        return;
    }
    const contactexport::Contact contact = contactOf(m_mode);
    QStringList values;
    if (m_all->isChecked()) {
        // A null data module counts as a failed query.
        if (!dmData || contactexport::allValues(*dmData, contact, &values) != store::Status::Ok) {
            ShowMess(QStringLiteral("操作失败，请检查数据连接... "), mkError);
            return;
        }
    } else if (m_source) {
        const QString column = contactexport::column(contact);
        m_source->fetchAll(); // every member of the list, not those read so far
        // Every row's value is taken as text, including empty ones.
        for (int row = 0; row < m_source->recordCount(); ++row)
            values << m_source->value(row, column).toString();
    }

    // The file goes into the program folder; when that cannot be written
    // (an installation under a protected folder) the operator chooses where.
    QString path = appenv::programDir() + name + QStringLiteral(".txt");
    // The fallback starts in the home folder with the same name; cancelling the save dialog ends
    // the export without writing anything.
    if (!QFileInfo(appenv::programDir()).isWritable()) {
        path = filedialogs::getSaveFileName(
            this, baseCaption(), QDir::homePath() + QLatin1Char('/') + name + QStringLiteral(".txt"),
            QStringLiteral("文本文件 (*.txt)"));
        if (path.isEmpty())
            return;
    }

    // The range is 0 to the value count, so the bar fills as the writer reports row numbers; with
    // no values it is 0..0.
    m_progress->setRange(0, int(values.size()));
    m_progress->setValue(0);
    const QString caption = baseCaption();
    QString error;
    // The file is written as GBK unless the UTF-8 box is ticked.
    const bool ok = contactexport::writeFile(
        path, values, m_utf8->isChecked() ? contactexport::Encoding::Utf8 : contactexport::Encoding::Gbk,
        nullptr, &error, [this, &caption](int row) {
            m_progress->setValue(row);
            setWindowTitle(caption + QStringLiteral("( ") + QString::number(row) + QStringLiteral(" )"));
        });
    if (!ok) {
        ShowMess(error, mkError);
        return;
    }
    // Set only after a successful write, so a failed export keeps the earlier file name.
    m_written = path;
    TdmData::openWithDesktop(path);
}

void TfrmExportEmail::Execute(int mode, TDataSet* source, QWidget* parent)
{
    TfrmExportEmail dlg(mode, source, parent);
    commands::execDialog(dlg);
}
