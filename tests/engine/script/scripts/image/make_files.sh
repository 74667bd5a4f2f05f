#!/bin/sh
# The files the image scripts read, made fresh in folder $1 by ImageMagick (so that the engine's own encoder is not
# what its decoder is checked against): a 2 x 1 image whose red channel is 0 and 200, and a file that is no image.
set -eu
dir=$1
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"
/usr/bin/convert -size 2x1 xc:black -fill 'rgb(200,0,0)' -draw 'point 1,0' PNG24:red_0_200.png
printf 'not an image' > broken.png
