#!/usr/bin/env python3
"""Writes the shipped grid layouts (cfg_Grid rows) of the query windows from
the columns designed in src/queries/*.cpp: the rows in
resources/db/initdata.sql (between the marker comments) and the same rows in
src/stores/querylayouts.cpp, which the schema upgrade adds to older files."""
import re
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
MONEY = "￥,0.00##;-￥,0.00##"
NUMBER = ",0.##;-,0.##"
COLS = "F_name,F_fieldname,F_caption,F_width,F_visible,F_readonly,F_order,F_alignment,F_displayFormat,F_footerValue,F_footerType"
CALL = re.compile(r'(textColumn|moneyColumn|numberColumn)\(QStringLiteral\("([^"]+)"\),\s*QStringLiteral\("((?:[^"\\]|\\.)*)"\)([^)]*)\)')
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
            if kind == "textColumn":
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
    keys = sorted({r[0] for r in rows})
    cpp = ROOT / "src" / "stores" / "querylayouts.cpp"
    body = "\n".join('        "' + l.replace("\\", "\\\\").replace('"', '\\"') + '\\n"' for l in lines)
    cpp.write_text(
        "// Written by tools/make_query_layouts.py from the designed columns of the query windows.\n"
        '#include "stores/querylayouts.h"\n\n'
        "QString queryLayoutRows()\n{\n"
        "    // Existing files: the layouts of these keys are replaced as a whole.\n"
        '    return QStringLiteral("DELETE FROM cfg_Grid WHERE F_name IN ('
        + ",".join("'" + k + "'" for k in keys) + ');\\n"\n' + body + ");\n}\n",
        encoding="utf-8")


if __name__ == "__main__":
    main()
