#!/bin/sh
# Rebuilds resources/db/refdata.tsv from the pinned packages of package-lock.json,
# installed into a temporary folder that is removed again.
set -e
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$here/package.json" "$here/package-lock.json" "$here/build.js" "$tmp/"
(cd "$tmp" && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
node "$tmp/build.js" "$here/../../resources/db/refdata.tsv"
