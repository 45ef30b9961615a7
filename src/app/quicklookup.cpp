#include "app/quicklookup.h"

#include "core/dmdata.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>

TQuickLookup::TQuickLookup(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(50);
    setClearButtonEnabled(true);
    setPlaceholderText(QStringLiteral("卡号/手机/姓名/拼音首字母"));
    m_delay.setSingleShot(true);
    m_delay.setInterval(kDelayMs);
    connect(&m_delay, &QTimer::timeout, this, &TQuickLookup::lookupNow);
    // Typing (or clearing) waits for a pause before the lookup.
    connect(this, &QLineEdit::textChanged, this, [this] { m_delay.start(); });
}

QListWidget* TQuickLookup::dropDown()
{
    if (!m_list) {
        m_list = new QListWidget(window());
        m_list->setObjectName(QStringLiteral("lstLookup"));
        m_list->setAccessibleName(QStringLiteral("快速查找结果"));
        m_list->setFocusPolicy(Qt::NoFocus);
        m_list->setFrameShape(QFrame::Box);
        m_list->hide();
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            m_list->setCurrentItem(item);
            choose();
        });
    }
    return m_list;
}

bool TQuickLookup::dropDownVisible() const
{
    return m_list && m_list->isVisible();
}

void TQuickLookup::lookupNow()
{
    m_delay.stop();
    const QString t = text().trimmed();
    m_foundFor = t;
    m_found =
        dmData && dmData->connected() ? memberlookup::find(*dmData, t) : QVector<memberlookup::Candidate>{};
    showCandidates();
}

void TQuickLookup::showCandidates()
{
    QListWidget* list = dropDown();
    list->clear();
    if (m_found.isEmpty() || !isVisible()) {
        hideDropDown();
        return;
    }
    for (const memberlookup::Candidate& c : std::as_const(m_found)) {
        auto* item = new QListWidgetItem(
            QStringList{c.cardNo, c.name, c.mobile, c.level}.join(QStringLiteral("   ")), list);
        item->setData(Qt::UserRole, c.id);
    }
    list->setCurrentRow(0);
    const int rowHeight = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : fontMetrics().height() + 4;
    const int width = std::max(this->width(), 360);
    const QPoint below = mapTo(window(), QPoint(0, height()));
    // Kept inside the window: at its right edge it opens to the left.
    const int x = std::max(0, std::min(below.x(), window()->width() - width));
    list->setGeometry(x, below.y(), width, rowHeight * int(m_found.size()) + 2 * list->frameWidth() + 2);
    list->raise();
    list->show();
}

void TQuickLookup::hideDropDown()
{
    if (m_list)
        m_list->hide();
}

void TQuickLookup::choose()
{
    int id = 0;
    // A row the operator moved to is the member meant; otherwise a whole
    // card number (a scanner's) comes first.
    if (dropDownVisible() && m_list->currentItem() && m_list->currentRow() > 0)
        id = m_list->currentItem()->data(Qt::UserRole).toInt();
    if (!id && dmData && dmData->connected())
        id = memberlookup::byCardNumber(*dmData, text());
    if (!id && dropDownVisible() && m_list->currentItem())
        id = m_list->currentItem()->data(Qt::UserRole).toInt();
    if (!id)
        return;
    hideDropDown();
    // The text stays, selected: the next scan or typing replaces it.
    selectAll();
    m_delay.stop();
    emit memberChosen(id);
}

void TQuickLookup::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (m_delay.isActive())
            lookupNow();
        if (dropDownVisible()) {
            const int step = e->key() == Qt::Key_Down ? 1 : -1;
            m_list->setCurrentRow(std::clamp(m_list->currentRow() + step, 0, m_list->count() - 1));
        }
        e->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A scanner's Enter comes before the pause is over.
        if (m_delay.isActive() || m_foundFor != text().trimmed())
            lookupNow();
        choose();
        e->accept();
        return;
    case Qt::Key_Escape:
        m_delay.stop();
        clear();
        m_delay.stop();
        m_found.clear();
        m_foundFor.clear();
        hideDropDown();
        e->accept();
        return;
    default:
        QLineEdit::keyPressEvent(e);
    }
}

void TQuickLookup::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // A click on the drop-down does not take the focus (NoFocus), so only
    // leaving for another control closes it.
    if (e->reason() != Qt::PopupFocusReason)
        hideDropDown();
}
