#!/usr/bin/env python3
"""Draws the installer's built-in pictures: a calm calendar sheet in the
product's blue, as the window icon (icon.ico: 32, 24 and 16 pixels), the page
logo (logo.png 48 x 48, logo_x2.png 96 x 96) and the window background
(bg.png, 624 x 410). Plain python3 and zlib, so any machine can redraw them.

    scripts/make_setup_images.py src/wizard/images
"""
import struct
import sys
import zlib
from pathlib import Path

BLUE = (33, 99, 160)       # the product's blue: header band and rings
BLUE_DARK = (22, 70, 118)  # outline
PAPER = (250, 251, 253)    # the calendar sheet
DOT = (172, 186, 204)      # the days
ACCENT = (232, 126, 48)    # today
SKY_TOP = (236, 243, 250)  # background gradient
SKY_BOTTOM = (255, 255, 255)


def rounded_rect(x, y, x0, y0, x1, y1, r):
    """Whether (x, y) lies inside the rectangle with corners rounded by r."""
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def calendar_color(u, v):
    """The calendar motif on the unit square: (r, g, b, a) or None."""
    # Rings above the sheet.
    for rx in (0.32, 0.68):
        if rounded_rect(u, v, rx - 0.045, 0.06, rx + 0.045, 0.27, 0.045):
            return BLUE_DARK
    if not rounded_rect(u, v, 0.08, 0.14, 0.92, 0.92, 0.10):
        return None
    if not rounded_rect(u, v, 0.12, 0.18, 0.88, 0.88, 0.07):
        return BLUE_DARK  # outline
    if v < 0.36:
        return BLUE  # header band
    # A 4 x 3 grid of days; one of them is today.
    for row in range(3):
        for col in range(4):
            cx = 0.24 + col * 0.173
            cy = 0.47 + row * 0.14
            if (u - cx) ** 2 + (v - cy) ** 2 <= 0.045 ** 2:
                return ACCENT if (row, col) == (1, 2) else DOT
    return PAPER


def render(width, height, shade, samples=4):
    """Rows of RGBA tuples; shade(u, v) gives a colour or None for each
    sample, averaged over samples x samples points per pixel."""
    rows = []
    n = samples * samples
    for py in range(height):
        row = []
        for px in range(width):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = shade((px + (sx + 0.5) / samples) / width,
                              (py + (sy + 0.5) / samples) / height)
                    if c is not None:
                        r += c[0]; g += c[1]; b += c[2]; a += 255
            if a:
                k = a / 255
                row.append((round(r / k), round(g / k), round(b / k), round(a / n)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def png(rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(images):
    """An icon file of 32-bit DIB images (with their AND masks), largest first."""
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for rows in images:
        size = len(rows)
        pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
        mask_stride = ((size + 31) // 32) * 4
        mask = bytearray()
        for row in reversed(rows):
            bits = bytearray(mask_stride)
            for x, px in enumerate(row):
                if px[3] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
        blob = header + pixels + bytes(mask)
        entries.append(struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    return struct.pack("<HHH", 0, 1, len(images)) + b"".join(entries) + b"".join(blobs)


def background(u, v):
    """A soft sky with the calendar sheet, large and faint, at the lower left."""
    t = v
    sky = tuple(round(SKY_TOP[i] * (1 - t) + SKY_BOTTOM[i] * t) for i in range(3))
    # The sheet spans 0..0.45 of the width (square in pixels: 410 / 624).
    cu, cv = (u - 0.03) / 0.36, (v - 0.30) / (0.36 * 624 / 410)
    if 0 <= cu <= 1 and 0 <= cv <= 1:
        c = calendar_color(cu, cv)
        if c is not None:
            return tuple(round(sky[i] * 0.86 + c[i] * 0.14) for i in range(3))
    return sky


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    out.mkdir(parents=True, exist_ok=True)
    (out / "logo.png").write_bytes(png(render(48, 48, calendar_color)))
    (out / "logo_x2.png").write_bytes(png(render(96, 96, calendar_color)))
    (out / "icon.ico").write_bytes(ico([render(s, s, calendar_color) for s in (32, 24, 16)]))
    (out / "bg.png").write_bytes(png(render(624, 410, background, samples=2)))


if __name__ == "__main__":
    main()
