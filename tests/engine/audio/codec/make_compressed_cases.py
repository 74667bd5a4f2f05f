"""Makes the compressed audio test files and their outside decoders' output.

usage: make_compressed_cases.py OUTPUT_DIR SEED_DIR

Tones and noise come from sox; the files from flac, lame, ffmpeg, oggenc and opusenc. Each reference is raw
little-endian samples: f32 from sox, ffmpeg and opusdec, s16 from oggdec. manifest.tsv lists
"name file reference channels kind", kind telling the test how to compare. SEED_DIR gets the fuzz targets' seeds:
0.2 s files in ffmpeg_audio/, vorbis/ and opus/.
"""
import os
import subprocess
import sys

OUT = sys.argv[1]
SEEDS = sys.argv[2]
os.makedirs(OUT, exist_ok=True)


def path(name):
    return os.path.join(OUT, name)


def run(*args, stdout=None):
    subprocess.run(list(args), check=True, stdout=stdout, stderr=subprocess.DEVNULL)


def to_file(name, *args):
    with open(path(name), "wb") as out:
        run(*args, stdout=out)


def ffmpeg(*args):
    run("ffmpeg", "-nostdin", "-v", "error", "-y", *args)


manifest = []


def case(name, file, reference, channels, kind):
    manifest.append(f"{name}\t{file}\t{reference}\t{channels}\t{kind}")


# Sources: 1 s tones (mono, stereo with two pitches, six equal channels at 0.62) and 2 s of white noise.
run("sox", "-n", "-r", "44100", "-c", "1", "-b", "16", path("tone_mono.wav"), "synth", "1", "sine", "440", "vol", "0.5")
run("sox", "-n", "-r", "44100", "-c", "2", "-b", "16", path("tone_stereo.wav"), "synth", "1", "sine", "440", "sine",
    "660", "vol", "0.5")
run("sox", "-n", "-r", "48000", "-c", "2", "-b", "16", path("tone_stereo48.wav"), "synth", "1", "sine", "440", "sine",
    "660", "vol", "0.5")
run("sox", "-n", "-r", "44100", "-c", "6", "-b", "16", path("tone_six.wav"), "synth", "1", "sine", "440", "vol",
    "0.62")
run("sox", "-R", "-n", "-r", "44100", "-c", "2", "-b", "16", path("noise.wav"), "synth", "2", "whitenoise", "vol",
    "0.5")

# FLAC: libFLAC through sox is the reference, bit for bit.
for source, name in (("tone_mono", "flac_mono"), ("tone_stereo", "flac_stereo"), ("tone_six", "flac_six")):
    run("flac", "-s", "-f", "-o", path(name + ".flac"), path(source + ".wav"))
    to_file(name + ".ref", "sox", path(name + ".flac"), "-t", "f32", "-")
    channels = {"flac_mono": 1, "flac_stereo": 2, "flac_six": 6}[name]
    case(name, name + ".flac", name + ".ref", channels, "exact")

# MP3 by lame and by ffmpeg: libmad through sox, aligned on the noise.
run("lame", "--silent", "-b", "192", path("noise.wav"), path("mp3_lame.mp3"))
ffmpeg("-i", path("noise.wav"), "-c:a", "libmp3lame", "-b:a", "192k", path("mp3_ffmpeg.mp3"))
for name in ("mp3_lame", "mp3_ffmpeg"):
    to_file(name + ".ref", "sox", path(name + ".mp3"), "-t", "f32", "-")
    case(name, name + ".mp3", name + ".ref", 2, "aligned")

# Ogg Vorbis: oggdec (the same library) as 16-bit, and FFmpeg's own decoder.
for source, name, channels in (("tone_mono", "ogg_mono", 1), ("tone_stereo", "ogg_stereo", 2)):
    run("oggenc", "-Q", "-o", path(name + ".ogg"), path(source + ".wav"))
    to_file(name + ".ref", "oggdec", "-Q", "-R", "-b", "16", "-e", "0", "-s", "1", "-o", "-", path(name + ".ogg"))
    case(name, name + ".ogg", name + ".ref", channels, "s16")
    to_file(name + ".ffref", "ffmpeg", "-nostdin", "-v", "error", "-i", path(name + ".ogg"), "-f", "f32le", "-")
    case(name + "_ffmpeg", name + ".ogg", name + ".ffref", channels, "vorbis_ffmpeg")

# Opus from 44100 Hz input: opusdec, bit for bit, and FFmpeg's own decoder.
for source, name, channels in (("tone_mono", "opus_mono", 1), ("tone_stereo", "opus_stereo", 2)):
    run("opusenc", "--quiet", path(source + ".wav"), path(name + ".opus"))
    run("opusdec", "--quiet", "--float", "--force-stereo", "--rate", "48000", path(name + ".opus"),
        path(name + ".ref"))
    case(name, name + ".opus", name + ".ref", 2, "exact")
    # Mono stays mono: FFmpeg's own up-mix would lower it by 3 dB.
    to_file(name + ".ffref", "ffmpeg", "-nostdin", "-v", "error", "-c:a", "opus", "-i", path(name + ".opus"),
            "-f", "f32le", "-")
    case(name + "_ffmpeg", name + ".opus", name + ".ffref", channels, "opus_ffmpeg")

# AAC and WMA have no second decoder in Debian: FFmpeg's own output, exactly.
ffmpeg("-i", path("tone_stereo48.wav"), "-c:a", "aac", "-b:a", "128k", path("aac.m4a"))
ffmpeg("-i", path("tone_stereo.wav"), "-c:a", "wmav2", "-b:a", "128k", path("wma.wma"))
for name, file in (("aac", "aac.m4a"), ("wma", "wma.wma")):
    to_file(name + ".ref", "ffmpeg", "-nostdin", "-v", "error", "-i", path(file), "-f", "f32le", "-ac", "2", "-")
    case(name, file, name + ".ref", 2, "exact")

# A tone that repeats seamlessly after exactly one second (441 and 882 Hz), for the looping streams.
run("sox", "-n", "-r", "44100", "-c", "2", "-b", "16", path("loop_tone.wav"), "synth", "1", "sine", "441", "sine",
    "882", "vol", "0.5")
run("flac", "-s", "-f", "-o", path("loop_tone.flac"), path("loop_tone.wav"))
run("oggenc", "-Q", "-o", path("loop_tone.ogg"), path("loop_tone.wav"))
run("lame", "--silent", "-b", "192", path("loop_tone.wav"), path("loop_tone.mp3"))

# Six channels: the Ogg readers refuse them.
run("oggenc", "-Q", "-o", path("ogg_six.ogg"), path("tone_six.wav"))
run("opusenc", "--quiet", path("tone_six.wav"), path("opus_six.opus"))

# 30 s of noise, whose middle page the tests damage.
run("sox", "-R", "-n", "-r", "44100", "-c", "2", "-b", "16", path("noise30.wav"), "synth", "30", "whitenoise", "vol",
    "0.5")
run("oggenc", "-Q", "-o", path("noise30.ogg"), path("noise30.wav"))
run("opusenc", "--quiet", path("noise30.wav"), path("noise30.opus"))
os.remove(path("noise30.wav"))

# Damaged and cut input.
with open(path("aac.m4a"), "rb") as f:
    m4a = f.read()
moov = m4a.find(b"moov")
with open(path("aac_no_moov.m4a"), "wb") as f:
    f.write(m4a[:max(8, moov - 4)] if moov > 0 else m4a[: len(m4a) // 2])
for name, file in (("mp3_cut", "mp3_lame.mp3"), ("flac_cut", "flac_stereo.flac")):
    with open(path(file), "rb") as f:
        data = f.read()
    with open(path(name + "." + file.rsplit(".", 1)[1]), "wb") as f:
        f.write(data[: len(data) // 2])
# One MP3 that changes its rate: 10 s of tone at 44100 Hz, then 1 s at 22050 Hz. FFmpeg's probe reads only the
# start, so the stream is 44100 Hz.
run("sox", "-n", "-r", "44100", "-c", "2", "-b", "16", path("tone_ten.wav"), "synth", "10", "sine", "440", "vol",
    "0.5")
run("sox", path("tone_stereo.wav"), "-r", "22050", path("tone_stereo22.wav"))
run("lame", "--silent", "-b", "128", path("tone_ten.wav"), path("rate_a.mp3"))
run("lame", "--silent", "-b", "64", path("tone_stereo22.wav"), path("rate_b.mp3"))
os.remove(path("tone_ten.wav"))
with open(path("mp3_rate_change.mp3"), "wb") as out:
    for part in ("rate_a.mp3", "rate_b.mp3"):
        with open(path(part), "rb") as f:
            out.write(f.read())
# A container with a video stream and no audio.
ffmpeg("-f", "lavfi", "-i", "testsrc=size=64x48:rate=10", "-t", "0.5", "-c:v", "mpeg4", "-f", "mp4",
       path("video_only.m4a"))
with open(path("playlist.mp3"), "w") as f:
    f.write("#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n" + path("mp3_lame.mp3") + "\n#EXT-X-ENDLIST\n")
with open(path("concat.mp3"), "w") as f:
    f.write("ffconcat version 1.0\nfile '" + path("mp3_lame.mp3") + "'\n")
with open(path("url.mp3"), "w") as f:
    f.write("http://127.0.0.1:9/x.mp3\n")

# The fuzz targets' seeds: 0.2 s of tone in every container each target reads, and a cut MP3.
run("sox", "-n", "-r", "44100", "-c", "2", "-b", "16", path("seed.wav"), "synth", "0.2", "sine", "440", "sine", "660",
    "vol", "0.5")
run("sox", "-n", "-r", "22050", "-c", "1", "-b", "16", path("seed_mono.wav"), "synth", "0.2", "sine", "440", "vol",
    "0.5")
for target in ("ffmpeg_audio", "vorbis", "opus"):
    os.makedirs(os.path.join(SEEDS, target), exist_ok=True)


def seed(target, name):
    return os.path.join(SEEDS, target, name)


run("lame", "--silent", path("seed.wav"), seed("ffmpeg_audio", "stereo.mp3"))
run("lame", "--silent", path("seed_mono.wav"), seed("ffmpeg_audio", "mono.mp3"))
run("flac", "-s", "-f", "-o", seed("ffmpeg_audio", "stereo.flac"), path("seed.wav"))
ffmpeg("-i", path("seed.wav"), "-c:a", "aac", "-b:a", "64k", seed("ffmpeg_audio", "stereo.m4a"))
ffmpeg("-i", path("seed.wav"), "-c:a", "wmav2", "-b:a", "64k", seed("ffmpeg_audio", "stereo.wma"))
with open(seed("ffmpeg_audio", "stereo.mp3"), "rb") as f:
    data = f.read()
with open(seed("ffmpeg_audio", "cut.mp3"), "wb") as f:
    f.write(data[: len(data) // 2])
for source, name in (("seed", "stereo"), ("seed_mono", "mono")):
    run("oggenc", "-Q", "-o", seed("vorbis", name + ".ogg"), path(source + ".wav"))
    run("opusenc", "--quiet", path(source + ".wav"), seed("opus", name + ".opus"))

with open(path("manifest.tsv"), "w") as f:
    f.write("\n".join(manifest) + "\n")
