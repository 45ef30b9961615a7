#pragma once

#include "core/kinds.h"
#include "core/money.h"

#include <QString>

// What a member or card window is given about the member it works on, and
// what it hands back after a save. The command that opened the window
// refreshes the main window's lists from it.
struct MemberSummary
{
    int id = 0; // t_member.F_ID; 0 when none
    QString cardNo;
    QString name;
    CardType cardType = CardType::Discount;
    QString status;  // "可  用" / "不可用"
    double rate = 1; // discount factor of the card
    Money balance;   // money, or remaining uses of a count-card
    double points = 0;
    qint64 rowVersion = 0; // t_member.F_rowver as loaded

    bool isValid() const { return id > 0; }
};
