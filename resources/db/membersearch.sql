-- Search index of the member texts: candidates for "contains" searches, so
-- that a search reads the members that can match instead of every member.
-- Triggers keep it in the transaction of every write to t_member; the final
-- filter is always the LIKE itself on the member's column.
--
-- t_memtext: trigrams of every searchable column (patterns of three or more
-- characters, any characters).
CREATE VIRTUAL TABLE IF NOT EXISTS t_memtext USING fts5(F_name, F_homephone, F_movephone, F_unit, F_address, F_ZJname, F_ZJcode, F_mem,
  content='t_member', content_rowid='F_ID', tokenize='trigram');
-- t_memchar: each character of the text columns as a word of its own
-- (patterns of one or two letters or digits, matched as a phrase); a text
-- longer than t_charpos carries the word "longtext" and is always a candidate.
CREATE VIRTUAL TABLE IF NOT EXISTS t_memchar USING fts5(F_name, F_unit, F_address, F_ZJname, F_mem,
  content='', tokenize='unicode61 remove_diacritics 0');
-- Character positions 1..4096 used to split a text into its characters.
CREATE TABLE IF NOT EXISTS t_charpos (F_n INTEGER PRIMARY KEY);
INSERT OR IGNORE INTO t_charpos(F_n) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4096) SELECT i FROM n;

CREATE TRIGGER IF NOT EXISTS tr_member_search_ai AFTER INSERT ON t_member BEGIN
  INSERT INTO t_memtext(rowid, F_name, F_homephone, F_movephone, F_unit, F_address, F_ZJname, F_ZJcode, F_mem)
    VALUES (new.F_ID, new.F_name, new.F_homephone, new.F_movephone, new.F_unit, new.F_address, new.F_ZJname, new.F_ZJcode, new.F_mem);
  INSERT INTO t_memchar(rowid, F_name, F_unit, F_address, F_ZJname, F_mem)
    VALUES (new.F_ID,
      (SELECT group_concat(substr(new.F_name, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(new.F_name)) || CASE WHEN length(new.F_name) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(new.F_unit, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(new.F_unit)) || CASE WHEN length(new.F_unit) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(new.F_address, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(new.F_address)) || CASE WHEN length(new.F_address) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(new.F_ZJname, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(new.F_ZJname)) || CASE WHEN length(new.F_ZJname) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(new.F_mem, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(new.F_mem)) || CASE WHEN length(new.F_mem) > 4096 THEN ' longtext' ELSE '' END);
END;

CREATE TRIGGER IF NOT EXISTS tr_member_search_ad AFTER DELETE ON t_member BEGIN
  INSERT INTO t_memtext(t_memtext, rowid, F_name, F_homephone, F_movephone, F_unit, F_address, F_ZJname, F_ZJcode, F_mem)
    VALUES ('delete', old.F_ID, old.F_name, old.F_homephone, old.F_movephone, old.F_unit, old.F_address, old.F_ZJname, old.F_ZJcode, old.F_mem);
  INSERT INTO t_memchar(t_memchar, rowid, F_name, F_unit, F_address, F_ZJname, F_mem)
    VALUES ('delete', old.F_ID,
      (SELECT group_concat(substr(old.F_name, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(old.F_name)) || CASE WHEN length(old.F_name) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(old.F_unit, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(old.F_unit)) || CASE WHEN length(old.F_unit) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(old.F_address, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(old.F_address)) || CASE WHEN length(old.F_address) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(old.F_ZJname, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(old.F_ZJname)) || CASE WHEN length(old.F_ZJname) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(old.F_mem, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(old.F_mem)) || CASE WHEN length(old.F_mem) > 4096 THEN ' longtext' ELSE '' END);
END;

CREATE TRIGGER IF NOT EXISTS tr_member_search_au AFTER UPDATE OF F_ID, F_name, F_homephone, F_movephone, F_unit, F_address, F_ZJname, F_ZJcode, F_mem ON t_member BEGIN
  INSERT INTO t_memtext(t_memtext, rowid, F_name, F_homephone, F_movephone, F_unit, F_address, F_ZJname, F_ZJcode, F_mem)
    VALUES ('delete', old.F_ID, old.F_name, old.F_homephone, old.F_movephone, old.F_unit, old.F_address, old.F_ZJname, old.F_ZJcode, old.F_mem);
  INSERT INTO t_memchar(t_memchar, rowid, F_name, F_unit, F_address, F_ZJname, F_mem)
    VALUES ('delete', old.F_ID,
      (SELECT group_concat(substr(old.F_name, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(old.F_name)) || CASE WHEN length(old.F_name) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(old.F_unit, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(old.F_unit)) || CASE WHEN length(old.F_unit) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(old.F_address, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(old.F_address)) || CASE WHEN length(old.F_address) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(old.F_ZJname, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(old.F_ZJname)) || CASE WHEN length(old.F_ZJname) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(old.F_mem, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(old.F_mem)) || CASE WHEN length(old.F_mem) > 4096 THEN ' longtext' ELSE '' END);
  INSERT INTO t_memtext(rowid, F_name, F_homephone, F_movephone, F_unit, F_address, F_ZJname, F_ZJcode, F_mem)
    VALUES (new.F_ID, new.F_name, new.F_homephone, new.F_movephone, new.F_unit, new.F_address, new.F_ZJname, new.F_ZJcode, new.F_mem);
  INSERT INTO t_memchar(rowid, F_name, F_unit, F_address, F_ZJname, F_mem)
    VALUES (new.F_ID,
      (SELECT group_concat(substr(new.F_name, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(new.F_name)) || CASE WHEN length(new.F_name) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(new.F_unit, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(new.F_unit)) || CASE WHEN length(new.F_unit) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(new.F_address, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(new.F_address)) || CASE WHEN length(new.F_address) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(new.F_ZJname, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(new.F_ZJname)) || CASE WHEN length(new.F_ZJname) > 4096 THEN ' longtext' ELSE '' END,
      (SELECT group_concat(substr(new.F_mem, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(new.F_mem)) || CASE WHEN length(new.F_mem) > 4096 THEN ' longtext' ELSE '' END);
END;
