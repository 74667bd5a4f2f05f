#!/usr/bin/python3
"""Writes small WAVE files and, from this script's own sample tables, the frames each must decode to.

Usage: make_cases.py <output folder>

The folder gets one <name>.wav per case, one <name>.f32 of expected frames (little-endian float32 pairs,
left then right) for the cases that decode, and manifest.tsv with the columns
  name, outcome (ok / fail), frame count, sample rate, warning lines.
Standard library only.
"""
import math
import os
import struct
import sys

TAG_PCM = 1
TAG_FLOAT = 3
TAG_EXTENSIBLE = 0xFFFE


def chunk(cid, body, pad=True):
    data = cid + struct.pack('<I', len(body)) + body
    if pad and len(body) % 2:
        data += b'\0'
    return data


def riff(chunks, form=b'WAVE'):
    body = form + b''.join(chunks)
    return b'RIFF' + struct.pack('<I', len(body)) + body


def fmt_body(tag, channels, rate, bits, size=16, sub_tag=None):
    block = channels * (bits // 8)
    body = struct.pack('<HHIIHH', tag, channels, rate, rate * block, block, bits)
    if size >= 18:
        body += struct.pack('<H', size - 18)
    if size >= 40:
        guid_tail = b'\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71'
        body += struct.pack('<HI', bits, 3 if channels == 2 else 4)
        body += struct.pack('<H', sub_tag if sub_tag is not None else TAG_PCM) + guid_tail
    return body[:size] if size < 16 else body + b'\0' * (size - len(body))


# Sample tables: raw stored values per format, and their decoded floats.
U8_VALUES = [0, 1, 64, 127, 128, 129, 200, 254, 255]
S16_VALUES = [-32768, -32767, -16384, -1, 0, 1, 255, 16384, 32767]
S24_VALUES = [-0x800000, -0x7FFFFF, -256, -255, -1, 0, 0xFF, 0x100, 0x1FF, 0x123456, 0x7FFFFF]
F32_VALUES = [0.0, -0.0, 0.5, -1.0, 1.0, 1.5, -2.25, 1e-8, float('inf'), float('-inf'), 0.123456789]
F32_NAN_BITS = 0x7FC01234


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def convert(kind, v):
    if kind == 'u8':
        return f32(v / 127.5 - 1.0)
    if kind == 's16':
        return f32(v / 32768)
    if kind == 's24':
        return f32(math.trunc(v / 256) / 32768)
    return v


def encode(kind, v):
    if kind == 'u8':
        return struct.pack('<B', v)
    if kind == 's16':
        return struct.pack('<h', v)
    if kind == 's24':
        return struct.pack('<i', v)[:3]
    return struct.pack('<f', v)


BITS = {'u8': 8, 's16': 16, 's24': 24, 'f32': 32}
VALUES = {'u8': U8_VALUES, 's16': S16_VALUES, 's24': S24_VALUES, 'f32': F32_VALUES}


def table_frames(kind, channels, count):
    """`count` frames cycling through the table; stereo pairs it with the table reversed."""
    values = VALUES[kind]
    frames = []
    for i in range(count):
        left = values[i % len(values)]
        right = values[(len(values) - 1 - i) % len(values)]
        frames.append((left, right) if channels == 2 else (left,))
    return frames


def sample_bytes(kind, frames):
    return b''.join(encode(kind, v) for frame in frames for v in frame)


def expected_floats(kind, frames):
    out = []
    for frame in frames:
        if len(frame) == 1:
            out.append((convert(kind, frame[0]), convert(kind, frame[0])))
        else:
            out.append((convert(kind, frame[0]), convert(kind, frame[1])))
    return out


class Cases:
    def __init__(self, folder):
        self.folder = folder
        self.rows = []

    def add(self, name, data, outcome, rate=0, floats=None, warnings=0, raw_floats=None):
        with open(os.path.join(self.folder, name + '.wav'), 'wb') as f:
            f.write(data)
        count = 0
        if outcome == 'ok':
            blob = raw_floats if raw_floats is not None else b''.join(struct.pack('<ff', l, r) for l, r in floats)
            count = len(blob) // 8
            with open(os.path.join(self.folder, name + '.f32'), 'wb') as f:
                f.write(blob)
        self.rows.append((name, outcome, count, rate, warnings))

    def write_manifest(self):
        with open(os.path.join(self.folder, 'manifest.tsv'), 'w') as f:
            for row in self.rows:
                f.write('\t'.join(str(x) for x in row) + '\n')


def plain(kind, channels, rate, frames, extra_before=(), extra_between=(), fmt_size=16, tag=None):
    tag = tag if tag is not None else (TAG_FLOAT if kind == 'f32' else TAG_PCM)
    fmt = chunk(b'fmt ', fmt_body(tag, channels, rate, BITS[kind], fmt_size,
                                  sub_tag=(TAG_FLOAT if kind == 'f32' else TAG_PCM)))
    return riff(list(extra_before) + [fmt] + list(extra_between) + [chunk(b'data', sample_bytes(kind, frames))])


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    cases = Cases(folder)

    # Every format, channel count and a few rates.
    for kind in ('u8', 's16', 's24', 'f32'):
        for channels in (1, 2):
            for rate in (8000, 44100, 96000):
                frames = table_frames(kind, channels, 37)
                cases.add(f'{kind}_{channels}ch_{rate}', plain(kind, channels, rate, frames), 'ok', rate,
                          expected_floats(kind, frames))

    # The conversions' edge values, one frame each, in both channels of a mono file.
    for kind, values in (('s24', [0x7FFFFF, -0x800000, 0xFF]), ('u8', [0, 128, 255]), ('s16', [-32768])):
        frames = [(v,) for v in values]
        cases.add(f'values_{kind}', plain(kind, 1, 22050, frames), 'ok', 22050, expected_floats(kind, frames))

    # Float data is passed through bit for bit, NaN payloads included.
    nan = struct.pack('<I', F32_NAN_BITS)
    body = nan + struct.pack('<f', 0.25) + struct.pack('<f', float('inf')) + nan
    data = riff([chunk(b'fmt ', fmt_body(TAG_FLOAT, 2, 48000, 32)), chunk(b'data', body)])
    cases.add('f32_nan_inf', data, 'ok', 48000, raw_floats=body)

    # Chunks the reader does not use, wherever they stand.
    frames = table_frames('s16', 2, 5)
    expected = expected_floats('s16', frames)
    listc = chunk(b'LIST', b'INFOISFT\x06\x00\x00\x00Velkor')
    cases.add('list_before_fmt', plain('s16', 2, 44100, frames, extra_before=[listc]), 'ok', 44100, expected)
    cases.add('list_between', plain('s16', 2, 44100, frames, extra_between=[listc]), 'ok', 44100, expected)
    cases.add('list_both', plain('s16', 2, 44100, frames, extra_before=[chunk(b'bext', b'\0' * 12)],
                                 extra_between=[chunk(b'fact', struct.pack('<I', 5)), chunk(b'cue ', b'\0' * 4)]),
              'ok', 44100, expected)
    odd = chunk(b'LIST', b'abcde', pad=True)
    cases.add('odd_list_padded', plain('s16', 2, 44100, frames, extra_between=[odd]), 'ok', 44100, expected)
    odd = chunk(b'LIST', b'abcde', pad=False)
    cases.add('odd_list_unpadded', plain('s16', 2, 44100, frames, extra_between=[odd]), 'ok', 44100, expected)

    # fmt bodies of several lengths.
    cases.add('fmt14', plain('s16', 2, 44100, frames, fmt_size=14), 'fail')
    cases.add('fmt16', plain('s16', 2, 44100, frames, fmt_size=16), 'ok', 44100, expected)
    cases.add('fmt18', plain('s16', 2, 44100, frames, fmt_size=18), 'ok', 44100, expected)
    f24 = table_frames('s24', 2, 9)
    cases.add('ext_pcm24', plain('s24', 2, 48000, f24, fmt_size=40, tag=TAG_EXTENSIBLE), 'ok', 48000,
              expected_floats('s24', f24))
    ff = table_frames('f32', 1, 11)
    cases.add('ext_float', plain('f32', 1, 48000, ff, fmt_size=40, tag=TAG_EXTENSIBLE), 'ok', 48000,
              expected_floats('f32', ff))
    cases.add('ext_short', plain('s16', 2, 44100, frames, fmt_size=18, tag=TAG_EXTENSIBLE), 'fail')
    data = riff([chunk(b'fmt ', fmt_body(TAG_EXTENSIBLE, 1, 8000, 8, 40, sub_tag=7)), chunk(b'data', b'\x80' * 4)])
    cases.add('ext_mulaw', data, 'fail')

    # Formats that are refused.
    def refused(name, tag, channels, rate, bits, data_bytes=b'\0' * 16):
        cases.add(name, riff([chunk(b'fmt ', fmt_body(tag, channels, rate, bits)), chunk(b'data', data_bytes)]), 'fail')

    refused('alaw', 6, 1, 8000, 8)
    refused('mulaw', 7, 1, 8000, 8)
    refused('three_channels', TAG_PCM, 3, 44100, 16, b'\0' * 18)
    refused('pcm32', TAG_PCM, 2, 44100, 32)
    refused('float16', TAG_FLOAT, 2, 44100, 16)
    refused('zero_channels', TAG_PCM, 0, 44100, 16)
    refused('bits4', TAG_PCM, 1, 44100, 4)
    refused('rate0', TAG_PCM, 2, 0, 16)

    # Damaged structure.
    good = plain('s16', 2, 44100, frames)
    cases.add('empty_file', b'', 'fail')
    cases.add('eleven_bytes', good[:11], 'fail')
    cases.add('not_riff', b'RIFX' + good[4:], 'fail')
    cases.add('avi_form', riff([chunk(b'fmt ', fmt_body(TAG_PCM, 2, 44100, 16))], form=b'AVI '), 'fail')
    cases.add('header_only', good[:12], 'fail')
    cases.add('data_before_fmt', riff([chunk(b'data', sample_bytes('s16', frames)),
                                       chunk(b'fmt ', fmt_body(TAG_PCM, 2, 44100, 16))]), 'fail')
    cases.add('no_data', riff([chunk(b'fmt ', fmt_body(TAG_PCM, 2, 44100, 16))]), 'fail')
    cases.add('data_size0', riff([chunk(b'fmt ', fmt_body(TAG_PCM, 2, 44100, 16)), chunk(b'data', b'')]), 'fail')
    huge_list = b'LIST' + struct.pack('<I', 0xFFFFFFF0) + b'INFO'
    cases.add('huge_list', b'RIFF\0\0\0\0WAVE' + huge_list + chunk(b'fmt ', fmt_body(TAG_PCM, 2, 44100, 16))
              + chunk(b'data', b'\0' * 8), 'fail')
    cases.add('fmt_cut', good[:12 + 8 + 10], 'fail')
    # A data chunk shorter than one frame, and one whose announced size is far beyond the file.
    data = riff([chunk(b'fmt ', fmt_body(TAG_PCM, 2, 44100, 16)), chunk(b'data', b'\1\0\2', pad=False)])
    cases.add('partial_frame_only', data, 'fail')
    cases.add('huge_data_empty', b'RIFF\xFF\xFF\xFF\xFFWAVE' + chunk(b'fmt ', fmt_body(TAG_PCM, 2, 44100, 16))
              + b'data\xFF\xFF\xFF\xFF' + b'\1\0', 'fail')

    # A 7-byte data chunk of 16-bit stereo holds one whole frame.
    seven = struct.pack('<hh', 1000, -1000) + b'\x11\x22\x33'
    data = riff([chunk(b'fmt ', fmt_body(TAG_PCM, 2, 44100, 16)), chunk(b'data', seven)])
    cases.add('data7', data, 'ok', 44100, [(f32(1000 / 32768), f32(-1000 / 32768))])

    # 24-bit stereo announcing 32768 frames, cut after 20000 (in its second block): the missing ones stay silent.
    f24 = table_frames('s24', 2, 20000)
    body = sample_bytes('s24', f24)
    data = riff([chunk(b'fmt ', fmt_body(TAG_PCM, 2, 44100, 24))])
    data += b'data' + struct.pack('<I', 32768 * 6) + body
    cases.add('s24_cut', data, 'ok', 44100, expected_floats('s24', f24) + [(0.0, 0.0)] * 12768)

    # A writer on a pipe leaves 0xFFFFFFFF as the sizes: the file reads to its end, with one warning.
    frame = struct.pack('<hh', 16384, -16384)
    data = b'RIFF\xFF\xFF\xFF\xFFWAVE' + chunk(b'fmt ', fmt_body(TAG_PCM, 2, 44100, 16)) + b'data\xFF\xFF\xFF\xFF' + frame
    assert len(data) == 48
    cases.add('pipe_sizes', data, 'ok', 44100, [(0.5, -0.5)], warnings=1)

    # Longer than one block of 16384 frames, and a trailing chunk after the data.
    f16 = table_frames('s16', 1, 40000)
    data = riff([chunk(b'fmt ', fmt_body(TAG_PCM, 1, 16000, 16)), chunk(b'data', sample_bytes('s16', f16)),
                 chunk(b'LIST', b'INFO')])
    cases.add('s16_three_blocks', data, 'ok', 16000, expected_floats('s16', f16))

    cases.write_manifest()


if __name__ == '__main__':
    main()
