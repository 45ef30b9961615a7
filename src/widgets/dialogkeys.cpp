/*
 * Turns Return and Enter in a dialog into focus movement. One filter object, parented to the
 * dialog, is installed on every focusable child. For each plain Enter it decides whether to let
 * the widget keep the key, click a button, skip past a group of sibling radio buttons or check
 * boxes, or send the dialog a synthetic Tab. Widgets created after installEnterAsTab runs get no
 * filter, so it must be called once the controls exist.
 */
#include "widgets/dialogkeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

class EnterAsTab : public QObject
{
public:
    explicit EnterAsTab(QDialog* dialog) : QObject(dialog), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses are looked at; every other event passes through unfiltered.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Return or Enter is handled. KeypadModifier is masked out so keypad Enter
        // counts too, while Ctrl+Enter, Shift+Enter and similar keep their usual meaning.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Multi-line editors and item views get the key untouched, because Enter there starts a
        // new line or acts on an item.
        if (qobject_cast<QPlainTextEdit*>(watched) || qobject_cast<QTextEdit*>(watched) ||
            qobject_cast<QAbstractItemView*>(watched))
            return false;
        // A widget opts out by setting the dynamic property enterHandled to true.
        if (watched->property("enterHandled").toBool())
            return false;
        // Push and tool buttons are clicked. The key is swallowed even when the button is
        // disabled, so it never reaches the dialog's own Enter handling.
        if (qobject_cast<QPushButton*>(watched) || qobject_cast<QToolButton*>(watched)) {
            auto* button = static_cast<QAbstractButton*>(watched);
            if (button->isEnabled())
                button->click();
            return true;
        }
        // Other buttons, such as radio buttons and check boxes, are not toggled; focus moves past
        // their group instead.
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
            moveAfterGroup(button);
            return true;
        }
        // Any other field swallows the key and moves focus as Tab would.
        moveNext();
        return true;
    }

private:
    void moveNext()
    {
        // Sending Tab to the dialog lets Qt's own focus chain pick the next widget in tab order.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(m_dialog, &tab);
        // Arriving at a group of radio buttons, the chosen one takes the focus.
        auto* radio = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        // Nothing more to do unless focus landed on an unchecked, auto-exclusive radio button that
        // has a parent.
        if (!radio || radio->isChecked() || !radio->autoExclusive() || !radio->parentWidget())
            return;
        // Only direct children of the same parent count as one group, which matches how
        // autoExclusive groups radio buttons.
        const auto siblings = radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        for (QRadioButton* other : siblings) {
            if (other->isChecked() && other->autoExclusive() && other->isEnabled() &&
                other->isVisibleTo(m_dialog)) {
                other->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }

    // Radio buttons of one group (and check boxes side by side) are passed
    // over together: focus goes to the first control that is not a sibling
    // button of the same kind.
    void moveAfterGroup(QAbstractButton* button)
    {
        QWidget* w = button;
        // The focus chain is a ring: stop after one round.
        for (int guard = 0; guard < 200; ++guard) {
            w = w->nextInFocusChain();
            // A null widget, or arriving back at the starting button, means the whole ring was
            // walked without a candidate.
            if (!w || w == button)
                break;
            // A widget with the same parent and of the same kind (radio with radio, check box with
            // check box) belongs to the group being skipped.
            if (w->parentWidget() == button->parentWidget() &&
                ((qobject_cast<QRadioButton*>(w) && qobject_cast<QRadioButton*>(button)) ||
                 (qobject_cast<QCheckBox*>(w) && qobject_cast<QCheckBox*>(button))))
                continue;
            // A candidate must lie inside this dialog, be visible in it, be enabled, take Tab
            // focus and not pass focus on to a proxy.
            if (m_dialog->isAncestorOf(w) && w->isVisibleTo(m_dialog) && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy()) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        // When no candidate turns up, focus falls back to an ordinary Tab.
        moveNext();
    }

    QDialog* m_dialog;
};

} // namespace

void installEnterAsTab(QDialog* dialog)
{
    // The filter is parented to the dialog, so it is deleted with it; this one filter is shared by
    // all children.
    auto* filter = new EnterAsTab(dialog);
    // findChildren searches recursively, so fields inside nested containers are covered too.
    const auto children = dialog->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(filter);
}
