-- Members, goods, bills and bill lines on the server, one set-based
-- statement per table, with the same values as the file benchmark's
-- generate.sql: 1000000 members, 2500000 bills of four lines each
-- (10,000,000 lines). The numbers are replaced by the benchmark.
INSERT INTO t_member(F_ID, F_code, F_name, F_sex, F_movephone, F_homephone, F_birthday, F_type, F_typeID, F_unit,
  F_address, F_postcode, F_minzu, F_email, F_hycode, F_jibie, F_rate, F_IFnew, F_fromDate, F_toDate, F_OperName,
  F_hyJF, F_beginJF, F_hyXF, F_beginXF, F_mem, F_useFlag, F_SFZcode, F_hyJE, F_beginJE, F_YHtype, F_HYstatus,
  F_ZJname, F_ZJcode, F_empID)
SELECT i, 'M' || lpad(i::text, 7, '0'),
  substr('张王李赵刘陈杨黄周吴徐孙马朱胡', 1 + (a % 15)::int, 1) || substr('伟芳娜敏静丽强磊军洋勇艳杰娟涛明', 1 + (b % 16)::int, 1)
    || CASE WHEN c % 2 = 1 THEN substr('伟芳娜敏静丽强磊军洋勇艳杰娟涛明', 1 + (c % 16)::int, 1) ELSE '' END,
  CASE WHEN a % 2 = 0 THEN '男' ELSE '女' END,
  '13' || lpad(((i * 7919 + 104729) % 1000000000)::text, 9, '0'),
  '0571-' || lpad(((i * 104723) % 100000000)::text, 8, '0'),
  CASE WHEN b % 10 = 0 THEN DATE '1900-08-14' ELSE DATE '1950-01-01' + (b % 20000)::int END,
  '\\001\00' || (1 + a % 5) || '\', 1 + c % 20,
  substr('北京市上海市广州市杭州市南京市成都市武汉市西安市', 1 + 3 * (a % 8)::int, 3) || '某某贸易有限公司',
  substr('北京市上海市广州市杭州市南京市成都市武汉市西安市', 1 + 3 * (b % 8)::int, 3) || '人民路' || (1 + c % 999) || '号',
  lpad((c % 1000000)::text, 6, '0'), CASE a % 5 WHEN 0 THEN '回族' ELSE '汉族' END, 'member' || i || '@example.com',
  'HY' || lpad(i::text, 8, '0'),
  CASE b % 4 WHEN 0 THEN '普通会员' WHEN 1 THEN '银卡会员' WHEN 2 THEN '金卡会员' ELSE '钻石会员' END,
  0.8 + (c % 20) / 100.0, a % 3,
  CURRENT_DATE - (a % 3000)::int,
  CASE WHEN c % 20 = 0 THEN DATE '3000-08-14'
    ELSE CURRENT_DATE - (a % 3000)::int + make_interval(years => (1 + b % 3)::int) END,
  'admin', b % 20000, c % 500, (a % 10000000) / 100.0, 0,
  CASE WHEN a % 4 = 0 THEN '老顾客，喜欢周末来店' END, 0,
  '3301' || lpad(((i * 7907 + 11) % 100000000000000)::text, 14, '0'), (b % 500000) / 100.0, (b % 500000) / 100.0,
  '现金', CASE WHEN c % 50 = 0 THEN '不可用' ELSE '可  用' END, '身份证',
  '1101' || lpad(((i * 104729 + 7) % 100000000000000)::text, 14, '0'), 0
FROM (SELECT i, (i * 2654435761) % 1000003 AS a, (i * 40503) % 999983 AS b, (i * 69069 + 1) % 1000033 AS c
      FROM generate_series(1::bigint, @MEMBERS@) AS i) AS h;
INSERT INTO t_goods(F_code, F_name, F_type, F_price1, F_price2, F_amount, F_rate)
SELECT 'G' || lpad(g::text, 5, '0'), '商品' || g, '饮料', 1 + g % 97, 1, 100000, 0.8
FROM generate_series(1, 1000) AS g;
INSERT INTO depotM(F_ID, F_code, F_date, F_editDate, F_empID, F_JFtype, F_empName, F_operName, F_totalprice, F_hyJF,
  F_mem, F_OperFlag, F_flag)
SELECT j, 'XF' || to_char(d, 'YYYYMMDD') || lpad(j::text, 7, '0'), to_char(d, 'YYYY-MM-DD') || ' 10:00:00',
  to_char(d, 'YYYY-MM-DD') || ' 10:00:00', m, '现金', '小王', 'admin',
  (j % 100000) / 100.0, j % 300, NULL, CASE WHEN j % 30 = 0 THEN -1 ELSE 1 END, CASE WHEN j % 30 = 0 THEN 2 ELSE 1 END
FROM (SELECT j, 1 + (j * 7919) % @MEMBERS@ AS m, CURRENT_DATE - (j % 1500)::int AS d
      FROM generate_series(1::bigint, @BILLS@) AS j) AS b;
INSERT INTO depotD(F_ID, F_empID, F_Code, F_GoodCode, F_GoodName, F_Type, F_Spec, F_Unit, F_Address, F_Amount, F_Price,
  F_Rate, F_TotalPrice, F_Mem, F_dhJF, F_totalJF)
SELECT k + 1, 1 + (j * 7919) % @MEMBERS@,
  'XF' || to_char(CURRENT_DATE - (j % 1500)::int, 'YYYYMMDD') || lpad(j::text, 7, '0'),
  'G' || lpad((k % 800)::text, 4, '0'), '商品' || (k % 800), '日用', '标准', '个', '本地', 1 + k % 3, 25, 1,
  25 * (1 + k % 3), NULL, 0, 0
FROM (SELECT k, 1 + k / 4 AS j FROM generate_series(0::bigint, 4 * @BILLS@ - 1) AS k) AS l;
