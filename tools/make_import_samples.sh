#!/usr/bin/env bash
# Writes the sample workbooks of the spreadsheet import (resources/samples)
# and the 100-member workbook of the import tests (tests/maintenance/data):
# the .xlsx files through the program's own export, the .xls files converted
# from them by LibreOffice (only this script needs it: apt-get install
# libreoffice-calc-nogui).
# Usage: tools/make_import_samples.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
samples="$root/resources/samples"
testdata="$root/tests/maintenance/data"
mkdir -p "$samples" "$testdata"

cmake --build "$build" --target maintenance_make_samples -j2
QT_QPA_PLATFORM=offscreen "$build/tests/maintenance/maintenance_make_samples" "$samples" "$testdata"

profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
for f in "$samples/sample1.xlsx" "$samples/sample2.xlsx" "$testdata/members100.xlsx"; do
  soffice -env:UserInstallation="file://$profile" --headless --convert-to xls:"MS Excel 97" \
    --outdir "$(dirname "$f")" "$f" >/dev/null
done
ls -l "$samples" "$testdata"
