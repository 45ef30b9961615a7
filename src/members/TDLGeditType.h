#pragma once

#include <QDialog>

class QLineEdit;

// The batch re-classification dialog ("批量修改会员分类"): picks the member
// class the selected members move to.
class TDLGeditType : public QDialog
{
    Q_OBJECT
public:
    explicit TDLGeditType(QWidget* parent = nullptr);

    // The chosen class path (filled only through the picker).
    QString classPath() const;
    void setClassPath(const QString& path);
    QLineEdit* classBox() const { return m_class; }

    // "确定": closes with OK once a class is chosen, else keeps the focus on the class box.
    void confirm();

    // Shows the dialog; the chosen class path, or empty text when cancelled.
    static QString Execute(QWidget* parent = nullptr);

private:
    void pickClass();

    QLineEdit* m_class;
};
