#!/usr/bin/env python3
"""Draws the game's own pictures as PNG files under assets/Sprites.

Every picture is built from simple shapes (discs, rounded boxes, polygons, strokes) with a dark outline and
flat colours, so the style stays consistent. Uses only the standard library. Run from anywhere:
    tools/make-art.py [output-folder]
"""
import math
import os
import struct
import sys
import zlib

OUTLINE = (40, 36, 48, 255)


class Canvas:
    """An RGBA image; shapes are tested at 4 sub-samples per pixel for smooth edges."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def blend(self, x, y, color, cover):
        if cover <= 0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        a = color[3] / 255.0 * cover
        d = self.px[y * self.w + x]
        da = d[3] / 255.0
        out_a = a + da * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            d[i] = int(round((color[i] * a + d[i] * da * (1 - a)) / out_a))
        d[3] = int(round(out_a * 255))

    def shape(self, inside, box, color):
        """inside(x, y) -> bool in pixel units, y down; box = (x0, y0, x1, y1) to scan."""
        x0, y0, x1, y1 = (max(0, int(box[0]) - 1), max(0, int(box[1]) - 1),
                          min(self.w, int(box[2]) + 2), min(self.h, int(box[3]) + 2))
        offsets = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))
        for y in range(y0, y1):
            for x in range(x0, x1):
                n = sum(1 for ox, oy in offsets if inside(x + ox, y + oy))
                if n:
                    self.blend(x, y, color, n / 4.0)

    def disc(self, cx, cy, r, color):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (cx - r, cy - r, cx + r, cy + r), color)

    def ring(self, cx, cy, r0, r1, color):
        self.shape(lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1,
                   (cx - r1, cy - r1, cx + r1, cy + r1), color)

    def rbox(self, x0, y0, x1, y1, r, color):
        def inside(x, y):
            if x < x0 or x > x1 or y < y0 or y > y1:
                return False
            qx = min(max(x, x0 + r), x1 - r)
            qy = min(max(y, y0 + r), y1 - r)
            return (x - qx) ** 2 + (y - qy) ** 2 <= r * r
        self.shape(inside, (x0, y0, x1, y1), color)

    def poly(self, points, color):
        def inside(x, y):
            c = False
            n = len(points)
            for i in range(n):
                ax, ay = points[i]
                bx, by = points[(i + 1) % n]
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    c = not c
            return c
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(inside, (min(xs), min(ys), max(xs), max(ys)), color)

    def stroke(self, ax, ay, bx, by, width, color):
        r = width / 2.0
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            px, py = ax + t * dx - x, ay + t * dy - y
            return px * px + py * py <= r * r
        self.shape(inside, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r), color)

    def outlined_disc(self, cx, cy, r, color, line=3):
        self.disc(cx, cy, r, OUTLINE)
        self.disc(cx, cy, r - line, color)

    def outlined_rbox(self, x0, y0, x1, y1, r, color, line=3):
        self.rbox(x0, y0, x1, y1, r, OUTLINE)
        self.rbox(x0 + line, y0 + line, x1 - line, y1 - line, max(0, r - line), color)

    def outlined_poly(self, points, color, line=3):
        self.poly(points, OUTLINE)
        cx = sum(p[0] for p in points) / len(points)
        cy = sum(p[1] for p in points) / len(points)
        inner = []
        for x, y in points:
            d = math.hypot(x - cx, y - cy) or 1
            inner.append((x - (x - cx) / d * line, y - (y - cy) / d * line))
        self.poly(inner, color)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        raw = b"".join(b"\x00" + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p)
                       for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
        with open(path, "wb") as f:
            f.write(png)


def shade(color, k):
    return tuple(max(0, min(255, int(c * k))) for c in color[:3]) + (color[3] if len(color) > 3 else 255,)


def rgb(hex_text):
    return tuple(int(hex_text[i:i + 2], 16) for i in (0, 2, 4)) + (255,)


# ---------------------------------------------------------------- character and skins

SKINS = [  # body colour, pattern colour, pattern
    ("f2c14e", "d9962b", "plain"), ("5fb4e8", "2f7fbf", "stripes"), ("7ccf6a", "3f9a36", "dots"),
    ("ef6f6c", "b83a3a", "checker"), ("b28ddb", "7a50b0", "plain"), ("ff9f43", "d46a12", "dots"),
    ("55d6be", "22a08a", "stripes"), ("f78fb3", "d0517d", "hearts"), ("c8d6e5", "8395a7", "checker"),
    ("ffd32a", "e1a100", "stars"), ("8e7f6f", "5d5045", "stripes"), ("3c6382", "1e3a52", "stars"),
]


def character(body, pattern, kind, burned=False, size=128):
    c = Canvas(size, size)
    m = size / 2.0
    r = size * 0.45
    c.disc(m, m, r, OUTLINE)
    c.disc(m, m, r - 4, body)
    inside = lambda x, y: (x - m) ** 2 + (y - m) ** 2 <= (r - 4) ** 2
    if kind == "stripes":
        for k in range(-3, 4):
            y0 = m + k * size * 0.14
            c.shape(lambda x, y, y0=y0: inside(x, y) and abs(y - y0 - (x - m) * 0.3) < size * 0.035,
                    (0, 0, size, size), pattern)
    elif kind == "dots":
        for gx in range(-2, 3):
            for gy in range(-2, 3):
                cx, cy = m + gx * size * 0.18, m + gy * size * 0.18
                c.shape(lambda x, y, cx=cx, cy=cy: inside(x, y) and (x - cx) ** 2 + (y - cy) ** 2 < (size * 0.045) ** 2,
                        (cx - 8, cy - 8, cx + 8, cy + 8), pattern)
    elif kind == "checker":
        cell = size * 0.16
        c.shape(lambda x, y: inside(x, y) and (int(x // cell) + int(y // cell)) % 2 == 0, (0, 0, size, size),
                shade(pattern, 1.0)[:3] + (150,))
    elif kind in ("hearts", "stars"):
        for (cx, cy) in ((0.3, 0.7), (0.7, 0.72), (0.5, 0.85), (0.22, 0.45), (0.78, 0.45)):
            px, py, s = cx * size, cy * size, size * 0.06
            if kind == "hearts":
                c.disc(px - s * 0.5, py - s * 0.3, s * 0.6, pattern)
                c.disc(px + s * 0.5, py - s * 0.3, s * 0.6, pattern)
                c.poly([(px - s * 1.05, py - s * 0.1), (px + s * 1.05, py - s * 0.1), (px, py + s * 1.1)], pattern)
            else:
                pts = []
                for i in range(10):
                    a = -math.pi / 2 + i * math.pi / 5
                    rr = s * (1.2 if i % 2 == 0 else 0.5)
                    pts.append((px + rr * math.cos(a), py + rr * math.sin(a)))
                c.poly(pts, pattern)
    # shine, eyes, mouth
    if not burned:
        c.disc(m - r * 0.45, m - r * 0.5, r * 0.14, (255, 255, 255, 110))
    eye = (255, 255, 255, 255)
    for side in (-1, 1):
        ex, ey = m + side * r * 0.33, m - r * 0.12
        if burned:
            c.stroke(ex - 7, ey - 7, ex + 7, ey + 7, 4, OUTLINE)
            c.stroke(ex - 7, ey + 7, ex + 7, ey - 7, 4, OUTLINE)
        else:
            c.disc(ex, ey, r * 0.2, OUTLINE)
            c.disc(ex, ey, r * 0.2 - 3, eye)
            c.disc(ex + 2, ey + 1, r * 0.09, OUTLINE)
    if burned:
        c.stroke(m - r * 0.3, m + r * 0.45, m + r * 0.3, m + r * 0.45, 4, OUTLINE)
        for (sx, sy) in ((0.6, 0.3), (1.35, 0.35), (0.8, 1.5), (1.4, 1.35)):
            c.disc(sx * m, sy * m, r * 0.12, (30, 26, 24, 160))
    else:
        c.shape(lambda x, y: (x - m) ** 2 + (y - m - r * 0.3) ** 2 <= (r * 0.28) ** 2 and y > m + r * 0.33,
                (m - r, m, m + r, m + r), OUTLINE)
    return c


def skins(out):
    for i, (body, pattern, kind) in enumerate(SKINS, start=1):
        character(rgb(body), rgb(pattern), kind).save(os.path.join(out, "skins", "skin_%02d.png" % i))
    burned = character(rgb("3b3430"), rgb("1f1a18"), "plain", burned=True)
    burned.save(os.path.join(out, "skins", "skin_burned.png"))
    character(rgb(SKINS[0][0]), rgb(SKINS[0][1]), SKINS[0][2]).save(os.path.join(out, "character.png"))
    burned.save(os.path.join(out, "character_burned.png"))


# ---------------------------------------------------------------- play pieces

def tray(out):
    c = Canvas(192, 48)
    c.outlined_rbox(2, 8, 190, 40, 14, rgb("8d6e63"))
    c.rbox(12, 14, 180, 20, 3, (255, 255, 255, 70))
    c.save(os.path.join(out, "tray.png"))


def lines(out):
    c = Canvas(32, 32)
    c.disc(16, 16, 14, (255, 255, 255, 255))  # tinted by the line's colour
    c.save(os.path.join(out, "line.png"))
    h = Canvas(64, 16)
    for x0 in (2, 34):
        h.rbox(x0, 3, x0 + 26, 13, 5, (255, 255, 255, 200))
    h.save(os.path.join(out, "hint_line.png"))


def saw(out, size=128):
    c = Canvas(size, size)
    m = size / 2
    teeth = []
    for i in range(32):
        a = i * math.pi / 16
        rr = size * (0.48 if i % 2 == 0 else 0.38)
        teeth.append((m + rr * math.cos(a), m + rr * math.sin(a)))
    c.poly(teeth, OUTLINE)
    inner = [(m + (x - m) * 0.93, m + (y - m) * 0.93) for x, y in teeth]
    c.poly(inner, rgb("b0bec5"))
    c.ring(m, m, size * 0.2, size * 0.24, rgb("78909c"))
    c.outlined_disc(m, m, size * 0.12, rgb("546e7a"))
    c.save(os.path.join(out, "saw.png"))


def barbed_wire(out):
    c = Canvas(128, 32)
    c.stroke(0, 12, 128, 20, 4, rgb("607d8b"))
    c.stroke(0, 20, 128, 12, 4, rgb("78909c"))
    for x in range(8, 128, 24):
        c.stroke(x - 7, 8, x + 7, 24, 3, OUTLINE)
        c.stroke(x - 7, 24, x + 7, 8, 3, OUTLINE)
    c.save(os.path.join(out, "barbed_wire.png"))


def cannon(out):
    c = Canvas(128, 96)
    c.outlined_rbox(40, 24, 124, 60, 10, rgb("455a64"))
    c.rbox(110, 22, 126, 62, 4, OUTLINE)
    c.outlined_disc(44, 62, 30, rgb("37474f"))
    c.outlined_rbox(10, 74, 80, 94, 6, rgb("795548"))
    c.save(os.path.join(out, "cannon.png"))
    b = Canvas(32, 32)
    b.outlined_disc(16, 16, 14, rgb("263238"))
    b.disc(11, 11, 4, (255, 255, 255, 90))
    b.save(os.path.join(out, "bullet.png"))


def bomb(out):
    c = Canvas(96, 96)
    c.stroke(60, 26, 74, 10, 5, rgb("8d6e63"))
    c.disc(77, 8, 6, rgb("ffb300"))
    c.disc(77, 8, 3, rgb("fff176"))
    c.outlined_rbox(50, 20, 68, 32, 3, rgb("455a64"))
    c.outlined_disc(46, 56, 36, rgb("263238"))
    c.disc(34, 42, 8, (255, 255, 255, 80))
    c.save(os.path.join(out, "bomb.png"))


def lava(out):
    c = Canvas(128, 64, rgb("e64a19"))
    for x in range(0, 128, 32):
        c.disc(x + 16, 8, 16, rgb("ff7043"))
    for (x, y, r) in ((20, 36, 6), (70, 46, 8), (104, 30, 5), (45, 54, 4)):
        c.disc(x, y, r, rgb("ffca28"))
    c.save(os.path.join(out, "lava.png"))


def ice_wall(out):
    c = Canvas(64, 128)
    c.outlined_rbox(2, 2, 62, 126, 8, (144, 224, 239, 230))
    for (ax, ay, bx, by) in ((14, 20, 30, 60), (40, 70, 50, 110), (20, 90, 30, 100)):
        c.stroke(ax, ay, bx, by, 4, (255, 255, 255, 180))
    c.save(os.path.join(out, "ice_wall.png"))


def water(out):
    c = Canvas(128, 64, (41, 128, 185, 200))
    for x in range(0, 128, 32):
        c.shape(lambda px, py, x=x: py < 10 + 5 * math.sin((px - x) / 32 * 2 * math.pi), (x, 0, x + 32, 16),
                (174, 214, 241, 230))
    c.save(os.path.join(out, "water.png"))


def tornado(out):
    c = Canvas(96, 160)
    for i in range(9):
        y = 12 + i * 17
        w = 44 - i * 4.2
        shift = 6 * math.sin(i * 0.9)
        c.outlined_rbox(48 - w + shift, y - 8, 48 + w + shift, y + 8, 8, (176, 190, 197, 235), line=2)
    c.save(os.path.join(out, "tornado.png"))


def electric_bar(out):
    c = Canvas(160, 32)
    pts = [(0, 16)]
    for i in range(1, 16):
        pts.append((i * 10, 16 + (9 if i % 2 else -9)))
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        c.stroke(ax, ay, bx, by, 7, (0, 188, 212, 160))
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        c.stroke(ax, ay, bx, by, 3, (224, 247, 250, 255))
    c.save(os.path.join(out, "electric_bar.png"))
    p = Canvas(32, 64)
    p.outlined_rbox(6, 8, 26, 62, 4, rgb("546e7a"))
    p.outlined_disc(16, 10, 9, rgb("ffeb3b"))
    p.save(os.path.join(out, "electric_pole.png"))


# ---------------------------------------------------------------- creatures

def eyes(c, cx, cy, spread, r, angry=False):
    for side in (-1, 1):
        c.disc(cx + side * spread, cy, r, (255, 255, 255, 255))
        c.disc(cx + side * spread, cy + 1, r * 0.5, OUTLINE)
        if angry:
            c.stroke(cx + side * (spread + r), cy - r * 1.4, cx + side * (spread - r), cy - r * 0.7, 3, OUTLINE)


def bat(out):
    c = Canvas(128, 80)
    wing = [(64, 30), (20, 8), (4, 40), (22, 34), (30, 52), (44, 40)]
    c.outlined_poly(wing, rgb("5e35b1"))
    c.outlined_poly([(128 - x, y) for x, y in wing], rgb("5e35b1"))
    c.outlined_disc(64, 40, 20, rgb("4527a0"))
    c.poly([(50, 26), (56, 12), (60, 24)], OUTLINE)
    c.poly([(78, 26), (72, 12), (68, 24)], OUTLINE)
    eyes(c, 64, 38, 8, 5, angry=True)
    c.save(os.path.join(out, "bat.png"))


def spider(out):
    c = Canvas(112, 112)
    c.stroke(56, 0, 56, 40, 2, (220, 220, 220, 200))
    for side in (-1, 1):
        for k in range(4):
            a = math.radians(-40 + k * 30)
            kx, ky = 56 + side * 34 * math.cos(a), 64 + 34 * math.sin(a) - 10
            c.stroke(56, 64, kx, ky, 5, OUTLINE)
            c.stroke(kx, ky, kx + side * 14, ky + 22, 5, OUTLINE)
    c.outlined_disc(56, 66, 26, rgb("37474f"))
    c.outlined_disc(56, 44, 14, rgb("263238"))
    eyes(c, 56, 44, 6, 4, angry=True)
    c.save(os.path.join(out, "spider.png"))


def bird(out):
    c = Canvas(112, 80)
    c.outlined_poly([(10, 40), (28, 30), (30, 50)], rgb("e65100"))
    c.outlined_disc(56, 44, 28, rgb("ef5350"))
    c.outlined_poly([(40, 40), (64, 20), (70, 46)], rgb("c62828"))
    c.outlined_poly([(82, 38), (106, 44), (82, 52)], rgb("ffb300"))
    eyes(c, 70, 34, 0, 7)
    c.save(os.path.join(out, "bird.png"))


def tentacle(out):
    c = Canvas(96, 160)
    for i in range(10):
        t = i / 9.0
        x = 48 + 16 * math.sin(t * math.pi * 1.5)
        y = 150 - t * 130
        r = 22 - t * 14
        c.outlined_disc(x, y, r, rgb("8e24aa"), line=2)
        if i % 2 == 0:
            c.disc(x - r * 0.4, y, r * 0.3, rgb("e1bee7"))
    eyes(c, 48 + 16 * math.sin(1.5 * math.pi), 20, 0, 6, angry=True)
    c.save(os.path.join(out, "tentacle.png"))


# ---------------------------------------------------------------- goals, coins, backgrounds

def goals(out):
    f = Canvas(80, 128)
    f.outlined_rbox(10, 4, 20, 126, 3, rgb("8d6e63"))
    f.outlined_poly([(18, 8), (76, 26), (18, 46)], rgb("43a047"))
    f.save(os.path.join(out, "flag.png"))
    d = Canvas(96, 144)
    d.outlined_rbox(4, 4, 92, 142, 40, rgb("6d4c41"))
    d.outlined_rbox(16, 20, 80, 142, 30, rgb("a1887f"))
    d.outlined_disc(66, 86, 6, rgb("ffd54f"), line=2)
    d.save(os.path.join(out, "door.png"))
    p = Canvas(128, 96)
    p.outlined_rbox(8, 70, 120, 94, 4, rgb("90a4ae"))
    p.outlined_rbox(28, 30, 100, 72, 4, rgb("cfd8dc"))
    p.outlined_rbox(16, 16, 112, 32, 4, rgb("b0bec5"))
    p.disc(64, 50, 8, rgb("ffd54f"))
    p.save(os.path.join(out, "pedestal.png"))


def coin(out):
    c = Canvas(64, 64)
    c.outlined_disc(32, 32, 30, rgb("ffc107"))
    c.ring(32, 32, 18, 22, rgb("ffa000"))
    c.rbox(28, 18, 36, 46, 3, rgb("ffa000"))
    c.disc(22, 20, 5, (255, 255, 255, 120))
    c.save(os.path.join(out, "coin.png"))


def backgrounds(out):
    def gradient(name, top, bottom, extra):
        c = Canvas(270, 480)
        for y in range(480):
            t = y / 479.0
            col = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
            for x in range(270):
                c.px[y * 270 + x] = list(col)
        extra(c)
        c.save(os.path.join(out, "backgrounds", name + ".png"))

    def hills(c, color):
        c.disc(40, 520, 160, color)
        c.disc(240, 540, 150, shade(color, 0.9))

    def clouds(c):
        for (x, y) in ((60, 80), (200, 140), (120, 220)):
            for dx, r in ((-18, 16), (0, 22), (20, 15)):
                c.disc(x + dx, y, r, (255, 255, 255, 200))

    def stars(c):
        for i in range(40):
            x, y = (i * 97) % 270, (i * 53) % 300
            c.disc(x, y, 1.5 + (i % 3) * 0.5, (255, 255, 230, 220))
        c.disc(210, 70, 24, (255, 249, 196, 255))
        c.disc(220, 62, 22, (26, 35, 66, 255))

    gradient("bg_light", (129, 212, 250), (225, 245, 254), lambda c: (clouds(c), hills(c, rgb("9ccc65"))))
    gradient("bg_dark", (26, 35, 66), (69, 90, 130), lambda c: (stars(c), hills(c, rgb("2e4a3a"))))
    gradient("bg_sunset", (255, 138, 101), (255, 224, 178), lambda c: (clouds(c), hills(c, rgb("8d6e63"))))


# ---------------------------------------------------------------- UI pieces

# The frames sliced UI images keep at their own size, in pixels: left, bottom, right, top (bottom = the PNG's last
# rows). The sprite loader reads them from <picture>.json beside the PNG; pictures not listed have no frame.
UI_BORDERS = {
    "ui/panel": (24, 24, 24, 32),  # rounded corners (radius 20 inside a 2 px margin) and the header band on top
    "ui/button": (24, 24, 24, 24),
    "ui/button_green": (24, 24, 24, 24),
    "ui/button_red": (24, 24, 24, 24),
    "ui/button_yellow": (24, 24, 24, 24),
    "ui/button_grey": (24, 24, 24, 24),
    "ui/bar_back": (12, 11, 12, 11),  # round ends of radius 11
    "ui/bar_fill": (12, 11, 12, 11),
}


UI_PIXELS_PER_UNIT = 50


def borders(out):
    for name, (left, bottom, right, top) in sorted(UI_BORDERS.items()):
        path = os.path.join(out, name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            # Drawn at half the reference density, so the corners keep their chunky look on the popup canvases.
            f.write('{"border": [%d, %d, %d, %d], "pixelsPerUnit": %d}\n' % (left, bottom, right, top, UI_PIXELS_PER_UNIT))


def ui(out):
    p = Canvas(128, 128)
    p.outlined_rbox(2, 2, 126, 126, 20, rgb("fff8e1"), line=4)
    p.rbox(10, 10, 118, 30, 10, rgb("ffe082"))
    p.save(os.path.join(out, "ui", "panel.png"))
    for name, color in (("button", "42a5f5"), ("button_green", "66bb6a"), ("button_red", "ef5350"),
                        ("button_yellow", "ffca28"), ("button_grey", "bdbdbd")):
        b = Canvas(160, 64)
        b.outlined_rbox(2, 2, 158, 62, 22, shade(rgb(color), 0.75), line=3)
        b.rbox(5, 5, 155, 50, 19, rgb(color))
        b.rbox(16, 10, 144, 20, 5, (255, 255, 255, 90))
        b.save(os.path.join(out, "ui", name + ".png"))

    def icon(name, draw):
        c = Canvas(64, 64)
        draw(c)
        c.save(os.path.join(out, "ui", "icon_" + name + ".png"))

    white = (255, 255, 255, 255)

    def gear(c):
        pts = []
        for i in range(16):
            a = i * math.pi / 8
            rr = 28 if i % 2 == 0 else 21
            pts.append((32 + rr * math.cos(a), 32 + rr * math.sin(a)))
        c.outlined_poly(pts, white)
        c.outlined_disc(32, 32, 10, rgb("90a4ae"))

    def home(c):
        c.outlined_poly([(32, 4), (62, 30), (54, 30), (54, 60), (10, 60), (10, 30), (2, 30)], white)
        c.rbox(26, 40, 38, 60, 2, OUTLINE)

    def replay(c):
        c.ring(32, 32, 16, 26, OUTLINE)
        c.ring(32, 32, 19, 23, white)
        c.outlined_poly([(44, 2), (60, 18), (40, 22)], white)

    def skip(c):
        c.outlined_poly([(6, 8), (34, 32), (6, 56)], white)
        c.outlined_poly([(30, 8), (58, 32), (30, 56)], white)

    def sound(c):
        c.outlined_poly([(6, 22), (20, 22), (36, 6), (36, 58), (20, 42), (6, 42)], white)
        c.ring(32, 32, 18, 22, white)
        c.ring(32, 32, 26, 30, white)

    def music(c):
        c.outlined_rbox(38, 6, 46, 48, 2, white, line=2)
        c.outlined_disc(32, 50, 11, white)
        c.outlined_poly([(44, 6), (60, 16), (44, 22)], white, line=2)

    def vibrate(c):
        c.outlined_rbox(20, 6, 44, 58, 5, white)
        for x in (8, 56):
            c.stroke(x, 18, x, 46, 4, OUTLINE)

    def coin_icon(c):
        c.outlined_disc(32, 32, 28, rgb("ffc107"))
        c.ring(32, 32, 16, 20, rgb("ffa000"))

    def close(c):
        c.outlined_disc(32, 32, 28, rgb("ef5350"))
        c.stroke(20, 20, 44, 44, 7, white)
        c.stroke(20, 44, 44, 20, 7, white)

    def ad(c):
        c.outlined_rbox(4, 12, 60, 52, 8, rgb("ffca28"))
        c.outlined_poly([(26, 22), (44, 32), (26, 42)], white, line=2)

    def lock(c):
        c.ring(32, 24, 10, 16, OUTLINE)
        c.outlined_rbox(12, 28, 52, 60, 6, rgb("ffca28"))

    def gift(c):
        c.outlined_rbox(8, 26, 56, 60, 4, rgb("ef5350"))
        c.outlined_rbox(4, 18, 60, 30, 3, rgb("e53935"))
        c.rbox(28, 18, 36, 60, 1, rgb("ffd54f"))

    for name, draw in (("settings", gear), ("home", home), ("replay", replay), ("skip", skip), ("sound", sound),
                       ("music", music), ("vibrate", vibrate), ("coin", coin_icon), ("close", close), ("ad", ad),
                       ("lock", lock), ("gift", gift)):
        icon(name, draw)

    hand = Canvas(64, 80)
    hand.outlined_rbox(22, 2, 36, 44, 7, rgb("ffe0b2"))
    hand.outlined_rbox(10, 34, 56, 78, 14, rgb("ffe0b2"))
    hand.save(os.path.join(out, "ui", "hand.png"))
    arrow = Canvas(64, 64)
    arrow.outlined_poly([(32, 2), (62, 32), (44, 32), (44, 62), (20, 62), (20, 32), (2, 32)], rgb("ffca28"))
    arrow.save(os.path.join(out, "ui", "arrow.png"))
    back = Canvas(128, 24)
    back.outlined_rbox(1, 1, 127, 23, 11, rgb("5d4037"), line=2)
    back.save(os.path.join(out, "ui", "bar_back.png"))
    fill = Canvas(128, 24)
    fill.rbox(0, 0, 128, 24, 11, rgb("8bc34a"))
    fill.rbox(6, 4, 122, 9, 3, (255, 255, 255, 90))
    fill.save(os.path.join(out, "ui", "bar_fill.png"))
    for name, color, knob_x in (("toggle_on", "66bb6a", 44), ("toggle_off", "bdbdbd", 20)):
        t = Canvas(64, 32)
        t.outlined_rbox(1, 1, 63, 31, 15, rgb(color), line=2)
        t.outlined_disc(knob_x, 16, 12, (255, 255, 255, 255), line=2)
        t.save(os.path.join(out, "ui", name + ".png"))
    white_square = Canvas(4, 4, (255, 255, 255, 255))  # for plain UI rectangles tinted by their colour
    white_square.save(os.path.join(out, "ui", "white.png"))


# The country codes of the leaderboard's country table, in table order.
COUNTRY_CODES = (
    "AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ BR BS BT BW BY BZ "
    "CA CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ FK FM FO "
    "FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GT GU GW GY HK HN HR HT HU ID IE IL IM IN IO IQ IR IS IT JE JM "
    "JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH MK ML MM MN MO "
    "MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM PR PS PT PW "
    "PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SS ST SV SX SY SZ TC TD TG TH TJ TK TL TM "
    "TN TO TR TT TV TW TZ UA UG US UY UZ VC VE VG VI VN VU WF WS XK YE YT ZA ZM ZW").split()

FLAG_COLOURS = ("d32f2f", "ffffff", "1565c0", "2e7d32", "fbc02d", "212121", "ef6c00", "6a1b9a", "00838f", "c2185b")


def flags(out):
    """One small badge per country code: three stripes picked from the code's letters, so each code looks its own."""
    os.makedirs(os.path.join(out, "flags"), exist_ok=True)
    for code in COUNTRY_CODES:
        a, b = ord(code[0]) - 65, ord(code[1]) - 65
        picks = [FLAG_COLOURS[(a * 3 + b) % 10], FLAG_COLOURS[(a + b * 7 + 1) % 10], FLAG_COLOURS[(a * 5 + b + 4) % 10]]
        if picks[1] == picks[0]:
            picks[1] = FLAG_COLOURS[(FLAG_COLOURS.index(picks[1]) + 1) % 10]
        if picks[2] == picks[1]:
            picks[2] = FLAG_COLOURS[(FLAG_COLOURS.index(picks[2]) + 3) % 10]
        c = Canvas(48, 32)
        vertical = (a + b) % 2 == 0
        for i, colour in enumerate(picks):
            if vertical:
                c.rbox(2 + i * 44 / 3.0, 2, 2 + (i + 1) * 44 / 3.0, 30, 0, rgb(colour))
            else:
                c.rbox(2, 2 + i * 28 / 3.0, 46, 2 + (i + 1) * 28 / 3.0, 0, rgb(colour))
        c.save(os.path.join(out, "flags", code.lower() + ".png"))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Sprites")
    for step in (skins, tray, lines, saw, barbed_wire, cannon, bomb, lava, ice_wall, water, tornado, electric_bar,
                 bat, spider, bird, tentacle, goals, coin, backgrounds, ui, borders, flags):
        step(out)


if __name__ == "__main__":
    main()
