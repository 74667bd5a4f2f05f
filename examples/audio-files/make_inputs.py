"""Writes the audio-files example's inputs: a one-second stereo tone as FLAC, MP3, Ogg Vorbis, Opus and M4A.

usage: make_inputs.py OUTPUT_DIR
"""
import os
import subprocess
import sys

out = sys.argv[1]
os.makedirs(out, exist_ok=True)


def run(*args):
    subprocess.run(list(args), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


wav = os.path.join(out, "tone.wav")
run("sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "1", "sine", "440", "sine", "550", "gain", "-6")
run("flac", "-s", "-f", "-o", os.path.join(out, "tone.flac"), wav)
run("lame", "--silent", wav, os.path.join(out, "tone.mp3"))
run("oggenc", "-Q", "-o", os.path.join(out, "tone.ogg"), wav)
run("opusenc", "--quiet", wav, os.path.join(out, "tone.opus"))
run("ffmpeg", "-nostdin", "-v", "error", "-y", "-i", wav, "-c:a", "aac", os.path.join(out, "tone.m4a"))
