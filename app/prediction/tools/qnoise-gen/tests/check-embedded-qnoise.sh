#!/usr/bin/env bash
# Starts the program once (smoke-test mode, under the test runner's private
# folders) and checks that it copied its embedded Q-Noise signal into the
# "Audio Data" folder, byte for byte equal to the generated file.
# $1: the program; $2: the generated qNoise_48.bin.
set -euo pipefail
program="$1"
expected="$2"
"$program" --smoke-test
copy="$(find "${XDG_DATA_HOME:-$HOME/.local/share}" -path '*/Audio Data/qNoise_48.bin' -print -quit)"
if [ -z "$copy" ]; then
  echo "no Audio Data/qNoise_48.bin after start-up" >&2
  exit 1
fi
cmp "$copy" "$expected"
echo "embedded Q-Noise copied to $copy"
