#!/bin/sh
# Usage: memory_limit.sh CRAMER
# Under a memory limit (a cgroup, as in a container) the solver takes what
# fits and is never killed for more: with room for its own table and one
# worker's it solves a 22x22 system; with less, it says that memory is short.
# Skipped (77) where no memory cgroup can be made.
cramer=$1
work=$(mktemp -d)
group=""
cleanup() {
  [ -n "$group" ] && rmdir "$group" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if [ -f /sys/fs/cgroup/cgroup.controllers ] && grep -qw memory /sys/fs/cgroup/cgroup.subtree_control 2>/dev/null; then
  group=/sys/fs/cgroup/cramer-test-$$
  limit_file=memory.max
elif [ -d /sys/fs/cgroup/memory ]; then
  group=/sys/fs/cgroup/memory/cramer-test-$$
  limit_file=memory.limit_in_bytes
fi
if [ -z "$group" ] || ! mkdir "$group" 2>/dev/null; then
  group=""
  echo "no memory cgroup can be made here: skipped"
  exit 77
fi

awk 'BEGIN { srand(22); print 22
  for (i = 0; i < 22 * 23; ++i) print int(rand() * 19) - 9
  print 0 }' >"$work/system.txt"

# run MiB: the program in the group, limited to MiB.
run() {
  echo $(($1 * 1024 * 1024)) >"$group/$limit_file" || exit 77
  sh -c 'echo $$ >"$1/cgroup.procs" && exec "$2"' sh "$group" "$cramer" \
    <"$work/system.txt" >"$work/out" 2>"$work/err"
  status=$?
}
failed=0

# 32 MiB for the table of A's minors and 16 MiB for each worker's: two
# workers would not fit in 56 MiB, one does.
run 56
if [ "$status" -ne 0 ] || ! grep -q '^x21 = ' "$work/out"; then
  echo "56 MiB: status $status, expected a solution and 0"
  tail -c 300 "$work/out"
  failed=1
fi

run 24
if [ "$status" -ne 1 ] || ! grep -q "memoria insufficiente" "$work/out"; then
  echo "24 MiB: status $status, expected the out-of-memory message and 1"
  tail -c 300 "$work/out"
  failed=1
fi
exit $failed
