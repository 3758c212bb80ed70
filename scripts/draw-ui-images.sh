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
# Side-bar, inventory-filter and cursor icons of the main window (26 x 26).
# tool NAME DISABLED-NAME BODY: the glyph in light grey and, for the disabled
# mode, in dark grey; the glyph draws with currentColor.
glyph() {
  local name="$1" colour="$2" body="$3"
  png "$name" 26 26 "$program" "<g fill=\"none\" stroke=\"$colour\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\" color=\"$colour\">$body</g>"
}
tool() {
  glyph "$1" "#dedede" "$3"
  [ -n "$2" ] && glyph "$2" "#5c5c5c" "$3"
  return 0
}
# hc NAME BODY: the high-contrast cursor variant (dark glyph for light views).
hc() { glyph "$1" "#202020" "$2"; }

g_select='<path d="M7 4 L7 20 L11 16 L14 22 L17 20.5 L14 15 L19 15 Z" fill="currentColor"/>'
g_pan='<path d="M13 3 L13 23 M3 13 L23 13 M13 3 L10 6 M13 3 L16 6 M13 23 L10 20 M13 23 L16 20 M3 13 L6 10 M3 13 L6 16 M23 13 L20 10 M23 13 L20 16"/>'
g_orbit='<ellipse cx="13" cy="13" rx="10" ry="5"/><circle cx="13" cy="13" r="3" fill="currentColor"/><path d="M20 5 L23 8.5 L19 9.5"/>'
g_tape='<rect x="3" y="9" width="20" height="8" rx="1"/><path d="M7 9 L7 12 M11 9 L11 13 M15 9 L15 12 M19 9 L19 13"/>'
g_scale='<rect x="3" y="11" width="12" height="12"/><path d="M12 14 L22 4 M16 4 L22 4 L22 10"/>'
g_rotate='<path d="M21 13 A8 8 0 1 1 17 6"/><path d="M13 3 L18 6 L14 10"/>'
g_align='<path d="M13 2 L13 24"/><rect x="6" y="5" width="14" height="5"/><rect x="3" y="15" width="20" height="5"/>'
g_mirror='<path d="M13 2 L13 24" stroke-dasharray="2 2"/><path d="M10 6 L3 20 L10 20 Z M16 6 L23 20 L16 20 Z"/>'
g_zoomin='<circle cx="11" cy="11" r="7"/><path d="M16 16 L23 23 M8 11 L14 11 M11 8 L11 14"/>'
g_zoomout='<circle cx="11" cy="11" r="7"/><path d="M16 16 L23 23 M8 11 L14 11"/>'
g_extent='<path d="M3 9 L3 3 L9 3 M17 3 L23 3 L23 9 M23 17 L23 23 L17 23 M9 23 L3 23 L3 17"/><rect x="9" y="9" width="8" height="8"/>'
g_array='<rect x="3" y="3" width="7" height="7"/><rect x="16" y="3" width="7" height="7"/><rect x="3" y="16" width="7" height="7"/><rect x="16" y="16" width="7" height="7"/>'
g_cuboid='<path d="M4 9 L14 9 L14 22 L4 22 Z M4 9 L10 4 L21 4 L14 9 M21 4 L21 17 L14 22"/>'
g_cylinder='<ellipse cx="13" cy="6" rx="8" ry="3"/><path d="M5 6 L5 20 A8 3 0 0 0 21 20 L21 6"/>'
g_trapezoid='<path d="M3 21 L8 9 L18 9 L23 21 Z M8 9 L12 5 L21 5 L18 9 M21 5 L25 16 L23 21"/>'
g_halfoct='<path d="M3 19 L3 13 L8 7 L18 7 L23 13 L23 19 Z"/>'
g_rectangle='<rect x="3" y="7" width="20" height="12"/>'
g_ellipse='<ellipse cx="13" cy="13" rx="10" ry="7"/>'
g_pen='<path d="M5 21 L7 15 L18 4 L22 8 L11 19 Z M15 7 L19 11"/>'
g_trim='<circle cx="7" cy="19" r="3"/><circle cx="19" cy="19" r="3"/><path d="M9 17 L19 3 M17 17 L7 3"/>'
g_calendar='<rect x="3" y="5" width="20" height="18" rx="2"/><path d="M3 10 L23 10 M8 3 L8 7 M18 3 L18 7"/>'
g_geometry='<path d="M4 9 L13 4 L22 9 L22 18 L13 23 L4 18 Z M4 9 L13 14 L22 9 M13 14 L13 23"/>'
g_processor='<rect x="3" y="7" width="20" height="12" rx="1"/><path d="M7 11 L7 15 M11 11 L11 15 M15 11 L15 15 M19 13 L19 13"/>'
g_loudspeaker='<rect x="6" y="3" width="14" height="20" rx="1"/><circle cx="13" cy="15" r="4"/><circle cx="13" cy="7.5" r="1.5"/>'
g_microphone='<rect x="10" y="3" width="6" height="11" rx="3"/><path d="M7 11 A6 6 0 0 0 19 11 M13 17 L13 22 M9 22 L17 22"/>'

tool select select-disabled "$g_select"
tool pan Pan-disabled "$g_pan"
# The pan cursor while the button is held: the glyph in the accent colour.
glyph pan_on-click "#5a85d6" "$g_pan"
tool orbit Orbit-disabled "$g_orbit"
tool tape_measure tape_measure-disabled "$g_tape"
tool scale scale-disabled "$g_scale"
tool rotate rotate-disabled "$g_rotate"
tool align_middle "Align Middle-disabled" "$g_align"
tool mirror mirror-disabled "$g_mirror"
tool zoom-in zoom-in-disabled "$g_zoomin"
tool zoom-out zoom-out-disabled "$g_zoomout"
tool zoomToExtent zoomToExtent-disabled "$g_extent"
tool array_tool array_tool-disabled "$g_array"
tool rectangle3D rectangle3D-disabled "$g_cuboid"
tool cylinder cylinder-disabled "$g_cylinder"
tool trapezoid trapezoid-disabled "$g_trapezoid"
tool halfOctagon halfOctagon-disabled "$g_halfoct"
tool rectangle rectangle-disabled "$g_rectangle"
tool ellipse ellipse-disabled "$g_ellipse"
tool penTool pen-disabled "$g_pen"
tool pen "" "$g_pen"
tool trim "" "$g_trim"
tool calendar "" "$g_calendar"
tool geometry geometry-disabled "$g_geometry"
tool signal_processors "" "$g_processor"
tool loudspeakers "" "$g_loudspeaker"
tool microphones "" "$g_microphone"
hc Pan-HC "$g_pan"
hc Orbit-HC "$g_orbit"
hc zoom-in-HC "$g_zoomin"
hc zoom-out-HC "$g_zoomout"
hc scale-HC "$g_scale"
hc rotate-HC "$g_rotate"
hc Pen-HC "$g_pen"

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
# About box: the product logo (a stylised line array beside the name) and the
# maker's logo placeholder.
png AboutTarvek3DLogo 240 80 "$program" \
  '<g fill="#5a85d6"><rect x="8" y="10" width="34" height="10" rx="2"/><rect x="10" y="23" width="34" height="10" rx="2" transform="rotate(4 27 28)"/><rect x="13" y="37" width="34" height="10" rx="2" transform="rotate(9 30 42)"/><rect x="17" y="52" width="34" height="10" rx="2" transform="rotate(15 34 57)"/></g><text x="60" y="51" font-family="sans-serif" font-size="29" font-weight="bold" fill="#dedede">Tarvek 3D</text>'
png AboutMakerLogo 155 50 "$program" \
  '<rect x="1" y="1" width="153" height="48" rx="6" fill="none" stroke="#909090" stroke-width="2"/><text x="77.5" y="32" text-anchor="middle" font-family="sans-serif" font-size="18" font-weight="bold" fill="#dedede">MAKER</text>'

# Program icon for the desktop entry: the logo's line array on a dark tile
# with two wave fronts; the SVG is installed as the scalable icon, the PNGs
# for the fixed sizes.
icons="$root/resources/icons"
mkdir -p "$icons"
icon='<rect x="8" y="8" width="240" height="240" rx="40" fill="#2b2b2b" stroke="#5a5a5a" stroke-width="4"/><g fill="#5a85d6"><rect x="44" y="40" width="88" height="30" rx="6"/><rect x="50" y="80" width="88" height="30" rx="6" transform="rotate(5 94 95)"/><rect x="60" y="121" width="88" height="30" rx="6" transform="rotate(11 104 136)"/><rect x="74" y="163" width="88" height="30" rx="6" transform="rotate(18 118 178)"/></g><g fill="none" stroke="#dedede" stroke-width="10" stroke-linecap="round"><path d="M170 84 Q196 124 178 170"/><path d="M196 64 Q232 124 206 190"/></g>'
printf '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">%s</svg>\n' "$icon" > "$icons/tarvek3d.svg"
rsvg-convert -w 48 -h 48 -o "$icons/tarvek3d-48.png" "$icons/tarvek3d.svg"
rsvg-convert -w 256 -h 256 -o "$icons/tarvek3d-256.png" "$icons/tarvek3d.svg"

# Layer states: padlock closed and open, eye open and struck through.
lockbody='<rect x="3" y="7" width="10" height="7" rx="1" fill="#d8d8d8"/>'
png Lock 16 16 "$program" "$lockbody"'<path d="M5 7 V5 a3 3 0 0 1 6 0 V7" fill="none" stroke="#d8d8d8" stroke-width="1.6"/>'
png unlock 16 16 "$program" "$lockbody"'<path d="M5 7 V5 a3 3 0 0 1 6 0 V4" fill="none" stroke="#d8d8d8" stroke-width="1.6" transform="translate(3 -1)"/>'
eye='<path d="M1 8 Q8 1 15 8 Q8 15 1 8 Z" fill="none" stroke="#d8d8d8" stroke-width="1.4"/><circle cx="8" cy="8" r="2.2" fill="#d8d8d8"/>'
png show 16 16 "$program" "$eye"
png hide 16 16 "$program" "$eye"'<path d="M2 2 L14 14" stroke="#d8d8d8" stroke-width="1.6"/>'

# Device tiles of the processor management and discovered devices windows:
# a device held by an idle node, by a connected one, or free; the push
# (right) and pull (left) arrows of a link, green when connected; the plus
# of Add processor.
png assigned 24 24 "$program" \
  '<circle cx="12" cy="12" r="10" fill="none" stroke="#5a85d6" stroke-width="2"/><circle cx="12" cy="12" r="5" fill="#5a85d6"/>'
png connected 24 24 "$program" \
  '<circle cx="12" cy="12" r="10" fill="#00ca88"/><path d="M7 12.5 L10.5 16 L17 8.5" fill="none" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>'
png not_assigned 24 24 "$program" \
  '<circle cx="12" cy="12" r="10" fill="none" stroke="#9a9a9a" stroke-width="2"/>'
arrow() {
  local name="$1" colour="$2" transform="$3"
  png "$name" 24 12 "$program" \
    "<g transform=\"$transform\"><path d=\"M2 6 H18\" stroke=\"$colour\" stroke-width=\"2\"/><path d=\"M16 1 L22 6 L16 11 Z\" fill=\"$colour\"/></g>"
}
arrow arrow_right_connected "#00ca88" ""
arrow arrow_left_connected "#00ca88" "translate(24 0) scale(-1 1)"
arrow arrow_right_disconnected "#5a85d7" ""
arrow arrow_left_disconnected "#5a85d7" "translate(24 0) scale(-1 1)"
png plus 30 30 "$program" \
  '<circle cx="15" cy="15" r="11" fill="#5a85d6"/><path d="M15 9 V21 M9 15 H21" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round"/>'
# Unchecked box of the save-output-channels window (the checked one is the style's).
png Check-box 26 26 "$program" "$box"
# Measurement view: maximise and restore of a plot cell (white double arrows),
# the axis-range magnifier and the resolution scale of the plot overlays, and
# the polarity markers of the processor button.
png Maximize 20 20 "$program" \
  '<path d="M5 15 L15 5 M10 5 L15 5 L15 10 M5 10 L5 15 L10 15" fill="none" stroke="#ffffff" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>'
png Minimize 20 20 "$program" \
  '<path d="M4 16 L9 11 M5 11 L9 11 L9 15 M16 4 L11 9 M11 5 L11 9 L15 9" fill="none" stroke="#ffffff" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>'
png Zoom 26 26 "$program" \
  '<circle cx="11" cy="11" r="6.5" fill="none" stroke="#c8c8c8" stroke-width="2"/><path d="M16 16 L22 22" stroke="#c8c8c8" stroke-width="2.5" stroke-linecap="round"/>'
png resolution 26 26 "$program" \
  '<path d="M4 20 L22 20 M5 20 L5 8 M9.5 20 L9.5 14 M14 20 L14 8 M18.5 20 L18.5 14 M22 20 L22 8" fill="none" stroke="#c8c8c8" stroke-width="1.6" stroke-linecap="round"/>'
png processorNormal 9 9 "$program" '<rect width="9" height="9" fill="#ca7400"/>'
png processorInverted 9 9 "$program" '<rect width="9" height="9" fill="#008200"/>'
# Output buttons of the express processor table: polarity normal and
# reversed, mute on (muted, struck through in red) and off.
phase='<circle cx="12" cy="12" r="6" fill="none" stroke-width="2"/><path d="M5 19 L19 5" stroke-width="2" stroke-linecap="round"/>'
png nor_mute 24 24 "$program" '<rect x="1" y="1" width="22" height="22" rx="4" fill="#404040"/><g stroke="#dedede">'"$phase"'</g>'
png rev_mute 24 24 "$program" '<rect x="1" y="1" width="22" height="22" rx="4" fill="#5a85d6"/><g stroke="#ffffff">'"$phase"'</g>'
speaker='<path d="M5 9 H8 L13 5 V19 L8 15 H5 Z" stroke="none"/>'
png Act_mute 24 24 "$program" '<rect x="1" y="1" width="22" height="22" rx="4" fill="#404040"/><g fill="#dedede">'"$speaker"'</g><path d="M15 9 L20 15 M20 9 L15 15" stroke="#F44336" stroke-width="2" stroke-linecap="round"/>'
png inact_mute 24 24 "$program" '<rect x="1" y="1" width="22" height="22" rx="4" fill="#404040"/><g fill="#909090">'"$speaker"'</g><path d="M15.5 9.5 Q18 12 15.5 14.5" fill="none" stroke="#909090" stroke-width="1.6" stroke-linecap="round"/>'

# Beam-layout buttons of the column processors' beam page (61 x 121): the
# column and its beam, or its two beams split at the centre, near the top or
# near the bottom; blue when chosen, grey otherwise.
beam_button() {
  local name="$1" split="$2" colour="$3" body
  body='<rect x="4" y="6" width="12" height="109" rx="2" fill="'"$colour"'"/>'
  if [ "$split" = none ]; then
    body+='<path d="M16 20 L58 40 L58 80 L16 100 Z" fill="'"$colour"'" fill-opacity="0.4"/>'
  else
    body+='<path d="M16 8 L58 4 L58 '$((split - 14))' L16 '$((split - 2))' Z" fill="'"$colour"'" fill-opacity="0.4"/>'
    body+='<path d="M16 '$((split + 2))' L58 '$((split + 14))' L58 117 L16 113 Z" fill="'"$colour"'" fill-opacity="0.4"/>'
    body+='<path d="M1 '"$split"' L19 '"$split"'" stroke="#ffffff" stroke-width="2"/>'
  fi
  png "$name" 61 121 "$program" "$body"
}
beam_button singleBeam none "#5a85d6"
beam_button singelBeamNotSelected none "#909090"
beam_button centerSplit 60 "#5a85d6"
beam_button centerSplitNotSelected 60 "#909090"
beam_button topSplitSelected 40 "#5a85d6"
beam_button topSplitNotSelected 40 "#909090"
beam_button bottomSplitSelected 80 "#5a85d6"
beam_button bottomSplitNotSelected 80 "#909090"
