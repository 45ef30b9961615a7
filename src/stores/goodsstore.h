#pragma once

#include "core/money.h"
#include "core/storetx.h"
#include "stores/querystore.h"

#include <QString>
#include <QStringList>

class TdmData;

// The goods catalogue: goods with their stock, the goods categories and the
// gifts that members obtain for points.
//
// Goods and gifts carry a row version (F_rowver). Every write of a row by
// this store raises it, and an edit or delete is accepted only while the row
// still has the version the window loaded: a row another copy changed or
// deleted meanwhile gives Status::Conflict and nothing is written. Stock is
// never written back as loaded: sales, returns and stock movements change it
// by amounts, so an edit leaves it alone (goods) or applies the operator's
// difference (gifts).
namespace goodsstore {

// The category that the program ships and that cannot be changed.
QString serviceCategoryCode(); // "000000"
QString serviceCategoryName(); // "服务类"

struct Goods
{
    qint64 id = 0; // 0: not stored yet
    qint64 rowver = 0;
    QString type; // category name
    QString code;
    QString name;
    QString spec;
    QString address;
    QString unit;
    Money price1;      // sale price
    Money price2;      // purchase price
    double amount = 0; // stock on hand (written only for new goods)
    double rate = 0;   // minimum discount factor, 0..1
    QString memo;      // stored as typed
};

// Filter of the goods lists: the category matches the start of the
// category name, the text any part of code, name or origin.
struct GoodsFilter
{
    QString category;
    QString text;
};

// The goods window's list (every column), by code.
querystore::Statement list(const GoodsFilter& f);
// The goods picker's list: as list() without the goods picked so far.
querystore::Statement pickerList(const GoodsFilter& f);

// Reads one article; NotFound when it is gone.
store::Status load(TdmData& dm, qint64 id, Goods* out);
// Id of the article with the code (0 when none).
qint64 idOfCode(TdmData& dm, const QString& code);

// Stores a new article (id 0) or an edit of the loaded one (prices, texts,
// minimum discount; stock is left as it is). On Ok the record has its id
// and its new row version. The minimum discount is brought into 0..1.
store::Status save(TdmData& dm, Goods& g);
// Deletes the article if it still has the loaded row version.
store::Status remove(TdmData& dm, qint64 id, qint64 rowver);

// Picked goods and gifts are kept out of the pickers' lists until the next
// picker opens.
bool resetPicked(TdmData& dm);
bool rememberPicked(TdmData& dm, const QString& code);

// ------------------------------------------------------------ categories

struct Category
{
    qint64 id = 0;
    QString code;
    QString name;
};

querystore::Statement categories();
// Non-empty category names (drop-down lists).
QStringList categoryNames(TdmData& dm);
// A category of this name exists (compared trimmed, letter case ignored).
bool categoryExists(TdmData& dm, const QString& name);
// The stored name of that category; empty when there is none.
QString categoryNamed(TdmData& dm, const QString& name);
qint64 categoryIdOfCode(TdmData& dm, const QString& code);
// New (id 0) or edited category; the service category is Refused; an
// edited category that is gone is a Conflict.
store::Status saveCategory(TdmData& dm, Category& c);
// Deletes the category (goods keep its name); Refused for the service category.
store::Status removeCategory(TdmData& dm, qint64 id);

// ------------------------------------------------------------ gifts

struct Gift
{
    qint64 id = 0;
    qint64 rowver = 0;
    QString code;
    QString name;
    double amount = 0;       // stock as the operator wants it
    double loadedAmount = 0; // stock as loaded; the difference is applied
    double points = 0;       // points for one unit
};

querystore::Statement gifts();
// The gift picker's list by code or name, without the gifts picked so far.
querystore::Statement giftPickerList(const QString& text);
store::Status loadGift(TdmData& dm, qint64 id, Gift* out);
qint64 giftIdOfCode(TdmData& dm, const QString& code);
store::Status saveGift(TdmData& dm, Gift& g);
store::Status removeGift(TdmData& dm, qint64 id, qint64 rowver);

} // namespace goodsstore
