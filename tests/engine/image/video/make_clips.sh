#!/bin/sh
# Makes the video clips of the reader's tests, the example's clip or the fuzz seeds with Debian's ffmpeg.
#   make_clips.sh <folder> tests|example|seeds
# Frame n of the "index" clips is one colour, (7n mod 256, n, 128), so one pixel tells the frame.
set -eu
out=$1
kind=$2
mkdir -p "$out"
ff() { ffmpeg -v error -nostdin -y "$@"; }
index() { echo "color=c=black:s=$1:r=32:d=$2,format=rgb24,geq=r='mod(N*7\\,256)':g='mod(N\\,256)':b='128'"; }

case "$kind" in
tests)
	mkdir -p "$out/ref"
	ff -f lavfi -i "$(index 64x48 3)" -c:v ffv1 "$out/index32.avi"
	ff -f lavfi -i "$(index 64x48 3)" -c:v libx264rgb -qp 0 -g 12 -bf 2 "$out/index32_gop.mp4"
	ff -f lavfi -i "testsrc=size=320x240:rate=32:duration=3" -c:v mjpeg -q:v 2 "$out/testsrc32.avi"
	# Written to a pipe, Matroska gets no index and no duration: the capture reports no usable count.
	ff -f lavfi -i "$(index 64x48 3)" -c:v ffv1 -f matroska - | cat >"$out/index32_pipe.mkv"
	# 64 x 48 x 3 bytes a frame: the first 450,000 bytes hold 48 whole frames.
	ff -f lavfi -i "$(index 64x48 3)" -c:v rawvideo -pix_fmt bgr24 "$out/index32_raw.avi"
	head -c 450000 "$out/index32_raw.avi" >"$out/index32_half.avi"
	rm -f "$out/index32_raw.avi"
	ff -f lavfi -i "testsrc=size=63x47:rate=32:duration=1" -c:v ffv1 "$out/odd63x47.avi"
	cp "$out/index32.avi" "$out/ビデオ 1.avi"
	# Transport streams joined end to end: 16 red frames of one size, then 16 blue frames of another.
	part() {
		ff -f lavfi -i "color=c=$1:s=$2:r=32:d=0.5" -c:v libx264 -qp 0 -pix_fmt yuv420p -output_ts_offset "$3" "$4"
	}
	part red 64x48 0 "$out/small.ts"
	part blue 96x80 0.5 "$out/large_late.ts"
	part blue 96x80 0 "$out/large.ts"
	part red 64x48 0.5 "$out/small_late.ts"
	part blue 128x128 0.5 "$out/huge_late.ts"
	part red 16x16 0 "$out/tiny.ts"
	cat "$out/tiny.ts" "$out/huge_late.ts" >"$out/leaps.ts"
	rm -f "$out/tiny.ts" "$out/huge_late.ts"
	cat "$out/small.ts" "$out/large_late.ts" >"$out/grows.ts"
	cat "$out/large.ts" "$out/small_late.ts" >"$out/shrinks.ts"
	rm -f "$out/small.ts" "$out/large_late.ts" "$out/large.ts" "$out/small_late.ts"
	# A display rotation of 90 degrees, written by a stream copy as phones' clips carry it; a red corner marks the top
	# left of the coded frame.
	ff -f lavfi -i "color=c=black:s=64x48:r=32:d=0.25,format=rgb24,geq=r='255*lt(X\,8)*lt(Y\,8)':g='0':b='128'" \
		-c:v libx264rgb -qp 0 "$out/upright.mp4"
	ff -i "$out/upright.mp4" -c copy -metadata:s:v:0 rotate=90 "$out/rotated90.mp4"
	rm -f "$out/upright.mp4"
	ff -i "$out/rotated90.mp4" -f rawvideo -pix_fmt bgr24 "$out/ref/rotated90.bgr"
	# Reference frames: ffmpeg's own decode as B, G, R bytes.
	for k in 0 32 77; do
		ff -i "$out/testsrc32.avi" -vf "select=eq(n\\,$k)" -vsync 0 -frames:v 1 -f rawvideo -pix_fmt bgr24 \
			"$out/ref/testsrc32_$k.bgr"
	done
	ff -i "$out/odd63x47.avi" -f rawvideo -pix_fmt bgr24 "$out/ref/odd63x47.bgr"
	;;
example)
	ff -f lavfi -i "testsrc=size=320x240:rate=30:duration=2" -c:v mjpeg -q:v 3 "$out/testsrc.avi"
	;;
seeds)
	ff -f lavfi -i "$(index 16x16 0.25)" -c:v ffv1 "$out/ffv1.avi"
	ff -f lavfi -i "$(index 16x16 0.25)" -c:v mjpeg -q:v 5 "$out/mjpeg.avi"
	ff -f lavfi -i "$(index 16x16 0.25)" -c:v libx264rgb -qp 10 -g 4 -bf 1 "$out/h264.mp4"
	ff -f lavfi -i "$(index 16x16 0.25)" -c:v ffv1 "$out/ffv1.mkv"
	ff -f lavfi -i "$(index 16x16 0.25)" -c:v libvpx -b:v 50k "$out/vp8.webm"
	;;
*)
	echo "make_clips.sh: unknown kind $kind" >&2
	exit 2
	;;
esac
