#!/usr/bin/env bash
# Redraws the images of the style and widget libraries and of the program from the simple
# drawings below (PNG through rsvg-convert from librsvg2-bin; the message
# icons stay SVG). Only needed when a drawing changes; the results are
# committed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
style="$root/style/resources/Images"
widgets="$root/widgets/resources/Images"
program="$root/resources/Images"
mkdir -p "$style" "$widgets" "$program"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# png NAME WIDTH HEIGHT DIR SVG-BODY: renders a drawing in a WIDTHxHEIGHT box.
png() {
  local name="$1" w="$2" h="$3" dir="$4" body="$5"
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">%s</svg>\n' \
    "$w" "$h" "$w" "$h" "$body" > "$tmp/$name.svg"
  rsvg-convert -w "$w" -h "$h" -o "$dir/$name.png" "$tmp/$name.svg"
}

# svg NAME BODY: a 32x32 message icon.
svg() {
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">%s</svg>\n' \
    "$2" > "$style/$1.svg"
}

box='<rect x="1" y="1" width="24" height="24" rx="4" fill="#222222" stroke="#909090" stroke-width="2"/>'
png check_box_without_tick 26 26 "$style" "$box"
png Checkbox-selected 26 26 "$style" \
  '<rect x="1" y="1" width="24" height="24" rx="4" fill="#5a85d6" stroke="#5a85d6" stroke-width="2"/><path d="M6 13.5 L11 18.5 L20 8" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>'
png Checkbox-tristate 26 26 "$style" \
  "$box"'<rect x="7" y="11.5" width="12" height="3" rx="1" fill="#dedede"/>'
png radial-button-inactive 26 26 "$style" \
  '<circle cx="13" cy="13" r="11.5" fill="#222222" stroke="#909090" stroke-width="2"/>'
png radial-button-active 26 26 "$style" \
  '<circle cx="13" cy="13" r="11.5" fill="#222222" stroke="#5a85d6" stroke-width="2"/><circle cx="13" cy="13" r="6" fill="#5a85d6"/>'
png drop_down_arrow 24 10 "$style" '<path d="M2 1 L22 1 L12 9 Z" fill="#dedede"/>'
png up_arrow 22 10 "$style" '<path d="M2 9 L20 9 L11 1 Z" fill="#dedede"/>'
png slider 16 45 "$style" \
  '<rect x="3" y="14" width="10" height="17" rx="3" fill="#909090" stroke="#222222" stroke-width="1"/><path d="M5.5 20 L10.5 20 M5.5 22.5 L10.5 22.5 M5.5 25 L10.5 25" stroke="#404040" stroke-width="1"/>'
png splitter_horizontal 5 25 "$style" \
  '<g fill="#404040"><circle cx="2.5" cy="6.5" r="1.5"/><circle cx="2.5" cy="12.5" r="1.5"/><circle cx="2.5" cy="18.5" r="1.5"/></g>'
png splitter_vertical 25 5 "$style" \
  '<g fill="#404040"><circle cx="6.5" cy="2.5" r="1.5"/><circle cx="12.5" cy="2.5" r="1.5"/><circle cx="18.5" cy="2.5" r="1.5"/></g>'

svg Success '<circle cx="16" cy="16" r="14" fill="#00ca88"/><path d="M9 16.5 L14 21.5 L23 11" fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>'
svg Error '<circle cx="16" cy="16" r="14" fill="#F44336"/><path d="M10.5 10.5 L21.5 21.5 M21.5 10.5 L10.5 21.5" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round"/>'
svg Warning '<path d="M16 2.5 L30 28.5 L2 28.5 Z" fill="#FFB300" stroke="#FFB300" stroke-width="2" stroke-linejoin="round"/><rect x="14.5" y="10" width="3" height="11" rx="1.5" fill="#222222"/><circle cx="16" cy="24.5" r="1.8" fill="#222222"/>'
svg Question '<circle cx="16" cy="16" r="14" fill="#5a85d6"/><path d="M11.5 12.5 A4.5 4.5 0 1 1 18 16.5 C16.5 17.4 16 18.2 16 20" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/><circle cx="16" cy="24.5" r="1.8" fill="#ffffff"/>'
svg Information '<circle cx="16" cy="16" r="14" fill="#5a85d6"/><circle cx="16" cy="9" r="2" fill="#ffffff"/><rect x="14.5" y="13" width="3" height="12" rx="1.5" fill="#ffffff"/>'

png Alert 20 20 "$widgets" \
  '<circle cx="10" cy="10" r="9" fill="none" stroke="#ffffff" stroke-width="2"/><rect x="9" y="4.5" width="2" height="7.5" rx="1" fill="#ffffff"/><circle cx="10" cy="14.8" r="1.3" fill="#ffffff"/>'
png close_icon 12 12 "$widgets" \
  '<path d="M2 2 L10 10 M10 2 L2 10" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>'
png add 16 16 "$widgets" '<path d="M8 3 L8 13 M3 8 L13 8" stroke="#dedede" stroke-width="2" stroke-linecap="round"/>'
png remove 16 16 "$widgets" '<path d="M3 8 L13 8" stroke="#dedede" stroke-width="2" stroke-linecap="round"/>'
png Expanded_Triangle 9 9 "$widgets" '<path d="M0.5 2 L8.5 2 L4.5 7.5 Z" fill="#dedede"/>'
png Collapsed_Triangle 9 9 "$widgets" '<path d="M2 0.5 L2 8.5 L7.5 4.5 Z" fill="#dedede"/>'

# States of the speaker-data update table (drawn at 24 x 24).
png Refresh_Large 48 48 "$program" \
  '<circle cx="24" cy="24" r="22" fill="#5a85d6"/><path d="M34 19 A11 11 0 1 0 35 27" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/><path d="M36.5 10.5 L36.5 21 L26 21 Z" fill="#ffffff"/>'
png Cross_Large 48 48 "$program" \
  '<circle cx="24" cy="24" r="22" fill="#F44336"/><path d="M16 16 L32 32 M32 16 L16 32" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'
png Checkmark_Large 48 48 "$program" \
  '<circle cx="24" cy="24" r="22" fill="#00ca88"/><path d="M14 25 L21 32 L34 17" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'

# Link-force indicators of the element tables (kept as SVG, 16 x 16):
# arrows pushing together, pulling apart, and a level bar.
progsvg() {
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">%s</svg>\n' \
    "$2" > "$program/$1.svg"
}
progsvg ZynCompression '<path d="M8 1 L8 6 M5 3.5 L8 6.5 L11 3.5 M8 15 L8 10 M5 12.5 L8 9.5 L11 12.5" fill="none" stroke="#FFB300" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>'
progsvg ZynTension '<path d="M8 6 L8 1 M5 3.5 L8 0.5 L11 3.5 M8 10 L8 15 M5 12.5 L8 15.5 L11 12.5" fill="none" stroke="#F44336" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>'
progsvg ZynNeutral '<rect x="2" y="6.5" width="12" height="3" rx="1.5" fill="#00ca88"/>'

# Switch buttons of the settings tables and insert pages.
png Toggle_button_OFF 60 28 "$program" \
  '<rect x="4" y="5" width="52" height="18" rx="9" fill="#404040" stroke="#909090" stroke-width="1.5"/><circle cx="14" cy="14" r="7" fill="#dedede"/><text x="40" y="18" font-family="Arial" font-size="10" font-weight="bold" fill="#dedede" text-anchor="middle">OFF</text>'
png Toggle_button_ON 60 28 "$program" \
  '<rect x="4" y="5" width="52" height="18" rx="9" fill="#5a85d6" stroke="#5a85d6" stroke-width="1.5"/><circle cx="46" cy="14" r="7" fill="#ffffff"/><text x="22" y="18" font-family="Arial" font-size="10" font-weight="bold" fill="#ffffff" text-anchor="middle">ON</text>'
# Preview buttons of the insert pages.
png refresh 16 16 "$program" \
  '<path d="M13 8 A5 5 0 1 1 11.5 4.5" fill="none" stroke="#dedede" stroke-width="1.8" stroke-linecap="round"/><path d="M9 2.5 L13 3.5 L12 7.5 Z" fill="#dedede"/>'
png left_arrow 5 11 "$program" '<path d="M5 0 L0 5.5 L5 11 Z" fill="#dedede"/>'
png right_arrow 5 11 "$program" '<path d="M0 0 L5 5.5 L0 11 Z" fill="#dedede"/>'
# Pick-up point patterns of the flown insert page: a square frame with the
# pick-up points as bright dots.
square() {
  local name="$1" dots="$2" body='<rect x="3" y="3" width="14" height="14" fill="none" stroke="#909090" stroke-width="1.5"/>'
  for xy in $dots; do
    body+="<circle cx=\"${xy%,*}\" cy=\"${xy#*,}\" r=\"2.5\" fill=\"#ffffff\"/>"
  done
  png "$name" 20 20 "$program" "$body"
}
square Square-1 "3,3 3,17 17,10"
square Square-2 "17,3 17,17 3,10"
square Square-3 "3,3 17,3 3,17 17,17"
square Square-4 "3,10 17,10"
