#!/usr/bin/env bash
# Shows what the ThreadSanitizer run reports, with the options it runs with
# (TSAN_OPTIONS, set by scripts/test.sh --tsan): each case that hands its
# data over through an annotated primitive must not be reported, its racy
# twin (the same hand-over without that order) must be, and locks taken in
# opposite orders must be.
# $1: the tsan_probe executable.
set -u
probe="$1"
case "${TSAN_OPTIONS:-}" in
  *suppressions=*) ;;
  *) echo "check-tsan-config: TSAN_OPTIONS has no suppressions; run under scripts/test.sh --tsan" >&2; exit 1 ;;
esac
failed=0
expect() {
  local want="$1" name="$2" out rc got
  out="$("$probe" "$name" 2>&1)"
  rc=$?
  if grep -q 'WARNING: ThreadSanitizer: lock-order-inversion' <<<"$out"; then
    got=lock-order
  elif grep -q 'WARNING: ThreadSanitizer: data race' <<<"$out"; then
    got=race
  elif grep -q 'WARNING: ThreadSanitizer' <<<"$out"; then
    got=other
  elif [ $rc -ne 0 ]; then
    got="exit $rc"
  else
    got=clean
  fi
  if [ "$got" = "$want" ]; then
    echo "ok   $name: $got"
  else
    echo "FAIL $name: expected $want, got $got"
    echo "$out" | sed 's/^/     | /'
    failed=1
  fi
}
# Each quiet case and its racy twin.
while read -r clean racy; do
  expect clean "$clean"
  expect race "$racy"
done <<'CASES'
qstring-mutex        qstring-race
memcpy-semaphore     memcpy-race
delete-waitcondition delete-race
create-wait          create-race
create-finished      create-running
queued-post          queued-post-race
sendposted-post      sendposted-race
blocking-invoke      queued-race
blocking-signal      queued-signal-race
blocking-argument    blocking-argument-race
quit-deletelater     quit-race
pool-wait            pool-race
pool-destroyed       pool-race
concurrent-wait      concurrent-race
orphan-functor       orphan-functor-race
CASES
for name in lock-order-std lock-order-qmutex; do
  expect lock-order "$name"
done
exit $failed
