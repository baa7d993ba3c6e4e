#!/usr/bin/env bash
# Draws every image the executable carries into resources/images/: the program icon, the
# frame icon, the tip picture, the window and button skins and the title-bar glyphs.
# The outputs are committed, so a build never needs ImageMagick; run this again after
# changing a drawing. Needs imagemagick, icoutils and fonts-wqy-microhei (scripts/setup.sh).
#
# Images are drawn two to four times larger and scaled down, which gives smooth edges. Thick
# arcs are drawn as filled shapes: ImageMagick also fills the inside of a thick stroked curve.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out="$here/images"
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cd "$work"

# One thread and no time stamps, so the same drawing gives the same bytes.
export MAGICK_THREAD_LIMIT=1
png_options=(-strip -define 'png:exclude-chunks=date,time')

# The title band's colours from its first to its last row inside the border; the JPEG frame
# icon sits on the same band.
band_top='#4d6189'
band_bottom='#2d3b5a'
body='rgb(244,246,250)'
border='#26324b'

# polar CX CY R DEG prints "x,y" of the point at DEG degrees (0 at twelve o'clock,
# clockwise) on the circle of radius R around CX,CY.
polar() {
  awk -v cx="$1" -v cy="$2" -v r="$3" -v d="$4" 'BEGIN {
    a = d * atan2(0, -1) / 180; printf "%.2f,%.2f", cx + r * sin(a), cy - r * cos(a) }'
}

# arc_band CX CY R WIDTH FROM TO prints a polygon that covers a thick arc from FROM to TO
# degrees, drawn as a filled shape instead of a stroke.
arc_band() {
  local cx=$1 cy=$2 r=$3 half=$(($4 / 2)) from=$5 to=$6 d shape="polygon"
  for ((d = from; d <= to; d += 5)); do shape+=" $(polar "$cx" "$cy" $((r + half)) "$d")"; done
  for ((d = to; d >= from; d -= 5)); do shape+=" $(polar "$cx" "$cy" $((r - half)) "$d")"; done
  echo "$shape"
}

# sync_arrows CX CY R WIDTH prints the draw commands of two chasing arrows around CX,CY:
# each arc has a round tail and a head that points clockwise.
sync_arrows() {
  local cx=$1 cy=$2 r=$3 w=$4 start end head=$(($4 * 11 / 8))
  for start in 20 200; do
    end=$((start + 110))
    printf '%s\n' "$(arc_band "$cx" "$cy" "$r" "$w" "$start" "$end")"
    printf 'circle %s %s\n' "$(polar "$cx" "$cy" "$r" "$start")" \
      "$(polar "$cx" "$cy" $((r + w / 2)) "$start")"
    printf 'polygon %s %s %s\n' "$(polar "$cx" "$cy" "$r" $((end + 22)))" \
      "$(polar "$cx" "$cy" $((r + head)) $((end - 4)))" "$(polar "$cx" "$cy" $((r - head)) $((end - 4)))"
  done
}

# disc SIZE CX CY R FILL... writes to stdout a SIZE x SIZE disc cut out of the image that the
# ImageMagick arguments FILL make (a gradient).
disc() {
  local size=$1 cx=$2 cy=$3 r=$4
  shift 4
  convert -size "${size}x${size}" "$@" \
    \( -size "${size}x${size}" xc:none -fill white -draw "circle $cx,$cy $cx,$((cy - r))" \) \
    -compose CopyOpacity -composite png:-
}

# soft_shadow SIZE DRAW BLUR writes a blurred dark shape to stdout. Blurred layers start
# from their own colour made transparent, so their soft edges do not fade through black.
soft_shadow() {
  convert -size "$1x$1" xc:'rgba(12,28,56,0)' -fill 'rgba(12,28,56,0.5)' -draw "$2" -channel A -blur "0x$3" +channel png:-
}

# kibble_heap CX CY RX RY HEIGHT COUNT prints the pieces of a heap of kibble whose base is the
# ellipse RX x RY around CX,CY, back pieces first so the front ones overlap them. The pieces lie
# on a dome; a Park-Miller generator scatters them the same way with any awk.
kibble_heap() {
  awk -v cx="$1" -v cy="$2" -v rx="$3" -v ry="$4" -v height="$5" -v n="$6" '
    function rnd() { seed = (seed * 16807) % 2147483647; return seed / 2147483647 }
    BEGIN {
      split("#b8743a #cf9350 #9c5c2e", face, " "); split("#8c5226 #a06a33 #73401d", shade, " ")
      seed = 2848; m = 0
      while (m < n) {
        u = rnd() * 2 - 1; v = rnd() * 2 - 1
        if (u * u + v * v > 1) continue
        depth[m] = v; x[m] = cx + u * rx; y[m] = cy + v * ry - height * sqrt(1 - u * u - v * v)
        r[m] = 17 + rnd() * 7; kind[m] = 1 + int(rnd() * 3); turn[m] = int(rnd() * 180); m++
      }
      for (i = 0; i < n; i++) order[i] = i
      for (i = 1; i < n; i++) {
        k = order[i]
        for (j = i; j > 0 && depth[order[j - 1]] > depth[k]; j--) order[j] = order[j - 1]
        order[j] = k
      }
      for (i = 0; i < n; i++) {
        k = order[i]
        printf "push graphic-context translate %.1f,%.1f rotate %d ", x[k], y[k], turn[k]
        printf "fill %s ellipse 0,3 %.1f,%.1f 0,360 ", shade[kind[k]], r[k], r[k] * 0.82
        printf "fill %s ellipse 0,0 %.1f,%.1f 0,360 pop graphic-context ", face[kind[k]], r[k] - 2, r[k] * 0.82 - 2
        printf "fill rgba(255,235,200,0.5) circle %.1f,%.1f %.1f,%.1f\n", x[k] - r[k] / 3, y[k] - r[k] / 3,
          x[k] - r[k] / 3, y[k] - r[k] / 3 - r[k] / 4
      }
    }'
}

make_program_icon() {
  local s=512 cx=244 cy=240 ticks="" i inner width
  for i in $(seq 0 11); do
    if ((i % 3 == 0)); then inner=122 width=14; else inner=136 width=8; fi
    ticks+="stroke-width $width line $(polar $cx $cy 152 $((i * 30))) $(polar $cx $cy $inner $((i * 30))) "
  done
  local bx=380 by=378 br=96
  soft_shadow $s "circle $cx,$((cy + 14)) $cx,$((cy + 14 - 212))" 16 > shadow.png
  disc $s $cx $cy 212 -define gradient:angle=135 gradient:'#4fd1d9'-'#1c4f9e' > ring.png
  convert -size ${s}x${s} xc:'rgba(255,255,255,0)' -fill 'rgba(255,255,255,0.22)' \
    -draw "ellipse $cx,$((cy - 120)) 150,80 0,360" -channel A -blur 0x10 +channel ring_gloss.png
  disc $s $cx $cy 172 gradient:'#ffffff'-'#dde9f3' > face.png
  convert -size ${s}x${s} xc:'rgba(20,50,90,0)' -fill none -stroke 'rgba(20,50,90,0.18)' -strokewidth 8 \
    -draw "circle $cx,$((cy + 4)) $cx,$((cy + 4 - 172))" -channel A -blur 0x5 +channel face_rim.png
  convert -size ${s}x${s} xc:none -stroke '#24476e' -draw "stroke-linecap round $ticks" ticks.png
  convert -size ${s}x${s} xc:none -stroke '#1e3556' \
    -draw "stroke-linecap round stroke-width 20 line $cx,$cy $(polar $cx $cy 88 305)" \
    -draw "stroke-linecap round stroke-width 13 line $cx,$cy $(polar $cx $cy 118 60)" \
    -stroke none -fill '#19a7b8' -draw "circle $cx,$cy $cx,$((cy - 17))" \
    -fill white -draw "circle $cx,$cy $cx,$((cy - 6))" hands.png
  soft_shadow $s "circle $bx,$((by + 10)) $bx,$((by + 10 - br - 8))" 10 > badge_shadow.png
  convert -size ${s}x${s} xc:none -fill white -draw "circle $bx,$by $bx,$((by - br))" badge_ring.png
  disc $s $bx $by $((br - 10)) -define gradient:angle=135 gradient:'#3ee0b0'-'#0f8f8a' > badge.png
  convert -size ${s}x${s} xc:none -fill white -draw "$(sync_arrows $bx $by 50 16)" arrows.png
  convert shadow.png ring.png ring_gloss.png face.png face_rim.png ticks.png hands.png \
    badge_shadow.png badge_ring.png badge.png arrows.png -background none -flatten \
    -filter Lanczos -resize 128x128 "${png_options[@]}" PNG32:icon128.png
  # icotool stores the image as a 32-bit bitmap with its alpha channel, one entry only.
  icotool -c -o "$out/orvendal.ico" icon128.png
}

# A paw print on a warm badge. JPEG has no alpha, so the icon carries its own piece of the
# title band: the rows it covers when the kit draws it 20 x 20, centred in the 32-pixel band.
make_frame_icon() {
  local s=192
  convert -size 1x31 gradient:"$band_top"-"$band_bottom" -crop 1x20+0+5 +repage \
    -filter Triangle -resize ${s}x${s}! band.png
  soft_shadow $s "circle 96,102 96,18" 6 > shadow.png
  disc $s 96 96 80 -define gradient:angle=135 gradient:'#ffc27a'-'#ee6a4f' > badge.png
  convert -size ${s}x${s} xc:none -fill white \
    -draw "ellipse 96,118 34,28 0,360" \
    -draw "ellipse 52,86 14,18 0,360" -draw "ellipse 78,58 14,19 0,360" \
    -draw "ellipse 114,58 14,19 0,360" -draw "ellipse 140,86 14,18 0,360" paw.png
  convert band.png shadow.png badge.png paw.png -flatten -filter Lanczos -resize 48x48 \
    -strip -sampling-factor 1x1 -quality 92 "$out/frame_icon.jpg"
}

# The window skin: title band on top, light body, one dark border line all round.
make_window_skin() {
  convert -size 94x94 xc:"$body" \
    \( -size 94x31 gradient:"$band_top"-"$band_bottom" \) -composite +antialias \
    -fill 'rgba(255,255,255,0.16)' -draw "rectangle 0,0 93,0" \
    -fill '#3aa7c2' -draw "rectangle 0,30 93,30" \
    -bordercolor "$border" -border 1 "${png_options[@]}" PNG24:"$out/window_skin.png"
}

# button STATE TOP BOTTOM EDGE GLOSS: a rounded 45 x 25 face shaded from TOP to BOTTOM, a
# 1-pixel EDGE, and a white gloss of opacity GLOSS on its upper half.
button() {
  local state=$1 top=$2 bottom=$3 edge=$4 gloss=$5
  convert -size 180x100 gradient:"$top"-"$bottom" \
    -fill "rgba(255,255,255,$gloss)" -draw "roundrectangle 4,4 175,48 14,14" \
    \( -size 180x100 xc:none -fill white -draw "roundrectangle 0,0 179,99 18,18" \) \
    -compose CopyOpacity -composite -compose Over \
    -fill none -stroke "$edge" -strokewidth 4 -draw "roundrectangle 2,2 177,97 16,16" \
    -filter Box -resize 45x25! "${png_options[@]}" PNG32:"$out/button_$state.png"
}

make_buttons() {
  button normal '#ffffff' '#dfe5ee' '#98a4b8' 0.55
  button hot '#f5fbff' '#c9e4f6' '#3d8fc8' 0.6
  button pressed '#c3cfdf' '#e1e7ef' '#56677f' 0.15
}

# Title-bar glyphs: white on the band, 30 x 30, drawn at 120 x 120 and scaled down.
glyph_close() { echo "polygon 40,44 44,40 80,76 76,80 polygon 76,40 80,44 44,80 40,76"; }
glyph_max() { echo "path 'M 40,40 L 80,40 L 80,80 L 40,80 Z M 45,45 L 45,75 L 75,75 L 75,45 Z'"; }
glyph_restore() {
  echo "path 'M 36,48 L 72,48 L 72,84 L 36,84 Z M 41,53 L 41,79 L 67,79 L 67,53 Z'"
  echo "path 'M 48,36 L 84,36 L 84,72 L 77,72 L 77,67 L 79,67 L 79,41 L 53,41 L 53,43 L 48,43 Z'"
}

# title_button NAME GLYPH STATE BACKDROP: BACKDROP is "none" for the normal state.
title_button() {
  local name=$1 glyph=$2 state=$3 backdrop=$4 file
  file="$out/title_$name${state:+_$state}.png"
  convert -size 120x120 xc:none \
    -fill "$backdrop" -draw "roundrectangle 8,8 111,111 14,14" \
    -fill white -draw "$($glyph)" \
    -filter Box -resize 30x30 "${png_options[@]}" PNG32:"$file"
}

make_title_buttons() {
  local name
  for name in close max restore; do
    title_button $name glyph_$name "" none
    title_button $name glyph_$name pressed 'rgba(0,0,0,0.30)'
  done
  title_button close glyph_close hot '#e5484d'
  title_button max glyph_max hot 'rgba(255,255,255,0.20)'
  title_button restore glyph_restore hot 'rgba(255,255,255,0.20)'
  title_button close glyph_close pressed '#b3302f'
}

# heart X Y SCALE prints a heart path centred on X,Y, about 210 x 190 at SCALE 1.
heart() {
  awk -v x="$1" -v y="$2" -v k="$3" 'BEGIN {
    split("0,90 -40,55 -110,15 -105,-40 -100,-95 -30,-100 0,-50 30,-100 100,-95 105,-40 110,15 40,55 0,90", p, " ")
    for (i = 1; i <= 13; i++) { split(p[i], c, ","); q[i] = sprintf("%.1f,%.1f", x + c[1] * k, y + c[2] * k) }
    printf "path %cM %s C %s %s %s C %s %s %s C %s %s %s C %s %s %s Z%c", 39,
      q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9], q[10], q[11], q[12], q[13], 39 }'
}

# paw X Y SCALE ANGLE prints a paw print (pad and four toes) turned by ANGLE degrees.
paw() {
  echo "push graphic-context translate $1,$2 rotate $4 scale $3,$3"
  echo "ellipse 0,22 34,28 0,360 ellipse -44,-10 14,18 0,360 ellipse -18,-38 14,19 0,360"
  echo "ellipse 18,-38 14,19 0,360 ellipse 44,-10 14,18 0,360 pop graphic-context"
}

# The picture behind "扔狗粮": a full bowl of kibble under a heart, and a thank-you.
make_picture() {
  local w=998 h=1054
  convert -size ${w}x${h} gradient:'#fff6ea'-'#ffdfe6' \
    \( -size ${w}x${h} xc:'rgba(255,255,255,0)' -fill 'rgba(255,255,255,0.6)' \
       -draw "ellipse 499,560 330,300 0,360" -blur 0x70 \) -composite \
    -fill 'rgba(236,150,170,0.22)' \
    -draw "$(paw 150 190 0.9 -20) $(paw 860 150 0.7 25) $(paw 110 610 0.6 -35)" \
    -draw "$(paw 900 560 0.8 15) $(paw 170 930 0.55 -10) $(paw 850 940 0.6 30)" \
    background.png

  # Floor shadow, then the bowl: a teal body widening to its foot, a lighter rim, dark inside.
  convert -size ${w}x${h} xc:'rgba(120,60,80,0)' -fill 'rgba(120,60,80,0.28)' -draw "ellipse 499,842 340,52 0,360" \
    -channel A -blur 0x18 +channel floor.png
  convert -size ${w}x${h} -define gradient:angle=90 gradient:'#2a86b8'-'#4cc6cf' \
    \( -size ${w}x${h} xc:none -fill white \
       -draw "polygon 219,640 779,640 829,800 169,800" -draw "ellipse 499,800 330,46 0,360" \) \
    -compose CopyOpacity -composite bowl_body.png
  convert -size ${w}x${h} xc:none \
    -fill 'rgba(255,255,255,0.35)' -draw "polygon 262,676 312,676 282,786 230,786" \
    -fill 'rgba(0,40,80,0.18)' -draw "ellipse 499,770 300,30 0,180" \
    -fill 'rgba(255,255,255,0.3)' -draw "$(paw 520 738 0.55 8)" bowl_light.png
  convert -size ${w}x${h} xc:none \
    -fill '#8fe0e6' -draw "ellipse 499,640 290,66 0,360" \
    -fill '#1f6f96' -draw "ellipse 499,640 258,50 0,360" bowl_rim.png

  # Kibble heaped over the bowl's opening on a dark base, the front of the rim in front of it.
  convert -size ${w}x${h} xc:none -fill '#7d4622' \
    -draw "ellipse 499,640 242,46 0,360 ellipse 499,640 226,100 180,360" \
    -draw "$(kibble_heap 499 640 236 40 118 230)" kibble.png
  convert -size ${w}x${h} xc:none -fill '#8fe0e6' -draw "ellipse 499,640 290,66 0,360" \
    \( -size ${w}x${h} xc:none -fill white -draw "ellipse 499,640 258,50 0,360" \) -compose DstOut -composite \
    \( -size ${w}x${h} xc:none -fill white -draw "rectangle 0,640 $w,$h" \) -compose DstIn -composite \
    rim_front.png
  convert -size ${w}x${h} xc:none -fill '#b8743a' -stroke '#8c5226' -strokewidth 4 \
    -draw "circle 690,868 690,848 circle 320,880 320,862 circle 352,872 352,856" spilled.png

  # The heart with its shadow and shine, small hearts and two sparkles around it.
  soft_shadow $w "$(heart 505 352 1.25)" 20 > heart_shadow.png
  convert -size ${w}x${h} -define gradient:angle=135 gradient:'#ff8fa3'-'#e8365d' \
    \( -size ${w}x${h} xc:none -fill white -draw "$(heart 499 330 1.25)" \) \
    -compose CopyOpacity -composite -compose Over \
    -fill 'rgba(255,255,255,0.55)' -draw "ellipse 432,272 26,16 -35,325" heart.png
  convert -size ${w}x${h} xc:none -fill 'rgba(240,90,120,0.55)' \
    -draw "$(heart 240 380 0.32) $(heart 770 300 0.42) $(heart 805 440 0.24)" \
    -fill 'rgba(255,200,90,0.9)' \
    -draw "polygon 700,170 710,200 740,210 710,220 700,250 690,220 660,210 690,200" \
    -draw "polygon 300,230 307,250 327,257 307,264 300,284 293,264 273,257 293,250" small.png

  convert -size ${w}x${h} xc:none -font "$font" -pointsize 96 -gravity north \
    -fill 'rgba(180,60,90,0.25)' -annotate +4+930 '谢谢支持' \
    -fill '#c6456a' -annotate +0+924 '谢谢支持' thanks.png

  convert background.png floor.png bowl_body.png bowl_light.png bowl_rim.png kibble.png rim_front.png spilled.png \
    heart_shadow.png heart.png small.png thanks.png -flatten -filter Lanczos -resize 499x527! \
    "${png_options[@]}" PNG24:"$out/picture.png"
}

make_program_icon
make_frame_icon
make_window_skin
make_buttons
make_title_buttons
make_picture
