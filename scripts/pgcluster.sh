#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests: its own data folder, a local
# socket in that folder, no network port and no system service.
#
#   pgcluster.sh start <folder>    makes the folder, starts the server
#   pgcluster.sh stop <folder>     stops the server and removes the folder
#
# The tests find the server through MM_PG_HOST (the folder) and MM_PG_PORT.
# Any failure is reported with the server's own log and a non-zero exit, so
# that the tests that need the server fail with the reason instead of being
# skipped.
set -uo pipefail
cmd=${1:-}
dir=${2:-}
port=5433
if [ -z "$cmd" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop <folder>" >&2
  exit 2
fi
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL server programs not found: install the Debian package postgresql (scripts/setup.sh does)" >&2
  exit 1
fi
# The server refuses to run as root: as root it runs as the postgres user.
as_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$cmd" in
start)
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_server "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  mkdir -p "$dir" || exit 1
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  if ! as_server "$bin/initdb" -D "$dir/data" -A trust -U mm -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1; then
    echo "initdb failed:" >&2
    cat "$dir/initdb.log" >&2
    exit 1
  fi
  # The server keeps universal time, the tests the shops' zone: what a
  # counter reads from a server in another zone must come out the same.
  if ! as_server "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-k $dir -p $port -c listen_addresses= -c fsync=off -c max_connections=200 -c timezone=UTC" \
      start >/dev/null; then
    echo "the test server did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
  fi
  echo "test server running in $dir (port $port)"
  ;;
stop)
  if [ -d "$dir/data" ]; then
    as_server "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 ||
      as_server "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop <folder>" >&2
  exit 2
  ;;
esac
