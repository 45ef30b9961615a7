#pragma once

#include "stores/cardstore.h"
#include "stores/membersummary.h"

#include <QDialog>
#include <QVariant>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class TDataSet;
class TDBGrid;
class TMoneyEdit;

// Top-up "会员续费" of a member: mode 1 stored-value card (money), 2
// count-card (uses).
class TDLGhyXuFei : public QDialog
{
    Q_OBJECT
public:
    TDLGhyXuFei(const MemberSummary& member, int mode, QWidget* parent = nullptr);

    // Opens the dialog on the member; true when a top-up was made (what was
    // saved in *done).
    static bool Execute(const MemberSummary& member, int mode, QWidget* parent = nullptr,
                        cardstore::TopUpResult* done = nullptr);

    // Recomputes the credit from the amount paid.
    void updateCredit();
    // "确定".
    bool confirm();

    TMoneyEdit* paidBox() const { return m_paid; }
    TMoneyEdit* creditBox() const { return m_credit; }
    TMoneyEdit* balanceBox() const { return m_balance; }
    cardstore::TopUpResult done() const { return m_result; }

private:
    int m_mode;
    MemberSummary m_member;
    QString m_modeName;
    cardstore::TopUpResult m_result;
    TMoneyEdit* m_balance;
    TMoneyEdit* m_credit;
    TMoneyEdit* m_paid;
};

// Card replacement "会员换卡": a new card number (and for stored-value and
// count-cards a new password) for a member.
class TDLGhyHuanKa : public QDialog
{
    Q_OBJECT
public:
    TDLGhyHuanKa(const MemberSummary& member, QWidget* parent = nullptr);

    // True when the card was replaced; the new card number in *newCardNo.
    static bool Execute(const MemberSummary& member, QWidget* parent = nullptr, QString* newCardNo = nullptr);

    bool confirm();

    QLineEdit* newCardBox() const;
    QLineEdit* oldPasswordBox() const { return m_oldPass; }
    QLineEdit* newPasswordBox() const { return m_newPass; }
    QLineEdit* confirmPasswordBox() const { return m_newPass2; }

    QString newCardNo() const { return m_saved; }

private:
    bool cards() const;

    MemberSummary m_member;
    QString m_saved;
    QLineEdit* m_newCard0;
    QLineEdit* m_newCard;
    QLineEdit* m_oldPass;
    QLineEdit* m_newPass;
    QLineEdit* m_newPass2;
};

// Balance transfer "会员转帐" from a member's stored-value card to another
// stored-value card.
class TDLGhyZhuanZ : public QDialog
{
    Q_OBJECT
public:
    explicit TDLGhyZhuanZ(const MemberSummary& source, QWidget* parent = nullptr);

    // True when money was moved; the target and the new balances in *done.
    struct Done
    {
        int targetId = 0;
        Money source;
        Money target;
    };
    static bool Execute(const MemberSummary& source, QWidget* parent = nullptr, Done* done = nullptr);

    // "查询(F2)" and Enter in the search box.
    void search();
    // Picker panel "确定" (or a double-click) and "取消".
    void pickCurrent();
    void cancelPick();
    void setWholeAmount(bool whole);
    bool confirm();

    QLineEdit* searchBox() const { return m_search; }
    QRadioButton* wholeButton() const { return m_rbAll; }
    QRadioButton* partButton() const { return m_rbPart; }
    TMoneyEdit* amountBox() const { return m_amount; }
    QWidget* pickerPanel() const { return m_picker; }
    TDBGrid* pickerGrid() const { return m_grid; }
    QString targetCard() const;
    Done done() const { return m_done; }

private:
    void fillTarget(int row);

    MemberSummary m_source;
    int m_targetId = 0;
    Money m_sourceBalance;
    Done m_done;
    QLineEdit* m_search;
    QLineEdit* m_tCode;
    QLineEdit* m_tName;
    TMoneyEdit* m_tBalance;
    TMoneyEdit* m_tXF;
    QRadioButton* m_rbAll;
    QRadioButton* m_rbPart;
    TMoneyEdit* m_amount;
    QWidget* m_picker;
    TDBGrid* m_grid;
    TDataSet* m_found;
};
