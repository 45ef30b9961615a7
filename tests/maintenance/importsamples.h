/*
 * Builds the sheet contents for the sample and test workbooks as ExportTable values. memberTitles
 * and memberFormats give the 21 member columns in one shared order, memberRow derives every cell
 * of one member from its index, and members joins them with count rows. goods is a fixed table of
 * 11 columns and three rows. A format or cell belongs to the title at the same position, so the
 * three lists must stay aligned.
 */
#pragma once

// The rows of the sample workbooks and of the 100-member test workbook,
// shared by the program that writes them and the tests that read them back.
#include "core/dmdata.h"

#include <QDate>
#include <QStringList>

namespace importsamples {

// Column titles of the member sheet: the default sheet columns of the mapping.
inline QStringList memberTitles()
{
    // The order here fixes the positions that memberFormats indexes and that memberRow fills.
    return {QStringLiteral("会员卡号"), QStringLiteral("姓名"),     QStringLiteral("性别"),
            QStringLiteral("手机"),     QStringLiteral("电话"),     QStringLiteral("出生日期"),
            QStringLiteral("单位名称"), QStringLiteral("居住地址"), QStringLiteral("邮编"),
            QStringLiteral("民族"),     QStringLiteral("电子信箱"), QStringLiteral("会员级别"),
            QStringLiteral("办卡日期"), QStringLiteral("到期日期"), QStringLiteral("卡内余额"),
            QStringLiteral("初始积分"), QStringLiteral("累计消费"), QStringLiteral("证件名称"),
            QStringLiteral("证件号码"), QStringLiteral("会员编号"), QStringLiteral("备注")};
}

// Display formats per member column: dates as dates, amounts as numbers,
// the rest as text.
inline QStringList memberFormats()
{
    // Starts with 21 empty formats, one per title; an empty format leaves the column as text.
    QStringList f(21);
    // Positions 5, 12 and 13 are 出生日期, 办卡日期 and 到期日期; 14 and 16 are 卡内余额 and 累计消费, and 15 is 初始积分.
    f[5] = f[12] = f[13] = QStringLiteral("yyyy-MM-dd");
    f[14] = f[16] = QStringLiteral("0.00");
    f[15] = QStringLiteral("0");
    return f;
}

// Member number i (0-based): Chinese names, dates, numbers and blanks.
inline QVariantList memberRow(int i)
{
    // Ten surnames, one with two characters; a row uses surnames[i % 10].
    static const QStringList surnames{QStringLiteral("王"),  QStringLiteral("李"), QStringLiteral("张"),
                                      QStringLiteral("刘"),  QStringLiteral("陈"), QStringLiteral("杨"),
                                      QStringLiteral("赵"),  QStringLiteral("黄"), QStringLiteral("周"),
                                      QStringLiteral("欧阳")};
    // Eleven given names picked as given[(i * 7) % 11]; since 7 and 11 share no factor, eleven
    // consecutive i use each one once. For i = 3: surnames[3] "刘" plus given[21 % 11 = 10] "建国"
    // gives "刘建国".
    static const QStringList given{QStringLiteral("伟"),   QStringLiteral("芳"),  QStringLiteral("秀英"),
                                   QStringLiteral("敏"),   QStringLiteral("静"),  QStringLiteral("丽娟"),
                                   QStringLiteral("强"),   QStringLiteral("磊"),  QStringLiteral("晓明"),
                                   QStringLiteral("婷婷"), QStringLiteral("建国")};
    // A null QVariant is the empty cell. Blanks fall at fixed residues: 电话 when i % 3 == 0, 出生日期
    // when i % 5 == 0, 单位名称 when i % 4 == 0, 电子信箱 when i % 3 == 1, 到期日期 for even i, and 备注 unless
    // i % 7 == 0.
    const QVariant blank;
    // Cells follow memberTitles in order; dates are QDate values, and the amounts are preformatted
    // strings. For i = 1: card "A1002", mobile "139" + 10007919 = "13910007919", balance 1 * 12.5
    // + 0.25 = "12.75". For i = 5 the ID number is "11010519" + "65" + month "06" + "001005", and
    // the member number is "M0006".
    return {QStringLiteral("A%1").arg(1001 + i),
            QString(surnames.at(i % surnames.size()) + given.at((i * 7) % given.size())),
            i % 2 ? QStringLiteral("男") : QStringLiteral("女"),
            QStringLiteral("139%1").arg(10000000 + i * 7919),
            i % 3 == 0 ? blank : QVariant(QStringLiteral("010-6%1").arg(5000000 + i)),
            i % 5 == 0 ? blank : QVariant(QDate(1960 + i % 40, 1 + i % 12, 1 + (i * 3) % 28)),
            i % 4 == 0 ? blank : QVariant(QStringLiteral("第%1分公司").arg(i % 9 + 1)),
            QStringLiteral("北京市朝阳区建国路%1号").arg(i + 1),
            QStringLiteral("1000%1").arg(20 + i % 60),
            i % 6 == 0 ? QStringLiteral("回族") : QStringLiteral("汉族"),
            i % 3 == 1 ? blank : QVariant(QStringLiteral("member%1@example.com").arg(i)),
            QStringLiteral("普通会员"),
            QDate(2023, 1, 1).addDays(i * 3),
            i % 2 == 0 ? blank : QVariant(QDate(2030, 12, 31).addDays(-i)),
            QString::number(i * 12.5 + 0.25, 'f', 2),
            QString::number(i * 3),
            QString::number(i * 100.75, 'f', 2),
            QStringLiteral("身份证"),
            QStringLiteral("11010519%1%2%3")
                .arg(60 + i % 40)
                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                .arg(1000 + i, 6, 10, QLatin1Char('0')),
            QStringLiteral("M%1").arg(i + 1, 4, 10, QLatin1Char('0')),
            i % 7 == 0 ? QVariant(QStringLiteral("老会员，介绍人：%1").arg(i)) : blank};
}

// Any count of zero or below yields the titles and formats with no rows.
inline ExportTable members(int count)
{
    ExportTable t;
    t.titles = memberTitles();
    t.formats = memberFormats();
    for (int i = 0; i < count; ++i)
        t.rows << memberRow(i);
    return t;
}

inline ExportTable goods()
{
    ExportTable t;
    t.titles = {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("商品类别"),
                QStringLiteral("规格"),     QStringLiteral("单位"),     QStringLiteral("产地"),
                QStringLiteral("销售价"),   QStringLiteral("进货价"),   QStringLiteral("库存数量"),
                QStringLiteral("最低折扣"), QStringLiteral("备注")};
    // One format per goods title: both prices and 最低折扣 as two-decimal numbers, 库存数量 as a whole
    // number.
    t.formats = {QString(),
                 QString(),
                 QString(),
                 QString(),
                 QString(),
                 QString(),
                 QStringLiteral("0.00"),
                 QStringLiteral("0.00"),
                 QStringLiteral("0"),
                 QStringLiteral("0.00"),
                 QString()};
    // All numbers are given as text. The second row is a service item whose 规格 and 产地 are left
    // blank.
    t.rows << QVariantList{QStringLiteral("G0001"),
                           QStringLiteral("洗发水"),
                           QStringLiteral("日用品"),
                           QStringLiteral("500ml"),
                           QStringLiteral("瓶"),
                           QStringLiteral("广州"),
                           QStringLiteral("39.9"),
                           QStringLiteral("25"),
                           QStringLiteral("120"),
                           QStringLiteral("0.9"),
                           QVariant()}
           << QVariantList{QStringLiteral("G0002"),   QStringLiteral("剪发"),
                           QStringLiteral("服务类"),  QVariant(),
                           QStringLiteral("次"),      QVariant(),
                           QStringLiteral("30"),      QStringLiteral("0"),
                           QStringLiteral("0"),       QStringLiteral("1"),
                           QStringLiteral("服务项目")}
           << QVariantList{QStringLiteral("G0003"),
                           QStringLiteral("护手霜"),
                           QStringLiteral("日用品"),
                           QStringLiteral("75g"),
                           QStringLiteral("支"),
                           QStringLiteral("上海"),
                           QStringLiteral("18.5"),
                           QStringLiteral("11.2"),
                           QStringLiteral("60"),
                           QStringLiteral("0.95"),
                           QVariant()};
    return t;
}

} // namespace importsamples
