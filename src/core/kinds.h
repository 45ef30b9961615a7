#pragma once

#include <QString>

// Card types as stored in t_member.F_IFnew.
enum class CardType : int
{
    Discount = 0,    // "折扣卡"
    StoredValue = 1, // "储值卡"
    Count = 2,       // "计次卡"
    Upgrade = 3      // "升级卡" (shown only)
};

// Bill kinds as stored in depotM.F_flag.
enum class BillKind : int
{
    Consumption = 1, // consumption bill, sign +1
    Return = 2,      // member return, sign -1
    Redemption = 3,  // points redemption, sign -1
    CountCard = 4    // count-card visit, sign +1
};

namespace kinds {

inline int toInt(CardType t)
{
    return static_cast<int>(t);
}
inline int toInt(BillKind k)
{
    return static_cast<int>(k);
}

// A stored card type; values outside 0..3 are read as a discount card.
inline CardType cardTypeOf(int stored)
{
    return stored >= 0 && stored <= 3 ? static_cast<CardType>(stored) : CardType::Discount;
}
// A stored bill kind; false for anything else.
inline bool billKindOf(int stored, BillKind* kind)
{
    if (stored < 1 || stored > 4)
        return false;
    *kind = static_cast<BillKind>(stored);
    return true;
}

inline QString cardTypeName(CardType t)
{
    switch (t) {
    case CardType::Discount:
        return QStringLiteral("折扣卡");
    case CardType::StoredValue:
        return QStringLiteral("储值卡");
    case CardType::Count:
        return QStringLiteral("计次卡");
    case CardType::Upgrade:
        return QStringLiteral("升级卡");
    }
    return QString();
}

// Sign with which a bill counts in member totals (depotM.F_OperFlag).
inline int operFlag(BillKind k)
{
    return k == BillKind::Consumption || k == BillKind::CountCard ? 1 : -1;
}
// Bill number prefix: "DH" for redemptions, "XF" otherwise.
inline QString billPrefix(BillKind k)
{
    return k == BillKind::Redemption ? QStringLiteral("DH") : QStringLiteral("XF");
}

} // namespace kinds
