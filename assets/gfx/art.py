"""Small drawing helpers shared by the Bankora image generators.

Every picture is drawn at SCALE times its final size and reduced with a
high-quality filter, which gives smooth edges without any hand-made
antialiasing.  Pictures that the game draws again on top of themselves keep
only fully opaque or fully transparent pixels (see `hard_alpha`).
"""

import math
import os

from PIL import Image, ImageDraw, ImageFont

SCALE = 4
FONT_BOLD = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
FONT_REGULAR = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"


def font(size, bold=True):
    return ImageFont.truetype(FONT_BOLD if bold else FONT_REGULAR, size)


def rgb(hexcode, alpha=None):
    """'#rrggbb' -> (r, g, b) or (r, g, b, a)."""
    h = hexcode.lstrip("#")
    c = tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))
    return c if alpha is None else c + (alpha,)


def mix(a, b, t):
    """Linear blend of two colours, t = 0 gives a, t = 1 gives b."""
    t = max(0.0, min(1.0, t))
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


class Canvas:
    """An RGBA picture drawn at SCALE times the size it is saved at."""

    def __init__(self, w, h, fill=(0, 0, 0, 0), scale=SCALE):
        self.w, self.h, self.s = w, h, scale
        self.img = Image.new("RGBA", (w * scale, h * scale), fill)

    # Coordinates given to the helpers below are in final pixels (floats
    # allowed); they are scaled here.
    def box(self, x0, y0, x1, y1):
        s = self.s
        return [x0 * s, y0 * s, x1 * s - 1, y1 * s - 1]

    def draw(self):
        return ImageDraw.Draw(self.img)

    def rect(self, x0, y0, x1, y1, fill, radius=0, outline=None, width=0):
        d = self.draw()
        b = self.box(x0, y0, x1, y1)
        if radius:
            d.rounded_rectangle(b, radius * self.s, fill=fill, outline=outline,
                                width=int(width * self.s))
        else:
            d.rectangle(b, fill=fill, outline=outline, width=int(width * self.s))

    def ellipse(self, x0, y0, x1, y1, fill, outline=None, width=0):
        self.draw().ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                            width=int(width * self.s))

    def polygon(self, pts, fill, outline=None):
        s = self.s
        self.draw().polygon([(x * s, y * s) for x, y in pts], fill=fill, outline=outline)

    def line(self, pts, fill, width=1.0):
        s = self.s
        self.draw().line([(x * s, y * s) for x, y in pts], fill=fill,
                         width=max(1, int(round(width * s))), joint="curve")

    def text(self, xy, txt, size, fill, bold=True, anchor="la", stroke=0, stroke_fill=None):
        s = self.s
        self.draw().text((xy[0] * s, xy[1] * s), txt, font=font(int(size * s), bold),
                         fill=fill, anchor=anchor, stroke_width=int(stroke * s),
                         stroke_fill=stroke_fill)

    def paste(self, layer):
        """Alpha-composite another RGBA image of the same (scaled) size."""
        self.img = Image.alpha_composite(self.img, layer)

    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def gradient_fill(self, mask, top, bottom, y0=0, y1=None, horizontal=False):
        """Paint a vertical (or horizontal) gradient through a mask image."""
        grad = gradient(self.img.size, top, bottom, y0 * self.s,
                        (y1 if y1 is not None else (self.w if horizontal else self.h)) * self.s,
                        horizontal)
        layer = self.layer()
        layer.paste(grad, (0, 0), mask)
        self.paste(layer)

    def mask(self):
        return Image.new("L", self.img.size, 0)

    def mask_draw(self, m):
        return ImageDraw.Draw(m)

    def final(self):
        """Reduce to the final size with premultiplied alpha."""
        small = self.img.convert("RGBa").resize((self.w, self.h), Image.LANCZOS)
        return small.convert("RGBA")


def gradient(size, c0, c1, p0, p1, horizontal=False):
    """An RGBA image filled with a linear gradient from c0 at p0 to c1 at p1."""
    w, h = size
    n = w if horizontal else h
    c0 = tuple(c0) + ((255,) if len(c0) == 3 else ())
    c1 = tuple(c1) + ((255,) if len(c1) == 3 else ())
    strip = Image.new("RGBA", (n, 1) if horizontal else (1, n))
    px = strip.load()
    span = max(1.0, float(p1 - p0))
    for i in range(n):
        c = mix(c0, c1, (i - p0) / span)
        if horizontal:
            px[i, 0] = c
        else:
            px[0, i] = c
    return strip.resize((w, h), Image.NEAREST)


def hard_alpha(img, threshold=128):
    """Make every pixel fully opaque or fully transparent.

    The game draws boards, frames and sprites again over themselves between
    background redraws, so half-transparent pixels would slowly build up.
    Colours of pixels that become opaque are un-premultiplied already (the
    image is straight RGBA), so edges keep their smooth colour.
    """
    img = img.convert("RGBA")
    r, g, b, a = img.split()
    a = a.point(lambda v: 255 if v >= threshold else 0)
    out = Image.merge("RGBA", (r, g, b, a))
    # Fully transparent pixels get a neutral black colour.
    black = Image.new("RGBA", img.size, (0, 0, 0, 0))
    return Image.composite(out, black, a)


def flatten(img, background):
    """Composite an RGBA image onto a solid colour; returns RGB."""
    base = Image.new("RGBA", img.size, tuple(background) + (255,))
    return Image.alpha_composite(base, img.convert("RGBA")).convert("RGB")


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp.png"
    img.save(tmp, optimize=True)
    os.replace(tmp, path)


def radial(size, cx, cy, r, inner, outer, power=1.0):
    """RGBA radial gradient: inner colour at the centre to outer at radius r."""
    w, h = size
    img = Image.new("RGBA", (w, h))
    px = img.load()
    inner = tuple(inner) + ((255,) if len(inner) == 3 else ())
    outer = tuple(outer) + ((255,) if len(outer) == 3 else ())
    for y in range(h):
        for x in range(w):
            d = math.hypot(x - cx, y - cy) / r
            px[x, y] = mix(inner, outer, min(1.0, d) ** power)
    return img
