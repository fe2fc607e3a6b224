"""Full-screen pictures: the lit background (base, height map, light), the
splash with its loader bar, the title logo and the two intro pictures."""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import props
from art import Canvas, font, gradient, hard_alpha, radial, rgb
from palette import UK, US

W, H = 320, 240


# --------------------------------------------------------- lit background --

def height_map():
    """Grey picture whose brightness is the height: a field of small raised
    boxes, and in the middle a ring holding the monogram B."""
    hmap = Image.new("L", (W, H), 40)
    d = ImageDraw.Draw(hmap)
    cx, cy = 163, 112
    # Field of little boxes, each with a lid line.
    for row in range(-1, 15):
        for col in range(-1, 18):
            x = col * 20 + (10 if row % 2 else 0)
            y = row * 18
            if math.hypot(x + 7 - cx, y + 6 - cy) < 84:
                continue
            d.rounded_rectangle([x, y, x + 14, y + 12], 2, fill=88)
            d.line([x + 1, y + 4, x + 13, y + 4], fill=70)
    # Ring and monogram.
    d.ellipse([cx - 76, cy - 76, cx + 76, cy + 76], fill=58)
    d.ellipse([cx - 70, cy - 70, cx + 70, cy + 70], fill=120)
    d.ellipse([cx - 64, cy - 64, cx + 64, cy + 64], fill=40)
    f = font(118)
    d.text((cx + 2, cy + 4), "B", font=f, fill=130, anchor="mm")
    return hmap.filter(ImageFilter.GaussianBlur(1.6))


def bgh():
    h = height_map()
    # The game reads the blue channel; grey keeps the picture readable too.
    return Image.merge("RGB", (h, h, h))


def bgt():
    size = 200
    img = Image.new("RGB", (size, size))
    px = img.load()
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            dd = math.hypot(x - c, y - c) / (size / 2.0)
            v = max(0.0, 1.0 - dd * dd) ** 2.2
            px[x, y] = (int(205 * v), int(192 * v), int(165 * v))
    return img


def bg():
    """The base picture under the moving light: dark navy with a faint
    relief of the same motif, so the room reads even between sweeps."""
    base = gradient((W, H), rgb("#101a44"), rgb("#05081a"), 0, H).convert("RGB")
    glow = radial((W, H), 163, 112, 190, (36, 26, 70), (0, 0, 0), power=1.3).convert("RGB")
    base = ImageChops.add(base, glow)
    hmap = height_map()
    # Light from the top left: a simple emboss of the height map.
    hl = ImageChops.subtract(hmap, ImageChops.offset(hmap, 1, 1), 1, 128)
    px, hp = base.load(), hl.load()
    for y in range(H):
        for x in range(W):
            k = (hp[x, y] - 128) * 0.9
            r, g, b = px[x, y]
            px[x, y] = (max(0, min(255, int(r + k * 0.8))), max(0, min(255, int(g + k * 0.85))),
                        max(0, min(255, int(b + k * 1.2))))
    return base


# --------------------------------------------------------- title logo -----

def logolarge():
    cv = Canvas(300, 36)
    s = cv.s
    word = "BANKORA"
    f = font(33 * s)
    spacing = 2.2 * s
    widths = [f.getlength(ch) for ch in word]
    total = sum(widths) + spacing * (len(word) - 1)
    x0 = (300 * s - total) / 2
    text_mask = Image.new("L", cv.img.size, 0)
    d = ImageDraw.Draw(text_mask)
    x = x0
    for ch, w in zip(word, widths):
        d.text((x, 18 * s), ch, font=f, fill=255, anchor="lm")
        x += w + spacing
    outline = text_mask.filter(ImageFilter.MaxFilter(2 * int(1.6 * s) + 1))
    shadow_m = ImageChops.offset(outline, int(1.5 * s), int(1.5 * s))
    dark = Image.new("RGBA", cv.img.size, (20, 12, 0, 255))
    cv.img.paste(dark, (0, 0), shadow_m)
    cv.img.paste(Image.new("RGBA", cv.img.size, (60, 36, 4, 255)), (0, 0), outline)
    # Gold face: bright top, deep bottom, a shine band.
    grad = gradient(cv.img.size, rgb("#fff6c4"), rgb("#c88a14"), 6 * s, 29 * s)
    cv.img.paste(grad, (0, 0), text_mask)
    band = Image.new("L", cv.img.size, 0)
    ImageDraw.Draw(band).rectangle([0, 9 * s, 300 * s, 13 * s], fill=120)
    band = ImageChops.multiply(band, text_mask)
    cv.img.paste(Image.new("RGBA", cv.img.size, (255, 255, 255, 255)), (0, 0),
                 band)
    # A small case on each side.
    for cx in (x0 / s - 24, x0 / s + total / s + 4):
        props.briefcase(cv, cx, 7, 20, 20, detail=False, handle=0.22)
        cv.rect(cx + 3, 16, cx + 17, 17.2, US["trim"] + (255,))
    return hard_alpha(cv.final())


# --------------------------------------------------------- splash ---------

def zentriklogo():
    img = radial((W, H), 160, 100, 230, (22, 40, 62), (2, 4, 8), power=0.9).convert("RGBA")
    cv = Canvas(W, H, scale=2)
    cv.img = img.resize((W * 2, H * 2), Image.BICUBIC)
    # Emblem: a hexagon with a folded Z.
    cx, cy, r = 160, 78, 38
    hexa = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
            for a in range(-90, 270, 60)]
    hexi = [(cx + (r - 4) * math.cos(math.radians(a)), cy + (r - 4) * math.sin(math.radians(a)))
            for a in range(-90, 270, 60)]
    cv.polygon(hexa, (8, 12, 18, 255))
    m = cv.mask()
    ImageDraw.Draw(m).polygon([(x * cv.s, y * cv.s) for x, y in hexi], fill=255)
    cv.gradient_fill(m, rgb("#5ad0e0"), rgb("#1a4c8c"), cy - r, cy + r)
    z = [(cx - 17, cy - 18), (cx + 18, cy - 18), (cx + 18, cy - 10), (cx - 4, cy + 11),
         (cx + 18, cy + 11), (cx + 18, cy + 19), (cx - 17, cy + 19), (cx - 17, cy + 11),
         (cx + 5, cy - 10), (cx - 17, cy - 10)]
    cv.polygon([(x + 1.5, y + 1.5) for x, y in z], (4, 20, 40, 200))
    cv.polygon(z, (245, 250, 255, 255))
    # Word mark.
    cv.text((161, 142), "ZENTRIK", 34, (0, 0, 0, 200), anchor="mm")
    cv.text((160, 140), "ZENTRIK", 34, (236, 244, 250, 255), anchor="mm")
    cv.text((160, 166), "G  A  M  E  S", 11, (110, 200, 220, 255), anchor="mm")
    cv.text((160, 199), "LOADING", 8, (120, 140, 160, 255), anchor="mm")
    # Track for the loader bar (bar drawn at 110,211, 100 x 8).
    cv.rect(107, 208, 213, 222, (70, 90, 110, 255), radius=3)
    cv.rect(108, 209, 212, 221, (4, 8, 14, 255), radius=2.5)
    return cv.final().convert("RGB")


def loaderbar():
    img = gradient((100, 8), rgb("#fff4c0"), rgb("#d89a20"), 0, 8).convert("RGB")
    d = ImageDraw.Draw(img)
    d.line([0, 1, 99, 1], fill=(255, 255, 235))
    d.line([0, 7, 99, 7], fill=(150, 96, 10))
    # Fine diagonal stripes, so the growing bar visibly moves.
    px = img.load()
    for y in range(8):
        for x in range(100):
            if (x + y) % 8 < 3:
                r, g, b = px[x, y]
                px[x, y] = (min(255, r + 18), min(255, g + 14), b)
    return img


# --------------------------------------------------------- intro ----------

def _studio(c0, c1, beam, floor_c, rim_c):
    cv = Canvas(W, H, scale=2)
    cv.img = gradient(cv.img.size, c0, c1, 0, H * 2)
    # Spotlight beams from the top.
    beams = cv.layer()
    d = ImageDraw.Draw(beams)
    for bx, spread in ((40, 60), (160, 80), (280, 60)):
        d.polygon([(bx * 2 - 6, 0), (bx * 2 + 6, 0), ((bx + spread) * 2, H * 2), ((bx - spread) * 2, H * 2)],
                  fill=beam)
    cv.paste(beams.filter(ImageFilter.GaussianBlur(10)))
    # Floor.
    cv.ellipse(-40, 178, 360, 300, floor_c + (255,))
    cv.ellipse(-40, 178, 360, 300, None, outline=rim_c + (255,), width=1.5)
    return cv


def _dark_band(cv, y0, y1):
    band = cv.layer()
    d = ImageDraw.Draw(band)
    for y in range(y0 * cv.s, y1 * cv.s):
        t = (y - y0 * cv.s) / float((y1 - y0) * cv.s)
        a = int(200 * math.sin(math.pi * t) ** 0.6)
        d.line([0, y, W * cv.s, y], fill=(0, 0, 0, a))
    cv.paste(band)


def _intro(studio, rows, prop, trim):
    """Rows of numbered boxes on a stage, with a dark band across the middle
    for the intro's texts."""
    cv = _studio(*studio, trim)
    n = 1
    for y, count, w, h, pitch in rows:
        x0 = (W - (count - 1) * pitch - w) / 2
        for i in range(count):
            x = x0 + i * pitch
            prop(cv, x, y, w, h)
            cv.text((x + w / 2, y + h * 0.61), str(n), h * 0.35, (20, 20, 30, 255), anchor="mm")
            n += 1
    # The rim of the back riser.
    cv.rect(20, 36, 300, 38, trim + (255,), radius=1)
    _dark_band(cv, 88, 146)
    return cv.final().convert("RGB")


def intro_us():
    return _intro((rgb("#0a1440"), rgb("#1c3a90"), (255, 230, 150, 46), rgb("#142a6a")),
                  [(14, 9, 22, 20, 30), (150, 8, 30, 26, 37), (192, 9, 30, 27, 34)],
                  lambda cv, x, y, w, h: props.briefcase(cv, x, y, w, h, detail=w > 25, handle=0.18),
                  US["trim"])


def intro_uk():
    return _intro((rgb("#0c0709"), rgb("#2a1016"), (200, 210, 255, 34), rgb("#1e0e12")),
                  [(12, 8, 24, 22, 34), (152, 7, 32, 28, 40), (196, 7, 32, 28, 40)],
                  lambda cv, x, y, w, h: props.red_box(
                      cv, x, y, w, h, label=(x + w * 0.18, y + h * 0.3, x + w * 0.82, y + h * 0.86),
                      lid=0.2, seal=False),
                  UK["trim"])


def images():
    return {
        "bg.png": bg,
        "bgh.png": bgh,
        "bgt.png": bgt,
        "logolarge.png": logolarge,
        "zentriklogo.png": zentriklogo,
        "loaderbar.png": loaderbar,
        "intro-cases_US.png": intro_us,
        "intro-cases_UK.png": intro_uk,
    }
