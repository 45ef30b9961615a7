#pragma once

#include "stores/memberquerystore.h"

#include <QDate>
#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TCheckDateEdit;

// The member query dialog ("会员查询对话框"): conditions on member fields and
// date ranges for the main list's advanced search.
class TDlgEmpCX : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgEmpCX(QWidget* parent = nullptr, const QDate& today = QDate::currentDate());

    // The conditions as entered now.
    memberquery::Conditions conditions() const;

    // A range's check box and its two pickers (0 issue date, 1 expiry, 2 birthday).
    QCheckBox* rangeBox(int range) const { return m_rangeBox[range]; }
    TCheckDateEdit* fromPicker(int range) const { return m_from[range]; }
    TCheckDateEdit* toPicker(int range) const { return m_to[range]; }

    // Shows the dialog; the conditions when "查询(&P)" closed it, nothing when closed.
    static std::optional<memberquery::Conditions> Execute(QWidget* parent = nullptr);

private:
    QLineEdit* textBox(const QString& name);
    QComboBox* listBox(const QString& name, const QStringList& items);
    void pickClass();
    std::optional<memberquery::Range> range(int i) const;

    QLineEdit* m_name;
    QComboBox* m_sex;
    QLineEdit* m_mobile;
    QLineEdit* m_class;
    QComboBox* m_nation;
    QLineEdit* m_unit;
    QLineEdit* m_postcode;
    QLineEdit* m_address;
    QLineEdit* m_homePhone;
    QLineEdit* m_email;
    QLineEdit* m_cardNo;
    QComboBox* m_level;
    QComboBox* m_cardType;
    QCheckBox* m_rangeBox[3] = {};
    TCheckDateEdit* m_from[3] = {};
    TCheckDateEdit* m_to[3] = {};
};
