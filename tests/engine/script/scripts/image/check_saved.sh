#!/bin/sh
# Reads back the image that image/image.as saved, with ImageMagick: its format and size, and the two pixels the
# script set.
set -eu
file=$1/saved.png
/usr/bin/identify "$file" | grep -q 'PNG 3x2'
/usr/bin/convert "$file" -format '%[pixel:p{0,0}] %[pixel:p{2,1}]' info: | grep -q '^srgba(10,20,30,0.25[0-9]*) srgba(255,0,0,1)$'
