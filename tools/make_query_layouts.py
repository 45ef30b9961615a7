#!/usr/bin/env python3
"""Writes the shipped grid layouts (cfg_Grid rows) of the query windows from
the columns designed in src/queries/*.cpp: the rows in
resources/db/initdata.sql (between the marker comments) and the same rows in
src/stores/querylayouts.cpp, which the schema upgrades add to older files
(the statistics windows' layouts in a later step of their own)."""
import re
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
MONEY = "￥,0.00##;-￥,0.00##"
NUMBER = ",0.##;-,0.##"
COLS = "F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType"
CALL = re.compile(r'(textColumn|moneyColumn|numberColumn|rateColumn|TGridColumn::make)\(QStringLiteral\("([^"]+)"\),'
                  r'\s*QStringLiteral\("((?:[^"\\]|\\.)*)"\)((?:[^()]|\([^()]*\))*)\)')
# Grids of the statistics windows, whose layouts came with a later upgrade.
STAT_KEYS = {"goodjthdetail", "goodxfdetail1", "goodxfdetail2", "hyxiaofeifxtotal", "kcgooddetail"}
KEY = re.compile(r'layoutKey = QStringLiteral\("([^"]+)"\)')


def rows_of(path):
    text = path.read_text(encoding="utf-8")
    out = []
    # Each "layoutKey = ..." owns the column calls up to the next key.
    marks = list(KEY.finditer(text))
    for i, m in enumerate(marks):
        end = marks[i + 1].start() if i + 1 < len(marks) else len(text)
        body = text[m.end():end]
        for order, c in enumerate(CALL.finditer(body)):
            kind, field, title, rest = c.groups()
            title = title.replace("\\\\", "\\")
            args = [a.strip() for a in rest.split(",") if a.strip()]
            if kind == "rateColumn":
                out.append((m.group(1), field, title, 60, order, 2, NUMBER, 0))
            elif kind == "TGridColumn::make":
                # Width, alignment, format literal, footer kind.
                width = int(args[0]) if args and args[0].isdigit() else 80
                align = 2 if "AlignRight" in rest else (1 if "AlignCenter" in rest else 0)
                fm = re.search(r'QStringLiteral\("([^"]*)"\)', rest)
                footer = 2 if "FooterSum" in rest else 0
                out.append((m.group(1), field, title, width, order, align, fm.group(1) if fm else "", footer))
            elif kind == "textColumn":
                width = int(args[0]) if args else 80
                out.append((m.group(1), field, title, width, order, 0, "", 0))
            else:
                total = bool(args) and args[0] == "true"
                width = int(args[1]) if len(args) > 1 else (90 if kind == "moneyColumn" else 70)
                fmt = MONEY if kind == "moneyColumn" else NUMBER
                out.append((m.group(1), field, title, width, order, 2, fmt, 2 if total else 0))
    return out


def sql(row):
    key, field, title, width, order, align, fmt, footer = row
    q = lambda s: "'" + s.replace("'", "''") + "'"
    return (f"INSERT INTO cfg_Grid({COLS}) VALUES ({q(key)},{q(field)},{q(title)},{width},1,1,{order},"
            f"{align},{q(fmt)},'',{footer});")


def main():
    rows = []
    for p in sorted((ROOT / "src" / "queries").glob("*.cpp")):
        rows += rows_of(p)
    lines = [sql(r) for r in rows]
    begin, end = "-- query window layouts: begin", "-- query window layouts: end"
    init = ROOT / "resources" / "db" / "initdata.sql"
    text = init.read_text(encoding="utf-8")
    block = begin + "\n" + "\n".join(lines) + "\n" + end
    if begin in text:
        text = re.sub(re.escape(begin) + ".*?" + re.escape(end), lambda _: block, text, flags=re.S)
    else:
        text = text.rstrip("\n") + "\n" + block + "\n"
    init.write_text(text, encoding="utf-8")
    cpp = ROOT / "src" / "stores" / "querylayouts.cpp"

    def function(name, comment, chosen):
        keys = sorted({r[0] for r in chosen})
        body = "\n".join('        "' + sql(r).replace("\\", "\\\\").replace('"', '\\"') + '\\n"'
                         for r in chosen)
        return (f"QString {name}()\n{{\n    // {comment}\n"
                '    return QStringLiteral("DELETE FROM cfg_Grid WHERE F_name IN ('
                + ",".join("'" + k + "'" for k in keys) + ');\\n"\n' + body + ");\n}\n")

    cpp.write_text(
        "// Written by tools/make_query_layouts.py from the designed columns of the query windows.\n"
        '#include "stores/querylayouts.h"\n\n'
        + function("queryLayoutRows", "Existing files: the layouts of these keys are replaced as a whole.",
                   [r for r in rows if r[0] not in STAT_KEYS])
        + "\n"
        + function("statLayoutRows", "The statistics windows' grids, replaced as a whole the same way.",
                   [r for r in rows if r[0] in STAT_KEYS]),
        encoding="utf-8")

if __name__ == "__main__":
    main()
