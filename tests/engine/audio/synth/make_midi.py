#!/usr/bin/env python3
"""Writes the MIDI test files with mido (python3-mido).

  make_midi.py <output folder> [fuzz seed folder]

Times below are at mido's 480 ticks per quarter note and 120 beats per minute unless a file says otherwise.
  velocity0.mid     channel 0: key 60 from 0 to 500 ms closed by a note on of velocity 0, key 62 from 500 to 750 ms
  tempo.mid         format 0, running status: key 69 from 0 to 500 ms, then tempo 250000: key 71 to 1000 ms
  smpte.mid         SMPTE division (25 frames of 40 ticks, 1 ms a tick) with a tempo event it must not follow:
                    key 69 from 0 to 500 ms
  tracks.mid        format 1: tempo track, channel 0 and channel 1 tracks with notes at the same ticks
  program40.mid     channel 0, program 40, key 69 for 500 ms; program40_drums.mid the same on channel 9
  kit16.mid         channel 9, program 16, key 69 for 500 ms
  tiny_song.mid     format 1 for the tiny font, 8 s: notes apart with silence between, running status, a tempo
                    change, program changes on channels 0 and 9, pitch bends, controllers
  gm_song.mid       format 1 for the General MIDI bank, 8 s: piano, strings and drums, notes apart
  bench_60s.mid     format 1, four tracks over 60 s (the benchmark's file)
  two_track.mid     format 1: a melody and a bass line (the example's file)
  flood.mid         format 0, 200,000 note ons of key 60 at tick 0 in running status (600 KB), written byte by byte
"""
import os
import sys

import mido


def track(*events):
    t = mido.MidiTrack()
    t.extend(events)
    return t


def note(channel, key, velocity, gap, length, off_velocity_zero=False):
    """A note `gap` ticks after the previous event, `length` ticks long."""
    off = (mido.Message("note_on", channel=channel, note=key, velocity=0, time=length) if off_velocity_zero
           else mido.Message("note_off", channel=channel, note=key, velocity=64, time=length))
    return [mido.Message("note_on", channel=channel, note=key, velocity=velocity, time=gap), off]


def flood_midi(count):
    """A format 0 file of `count` note ons of key 60, velocity 100, all at tick 0, every one after the first in
    running status."""
    events = bytes([0x00, 0x90, 60, 100]) + bytes([0x00, 60, 100]) * (count - 1) + bytes([0x00, 0xFF, 0x2F, 0x00])
    return (b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") +
            (480).to_bytes(2, "big") + b"MTrk" + len(events).to_bytes(4, "big") + events)


def save(folder, name, mid):
    mid.save(os.path.join(folder, name))


def apart_notes(channel, program, keys, first, period, length, bends=False):
    """Notes every `period` ticks from `first`, each `length` long; optional bends and controllers between."""
    events = [mido.Message("program_change", channel=channel, program=program, time=0)]
    gap = first
    for i, key in enumerate(keys):
        if bends and i % 2 == 1:
            events.append(mido.Message("pitchwheel", channel=channel, pitch=1024 * i, time=gap))
            events.append(mido.Message("control_change", channel=channel, control=7, value=70 + 7 * i, time=0))
            gap = 0
        events += note(channel, key, 100, gap, length, off_velocity_zero=(i % 3 == 0))
        gap = period - length
    return events


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)

    mid = mido.MidiFile(type=0)
    mid.tracks.append(track(*note(0, 60, 100, 0, 480, True), *note(0, 62, 100, 0, 240)))
    save(out, "velocity0.mid", mid)

    mid = mido.MidiFile(type=0)
    mid.tracks.append(track(mido.MetaMessage("set_tempo", tempo=500000, time=0),
                            mido.Message("note_on", note=69, velocity=100, time=0),
                            mido.Message("note_on", note=69, velocity=0, time=480),
                            mido.MetaMessage("set_tempo", tempo=250000, time=0),
                            mido.Message("note_on", note=71, velocity=100, time=0),
                            mido.Message("note_on", note=71, velocity=0, time=960)))
    save(out, "tempo.mid", mid)

    # mido writes only metrical divisions: the division bytes are replaced by 25 frames of 40 ticks afterwards.
    mid = mido.MidiFile(type=0, ticks_per_beat=480)
    mid.tracks.append(track(mido.MetaMessage("set_tempo", tempo=250000, time=0), *note(0, 69, 100, 0, 500)))
    path = os.path.join(out, "smpte.mid")
    mid.save(path)
    data = bytearray(open(path, "rb").read())
    data[12:14] = bytes([0xE7, 0x28])
    open(path, "wb").write(data)

    mid = mido.MidiFile(type=1)
    mid.tracks.append(track(mido.MetaMessage("set_tempo", tempo=500000, time=0)))
    mid.tracks.append(track(*note(0, 60, 100, 0, 480), *note(0, 64, 100, 0, 480)))
    mid.tracks.append(track(*note(1, 48, 100, 0, 960)))
    save(out, "tracks.mid", mid)

    for name, channel in (("program40.mid", 0), ("program40_drums.mid", 9)):
        mid = mido.MidiFile(type=0)
        mid.tracks.append(track(mido.Message("program_change", channel=channel, program=40, time=0),
                                *note(channel, 69, 100, 0, 480)))
        save(out, name, mid)
    mid = mido.MidiFile(type=0)
    mid.tracks.append(track(mido.Message("program_change", channel=9, program=16, time=0), *note(9, 69, 100, 0, 480)))
    save(out, "kit16.mid", mid)

    # Notes every second (960 ticks at 120 bpm) lasting a quarter of it; the drums sound in between.
    mid = mido.MidiFile(type=1)
    mid.tracks.append(track(mido.MetaMessage("set_tempo", tempo=500000, time=0),
                            mido.MetaMessage("set_tempo", tempo=450000, time=3840)))
    mid.tracks.append(track(*apart_notes(0, 10, [60, 64, 67, 72, 69, 65, 62, 57], 0, 960, 240, bends=True)))
    mid.tracks.append(track(*apart_notes(9, 16, [69, 69, 69, 69, 69, 69, 69], 480, 960, 240)))
    save(out, "tiny_song.mid", mid)

    mid = mido.MidiFile(type=1)
    mid.tracks.append(track(mido.MetaMessage("set_tempo", tempo=500000, time=0)))
    mid.tracks.append(track(*apart_notes(0, 0, [60, 64, 67, 72], 0, 1920, 240)))
    mid.tracks.append(track(*apart_notes(1, 48, [55, 59, 62, 67], 960, 1920, 240, bends=True)))
    mid.tracks.append(track(*apart_notes(9, 0, [36, 38, 42, 46], 480, 1920, 120)))
    save(out, "gm_song.mid", mid)

    mid = mido.MidiFile(type=1)
    mid.tracks.append(track(mido.MetaMessage("set_tempo", tempo=500000, time=0)))
    for channel, program, base in ((0, 0, 60), (1, 33, 36), (2, 48, 67)):
        events = [mido.Message("program_change", channel=channel, program=program, time=0)]
        for i in range(120):
            events += note(channel, base + (i * 5) % 12, 90, 0, 480)
        mid.tracks.append(track(*events))
    drums = []
    for i in range(240):
        drums += note(9, (36, 38, 42, 46)[i % 4], 100, 0, 240)
    mid.tracks.append(track(*drums))
    save(out, "bench_60s.mid", mid)

    mid = mido.MidiFile(type=1)
    melody = [mido.Message("program_change", channel=0, program=73, time=0)]
    for key in (72, 74, 76, 77, 79, 77, 76, 74, 72):
        melody += note(0, key, 100, 0, 240)
    bass = [mido.Message("program_change", channel=1, program=32, time=0)]
    for key in (48, 43, 45, 41, 48):
        bass += note(1, key, 100, 0, 432)
    mid.tracks.append(track(*melody))
    mid.tracks.append(track(*bass))
    save(out, "two_track.mid", mid)

    with open(os.path.join(out, "flood.mid"), "wb") as f:
        f.write(flood_midi(200000))

    if len(sys.argv) > 2:
        seeds = sys.argv[2]
        os.makedirs(seeds, exist_ok=True)
        for name in ("velocity0.mid", "tempo.mid", "smpte.mid", "tracks.mid", "tiny_song.mid"):
            with open(os.path.join(out, name), "rb") as f, open(os.path.join(seeds, name), "wb") as g:
                g.write(f.read())


if __name__ == "__main__":
    main()
