"""The 27 models who hold the boxes and the two presenters, drawn as small
illustrated portraits (35 x 35) from a table of features."""

from PIL import ImageDraw, ImageFilter

from art import Canvas, mix, radial, rgb

SKIN = {
    "porcelain": rgb("#f7dccb"), "fair": rgb("#f1cfb2"), "light": rgb("#e8bc98"),
    "medium": rgb("#d6a079"), "olive": rgb("#c69a6c"), "tan": rgb("#b98058"),
    "brown": rgb("#94603f"), "deep": rgb("#6e432b"), "ebony": rgb("#4e2e1e"),
}
HAIR = {
    "black": rgb("#17120f"), "espresso": rgb("#2e1c14"), "brown": rgb("#5a3620"),
    "chestnut": rgb("#7a3f1d"), "auburn": rgb("#8e2f14"), "copper": rgb("#c25a22"),
    "honey": rgb("#c8923e"), "blonde": rgb("#e6c26a"), "platinum": rgb("#efe6cf"),
    "silver": rgb("#b8b8c0"), "pink": rgb("#e86aa6"), "blueblack": rgb("#1a2238"),
    "grey": rgb("#8a8a8e"), "plum": rgb("#5a1f48"),
}

# name, file, skin, hair colour, hair style, eye colour, lips, clothes, neckline, backdrop, extra
MODELS = [
    ("Amara", "amara", "deep", "black", "afro", "#3b2314", "#a8324a", "#e8b923", "round", "#1d3f8a", "hoops"),
    ("Bianca", "bianca", "fair", "blonde", "long", "#3f7fb5", "#d0485a", "#c8102e", "vneck", "#2a1f4a", "studs"),
    ("Carmen", "carmen", "olive", "espresso", "wavy", "#4a2a14", "#b0202c", "#111111", "off", "#5a1020", "hoops"),
    ("Daria", "daria", "porcelain", "platinum", "bob", "#5a86a8", "#c45068", "#1c5fb8", "round", "#23304e", "studs"),
    ("Elena", "elena", "light", "chestnut", "bun", "#4a6a3a", "#c04858", "#2d8a6a", "vneck", "#1f2a44", "drops"),
    ("Fiona", "fiona", "fair", "copper", "curly", "#3f8a5a", "#d06070", "#1f9a8a", "round", "#3a1f3a", "studs"),
    ("Grace", "grace", "brown", "espresso", "pony", "#3b2314", "#9a3040", "#f2f2f2", "vneck", "#14346a", "drops"),
    ("Hana", "hana", "light", "black", "bob_fringe", "#2a1a10", "#c85a6a", "#e06a9a", "round", "#2c2450", "studs"),
    ("Imani", "imani", "ebony", "black", "braids", "#2a160c", "#8a2a3a", "#f0c040", "off", "#3a2a10", "hoops"),
    ("Jade", "jade", "medium", "blueblack", "pixie", "#3a2616", "#b83a50", "#18a070", "vneck", "#102a3a", "studs"),
    ("Keiko", "keiko", "porcelain", "black", "long_fringe", "#2a1a10", "#d05468", "#7030a0", "round", "#2a1030", "drops"),
    ("Leila", "leila", "tan", "espresso", "side", "#3a2210", "#a0303a", "#d4a020", "vneck", "#1a2a5a", "hoops"),
    ("Mara", "mara", "fair", "honey", "wavy", "#6a8a3a", "#d46070", "#2050c0", "off", "#30183a", "studs"),
    ("Nadia", "nadiaa", "olive", "black", "long", "#3a2a18", "#b02a40", "#a01830", "off", "#101c40", "drops"),
    ("Nadia", "nadiab", "deep", "auburn", "curly", "#2e1a0e", "#8a2838", "#3aa0d0", "round", "#3a1420", "hoops"),
    ("Olivia", "olivia", "light", "brown", "pony", "#4a7a9a", "#c85060", "#f08030", "vneck", "#1a3050", "studs"),
    ("Priya", "priya", "tan", "black", "braid_side", "#2e1a0c", "#a02a44", "#e0307a", "round", "#202850", "drops"),
    ("Quinn", "quinn", "fair", "pink", "pixie", "#5a8ab0", "#c84a6a", "#202020", "vneck", "#182a48", "studs"),
    ("Rosa", "rosa", "medium", "chestnut", "bun", "#3a2412", "#b8283c", "#e8c040", "off", "#4a1018", "hoops"),
    ("Sofia", "sofia", "light", "espresso", "long_fringe", "#4a3018", "#c0405a", "#40c0b0", "round", "#2a2048", "drops"),
    ("Tamsin", "tamsin", "porcelain", "auburn", "bob", "#4a8a5a", "#d05a6a", "#f0f0f0", "vneck", "#3a1a2a", "studs"),
    ("Uma", "uma", "brown", "black", "side", "#2a180c", "#9a2a3a", "#9030c0", "off", "#102a40", "hoops"),
    ("Valeria", "valeria", "olive", "honey", "long", "#4a3018", "#b83248", "#1a1a1a", "vneck", "#402010", "drops"),
    ("Willa", "willa", "fair", "silver", "bob_fringe", "#6a90b8", "#c8586a", "#3050a0", "round", "#1a2030", "studs"),
    ("Ximena", "ximena", "tan", "plum", "wavy", "#3a2412", "#a02a48", "#f0d020", "vneck", "#20184a", "hoops"),
    ("Yara", "yara", "deep", "espresso", "bun", "#2a160a", "#8c2a3a", "#c02020", "off", "#142a4a", "drops"),
    ("Zoe", "zoe", "light", "blonde", "pony", "#4a7ab0", "#d0506a", "#40a040", "round", "#2a1838", "studs"),
]


def _ellipse(d, s, box, fill):
    d.ellipse([box[0] * s, box[1] * s, box[2] * s - 1, box[3] * s - 1], fill=fill)


def _shade(c, k):
    return mix(c, (0, 0, 0), k)


def _tint(c, k):
    return mix(c, (255, 255, 255), k)


def portrait(skin, hair, style, eyes, lips, clothes, neckline, backdrop, extra,
             male=False, beard=None, glasses=False, tie=None):
    cv = Canvas(35, 35)
    s = cv.s
    bgc = rgb(backdrop)
    cv.img = radial(cv.img.size, 17.5 * s, 12 * s, 30 * s, _tint(bgc, 0.35), _shade(bgc, 0.35))
    d = ImageDraw.Draw(cv.img)
    sk = SKIN[skin]
    hc = HAIR[hair]
    hair_hi = _tint(hc, 0.25)
    cl = rgb(clothes)

    # Hair behind the head and shoulders.
    back = {
        "long": [(6, 5, 29, 34)], "long_fringe": [(6, 5, 29, 34)], "wavy": [(5, 5, 30, 33)],
        "curly": [(4, 3, 31, 30)], "afro": [(2, 0, 33, 27)], "braids": [(7, 5, 28, 33)],
        "side": [(6, 5, 29, 32)], "bob": [(7.5, 4.5, 27.5, 25)], "bob_fringe": [(7.5, 4.5, 27.5, 25)],
        "braid_side": [(8, 5, 27, 22)],
    }.get(style, [])
    for b in back:
        _ellipse(d, s, b, hc)
        if style == "curly":
            for cx, cy in ((6, 12), (5.5, 20), (7, 27), (29, 12), (29.5, 20), (28, 27), (10, 4.5), (25, 4.5)):
                _ellipse(d, s, (cx - 3.2, cy - 3.2, cx + 3.2, cy + 3.2), hc)
        if style == "wavy":
            for cy in (14, 20, 26):
                _ellipse(d, s, (3.8, cy - 3, 9, cy + 3), hc)
                _ellipse(d, s, (26, cy - 3, 31.2, cy + 3), hc)
        if style == "braids":
            for bx in (8, 10.5, 24.5, 27):
                for by in range(12, 34, 3):
                    _ellipse(d, s, (bx - 1.6, by - 1.6, bx + 1.6, by + 1.6), hc)
                    _ellipse(d, s, (bx - 0.7, by - 1.2, bx + 0.3, by - 0.2), hair_hi)
    if style == "afro":
        for cx, cy in ((5, 8), (10, 3), (17.5, 1.5), (25, 3), (30, 8), (32, 15), (3, 15), (4, 21), (31, 21)):
            _ellipse(d, s, (cx - 4, cy - 4, cx + 4, cy + 4), hc)
    if style == "braid_side":
        for by in range(16, 35, 3):
            _ellipse(d, s, (24.5, by - 1.8, 29, by + 1.8), hc)
            _ellipse(d, s, (25.3, by - 1.2, 26.8, by), hair_hi)

    # Shoulders and clothes.
    if male:
        _ellipse(d, s, (2, 26.5, 33, 46), cl)
        # Shirt and tie in the opening of the jacket.
        d.polygon([(13.5 * s, 26.5 * s), (21.5 * s, 26.5 * s), (17.5 * s, 35 * s)], fill=(245, 245, 250))
        if tie:
            d.polygon([(16.4 * s, 27.6 * s), (18.6 * s, 27.6 * s), (19.1 * s, 35 * s), (15.9 * s, 35 * s)], fill=rgb(tie))
            d.polygon([(16.2 * s, 26.6 * s), (18.8 * s, 26.6 * s), (17.5 * s, 28.4 * s)], fill=_shade(rgb(tie), 0.25))
        for sgn in (-1, 1):
            x0 = 17.5 + sgn * 4
            d.polygon([(x0 * s, 26 * s), ((x0 + sgn * 2.5) * s, 27.5 * s), ((17.5 + sgn * 0.8) * s, 35 * s)],
                      fill=_shade(cl, 0.35))
    else:
        _ellipse(d, s, (3, 27.5, 32, 46), cl)
        if neckline == "vneck":
            d.polygon([(14 * s, 27.5 * s), (21 * s, 27.5 * s), (17.5 * s, 33 * s)], fill=sk)
        elif neckline == "round":
            _ellipse(d, s, (13.5, 25.5, 21.5, 30.5), sk)
        else:  # off the shoulder: bare shoulders above a curved neckline
            _ellipse(d, s, (3, 27.5, 32, 46), sk)
            _ellipse(d, s, (1, 31.2, 34, 52), cl)
            d.arc([13 * s, 27.5 * s, 22 * s, 31 * s], 200, 340, fill=_shade(sk, 0.18), width=int(0.4 * s))
        # Sparkle on the dress.
        for px, py in ((8, 32), (12, 34), (23, 33), (27, 31.5), (19, 34.2)):
            _ellipse(d, s, (px - 0.45, py - 0.45, px + 0.45, py + 0.45), _tint(cl, 0.6))
    # Neck.
    d.rectangle([14.8 * s, 20 * s, 20.2 * s, 28.3 * s], fill=_shade(sk, 0.12))
    _ellipse(d, s, (14.8, 26, 20.2, 29.5), _shade(sk, 0.12))
    # Ears.
    _ellipse(d, s, (9.4, 14.2, 12, 19.2), _shade(sk, 0.08))
    _ellipse(d, s, (23, 14.2, 25.6, 19.2), _shade(sk, 0.08))
    # Face: an oval with a softer chin.
    if male:
        _ellipse(d, s, (10.8, 6.5, 24.2, 25.5), sk)
        d.rectangle([11 * s, 12 * s, 24 * s, 19 * s], fill=sk)
    else:
        _ellipse(d, s, (11, 6.8, 24, 25), sk)
    # Cheek shading and blush.
    _ellipse(d, s, (11.5, 19, 14.5, 21.5), mix(sk, rgb("#e0607a"), 0.18))
    _ellipse(d, s, (20.5, 19, 23.5, 21.5), mix(sk, rgb("#e0607a"), 0.18))

    # Hair on top of the head.
    if style in ("afro", "curly"):
        _ellipse(d, s, (9.5, 3.5, 25.5, 12.5), hc)
        for cx in (11, 14, 17.5, 21, 24):
            _ellipse(d, s, (cx - 2.4, 7.8, cx + 2.4, 12.3), hc)
    elif style in ("long_fringe", "bob_fringe"):
        _ellipse(d, s, (9.8, 4, 25.2, 14), hc)
        d.rectangle([11 * s, 8 * s, 24 * s, 12.6 * s], fill=hc)
    elif style == "pixie":
        _ellipse(d, s, (10.2, 4.4, 24.8, 12.6), hc)
        # A fringe swept to one side and short sides at the ears.
        d.polygon([(10.4 * s, 9.5 * s), (15 * s, 6.5 * s), (24.6 * s, 8.5 * s), (23.5 * s, 12.8 * s),
                   (17 * s, 10.2 * s), (12 * s, 12.6 * s)], fill=hc)
        d.polygon([(10.3 * s, 9 * s), (11.6 * s, 9 * s), (11.4 * s, 15.5 * s), (10.2 * s, 14.5 * s)], fill=hc)
        d.polygon([(24.7 * s, 9 * s), (23.4 * s, 9 * s), (23.6 * s, 15.5 * s), (24.8 * s, 14.5 * s)], fill=hc)
    elif style == "side":
        _ellipse(d, s, (9.8, 4.3, 25.2, 13), hc)
        d.polygon([(10 * s, 10 * s), (13 * s, 6 * s), (21 * s, 6 * s), (25 * s, 12 * s), (24.5 * s, 24 * s), (22.5 * s, 13 * s)], fill=hc)
    elif male and style == "slick":
        _ellipse(d, s, (10.3, 4.2, 24.7, 12.8), hc)
        d.polygon([(10.4 * s, 11.5 * s), (12 * s, 6 * s), (24.6 * s, 9 * s), (24.6 * s, 12 * s)], fill=hc)
        _ellipse(d, s, (10.1, 8.5, 12.2, 13.8), mix(hc, (200, 200, 205), 0.55))
        _ellipse(d, s, (22.8, 8.5, 24.9, 13.8), mix(hc, (200, 200, 205), 0.55))
    elif male and style == "shaved":
        _ellipse(d, s, (10.6, 4.6, 24.4, 13), mix(sk, hc, 0.45))
    else:
        # Parted in the middle or pulled back.
        _ellipse(d, s, (9.8, 4.2, 25.2, 13.2), hc)
        d.polygon([(17.5 * s, 5.2 * s), (11 * s, 9.5 * s), (10.5 * s, 14 * s), (13.5 * s, 9.5 * s)], fill=hc)
        d.polygon([(17.5 * s, 5.2 * s), (24 * s, 9.5 * s), (24.5 * s, 14 * s), (21.5 * s, 9.5 * s)], fill=hc)
        if style in ("long", "wavy"):
            d.polygon([(10.2 * s, 10 * s), (11.8 * s, 10 * s), (11.3 * s, 24 * s), (9.5 * s, 24 * s)], fill=hc)
            d.polygon([(24.8 * s, 10 * s), (23.2 * s, 10 * s), (23.7 * s, 24 * s), (25.5 * s, 24 * s)], fill=hc)
    # Sheen on the hair.
    if not (male and style == "shaved"):
        d.arc([12 * s, 5 * s, 23 * s, 12 * s], 200, 290, fill=hair_hi, width=int(0.8 * s))
    if style == "bun":
        _ellipse(d, s, (13.5, 0.5, 21.5, 7), hc)
        d.arc([14.5 * s, 1.3 * s, 20.5 * s, 6 * s], 200, 300, fill=hair_hi, width=int(0.7 * s))
    if style == "pony":
        d.polygon([(23 * s, 7 * s), (29 * s, 9 * s), (30.5 * s, 20 * s), (27 * s, 24 * s), (25 * s, 12 * s)], fill=hc)
        d.line([(26 * s, 10 * s), (28.5 * s, 19 * s)], fill=hair_hi, width=int(0.6 * s))

    # Eyes.
    eye = rgb(eyes)
    for ex in (14.9, 20.1):
        _ellipse(d, s, (ex - 1.55, 15.2, ex + 1.55, 17.4), (250, 250, 252))
        _ellipse(d, s, (ex - 0.95, 15.25, ex + 0.95, 17.35), eye)
        _ellipse(d, s, (ex - 0.45, 15.8, ex + 0.45, 16.8), (10, 8, 8))
        _ellipse(d, s, (ex - 0.1, 15.6, ex + 0.35, 16.05), (255, 255, 255))
        lash = (25, 15, 12) if not male else _shade(sk, 0.55)
        d.arc([(ex - 1.8) * s, 14.8 * s, (ex + 1.8) * s, 18.2 * s], 195, 345, fill=lash,
              width=int((0.65 if not male else 0.45) * s))
        # Brow.
        bc = _shade(hc, 0.2) if hair not in ("platinum", "silver", "pink", "blonde") else _shade(HAIR["brown"], 0.1)
        d.arc([(ex - 2) * s, 12.6 * s, (ex + 2) * s, 15.6 * s], 200, 340, fill=bc,
              width=int((0.6 if not male else 0.9) * s))
    # Nose and mouth.
    d.line([(17.5 * s, 17.5 * s), (17.1 * s, 19.8 * s), (17.9 * s, 20.1 * s)], fill=_shade(sk, 0.25),
           width=int(0.45 * s))
    if male:
        d.arc([15.4 * s, 20 * s, 19.6 * s, 23 * s], 20, 160, fill=_shade(sk, 0.45), width=int(0.6 * s))
    else:
        lc = rgb(lips)
        _ellipse(d, s, (15.4, 21.2, 19.6, 23.2), lc)
        d.line([(15.6 * s, 22.1 * s), (19.4 * s, 22.1 * s)], fill=_shade(lc, 0.4), width=int(0.35 * s))
        _ellipse(d, s, (16.4, 22.3, 18.4, 22.9), _tint(lc, 0.35))
    if beard:
        bcol = rgb(beard)
        d.chord([11 * s, 12 * s, 24 * s, 26 * s], 10, 170, fill=bcol)
        _ellipse(d, s, (15, 20.6, 20, 22.8), sk)
        d.arc([15.4 * s, 20.2 * s, 19.6 * s, 23 * s], 20, 160, fill=_shade(sk, 0.5), width=int(0.6 * s))
        d.line([(15 * s, 20.3 * s), (20 * s, 20.3 * s)], fill=bcol, width=int(0.9 * s))
    if glasses:
        for ex in (14.9, 20.1):
            d.rounded_rectangle([(ex - 2.3) * s, 14.4 * s, (ex + 2.3) * s, 18.3 * s], 0.8 * s,
                                outline=(30, 30, 36), width=int(0.5 * s))
        d.line([(17 * s, 15.6 * s), (18 * s, 15.6 * s)], fill=(30, 30, 36), width=int(0.5 * s))
    # Earrings.
    gold = rgb("#f2c24a")
    for ex in (10.7, 24.3):
        if extra == "hoops" and style not in ("afro",):
            d.ellipse([(ex - 1.1) * s, 18.6 * s, (ex + 1.1) * s, 21.6 * s], outline=gold, width=int(0.5 * s))
        elif extra == "drops":
            _ellipse(d, s, (ex - 0.6, 19, ex + 0.6, 21.4), gold)
        elif extra == "studs":
            _ellipse(d, s, (ex - 0.55, 18.6, ex + 0.55, 19.7), (240, 240, 255))
    img = cv.final().convert("RGB")
    # A touch of sharpening keeps the features crisp at this size.
    return img.filter(ImageFilter.UnsharpMask(radius=0.6, percent=60, threshold=2))


def model_table():
    """(display name, file name) in table order."""
    return [(m[0], "model_%s.png" % m[1]) for m in MODELS]


def images():
    out = {}
    for m in MODELS:
        args = m[2:]
        out["model_%s.png" % m[1]] = (lambda a=args: portrait(*a))
    out["presenter_quill.png"] = lambda: portrait(
        "light", "espresso", "slick", "#3a5a7a", "", "#14204a", "", "#1d3f8a", "", male=True,
        tie="#f0c040")
    out["presenter_tobin.png"] = lambda: portrait(
        "fair", "grey", "shaved", "#4a6a8a", "", "#2a2a30", "", "#5a1018", "", male=True,
        beard="#9a9a9e", glasses=True, tie="#c8141f")
    return out
