#pragma once

#include "queryfixtures.h"

// The small shop of the statistics tests.
namespace statfixtures {

using queryfixtures::bill;

// A bill line with its own list price and amount.
inline void line(TestEnv& env, const QString& code, const QString& goods, const QString& name, double amount,
                 double price, double total, const QString& type = QString())
{
    env.exec(QStringLiteral(
                 "insert into depotD(F_empID,F_Code,F_GoodCode,F_GoodName,F_Type,F_Amount,F_Price,F_Rate,"
                 "F_TotalPrice,F_Mem) values(1,?,?,?,?,?,?,1,?,'')"),
             {code, goods, name, type, amount, price, total});
}

inline void goods(TestEnv& env, const QString& code, const QString& name, double stock, double price1,
                  double price2)
{
    env.exec(QStringLiteral("insert into t_goods(F_code,F_name,F_type,F_unit,F_amount,F_price1,F_price2) "
                            "values(?,?,'日用','件',?,?,?)"),
             {code, name, stock, price1, price2});
}

inline void stockRecord(TestEnv& env, const QString& code, const QString& day, double amount, double price2,
                        int flag)
{
    env.exec(
        QStringLiteral("insert into t_goodJHrec(F_GoodCode,F_editDate,F_amount,F_price1,F_price2,F_OperFlag) "
                       "values(?,?,?,0,?,?)"),
        {code, day, amount, price2, flag});
}

// The small shop of the figure tests (amounts in yuan):
//   01-10 XF 小王  G02 1 x 40                       consumption
//   01-15 10:00 XF 小王  G01 2 x 30 = 60, G02 1 x 40 consumption
//   01-15 10:00 XF 小李  G01 1 x 30 = 27            consumption, same second
//   01-20 DH 小王  P01 gift 1                       redemption
//   01-25 XF 小李  (no lines)                       count-card visit
//   01-31 XF 小王  G01 1 x 30                       return
//   02-01 XF 小王  G01 1 x 30, G02 2 x 40, G03 0 x 25 = 0   consumption
//   02-05 XF 小王  G04 1 x 10                       consumption
//   02-06 XF 小王  G04 1 x 12                       return at another list price
// Catalogue G01..G05 (G05 never sold); stock records of G01, G02 and X99
// (a code missing from the catalogue).
inline void smallShop(TestEnv& env)
{
    const int m = queryfixtures::member(env, "A001", "张三", 1, "金卡", "可  用", "2024-01-01");
    bill(env, "XF20240110001", "2024-01-10 09:00:00", m, 1, 40, 0, "小王", "op");
    line(env, "XF20240110001", "G02", "护发素", 1, 40, 40, "护理");
    bill(env, "XF20240115001", "2024-01-15 10:00:00", m, 1, 100, 0, "小王", "op");
    line(env, "XF20240115001", "G01", "洗发水", 2, 30, 60, "洗护");
    line(env, "XF20240115001", "G02", "护发素", 1, 40, 40, "护理");
    bill(env, "XF20240115002", "2024-01-15 10:00:00", m, 1, 27, 0, "小李", "op");
    line(env, "XF20240115002", "G01", "洗发水", 1, 30, 27, "洗护");
    bill(env, "DH20240120001", "2024-01-20 11:00:00", m, 3, 0, 50, "小王", "op");
    line(env, "DH20240120001", "P01", "雨伞", 1, 0, 0);
    bill(env, "XF20240125001", "2024-01-25 12:00:00", m, 4, 1, 0, "小李", "op");
    bill(env, "XF20240131001", "2024-01-31 20:00:00", m, 2, 30, 0, "小王", "op");
    line(env, "XF20240131001", "G01", "洗发水", 1, 30, 30, "洗护");
    bill(env, "XF20240201001", "2024-02-01 09:00:00", m, 1, 110, 0, "小王", "op");
    line(env, "XF20240201001", "G01", "洗发水", 1, 30, 30, "洗护");
    line(env, "XF20240201001", "G02", "护发素", 2, 40, 80, "护理");
    line(env, "XF20240201001", "G03", "毛巾", 0, 25, 0, "日用");
    bill(env, "XF20240205001", "2024-02-05 09:00:00", m, 1, 10, 0, "小王", "op");
    line(env, "XF20240205001", "G04", "梳子", 1, 10, 10, "日用");
    bill(env, "XF20240206001", "2024-02-06 09:00:00", m, 2, 12, 0, "小王", "op");
    line(env, "XF20240206001", "G04", "梳子", 1, 12, 12, "日用");

    goods(env, "G01", "洗发水", 50, 30, 20);
    goods(env, "G02", "护发素", 10, 40, 25);
    goods(env, "G03", "毛巾", 3, 25, 15);
    goods(env, "G04", "梳子", 4, 10, 6);
    goods(env, "G05", "香皂", 7, 8, 5);
    stockRecord(env, "G01", "2024-01-05", 10, 20, 1);
    stockRecord(env, "G01", "2024-01-06", 2, 20, -1);
    stockRecord(env, "G02", "2024-01-07", 5, 25, 1);
    stockRecord(env, "X99", "2024-01-08", 4, 3, 1);
}

} // namespace statfixtures
