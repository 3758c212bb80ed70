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
# Edit and delete buttons of the saved-view list (24 x 24).
png pencil 24 24 "$program" \
  '<path d="M5 19 L6 14.5 L15.5 5 L19 8.5 L9.5 18 Z" fill="none" stroke="#dedede" stroke-width="1.8" stroke-linejoin="round"/><path d="M13.5 7 L17 10.5" stroke="#dedede" stroke-width="1.8"/>'
png trash 24 24 "$program" \
  '<path d="M5 7 L19 7 M10 7 L10 4.5 L14 4.5 L14 7 M7 7 L8 20 L16 20 L17 7 M10.5 10 L10.5 17 M13.5 10 L13.5 17" fill="none" stroke="#dedede" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>'

# Link-force indicators of the element tables (kept as SVG, 16 x 16):
# arrows pushing together, pulling apart, and a level bar.
progsvg() {
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">%s</svg>\n' \
    "$2" > "$program/$1.svg"
}
progsvg ZynCompression '<path d="M8 1 L8 6 M5 3.5 L8 6.5 L11 3.5 M8 15 L8 10 M5 12.5 L8 9.5 L11 12.5" fill="none" stroke="#FFB300" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>'
progsvg ZynTension '<path d="M8 6 L8 1 M5 3.5 L8 0.5 L11 3.5 M8 10 L8 15 M5 12.5 L8 15.5 L11 12.5" fill="none" stroke="#F44336" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>'
progsvg ZynNeutral '<rect x="2" y="6.5" width="12" height="3" rx="1.5" fill="#00ca88"/>'

# Pictures of the properties panel's primitive types (75 x 75) and the
# marker of virtual devices on the processor tiles.
mkdir -p "$program/3D Properties" "$program/2D properties"
edge='fill="#555555" stroke="#dedede" stroke-width="2" stroke-linejoin="round"'
png box 75 75 "$program/3D Properties" \
  "<path d=\"M12 26 L45 26 L45 63 L12 63 Z\" $edge/><path d=\"M12 26 L28 12 L61 12 L45 26 Z\" $edge/><path d=\"M45 26 L61 12 L61 49 L45 63 Z\" $edge/>"
png cylinder 75 75 "$program/3D Properties" \
  "<path d=\"M14 18 L14 57 A23.5 8 0 0 0 61 57 L61 18\" $edge/><ellipse cx=\"37.5\" cy=\"18\" rx=\"23.5\" ry=\"8\" $edge/>"
png half_octagon 75 75 "$program/3D Properties" \
  "<path d=\"M8 60 L8 40 L22 22 L53 22 L67 40 L67 60 Z\" $edge/>"
png trapezoid 75 75 "$program/3D Properties" \
  "<path d=\"M8 60 L22 18 L53 18 L67 60 Z\" $edge/>"
png rectangle 75 75 "$program/2D properties" \
  "<path d=\"M10 20 L65 20 L65 55 L10 55 Z\" $edge/>"
png elipse 75 75 "$program/2D properties" \
  "<ellipse cx=\"37.5\" cy=\"37.5\" rx=\"29\" ry=\"18\" $edge/>"
png virtual 16 16 "$program" \
  '<rect x="1" y="1" width="14" height="14" rx="3" fill="#5a85d6"/><path d="M4.5 5 L8 11.5 L11.5 5" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>'
