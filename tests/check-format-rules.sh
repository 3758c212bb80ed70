#!/usr/bin/env bash
# The format check in small git repositories: which files it checks (those
# changed since the merge base with main, or every tracked one when HEAD is
# main itself) and that it names an unformatted one.
set -uo pipefail
checker="$1"
style="$2"
fail=0
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

formatted='int f();'
unformatted='int   g( );'

# repo: a fresh repository whose main holds NAME=CONTENT pairs.
repo() {
  rm -rf "$root/r" && mkdir -p "$root/r/scripts" && cd "$root/r" || exit 1
  git init -q -b main . && git config user.email t@t && git config user.name t
  cp "$checker" scripts/check-format.sh && cp "$style" .clang-format
  while [ $# -gt 0 ]; do printf '%s\n' "${1#*=}" > "${1%%=*}"; shift; done
  git add -A && git commit -qm base
}
expect() { # expect ok|fail DESCRIPTION [FILE the output must name]
  out="$(scripts/check-format.sh 2>&1)"
  if [ $? -eq 0 ]; then result=ok; else result=fail; fi
  if [ "$result" != "$1" ] || { [ -n "${3:-}" ] && ! grep -q "$3" <<<"$out"; }; then
    echo "FAIL: $2 (check said $result)"; echo "$out" | sed 's/^/    /'; fail=1
  else
    echo "PASS: $2"
  fi
}

repo a.cpp="$formatted" b.cpp="$formatted"
expect ok "every tracked file formatted on main"

repo a.cpp="$formatted" b.cpp="$unformatted"
expect fail "main itself: every tracked file is checked" b.cpp

git checkout -q -b topic && printf '%s\n' "$formatted" > c.cpp && git add c.cpp && git commit -qm c
expect ok "a branch: only the files changed since the merge base"

printf '%s\n' "$unformatted" > d.h
expect fail "a branch: an untracked new header is checked" d.h
rm d.h

printf '%s\n' "$unformatted" > a.cpp
expect fail "a branch: an uncommitted edit is checked" a.cpp

git checkout -q a.cpp && git rm -q a.cpp && git commit -qm "drop a"
expect ok "a branch: a deleted file is not checked"

exit $fail
