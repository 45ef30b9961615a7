-- The search index of the member texts merges its segments in maintenance
-- (compaction runs 'optimize'), not as part of a counter's save: merging new
-- entries into the large segments of a big file takes from tens of
-- milliseconds to seconds. The saves write small segments; sixteen of them
-- on one level are merged into one of the next level.
INSERT INTO t_memtext(t_memtext, rank) VALUES ('automerge', 0);
INSERT INTO t_memchar(t_memchar, rank) VALUES ('automerge', 0);
