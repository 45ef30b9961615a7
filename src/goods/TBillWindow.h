#pragma once

#include "stores/billstore.h"
#include "stores/membersummary.h"

#include <QDialog>
#include <functional>

class QBoxLayout;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSet;
class TDBGrid;
namespace goodsui {
class TBillCellDelegate;
}

// What the bill windows have in common: the member the bill is for, the
// date, number, clerk and memo boxes, the printing and closing buttons, the
// shortcuts and the question before leaving without saving.
class TBillWindow : public QDialog
{
    Q_OBJECT
public:
    bool editMode() const { return m_edit; }

    virtual bool confirm() = 0;    // "确定"
    virtual void printBill() = 0;  // "打印单据"
    virtual void designBill() = 0; // "打印设置"
    // Answers the bill report's variables.
    virtual QVariant reportVariable(const QString& name) const = 0;

    QLineEdit* numberBox() const { return m_edtCode; }
    QDateEdit* dateBox() const { return m_dtDate; }
    QComboBox* clerkBox() const { return m_cmbClerk; }
    QLineEdit* memoBox() const { return m_edtMemo; }
    QPushButton* designButton() const { return m_btnDesign; }

    // The member list printed with the bill (the "frxDD" data set); optional.
    void setMemberRows(TDataSet* rows) { m_memberRows = rows; }
    // The bill as saved (valid after the window closed with OK).
    const billstore::Header& savedBill() const { return m_saved; }

protected:
    TBillWindow(const MemberSummary& member, bool edit, QWidget* parent);

    // Escape, Enter without a question only after "取消" or a save.
    void reject() override;

    // One read-only box of the member group; "折" follows its box.
    struct MemberBox
    {
        QString label;
        QString name;
        QString text;
        QLabel** labelOut = nullptr;
    };
    // The group " 会员信息 ", four boxes to a row, each after its label.
    QGroupBox* memberGroup(const QVector<MemberBox>& boxes);

    // The date and number boxes, then the clerk and memo boxes (two steps,
    // so that a window can put its own boxes between them in the tab order).
    void makeDateAndNumber(QWidget* parent);
    void makeClerkAndMemo(QWidget* parent);

    // The bottom row: the printing pair on the left (the design button for
    // the administrator only), "确定" and "取消" on the right.
    void addButtonRow(QBoxLayout* lay, const QString& designText, const QString& printText, bool printFirst);

    // A new bill holding lines that Escape would lose.
    virtual bool hasUnsavedLines() const { return false; }
    // Ctrl+S saves, Escape cancels (asking first when lines would be lost);
    // true when the key was one of them.
    bool saveOrCancelKey(const QKeyEvent* e);
    // A key or a paste that would put into the focused number box what it
    // cannot hold ("1e300" in a quantity) is refused with a message naming
    // the field (the grid column for a cell); true when refused.
    bool refuseNumberKey(const QKeyEvent* e, TDBGrid* grid);

    // The header as the boxes show it (number, totals and points left to the window).
    billstore::Header header(BillKind kind) const;
    // Reads the bill to edit into the date, number, clerk and memo boxes;
    // false when it is gone.
    bool loadHeader(int billId, billstore::Bill* out);
    // Saves an edited header under the number in its box; true when saved,
    // otherwise the message is shown and the input kept.
    bool saveEdited(billstore::Header& h);
    // Shows the message for a save that did not go through.
    void showFailure(store::Status status, billstore::Refusal why);
    // A new bill whose number is already in use takes the next free one.
    void renumberIfTaken(BillKind kind);
    // After a save: the number box shows the saved number, the bill is kept
    // for the caller, the log line (if any) is written and the window closes.
    void saved(const billstore::Header& h, const QString& logLine);

    // Enter in the line grid: a typed code is looked up and the cursor goes
    // to the quantity; Enter on an empty code opens the picker; Enter on the
    // quantity (or the last column) goes to the next line's code, adding a
    // line after the last one. Elsewhere the cursor moves to the next cell.
    struct GridSteps
    {
        std::function<bool(int row)> lookup; // fills the line from its code
        std::function<void()> pick;          // the goods or gift picker
        std::function<void()> addLine;       // appends a line, cursor on its code
        std::function<bool(int row)> blank;  // the line holds nothing yet
    };
    void gridEnter(TDBGrid* grid, goodsui::TBillCellDelegate* delegate, const GridSteps& steps);
    // Puts the grid's cursor on a field of a line.
    static void gotoCell(TDBGrid* grid, int row, const QString& field);

    // The report variables every bill answers the same way (invalid for others).
    QVariant commonVariable(const QString& name) const;
    // The bill's report in the preview or the designer; the lines and the
    // member list are bound when there are lines.
    void previewReport(const QString& name, TDataSet* lines);
    void designReport(const QString& name, TDataSet* lines, const QStringList& variables);

    MemberSummary m_member;
    billstore::MemberFigures m_figures;
    bool m_edit;
    int m_billId = 0;
    qint64 m_rowVersion = 0;
    billstore::Header m_saved;
    TDataSet* m_memberRows = nullptr;
    int m_memberId = 0;
    QString m_cardNo;
    QString m_memberName;
    QDateEdit* m_dtDate = nullptr;
    QLineEdit* m_edtCode = nullptr;
    QComboBox* m_cmbClerk = nullptr;
    QLineEdit* m_edtMemo = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnDesign = nullptr;
    bool m_leaving = false;
};
