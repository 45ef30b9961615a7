#pragma once

#include "core/money.h"
#include "core/storetx.h"
#include "stores/querystore.h"

#include <QString>

class TdmData;

// Card levels (T_jibie) and promotion modes (T_youhui). The built-in rows
// carry the code "0000" and are neither changed nor deleted.
namespace cardsettingstore {

QString builtInCode(); // "0000"

struct Level
{
    int id = 0; // 0: a new level
    QString code;
    QString name;
    double rate = 1;
    double begin = 0; // points interval
    double end = 0;
};

struct Mode
{
    int id = 0; // 0: a new mode
    QString code;
    QString name;
    int kind = 0;    // cardcalc::PromotionKind
    double rate = 0; // kind 0: factor; kind 2: uses per package
    Money price1;
    Money price2;
    QString memo;
};

// The grids' statements: every column, in code order.
querystore::Statement levelList();
querystore::Statement modeList();

// What a save was refused for.
enum class Clash
{
    None,
    Code, // another row holds the code
    Name  // another row holds the name
};

// Adds (id 0) or changes a level; Refused with *clash when another level
// holds the code; NotFound when the edited level is gone.
store::Status saveLevel(TdmData& dm, const Level& level, Clash* clash = nullptr);
// Adds or changes a mode; Refused with *clash on a taken code or name.
store::Status saveMode(TdmData& dm, const Mode& mode, Clash* clash = nullptr);
// Deletes a level or mode by key; Refused for a built-in row.
store::Status deleteLevel(TdmData& dm, int id);
store::Status deleteMode(TdmData& dm, int id);

} // namespace cardsettingstore
