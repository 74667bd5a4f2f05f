#!/bin/sh
# The files the text-file scripts read, made fresh in folder $1: the same text in UTF-16LE, UTF-16BE and UTF-8 with
# a mark (through iconv, so that the engine's own writer is not what the reader is checked against), and bad input.
set -eu
dir=$1
rm -rf "$dir"
mkdir -p "$dir/folder" "$dir/cache"
cd "$dir"
text='Grüße, 日本
𝄞 two'
printf '%s' "$text" > utf8.txt
{ printf '\357\273\277'; printf '%s' "$text"; } > utf8bom.txt
{ printf '\377\376'; printf '%s' "$text" | iconv -f UTF-8 -t UTF-16LE; } > utf16le.txt
{ printf '\376\377'; printf '%s' "$text" | iconv -f UTF-8 -t UTF-16BE; } > utf16be.txt
printf 'a\r\nb' > crlf.txt
# A NUL ends a line; each invalid UTF-8 byte reads as one U+FFFD.
printf 'ab\000cd\n\377z\200\n' > nul.txt
# 1 MiB of "x" on one line, then a short one.
head -c 1048576 /dev/zero | tr '\000' 'x' > long.txt
printf '\nend' >> long.txt
# The same 4096 "random" bytes every run.
LC_ALL=C awk 'BEGIN { srand(62); for (i = 0; i < 4096; i++) printf "%c", int(rand() * 255) + 1 }' > random.bin
# A link to itself: asking for its status fails with a loop, not with a missing path.
ln -s loop loop
