/*
 * Fills a TestEnv database with a fixed shop for the query tests. member inserts a member with
 * fixed defaults and returns its F_ID, looked up by card. bill and line add a depotM head and its
 * depotD lines. shop calls them in turn, adds top-ups and payments keyed by card text, and returns
 * the five member ids for the checks.
 */
#pragma once

#include "testenv.h"

#include <QVariant>

// A small shop: five members of every card type (one lost card, one with a
// card type no window knows), bills of all four kinds (one without lines,
// one whose member was deleted), top-ups, payments and log rows.
namespace queryfixtures {

struct Ids
{
    // F_ID of each member, in the order shop inserts them.
    int m1, m2, m3, m4, m5;
};

inline int member(TestEnv& env, const QString& card, const QString& name, int type, const QString& level,
                  const QString& status, const QString& joined)
{
    // Expiry far ahead, rate 1 and zero balances are fixed, so only the arguments differ between
    // members.
    env.exec(QStringLiteral("insert into t_member(F_hycode,F_name,F_sex,F_IFnew,F_jibie,F_HYstatus,F_fromDate,"
                            "F_toDate,F_rate,F_beginJE,F_hyJF,F_hyXF) values(?,?,'男',?,?,?,?,'3000-08-14',1,0,0,0)"),
             {card, name, type, level, status, joined});
    return env.value(QStringLiteral("select F_ID from t_member where F_hycode=?"), {card}).toInt();
}

inline void bill(TestEnv& env, const QString& code, const QString& date, const QVariant& member, int flag,
                 double total, double points, const QString& clerk, const QString& oper)
{
    // F_OperFlag follows from flag: -1 for kinds 2 and 3, 1 for the others. member is a QVariant,
    // so a bill can name an id that has no member row.
    env.exec(QStringLiteral("insert into depotM(F_code,F_date,F_empID,F_flag,F_OperFlag,F_totalprice,F_hyJF,"
                            "F_empName,F_operName) values(?,?,?,?,?,?,?,?,?)"),
             {code, date, member, flag, flag == 2 || flag == 3 ? -1 : 1, total, points, clerk, oper});
}

inline void line(TestEnv& env, const QString& code, const QVariant& member, const QString& goods,
                 const QString& name, double amount, double total, const QString& mem, double jf = 0)
{
    // F_Price is the unit price, total over amount (2 units for 60 give 30), or 0 when amount is
    // not positive. F_totalJF is jf times amount, so one redemption line at 50 gives 50.
    env.exec(QStringLiteral("insert into depotD(F_empID,F_Code,F_GoodCode,F_GoodName,F_Amount,F_Price,F_Rate,"
                            "F_TotalPrice,F_Mem,F_dhJF,F_totalJF) values(?,?,?,?,?,?,1,?,?,?,?)"),
             {member, code, goods, name, amount, amount > 0 ? total / amount : 0, total, mem, jf, jf * amount});
}

inline Ids shop(TestEnv& env)
{
    Ids i;
    i.m1 = member(env, "A001", "张三", 0, "金卡", "可  用", "2024-01-10");
    // The names hold a quote, % and _, characters with meaning in SQL literals and LIKE patterns.
    i.m2 = member(env, "A002", "李四'O", 1, "银卡", "可  用", "2024-02-01");
    i.m3 = member(env, "B003", "王五%", 2, "金卡", "不可用", "2024-03-05");
    i.m4 = member(env, "B004", "赵六", 3, "普通", "可  用", "2024-03-20");
    i.m5 = member(env, "C005", "钱_七", 7, "普通", "可  用", "2024-03-21");

    bill(env, "XF20240110001", "2024-01-10 09:00:00", i.m1, 1, 100, 10, "小王", "op1");
    line(env, "XF20240110001", i.m1, "G01", "洗发水", 2, 60, "加急");
    line(env, "XF20240110001", i.m1, "G02", "护发素", 1, 40, "");
    bill(env, "XF20240201001", "2024-02-01 18:30:00", i.m2, 2, 30, 3, "小李", "op1");
    line(env, "XF20240201001", i.m2, "G01", "洗发水", 1, 30, "退货");
    bill(env, "DH20240215001", "2024-02-15 10:00:00", i.m1, 3, 0, 50, "小王", "op2");
    line(env, "DH20240215001", i.m1, "P01", "雨伞", 1, 0, "", 50);
    bill(env, "XF20240305001", "2024-03-05 12:00:00", i.m3, 4, 2, 0, "小李", "op1"); // no lines
    bill(env, "XF20240310001", "2024-03-10 08:00:00", 999, 1, 55, 5, "小王", "op1");  // member deleted
    line(env, "XF20240310001", 999, "G03", "100%纯棉", 1, 55, "");
    bill(env, "XF20240320001", "2024-03-20 23:59:59", i.m2, 1, 45, 4, "小李", "op2");
    line(env, "XF20240320001", i.m2, "G02", "护发素", 1, 45, "it's ok");

    // Top-ups and payments name members by card text, not by F_ID.
    const auto topUp = [&env](const QString& card, const QString& at, double paid, double bonus, const QString& op) {
        env.exec(QStringLiteral("insert into T_xuFeiRec(F_HYcode,F_editDate,F_JFprice,F_YHprice,F_OperName) "
                                "values(?,?,?,?,?)"),
                 {card, at, paid, bonus, op});
    };
    topUp("A001", "2024-03-01 10:00:00", 100, 10, "op1");
    topUp("A002", "2024-03-02 09:00:00", 200, 0, "op2");
    // A top-up for a card that has no member row.
    topUp("ZZZ9", "2024-03-02 11:00:00", 50, 0, "op1");
    topUp("B003", "2024-03-06 10:00:00", 30, 0, "op1");

    const auto pay = [&env](const QString& card, const QString& at, double cash, double card_, const QString& op) {
        env.exec(QStringLiteral("insert into T_HyxjREC(F_HYcode,F_editDate,F_FKprice,F_ZZprice,F_OperName) "
                                "values(?,?,?,?,?)"),
                 {card, at, cash, card_, op});
    };
    pay("A001", "2024-01-10 09:00:00", 100, 0, "op1");
    // Same stamp as bill XF20240320001 of member A002.
    pay("A002", "2024-03-20 23:59:59", 0, 45, "op2");
    pay("ZZZ9", "2024-03-10 08:00:00", 55, 0, "op1");
    pay("A002", "2024-03-15 10:00:00", 5, 20, "op1");
    return i;
}

} // namespace queryfixtures
