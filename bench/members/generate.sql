-- Members, bills and bill lines made by recursive statements. The numbers
-- are replaced by the benchmark before the script runs: 1000000 members,
-- 2500000 bills of four lines each (10,000,000 lines).
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < @MEMBERS@),
h(i, a, b, c) AS (SELECT i, (i * 2654435761) % 1000003, (i * 40503) % 999983, (i * 69069 + 1) % 1000033 FROM n)
INSERT INTO t_member(F_ID, F_code, F_name, F_sex, F_movephone, F_homephone, F_birthday, F_type, F_typeID, F_unit,
  F_address, F_postcode, F_minzu, F_email, F_hycode, F_jibie, F_rate, F_IFnew, F_fromDate, F_toDate, F_OperName,
  F_hyJF, F_beginJF, F_hyXF, F_beginXF, F_mem, F_useFlag, F_SFZcode, F_hyJE, F_beginJE, F_YHtype, F_HYstatus,
  F_ZJname, F_ZJcode, F_empID)
SELECT i, printf('M%07d', i),
  substr('张王李赵刘陈杨黄周吴徐孙马朱胡', 1 + a % 15, 1) || substr('伟芳娜敏静丽强磊军洋勇艳杰娟涛明', 1 + b % 16, 1)
    || CASE WHEN c % 2 = 1 THEN substr('伟芳娜敏静丽强磊军洋勇艳杰娟涛明', 1 + c % 16, 1) ELSE '' END,
  CASE WHEN a % 2 = 0 THEN '男' ELSE '女' END,
  printf('13%09d', (i * 7919 + 104729) % 1000000000),
  printf('0571-%08d', (i * 104723) % 100000000),
  CASE WHEN b % 10 = 0 THEN '1900-08-14' ELSE date('1950-01-01', '+' || (b % 20000) || ' days') END,
  '\\001\00' || (1 + a % 5) || '\', 1 + c % 20,
  substr('北京市上海市广州市杭州市南京市成都市武汉市西安市', 1 + 3 * (a % 8), 3) || '某某贸易有限公司',
  substr('北京市上海市广州市杭州市南京市成都市武汉市西安市', 1 + 3 * (b % 8), 3) || '人民路' || (1 + c % 999) || '号',
  printf('%06d', c % 1000000), CASE a % 5 WHEN 0 THEN '回族' ELSE '汉族' END, 'member' || i || '@example.com',
  printf('HY%08d', i), CASE b % 4 WHEN 0 THEN '普通会员' WHEN 1 THEN '银卡会员' WHEN 2 THEN '金卡会员' ELSE '钻石会员' END,
  0.8 + (c % 20) / 100.0, a % 3,
  date('now', '-' || (a % 3000) || ' days'),
  CASE WHEN c % 20 = 0 THEN '3000-08-14' ELSE date('now', '-' || (a % 3000) || ' days', '+' || (1 + b % 3) || ' years') END,
  'admin', b % 20000, c % 500, (a % 10000000) / 100.0, 0,
  CASE WHEN a % 4 = 0 THEN '老顾客，喜欢周末来店' END, 0,
  printf('3301%014d', (i * 7907 + 11) % 100000000000000), (b % 500000) / 100.0, (b % 500000) / 100.0, '现金',
  CASE WHEN c % 50 = 0 THEN '不可用' ELSE '可  用' END, '身份证', printf('1101%014d', (i * 104729 + 7) % 100000000000000), 0
FROM h;
WITH RECURSIVE n(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM n WHERE j < @BILLS@),
b(j, m, d) AS (SELECT j, 1 + (j * 7919) % @MEMBERS@, date('now', '-' || (j % 1500) || ' days') FROM n)
INSERT INTO depotM(F_ID, F_code, F_date, F_editDate, F_empID, F_JFtype, F_empName, F_operName, F_totalprice, F_hyJF,
  F_mem, F_OperFlag, F_flag)
SELECT j, printf('XF%s%07d', replace(d, '-', ''), j), d || ' 10:00:00', d || ' 10:00:00', m, '现金', '小王', 'admin',
  (j % 100000) / 100.0, j % 300, NULL, CASE WHEN j % 30 = 0 THEN -1 ELSE 1 END, CASE WHEN j % 30 = 0 THEN 2 ELSE 1 END
FROM b;
WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k + 1 < 4 * @BILLS@),
l(k, j) AS (SELECT k, 1 + k / 4 FROM n)
INSERT INTO depotD(F_ID, F_empID, F_Code, F_GoodCode, F_GoodName, F_Type, F_Spec, F_Unit, F_Address, F_Amount, F_Price,
  F_Rate, F_TotalPrice, F_Mem, F_dhJF, F_totalJF)
SELECT k + 1, 1 + (j * 7919) % @MEMBERS@,
  printf('XF%s%07d', replace(date('now', '-' || (j % 1500) || ' days'), '-', ''), j),
  printf('G%04d', k % 800), '商品' || (k % 800), '日用', '标准', '个', '本地', 1 + k % 3, 25, 1, 25 * (1 + k % 3), NULL, 0, 0
FROM l;
