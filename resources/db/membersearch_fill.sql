-- Fills the search index of the member texts from the members already in the file.
INSERT INTO t_memtext(t_memtext) VALUES ('rebuild');
INSERT INTO t_memchar(t_memchar) VALUES ('delete-all');
INSERT INTO t_memchar(rowid, F_name, F_unit, F_address, F_ZJname, F_mem)
  SELECT m.F_ID,
    (SELECT group_concat(substr(m.F_name, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(m.F_name)) || CASE WHEN length(m.F_name) > 4096 THEN ' longtext' ELSE '' END,
    (SELECT group_concat(substr(m.F_unit, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(m.F_unit)) || CASE WHEN length(m.F_unit) > 4096 THEN ' longtext' ELSE '' END,
    (SELECT group_concat(substr(m.F_address, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(m.F_address)) || CASE WHEN length(m.F_address) > 4096 THEN ' longtext' ELSE '' END,
    (SELECT group_concat(substr(m.F_ZJname, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(m.F_ZJname)) || CASE WHEN length(m.F_ZJname) > 4096 THEN ' longtext' ELSE '' END,
    (SELECT group_concat(substr(m.F_mem, F_n, 1), ' ') FROM t_charpos WHERE F_n <= length(m.F_mem)) || CASE WHEN length(m.F_mem) > 4096 THEN ' longtext' ELSE '' END
  FROM t_member m;
