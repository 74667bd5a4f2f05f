#!/usr/bin/env python3
"""The engine's codecs against outside writers and readers, through image_probe.

  cross_check.py bmp|tga|ppm|jpeg|webp|gif|tiff|svg IMAGE_PROBE

bmp:  files from Pillow (and a 16-bit one written here), ImageMagick (-compress none -type truecolor bmp3:) and netpbm (ppmtobmp -bpp 1, 4, 8)
      decode as Pillow decodes them; ImageMagick's default BMP and its RLE8 palette BMP are refused.
tga:  Pillow's and ImageMagick's uncompressed files decode to their source; Pillow reads our encoder's output.
ppm:  netpbm (pbmmake, pgmramp, ppmpat; raw and through pnmtoplainpnm) and ImageMagick (-compress none) files decode
      as Pillow decodes them; pnmfile accepts our six kinds and Pillow reads them back.
jpeg: djpeg -rgb -ppm equals our decode byte for byte over cjpeg's variants and SDL2_image's sample.jpg; our
      encoding equals cjpeg -dct fast -quality 90 -sample 2x2 of the same pixels.
webp: dwebp -pam equals our decode byte for byte over cwebp's variants; an img2webp animation is refused as dwebp
      refuses it; SDL2_image's sample.webp equals sample.png; our encoding equals cwebp -q 90 -m 4 of the same PAM.
gif:  our first frame equals frame 0 of gdk-pixbuf's GIF test suite where it overlaps the screen (named exceptions);
      Pillow's frame 0 of single-frame files and animations equals ours; giftext shows our map and control block;
      Pillow decodes our file to the 5-bit colours with alpha 0 exactly where it was.
tiff: Pillow's RGB and RGBA files and tiffcp's layouts of them (planes, compressions, strips, byte orders) decode
      to the known pixels with the right getImageInfo; tiles are refused with a line, 16-bit files silently; grey
      gives transparent black; SDL2_image's sample.tif equals sample.png, gdk-pixbuf's dpi.tiff Pillow's pixels.
svg:  rsvg-convert -b none equals our rendering of the script's documents (alpha and opaque pixels exactly, the
      rest within 1); sizes, transparency, detection, data: and file: images, and the failures with their lines.
"""
import io
import os
import re
import struct
import subprocess
import sys
import tempfile

from PIL import Image

PROBE = None
FAILURES = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        FAILURES.append(what)


def run(args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, **kwargs).stdout


def probe_decode(path, fmt=None):
    """(width, height, RGBA bytes, fail lines), or (0, 0, b"", lines) for the empty image."""
    args = [PROBE, "decode", path] + ([fmt] if fmt else [])
    result = subprocess.run(args, capture_output=True)
    lines = result.stderr.decode("utf-8", "replace").splitlines()
    if result.returncode != 0:
        raise RuntimeError(f"image_probe decode {path} exited {result.returncode}: {lines}")
    if not result.stdout:
        return 0, 0, b"", lines
    head, _, pixels = result.stdout.partition(b"ENDHDR\n")
    fields = dict(line.split(" ", 1) for line in head.decode().splitlines()[1:])
    return int(fields["WIDTH"]), int(fields["HEIGHT"]), pixels, lines


def pillow_rgba(path):
    with Image.open(path) as im:
        return im.size, im.convert("RGBA").tobytes()


def matches_pillow(path, what, transform=None):
    width, height, pixels, lines = probe_decode(path)
    size, expected = pillow_rgba(path)
    if transform:
        expected = transform(expected)
    check((width, height) == size and pixels == expected and not lines, what)


def test_picture(width=19, height=13, alpha=False):
    im = Image.new("RGBA", (width, height))
    for y in range(height):
        for x in range(width):
            im.putpixel((x, y), ((x * 37 + y * 3) % 256, (y * 53 + x) % 256, (x * y * 7) % 256,
                                 (x * 29 + y * 17) % 256 if alpha else 255))
    return im


def write_bmp16(path, picture):
    """A 5-5-5 bitmap with the 40-byte header, bottom-up."""
    width, height = picture.size
    row = (width * 2 + 3) // 4 * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b, _ = picture.getpixel((x, y))
            line += struct.pack("<H", ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))
        data += line + bytes(row - len(line))
    header = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
    header += struct.pack("<IiiHHIIiiII", 40, width, height, 1, 16, 0, len(data), 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(header + data)


def check_bmp(folder):
    source = os.path.join(folder, "source.ppm")
    picture = test_picture()
    picture.convert("RGB").save(source)
    for mode in ("RGB", "P", "1", "L"):
        path = os.path.join(folder, f"pillow-{mode}.bmp")
        picture.convert(mode).save(path)
        matches_pillow(path, f"Pillow BMP of mode {mode}")
    # 16-bit: Pillow repeats the top bits, the engine shifts; compare with Pillow's low three bits cleared.
    rgb555 = os.path.join(folder, "rgb555.bmp")
    write_bmp16(rgb555, picture)
    matches_pillow(rgb555, "16-bit BMP, Pillow's values with the low three bits cleared",
                   lambda b: bytes((v & 0xF8) if (i % 4) != 3 else v for i, v in enumerate(b)))
    truecolor = os.path.join(folder, "magick.bmp")
    run(["convert", source, "-compress", "none", "-type", "truecolor", "bmp3:" + truecolor])
    matches_pillow(truecolor, "ImageMagick bmp3 true colour")
    for bpp in (1, 4, 8):
        path = os.path.join(folder, f"netpbm-{bpp}.bmp")
        quantised = os.path.join(folder, f"q{bpp}.ppm")
        colours = {1: 2, 4: 16, 8: 256}[bpp]
        picture.convert("RGB").quantize(colours).convert("RGB").save(quantised)
        if bpp == 1:
            picture.convert("1").convert("RGB").save(quantised)
        with open(path, "wb") as out:
            subprocess.run(["ppmtobmp", "-bpp", str(bpp), quantised], check=True, stdout=out,
                           stderr=subprocess.DEVNULL)
        matches_pillow(path, f"netpbm ppmtobmp -bpp {bpp}")
    default = os.path.join(folder, "default.bmp")
    run(["convert", source, default])
    width, _, _, lines = probe_decode(default)
    check(width == 0 and lines == ["❌ BMPDecoder::decode(): BMPHeader::biSize != 40"],
          f"ImageMagick default BMP refused: {lines}")
    rle = os.path.join(folder, "rle8.bmp")
    run(["convert", source, "-colors", "16", "-compress", "RLE", "bmp3:" + rle])
    width, _, _, lines = probe_decode(rle)
    check(width == 0 and lines == ["❌ BMPDecoder::decode(): Compressed BMP is not supported"],
          f"ImageMagick RLE8 BMP refused: {lines}")


def check_tga(folder):
    picture = test_picture(alpha=True)
    for mode in ("RGB", "RGBA"):
        path = os.path.join(folder, f"pillow-{mode}.tga")
        picture.convert(mode).save(path, compression=None)
        width, height, pixels, lines = probe_decode(path)
        check((width, height) == picture.size and pixels == picture.convert(mode).convert("RGBA").tobytes()
              and not lines, f"Pillow uncompressed TGA {mode}")
    png = os.path.join(folder, "source.png")
    picture.save(png)
    magick = os.path.join(folder, "magick.tga")
    run(["convert", png, "-compress", "none", magick])
    matches_pillow(magick, "ImageMagick uncompressed TGA decodes as Pillow")
    ours = os.path.join(folder, "ours.tga")
    run([PROBE, "encode", "TGA", png, ours])
    size, pixels = pillow_rgba(ours)
    check(size == picture.size and pixels == picture.tobytes(), "Pillow reads our TGA with alpha")


def check_ppm(folder):
    files = []
    for name, args in (("white.pbm", ["pbmmake", "-white", "13", "5"]), ("grey.pbm", ["pbmmake", "-gray", "17", "3"]),
                       ("ramp.pgm", ["pgmramp", "-lr", "30", "2"]), ("ramp2.pgm", ["pgmramp", "-diagonal", "9", "9"]),
                       ("pattern.ppm", ["ppmpat", "-g2", "21", "7"])):
        path = os.path.join(folder, name)
        with open(path, "wb") as out:
            subprocess.run(args, check=True, stdout=out, stderr=subprocess.DEVNULL)
        files.append(path)
        plain = os.path.join(folder, "plain-" + name)
        with open(plain, "wb") as out:
            subprocess.run(["pnmtoplainpnm", path], check=True, stdout=out, stderr=subprocess.DEVNULL)
        files.append(plain)
    png = os.path.join(folder, "source.png")
    test_picture().save(png)
    for ext in ("ppm", "pgm", "pbm"):
        path = os.path.join(folder, f"magick.{ext}")
        run(["convert", png, "-compress", "none", path])
        files.append(path)
    for path in files:
        matches_pillow(path, "decodes as Pillow: " + os.path.basename(path))
    for kind in range(6):
        path = os.path.join(folder, f"ours-{kind}.pnm")
        run([PROBE, "netpbm", str(kind), png, path])
        accepted = subprocess.run(["pnmfile", path], capture_output=True)
        check(accepted.returncode == 0, f"pnmfile accepts P{kind + 1}: {accepted.stdout.decode().strip()}")
        size, pixels = pillow_rgba(path)
        ours = probe_decode(path, "PPM")
        check(size == (ours[0], ours[1]) and pixels == ours[2], f"Pillow reads our P{kind + 1} as we do")


def djpeg(path):
    return run(["djpeg", "-rgb", "-ppm", path])


def rgb_of(pixels):
    return bytes(b for i, b in enumerate(pixels) if i % 4 != 3)


def check_jpeg(folder):
    variants = [[], ["-progressive"], ["-arithmetic"], ["-grayscale"], ["-restart", "1"], ["-sample", "1x1"],
                ["-sample", "2x1"], ["-sample", "1x2"], ["-sample", "2x2"], ["-optimize"]]
    sizes = [(1, 4), (4, 1), (7, 9), (16, 16), (17, 20), (64, 48)]
    for width, height in sizes:
        source = os.path.join(folder, f"s{width}x{height}.ppm")
        test_picture(width, height).convert("RGB").save(source)
        for args in variants:
            path = os.path.join(folder, f"v{width}x{height}{''.join(args)}.jpg")
            with open(path, "wb") as out:
                subprocess.run(["cjpeg"] + args + [source], check=True, stdout=out)
            w, h, pixels, lines = probe_decode(path, "JPEG")
            expected = djpeg(path)
            header = f"P6\n{w} {h}\n255\n".encode()
            check(header + rgb_of(pixels) == expected and not lines,
                  f"djpeg equals our decode: {width}x{height} {' '.join(args) or 'baseline'}")
    sample = "/usr/libexec/installed-tests/SDL2_image/sample.jpg"
    w, h, pixels, lines = probe_decode(sample)
    check(f"P6\n{w} {h}\n255\n".encode() + rgb_of(pixels) == djpeg(sample) and not lines,
          "djpeg equals our decode: SDL2_image sample.jpg")
    cmyk = os.path.join(folder, "cmyk.jpg")
    run(["convert", os.path.join(folder, "s64x48.ppm"), "-colorspace", "CMYK", cmyk])
    w, _, _, lines = probe_decode(cmyk)
    check(w == 0 and len(lines) == 1 and lines[0].startswith("❌ JPEGDecoder::decode(): "), f"CMYK refused: {lines}")
    for width, height in ((640, 480), (37, 23)):
        png = os.path.join(folder, f"e{width}x{height}.png")
        test_picture(width, height).save(png)
        p3 = os.path.join(folder, f"e{width}x{height}.ppm")
        run([PROBE, "encode", "PPM", png, p3])
        ours = os.path.join(folder, f"e{width}x{height}.jpg")
        run([PROBE, "encode", "JPEG", png, ours])
        theirs = run(["cjpeg", "-dct", "fast", "-quality", "90", "-sample", "2x2", p3])
        with open(ours, "rb") as f:
            check(f.read() == theirs, f"our JPEG equals cjpeg -dct fast -quality 90 -sample 2x2: {width}x{height}")


def write_pam(path, picture):
    width, height = picture.size
    with open(path, "wb") as f:
        f.write(f"P7\nWIDTH {width}\nHEIGHT {height}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n".encode())
        f.write(picture.convert("RGBA").tobytes())


def pam_pixels(data):
    return data.partition(b"ENDHDR\n")[2]


def check_webp(folder):
    opaque = os.path.join(folder, "opaque.png")
    alpha = os.path.join(folder, "alpha.png")
    test_picture(67, 41).save(opaque)
    test_picture(67, 41, alpha=True).save(alpha)
    variants = [["-q", "50"], ["-q", "90"], ["-lossless"], ["-m", "0"], ["-m", "6"], ["-lossless", "-m", "0"],
                ["-lossless", "-m", "6"]]
    for source in (opaque, alpha):
        for args in variants:
            path = os.path.join(folder, os.path.basename(source) + "".join(args) + ".webp")
            run(["cwebp", "-quiet"] + args + [source, "-o", path])
            w, h, pixels, lines = probe_decode(path, "WebP")
            theirs = run(["dwebp", "-quiet", "-pam", path, "-o", "-"])
            check((w, h) == (67, 41) and pixels == pam_pixels(theirs) and not lines,
                  f"dwebp -pam equals our decode: {os.path.basename(source)} {' '.join(args)}")
    frames = []
    for i in range(3):
        frame = os.path.join(folder, f"frame{i}.png")
        test_picture(16 + i, 16).resize((16, 16)).save(frame)
        frames.append(frame)
    animation = os.path.join(folder, "animation.webp")
    run(["img2webp", "-loop", "0"] + frames + ["-o", animation])
    w, _, _, lines = probe_decode(animation)
    check(w == 0 and lines == ["❌ WebPDecoder::decode(): VP8_STATUS_UNSUPPORTED_FEATURE (4)"],
          f"an animation is refused with status 4: {lines}")
    refused = subprocess.run(["dwebp", "-quiet", animation, "-o", os.path.join(folder, "x.png")], capture_output=True)
    check(refused.returncode != 0, "dwebp refuses the animation too")
    sample = "/usr/libexec/installed-tests/SDL2_image/sample.webp"
    png = probe_decode("/usr/libexec/installed-tests/SDL2_image/sample.png")
    ours = probe_decode(sample)
    check(ours[:3] == png[:3] and ours[0] > 0 and not ours[3], "SDL2_image sample.webp equals sample.png")
    for width, height, picture in ((640, 480, test_picture(640, 480, alpha=True)), (37, 23, test_picture(37, 23))):
        gradient = Image.new("RGBA", (width, height))
        gradient.putdata([(r, g, b, (x * 255) // max(width - 1, 1)) for i, (r, g, b, _) in
                          enumerate(picture.getdata()) for x in [i % width]])
        png = os.path.join(folder, f"e{width}x{height}.png")
        gradient.save(png)
        pam = os.path.join(folder, f"e{width}x{height}.pam")
        write_pam(pam, gradient)
        ours = os.path.join(folder, f"e{width}x{height}.webp")
        run([PROBE, "encode", "WebP", png, ours])
        theirs = os.path.join(folder, f"e{width}x{height}-cwebp.webp")
        run(["cwebp", "-quiet", "-q", "90", "-m", "4", pam, "-o", theirs])
        with open(ours, "rb") as a, open(theirs, "rb") as b:
            check(a.read() == b.read(), f"our WebP equals cwebp -q 90 -m 4: {width}x{height}")


GIF_SUITE = "/usr/libexec/installed-tests/gdk-pixbuf/test-images/gif-test-suite"
# Where our first frame differs from the suite's frame 0, and what we give instead.
GIF_SUITE_EXCEPTIONS = {
    "zero-width": "empty", "zero-height": "empty", "zero-size": "empty",
    "max-width": "empty", "max-height": "empty",  # 65535 x 1: beyond the image limit
    "max-codes": "empty",  # giflib refuses it
    "invalid-colors": "clear",  # indices past the map give (0, 0, 0, 0)
    "plain-text": "image",  # the text is not drawn, the image under it is decoded
    "image-outside-bg": "image",  # returned alone, outside the screen
}


def first_descriptor(data):
    """(left, top) of the first image descriptor, walking the blocks."""
    pos = 13
    if data[10] & 0x80:
        pos += 3 << ((data[10] & 7) + 1)
    while pos < len(data) and data[pos] == 0x21:
        pos += 2
        while pos < len(data) and data[pos]:
            pos += data[pos] + 1
        pos += 1
    if pos + 5 > len(data) or data[pos] != 0x2C:
        return None
    return struct.unpack("<HH", data[pos + 1:pos + 5])


def read_conf(path):
    sections, current = {}, None
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                current = sections.setdefault(line[1:-1], {})
            elif "=" in line and current is not None:
                key, value = (part.strip() for part in line.split("=", 1))
                current[key] = value
    return sections


def check_gif_suite():
    with open(os.path.join(GIF_SUITE, "TESTS")) as f:
        names = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    for name in names:
        conf = read_conf(os.path.join(GIF_SUITE, name + ".conf"))["config"]
        path = os.path.join(GIF_SUITE, conf["input"])
        with open(path, "rb") as f:
            data = f.read()
        w, h, pixels, lines = probe_decode(path, "GIF")
        kind = GIF_SUITE_EXCEPTIONS.get(name)
        if kind == "empty":
            check(w == 0 and len(lines) == 1, f"gif suite {name}: empty, {lines}")
            continue
        if kind == "image":
            check(w > 0 and not lines, f"gif suite {name}: an image of {w}x{h}")
            continue
        if not conf.get("frames"):
            # The suite has no frame for it: at most an image of our own, and at most one line.
            check(len(lines) <= (1 if w == 0 else 0), f"gif suite {name}: no frame 0; ours {w}x{h} {lines}")
            continue
        frame0 = read_conf(os.path.join(GIF_SUITE, name + ".conf"))[conf["frames"].split(",")[0]]
        with open(os.path.join(GIF_SUITE, frame0["pixels"]), "rb") as f:
            screen = f.read()
        sw, sh = int(conf["width"]), int(conf["height"])
        left, top = first_descriptor(data)
        bad = 0
        for y in range(h):
            for x in range(w):
                sx, sy = left + x, top + y
                if sx >= sw or sy >= sh:
                    continue
                ours = pixels[(y * w + x) * 4:(y * w + x) * 4 + 4]
                theirs = screen[(sy * sw + sx) * 4:(sy * sw + sx) * 4 + 4]
                if ours != theirs and not (kind == "clear" and ours == bytes(4)):
                    bad += 1
        check(w > 0 and bad == 0 and not lines, f"gif suite {name}: frame 0 matches ({bad} pixels differ) {lines}")


def check_gif(folder):
    check_gif_suite()
    for path in ("/usr/libexec/installed-tests/gdk-pixbuf/aero.gif",
                 "/usr/libexec/installed-tests/gdk-pixbuf/1_partyanimsm2.gif",
                 "/usr/libexec/installed-tests/SDL2_image/palette.gif"):
        w, h, pixels, lines = probe_decode(path, "GIF")
        with Image.open(path) as im:
            im.seek(0)
            expected = im.convert("RGBA")
            # Pillow pastes frame 0 on the screen; ours is the frame itself.
            box = im.tile[0][1] if im.tile else (0, 0) + im.size
        with open(path, "rb") as f:
            left, top = first_descriptor(f.read())
        region = expected.crop((left, top, left + w, top + h)).tobytes()
        same = sum(1 for i in range(0, len(region), 4) if region[i:i + 4] == pixels[i:i + 4]
                   or (region[i + 3] == 0 and pixels[i + 3] == 0))
        check(w > 0 and same == w * h and not lines, f"Pillow's frame 0 equals ours: {os.path.basename(path)}")
    for alpha in (True, False):
        picture = test_picture(23, 11, alpha=False)
        if alpha:
            picture.putpixel((3, 4), (10, 20, 30, 0))
            picture.putpixel((5, 5), (200, 100, 50, 128))
        png = os.path.join(folder, f"gif-source-{alpha}.png")
        picture.save(png)
        ours = os.path.join(folder, f"ours-{alpha}.gif")
        run([PROBE, "encode", "GIF", png, ours])
        text = run(["giftext", "-c", ours]).decode("ascii", "replace")
        local = text.split("Image #1:", 1)[-1]
        entries = re.findall(r"(\d+): ([0-9A-Fa-f]{2})h ([0-9A-Fa-f]{2})h ([0-9A-Fa-f]{2})h", local)
        check("No Global Color Map." in text and "BitsPerPixel = 8" in local and "Image Has Color Map." in local
              and len(entries) == 256 and (not alpha or entries[255][1:] == ("00", "00", "00")),
              f"giftext: a 256-entry local map{', entry 255 black' if alpha else ''}")
        control = text.split("graphics control", 1)[-1]
        check(("Transparency on: yes" in control and "Transparent Index: 255" in control) == alpha
              and "DelayTime: 100" in control,
              f"giftext: the control block {'names 255 transparent' if alpha else 'has no transparent index'}")
        with Image.open(ours) as im:
            size = im.size
            back = im.convert("RGBA").tobytes()
        source = picture.tobytes()
        wrong = 0
        for i in range(0, len(source), 4):
            r, g, b, a = source[i:i + 4]
            expected = bytes((0, 0, 0, 0)) if a == 0 else bytes((r & 0xF8, g & 0xF8, b & 0xF8, 255))
            if back[i + 3] == 0 and a == 0:
                continue
            if back[i:i + 4] != expected:
                wrong += 1
        check(size == picture.size and wrong == 0,
              f"Pillow decodes our GIF to c & 0xF8 with alpha 0 where it was (transparency {alpha}): {wrong} wrong")


def probe_info(path, fmt=None):
    out = run([PROBE, "info", path] + ([fmt] if fmt else [])).decode().split()
    return None if out == ["none"] else (int(out[0]), int(out[1]))


def check_tiff(folder):
    pictures = {"rgb": test_picture(37, 23).convert("RGB"), "rgba": test_picture(37, 23, alpha=True)}
    files = []
    for mode, picture in pictures.items():
        base = os.path.join(folder, f"pillow-{mode}.tif")
        picture.save(base)
        files.append((base, mode, "Pillow"))
        layouts = [["-p", "separate"], ["-c", "none"], ["-c", "lzw"], ["-c", "zip"], ["-c", "packbits"],
                   ["-r", "1"], ["-r", "7"], ["-s", "-r", "100000"], ["-B"], ["-L"], ["-p", "separate", "-c", "zip"]]
        for args in layouts:
            path = os.path.join(folder, f"tiffcp-{mode}{''.join(args)}.tif")
            run(["tiffcp"] + args + [base, path])
            files.append((path, mode, "tiffcp " + " ".join(args)))
    for path, mode, what in files:
        w, h, pixels, lines = probe_decode(path, "TIFF")
        check((w, h) == (37, 23) and pixels == pictures[mode].convert("RGBA").tobytes() and not lines,
              f"decodes to the known pixels: {mode} {what}")
        check(probe_info(path) == (37, 23), f"getImageInfo: {mode} {what}")
    tiles = os.path.join(folder, "tiles.tif")
    run(["tiffcp", "-t", "-w", "16", "-l", "16", os.path.join(folder, "pillow-rgba.tif"), tiles])
    w, _, _, lines = probe_decode(tiles)
    check(w == 0 and len(lines) == 1 and lines[0].startswith("❌ TIFFDecoder::decode(): "), f"tiles refused: {lines}")
    check(probe_info(tiles) == (37, 23), "getImageInfo of tiles")
    png = os.path.join(folder, "source.png")
    pictures["rgba"].save(png)
    deep = os.path.join(folder, "magick16.tif")
    run(["convert", png, "-depth", "16", deep])
    w, _, _, lines = probe_decode(deep)
    check(w == 0 and not lines, f"16 bits per sample: the empty image, silently {lines}")
    check(probe_info(deep) == (37, 23), "getImageInfo of ImageMagick's 16-bit file (directory at the end)")
    grey = os.path.join(folder, "magick-grey.tif")
    run(["convert", png, "-alpha", "off", "-colorspace", "Gray", "-depth", "8", grey])
    w, h, pixels, lines = probe_decode(grey)
    check((w, h) == (37, 23) and pixels == bytes(37 * 23 * 4) and not lines, "grey: transparent black, right size")
    # A big-endian file whose width is a LONG, written by hand.
    entries = [(256, 4, 1, 300), (257, 3, 1, 2), (258, 3, 1, 8), (277, 3, 1, 3), (273, 4, 1, 8 + 2 + 12 * 6 + 4),
               (279, 4, 1, 300 * 2 * 3)]
    ifd = struct.pack(">H", len(entries))
    for tag, kind, count, value in entries:
        ifd += struct.pack(">HHI", tag, kind, count) + (struct.pack(">HH", value, 0) if kind == 3
                                                        else struct.pack(">I", value))
    handmade = os.path.join(folder, "big-endian.tif")
    with open(handmade, "wb") as f:
        f.write(b"MM\x00\x2a" + struct.pack(">I", 8) + ifd + bytes(4) + bytes(range(256)) * 7 + bytes(1800 - 1792))
    check(probe_info(handmade) == (300, 2), f"getImageInfo of a big-endian LONG width: {probe_info(handmade)}")
    w, h, pixels, lines = probe_decode(handmade)
    check((w, h) == (300, 2) and not lines and pixels[:8] == bytes((0, 1, 2, 255, 3, 4, 5, 255)),
          f"the hand-made big-endian file decodes {lines}")
    sample = "/usr/libexec/installed-tests/SDL2_image/sample.tif"
    ours = probe_decode(sample)
    png = probe_decode("/usr/libexec/installed-tests/SDL2_image/sample.png")
    check(ours[0] > 0 and ours[:3] == png[:3] and not ours[3], "SDL2_image sample.tif equals sample.png")
    check(probe_info(sample) == (ours[0], ours[1]), "getImageInfo of sample.tif")
    dpi = "/usr/libexec/installed-tests/gdk-pixbuf/dpi.tiff"
    w, h, pixels, lines = probe_decode(dpi)
    size, expected = pillow_rgba(dpi)
    check((w, h) == size and pixels == expected and not lines, "gdk-pixbuf dpi.tiff decodes as Pillow does")


SVG_NS = 'xmlns="http://www.w3.org/2000/svg"'


def svg(attributes, body):
    return f'<svg {SVG_NS} {attributes}>{body}</svg>'


def png_data_url(folder):
    path = os.path.join(folder, "dot.png")
    Image.new("RGBA", (4, 4), (0, 0, 255, 255)).save(path)
    with open(path, "rb") as f:
        import base64
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


def write_text(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def check_svg(folder):
    red = os.path.join(folder, "red.png")
    Image.new("RGBA", (8, 8), (255, 0, 0, 255)).save(red)
    shapes = ('<rect x="3" y="4" width="30" height="12" fill="#1080f0"/>'
              '<circle cx="40" cy="25" r="9.5" fill="rgb(200,30,90)" fill-opacity="0.6"/>'
              '<path d="M2 40 L30 28 L45 45 Z" fill="none" stroke="green" stroke-width="2.5" opacity="0.8"/>'
              '<linearGradient id="g"><stop offset="0" stop-color="yellow"/><stop offset="1" stop-color="blue" '
              'stop-opacity="0.1"/></linearGradient><rect x="5" y="30" width="40" height="8" fill="url(#g)"/>')
    documents = {
        "shapes.svg": svg('width="50" height="48"', shapes),
        "fraction.svg": svg('width="100.2" height="50"', '<rect width="100" height="50" fill="red"/>'),
        "view-box.svg": svg('viewBox="0 0 30 20"', '<rect x="5" y="5" width="10" height="10" fill="navy"/>'),
        "percent.svg": svg('width="100%" height="50%" viewBox="0 0 24 16"', '<circle cx="12" cy="8" r="6"/>'),
        "units.svg": svg('width="1in" height="0.5in"', '<rect width="48" height="24" fill="teal"/>'),
        "xml.svg": '<?xml version="1.0"?>\n' + svg('width="12" height="10"', '<rect width="6" height="10"/>'),
        "data-image.svg": svg('width="8" height="8" xmlns:xlink="http://www.w3.org/1999/xlink"',
                              f'<image width="4" height="4" xlink:href="{png_data_url(folder)}"/>'),
    }
    for name, text in documents.items():
        path = write_text(folder, name, text)
        reference = os.path.join(folder, name + ".png")
        run(["rsvg-convert", "-b", "none", path, "-o", reference])
        w, h, pixels, lines = probe_decode(path)
        with Image.open(reference) as im:
            rw, rh = im.size
            expected = im.convert("RGBA").tobytes()
        worst, exact = 0, True
        for y in range(min(h, rh)):
            for x in range(min(w, rw)):
                a = pixels[(y * w + x) * 4:(y * w + x) * 4 + 4]
                b = expected[(y * rw + x) * 4:(y * rw + x) * 4 + 4]
                if b[3] in (0, 255):
                    exact = exact and a[3] == b[3] and (b[3] == 0 or a == b)
                else:
                    worst = max(worst, max(abs(p - q) for p, q in zip(a, b)))
        check(w > 0 and exact and worst <= 1 and abs(w - rw) <= 1 and abs(h - rh) <= 1 and not lines,
              f"rsvg-convert -b none equals our render: {name} ({w}x{h}, theirs {rw}x{rh}, partly transparent within {worst})")
        check(probe_info(path) == (w, h), f"getImageInfo: {name}")
    w, h, pixels, _ = probe_decode(os.path.join(folder, "fraction.svg"))
    check((w, h) == (101, 50) and pixels[400:404] == bytes((0, 0, 0, 0)) and pixels[396:400] == bytes((255, 0, 0, 255)),
          "width 100.2: 101 x 50, nothing stretched into the added column")
    half = write_text(folder, "half.svg", svg('width="4" height="4"',
                                              '<rect x="1" width="3" height="4" fill="red" fill-opacity="0.5"/>'))
    w, h, pixels, lines = probe_decode(half)
    check(pixels[:4] == bytes(4) and pixels[4:8] == bytes((255, 0, 0, 128)) and not lines,
          f"unpainted (0, 0, 0, 0); half-transparent red (255, 0, 0, 128): {tuple(pixels[4:8])}")
    spaced = "  \n" + svg('width="3" height="3"', '<rect width="3" height="3" fill="lime"/>')
    by_name = write_text(folder, "spaced.svg", spaced)
    other = write_text(folder, "spaced.txt", spaced)
    check(probe_decode(by_name)[0] == 3 and probe_decode(other)[0] == 0,
          "leading white space: found through .svg only")
    path = write_text(folder, "file-image.svg", svg('width="8" height="8"', f'<image width="8" height="8" href="file://{red}"/>'))
    w, h, pixels, lines = probe_decode(path)
    theirs = os.path.join(folder, "file-image.png")
    run(["rsvg-convert", "-b", "none", path, "-o", theirs])
    with Image.open(theirs) as im:
        loaded = im.convert("RGBA").getpixel((2, 2))
    check((w, h) == (8, 8) and pixels == bytes(8 * 8 * 4) and loaded == (255, 0, 0, 255),
          f"a file: image is not loaded (rsvg-convert loads it: {loaded})")
    failures = {
        "malformed.svg": (svg('width="5" height="5"', "<rect") , "❌ SVGDecoder::decode(): SVGDocument::loadFromData() failed"),
        "loop.svg": ('<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY a "&b;"><!ENTITY b "&a;">]>'
                     + svg('width="5" height="5"', "<text>&a;</text>"),
                     "❌ SVGDecoder::decode(): SVGDocument::loadFromData() failed"),
        "no-size.svg": (svg("", '<rect width="5" height="5"/>'), "❌ SVGDecoder::decode(): The document has no size"),
        "huge.svg": (svg('width="30000" height="30000"', '<rect width="5" height="5"/>'),
                     "❌ SVGDecoder::decode(): Image size 30000x30000 is not supported"),
        "1e9.svg": (svg('width="1e9" height="5"', ""), "❌ SVGDecoder::decode(): Image size 1000000000x5 is not supported"),
    }
    for name, (text, line) in failures.items():
        path = write_text(folder, name, text)
        w, _, _, lines = probe_decode(path)
        check(w == 0 and lines == [line], f"{name}: the empty image and {lines}")
        check(probe_info(path) is None, f"{name}: no information")
    nan = write_text(folder, "nan.svg", svg('width="NaN" height="5"', ""))
    w, _, _, lines = probe_decode(nan)
    check(w == 0 and len(lines) == 1, f"width NaN: the empty image and {lines}")


def main(argv):
    global PROBE
    kind, PROBE = argv[1], argv[2]
    with tempfile.TemporaryDirectory() as folder:
        {"bmp": check_bmp, "tga": check_tga, "ppm": check_ppm, "jpeg": check_jpeg, "webp": check_webp, "gif": check_gif, "tiff": check_tiff, "svg": check_svg}[kind](folder)
    if FAILURES:
        print(f"{len(FAILURES)} failed")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
