#!/bin/sh
# Reads back the disc that image/shapes.as saved, with ImageMagick: a 64x64 PNG whose red pixels are exactly those
# within 10.5 of (32, 32), measured to each pixel's top-left corner, and every other pixel black.
set -eu
file=$1/disc.png
/usr/bin/identify "$file" | grep -q 'PNG 64x64'
/usr/bin/convert "$file" -depth 8 txt:- | awk -F'[,: ()]+' '
	/^#/ { next }
	{
		x = $1; y = $2; r = $3; g = $4; b = $5
		inside = ((32 - x) * (32 - x) + (32 - y) * (32 - y) <= 10.5 * 10.5)
		if (inside) { ++red; if (r != 255 || g != 0 || b != 0) bad = 1 }
		else if (r != 0 || g != 0 || b != 0) bad = 1
		++seen
	}
	END { if (bad || seen != 4096 || red == 0) exit 1; print red " red pixels" }'
