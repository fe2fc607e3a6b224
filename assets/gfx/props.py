"""The game's props drawn at any size: silver briefcases (US), red sealed
boxes (UK), opened boxes, the hand cursor and the telephones."""

from PIL import ImageDraw

from art import mix, rgb
from palette import UK, US


def _grad_shape(cv, shape, x0, y0, x1, y1, top, bottom, radius=0, mid=None):
    """Fill a rounded rectangle or ellipse with a vertical gradient."""
    m = cv.mask()
    d = ImageDraw.Draw(m)
    b = cv.box(x0, y0, x1, y1)
    if shape == "ellipse":
        d.ellipse(b, fill=255)
    else:
        d.rounded_rectangle(b, max(0, radius * cv.s), fill=255)
    if mid is None:
        cv.gradient_fill(m, top, bottom, y0, y1)
    else:
        ym = (y0 + y1) / 2
        m1 = m.copy()
        ImageDraw.Draw(m1).rectangle([0, ym * cv.s, m.size[0], m.size[1]], fill=0)
        m2 = m.copy()
        ImageDraw.Draw(m2).rectangle([0, 0, m.size[0], ym * cv.s - 1], fill=0)
        cv.gradient_fill(m1, top, mid, y0, ym)
        cv.gradient_fill(m2, mid, bottom, ym, y1)


def briefcase(cv, x, y, w, h, detail=True, handle=0.18):
    """A silver briefcase with its handle on top, front view."""
    hh = h * handle
    t = max(1.0, h * 0.055)
    # Handle.
    hx0, hx1 = x + w * 0.33, x + w * 0.67
    cv.rect(hx0, y, hx1, y + hh + t * 1.5, None, radius=t * 1.2,
            outline=US["outline"] + (255,), width=t)
    # Body: dark rim, then the brushed silver face.
    by = y + hh
    r = max(1.0, min(w, h) * 0.12)
    cv.rect(x, by, x + w, y + h, US["outline"] + (255,), radius=r)
    rim = max(0.75, w / 40)
    _grad_shape(cv, "rect", x + rim, by + rim, x + w - rim, y + h - rim,
                US["silver_light"], US["silver_dark"], radius=r - rim, mid=US["silver"])
    # Soft highlight along the top.
    cv.rect(x + w * 0.08, by + rim + h * 0.04, x + w * 0.92, by + rim + h * 0.04 + max(0.6, h * 0.025),
            (255, 255, 255, 150), radius=0.5)
    if detail:
        body = h - hh
        sy = by + body * 0.24
        cv.line([(x + rim, sy), (x + w - rim, sy)], (90, 98, 112, 255), max(0.6, h * 0.02))
        cv.line([(x + rim, sy + max(0.6, h * 0.02)), (x + w - rim, sy + max(0.6, h * 0.02))],
                (255, 255, 255, 140), max(0.5, h * 0.012))
        lw, lh = w * 0.1, body * 0.16
        for lx in (x + w * 0.17, x + w * 0.83):
            cv.rect(lx - lw / 2, sy - lh / 2, lx + lw / 2, sy + lh / 2, US["trim_dark"] + (255,),
                    radius=lw * 0.2)
            cv.rect(lx - lw / 2 + rim * 0.7, sy - lh / 2 + rim * 0.7, lx + lw / 2 - rim * 0.7,
                    sy + lh / 2 - rim * 0.7, US["trim"] + (255,), radius=lw * 0.15)
        # Corner guards.
        g = w * 0.09
        for cx, cy in ((x, by), (x + w - g, by), (x, y + h - g), (x + w - g, y + h - g)):
            cv.rect(cx + rim * 0.5, cy + rim * 0.5, cx + g, cy + g, (120, 128, 142, 255),
                    radius=g * 0.4)


def red_box(cv, x, y, w, h, label=None, lid=0.2, seal=True):
    """A red sealed box, front view; label is the cream number plate."""
    r = max(1.0, min(w, h) * 0.08)
    rim = max(0.75, w / 40)
    cv.rect(x, y, x + w, y + h, UK["outline"] + (255,), radius=r)
    lh = h * lid
    # Lid band, a touch lighter, then the body.
    _grad_shape(cv, "rect", x + rim, y + rim, x + w - rim, y + lh, UK["red_light"], UK["red"],
                radius=r - rim)
    _grad_shape(cv, "rect", x + rim, y + lh + rim, x + w - rim, y + h - rim, UK["red"],
                UK["red_dark"], radius=max(0, r - rim), mid=mix(UK["red"], UK["red_dark"], 0.35))
    cv.line([(x + rim, y + lh + rim * 0.5), (x + w - rim, y + lh + rim * 0.5)], (60, 6, 10, 255),
            max(0.6, h * 0.025))
    cv.rect(x + w * 0.06, y + rim + h * 0.03, x + w * 0.94, y + rim + h * 0.03 + max(0.5, h * 0.02),
            (255, 190, 190, 160), radius=0.5)
    if seal:
        # A strip of tape over the lid seam.
        tw = w * 0.12
        cv.rect(x + w / 2 - tw / 2, y + rim, x + w / 2 + tw / 2, y + lh + h * 0.08,
                (240, 200, 90, 255), radius=0.5)
        cv.rect(x + w / 2 - tw / 2 + rim, y + rim, x + w / 2 - tw / 2 + rim * 1.6,
                y + lh + h * 0.08, (255, 235, 160, 255))
    if label:
        lx0, ly0, lx1, ly1 = label
        cv.rect(lx0, ly0, lx1, ly1, (90, 60, 50, 255), radius=(ly1 - ly0) * 0.18)
        _grad_shape(cv, "rect", lx0 + rim * 0.8, ly0 + rim * 0.8, lx1 - rim * 0.8, ly1 - rim * 0.8,
                    UK["label"], UK["label_dark"], radius=(ly1 - ly0) * 0.15)


def opened_box_us(cv):
    """82 x 62: an open silver briefcase with a dark velvet tray for the value."""
    o = US["outline"] + (255,)
    # Raised lid behind the tray.
    cv.rect(3, 1, 79, 30, o, radius=6)
    _grad_shape(cv, "rect", 4, 2, 78, 29, US["silver_light"], US["silver_dark"], radius=5)
    cv.rect(8, 5, 74, 28, rgb("#14245a") + (255,), radius=3)
    _grad_shape(cv, "rect", 9, 6, 73, 27, rgb("#1b3272"), rgb("#0d1a44"), radius=2)
    # A gold star on the lid lining.
    cv.polygon(_star(41, 13.5, 5.5, 2.3), US["trim"] + (255,))
    # Tray (the value is written here).
    cv.rect(1, 21, 81, 61, o, radius=5)
    _grad_shape(cv, "rect", 2, 22, 80, 60, US["silver_light"], US["silver_dark"], radius=4,
                mid=US["silver"])
    cv.rect(4, 22, 79, 49, US["trim_dark"] + (255,), radius=2)
    cv.rect(5, 23, 78, 48, US["velvet"] + (255,), radius=2)
    cv.rect(5.5, 23.5, 77.5, 24.5, (255, 220, 120, 90))
    # Front latches.
    for lx in (16, 66):
        cv.rect(lx - 4, 51, lx + 4, 56, US["trim_dark"] + (255,), radius=1)
        cv.rect(lx - 3, 52, lx + 3, 55, US["trim"] + (255,), radius=1)


def _star(cx, cy, r1, r2, n=5):
    import math
    pts = []
    for i in range(n * 2):
        a = -math.pi / 2 + i * math.pi / n
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def opened_box_uk(cv, colour):
    """82 x 62: an opened box (blue or red) with the lid tipped back and a
    dark window for the value."""
    if colour == "blue":
        light, mid, dark, glow = UK["blue_light"], UK["blue"], UK["blue_dark"], rgb("#2a64d8")
    else:
        light, mid, dark, glow = UK["red_light"], UK["red"], UK["red_dark"], rgb("#c0202a")
    o = (20, 6, 10, 255)
    # Lid tipped back: a flatter slab above the box.
    cv.polygon([(6, 12), (76, 12), (72, 2), (10, 2)], o)
    cv.polygon([(7, 11), (75, 11), (71, 3), (11, 3)], mix(light, (255, 255, 255), 0.15) + (255,))
    cv.line([(11, 4), (71, 4)], (255, 255, 255, 120), 0.8)
    # Box.
    cv.rect(2, 12, 80, 61, o, radius=3)
    _grad_shape(cv, "rect", 3, 13, 79, 60, light, dark, radius=2, mid=mid)
    # Window: glow rim, then near-black inside.
    cv.rect(8, 18, 74, 46, (8, 6, 10, 255), radius=3)
    cv.rect(9, 19, 73, 45, glow + (255,), radius=3)
    _grad_shape(cv, "rect", 10, 20, 72, 44, mix(glow, (0, 0, 0), 0.72), mix(glow, (0, 0, 0), 0.86),
                radius=2)
    cv.rect(12, 21, 70, 22, (255, 255, 255, 50))
    # Base highlight.
    cv.rect(6, 50, 76, 51, (255, 255, 255, 70))


def hand(cv, x=0, y=0):
    """16 x 18 pointing hand: white glove, index finger up, tip at the top
    centre."""
    o = (20, 20, 28, 255)
    w = (252, 252, 255, 255)
    sh = (200, 206, 222, 255)
    # Outline pass (slightly bigger shapes), then the glove.
    def shapes(e, col):
        cv.rect(x + 6.2 - e, y + 0.2 - e, x + 9.8 + e, y + 11, col, radius=1.8 + e)     # index finger
        cv.rect(x + 4.5 - e, y + 7.5 - e, x + 14.5 + e, y + 15 + e, col, radius=2.6 + e)  # fist
        cv.rect(x + 1.5 - e, y + 9.5 - e, x + 6.5 + e, y + 13.2 + e, col, radius=1.8 + e)  # thumb
        cv.rect(x + 5 - e, y + 14 - e, x + 14 + e, y + 18, col, radius=1)               # cuff
    shapes(1.0, o)
    shapes(0.0, w)
    # The folded fingers and a little shading.
    k = (80, 86, 102, 255)
    for ky in (9.6, 11.6):
        cv.line([(x + 9.8, y + ky), (x + 14.2, y + ky)], k, 0.6)
    cv.line([(x + 9.8, y + 7.6), (x + 9.8, y + 13.5)], k, 0.6)
    cv.line([(x + 6.5, y + 11.4), (x + 2.2, y + 11.4)], k, 0.5)
    cv.rect(x + 7.6, y + 1.2, x + 8.6, y + 6, (214, 220, 236, 255), radius=0.4)
    cv.rect(x + 5, y + 13.2, x + 14.3, y + 14.6, sh)
    cv.rect(x + 5.4, y + 14.8, x + 13.6, y + 17.4, rgb("#e6b640") + (255,), radius=0.8)
    cv.rect(x + 5.4, y + 14.8, x + 13.6, y + 15.6, rgb("#fff0a8") + (255,))


def telephone(cv, style):
    """80 x 52 desk telephone, handset on the cradle, ringing."""
    if style == "US":
        body_t, body_b, trim, dial, dial_c = rgb("#2a2f3c"), rgb("#0b0d12"), US["trim"], US["trim"], rgb("#0b0d12")
        hand_t, hand_b = rgb("#343a48"), rgb("#0f1218")
    else:
        body_t, body_b, trim, dial, dial_c = UK["red_light"], UK["red_dark"], UK["label"], UK["label"], UK["red_dark"]
        hand_t, hand_b = UK["red_light"], UK["red_dark"]
    o = (8, 6, 8, 255)
    # Ringing marks.
    for s in (1, -1):
        cx = 40 + s * 33
        for i, r in enumerate((4, 7)):
            pts = [(cx + s * (r * 0.5), 8 - r * 0.6), (cx + s * r * 0.9, 10), (cx + s * (r * 0.5), 12 + r * 0.6)]
            cv.line(pts, trim + (255,), 1.3)
    # Body: a trapezoid with rounded look.
    cv.polygon([(13, 50), (67, 50), (60, 20), (20, 20)], o)
    m = cv.mask()
    ImageDraw.Draw(m).polygon([(p[0] * cv.s, p[1] * cv.s) for p in [(14.2, 49), (65.8, 49), (59.2, 21), (20.8, 21)]], fill=255)
    cv.gradient_fill(m, body_t, body_b, 21, 49)
    cv.rect(12, 47, 68, 51, o, radius=1.5)
    cv.rect(13, 48, 67, 50, trim + (255,), radius=1)
    # Dial.
    cv.ellipse(28, 25, 52, 47, o)
    cv.ellipse(29, 26, 51, 46, dial + (255,))
    import math
    for i in range(10):
        a = math.radians(-60 + i * 28)
        hx, hy = 40 + 7.3 * math.cos(a), 36 + 7.3 * math.sin(a)
        cv.ellipse(hx - 1.5, hy - 1.5, hx + 1.5, hy + 1.5, dial_c + (255,))
    cv.ellipse(36.5, 32.5, 43.5, 39.5, dial_c + (255,))
    cv.ellipse(38.3, 34.3, 41.7, 37.7, dial + (255,))
    # Cradle prongs.
    for px in (22, 58):
        cv.rect(px - 3, 15, px + 3, 22, o, radius=1)
        cv.rect(px - 2, 16, px + 2, 22, trim + (255,), radius=1)
    # Handset: a bar with two ear/mouth pieces.
    cv.rect(14, 8, 66, 15, o, radius=3)
    cv.rect(8, 5, 28, 18, o, radius=5)
    cv.rect(52, 5, 72, 18, o, radius=5)
    for x0, x1 in ((9, 27), (53, 71)):
        _grad_shape(cv, "rect", x0, 6, x1, 17, hand_t, hand_b, radius=4)
    _grad_shape(cv, "rect", 15, 9, 65, 14, hand_t, hand_b, radius=2)
    cv.line([(12, 7.2), (24, 7.2)], (255, 255, 255, 110), 0.8)
    cv.line([(56, 7.2), (68, 7.2)], (255, 255, 255, 110), 0.8)
    cv.line([(18, 9.8), (62, 9.8)], (255, 255, 255, 90), 0.7)
