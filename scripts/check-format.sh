#!/usr/bin/env bash
# Checks that the C and C++ sources are formatted as the tree's .clang-format
# says (clang-format --dry-run --Werror).
#   scripts/check-format.sh [BASE]
# With a base (the argument, else TARVEK_FORMAT_BASE, else the branch main or
# origin/main when HEAD has commits of its own on top of it) only the files
# changed since the merge base with it are checked, committed or not, and the
# untracked ones. Without one (a clean clone of a landed tree) every tracked
# source is checked.
set -euo pipefail
cd "$(dirname "$0")/.."

patterns=('*.cpp' '*.h' '*.c' '*.inc')
CLANG_FORMAT="${CLANG_FORMAT:-clang-format}"
if ! command -v "$CLANG_FORMAT" >/dev/null 2>&1; then
  echo "check-format: $CLANG_FORMAT not found (Debian package clang-format)" >&2
  exit 2
fi

base="${1:-${TARVEK_FORMAT_BASE:-}}"
if [ -n "$base" ] && ! git rev-parse --verify -q "$base^{commit}" >/dev/null; then
  echo "check-format: unknown base '$base'" >&2
  exit 2
fi
if [ -z "$base" ]; then
  for candidate in main origin/main; do
    if git rev-parse --verify -q "$candidate^{commit}" >/dev/null; then
      base="$candidate"
      break
    fi
  done
fi

files=()
scope="every tracked source"
if [ -n "$base" ]; then
  merge_base="$(git merge-base "$base" HEAD || true)"
  if [ -n "$merge_base" ] && [ "$merge_base" != "$(git rev-parse HEAD)" ]; then
    scope="the sources changed since $(git rev-parse --short "$merge_base") ($base)"
    while IFS= read -r -d '' f; do files+=("$f"); done < <(
      { git diff -z --name-only --diff-filter=ACMR "$merge_base" -- "${patterns[@]}"
        git ls-files -z --others --exclude-standard -- "${patterns[@]}"; })
  else
    base=""
  fi
fi
if [ -z "$base" ]; then
  while IFS= read -r -d '' f; do files+=("$f"); done < <(git ls-files -z -- "${patterns[@]}")
fi

echo "check-format: $("$CLANG_FORMAT" --version | head -n 1); checking ${#files[@]} files, $scope"
if [ ${#files[@]} -eq 0 ]; then
  exit 0
fi
set +e
report="$(printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P 3 "$CLANG_FORMAT" --dry-run --Werror 2>&1)"
status=$?
set -e
if [ $status -ne 0 ]; then
  bad="$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)"
  if [ -n "$bad" ]; then
    echo "check-format: not formatted (clang-format -i FILE formats one):" >&2
    sed 's/^/  /' <<<"$bad" >&2
  else
    echo "check-format: $CLANG_FORMAT failed:" >&2
    echo "$report" >&2
  fi
  exit 1
fi
echo "check-format: all formatted"
