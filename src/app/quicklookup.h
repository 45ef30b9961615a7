#pragma once

#include "stores/memberlookupstore.h"

#include <QLineEdit>
#include <QTimer>
#include <QVector>

class QListWidget;

// The main window's quick-lookup box: finds members by card number, mobile
// number, name or the pinyin initials of the name while the operator types
// (after a short pause), lists up to ten in a drop-down under the box
// (Up/Down choose, Enter takes, Esc clears). Enter on a card number that
// matches a card exactly takes that member at once, as a card scanner
// types the number and Enter quickly.
class TQuickLookup : public QLineEdit
{
    Q_OBJECT
public:
    explicit TQuickLookup(QWidget* parent = nullptr);

    // The drop-down (created on first use; a child of the window, never
    // taking the focus from the box).
    QListWidget* dropDown();
    bool dropDownVisible() const;
    // Looks up the text now instead of after the pause.
    void lookupNow();
    // Pause after the last keystroke before a lookup, in milliseconds.
    static constexpr int kDelayMs = 150;

signals:
    // The operator took a member (its F_ID).
    void memberChosen(int id);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showCandidates();
    void hideDropDown();
    void choose();

    QTimer m_delay;
    QListWidget* m_list = nullptr;
    QVector<memberlookup::Candidate> m_found;
    QString m_foundFor; // the text m_found belongs to
};
