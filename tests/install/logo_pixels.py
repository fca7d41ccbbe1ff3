#!/usr/bin/env python3
"""Counts the logo's pixels in the top third of a PNG screenshot.

The logo is a lime-to-pink gradient, the only thing of those saturated colours in the window's
top third. Reads the PNG with the standard library alone (zlib), so the check needs nothing
beyond python3; any file it cannot read ends it with a message and status 2, never a hang.
Usage: logo_pixels.py SCREENSHOT.png  (prints the count)
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Colour type -> channels per pixel, for the 8-bit types a screenshot can have.
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


class PngError(Exception):
    pass


def chunks(data):
    pos = len(SIGNATURE)
    while True:
        if pos + 8 > len(data):
            raise PngError(f"cut off after {pos} bytes, before IEND")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        end = pos + 8 + length + 4
        if end > len(data):
            raise PngError(f"chunk {kind!r} at byte {pos} runs past the end of the file")
        yield kind, data[pos + 8:pos + 8 + length]
        if kind == b"IEND":
            return
        pos = end


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, width, height, bpp, rows):
    """The first `rows` scanlines, each as a bytearray of width * bpp bytes."""
    stride = width * bpp
    if len(raw) < height * (stride + 1):
        raise PngError(f"image data holds {len(raw)} bytes, {height * (stride + 1)} expected")
    previous = bytearray(stride)
    out = []
    for y in range(rows):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                upper_left = previous[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + paeth(left, previous[i], upper_left)) & 0xFF
        elif kind != 0:
            raise PngError(f"scanline {y} has filter type {kind}")
        out.append(line)
        previous = line
    return out


def top_third(data):
    """(width, channels, scanlines) of the image's top third."""
    if not data.startswith(SIGNATURE):
        raise PngError("empty file" if not data else "not a PNG (no signature)")
    header, idat = None, []
    for kind, body in chunks(data):
        if kind == b"IHDR":
            if len(body) != 13:
                raise PngError("IHDR is not 13 bytes")
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
    if header is None:
        raise PngError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace != 0:
        raise PngError(f"unsupported PNG: depth {depth}, colour type {colour}, interlace {interlace}")
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        raise PngError(f"image data does not inflate: {e}") from e
    channels = CHANNELS[colour]
    return width, channels, unfilter(raw, width, height, channels, height // 3)


def is_logo(r, g, b):
    return (r > 190 and g < 130 and b > 100) or (g > 190 and r > 120 and b < 120 and g - b > 90)


def logo_pixels(data):
    width, channels, lines = top_third(data)
    if channels < 3:
        return 0
    return sum(1 for line in lines for x in range(0, width * channels, channels)
               if is_logo(line[x], line[x + 1], line[x + 2]))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: logo_pixels.py SCREENSHOT.png")
    try:
        with open(sys.argv[1], "rb") as f:
            data = f.read()
        print(logo_pixels(data))
    except (OSError, PngError) as e:
        print(f"logo_pixels: {sys.argv[1]}: {e}", file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main()
