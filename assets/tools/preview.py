"""Compose mock screens from the built pictures, the way the game lays them
out, so the art can be judged in place.  Usage:
    preview.py DATA_DIR OUT_DIR
writes board_US.png, board_UK.png, open_*.png, offer_*.png, menu_*.png,
each three times enlarged."""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
F12, F20, F30 = (ImageFont.truetype(FONT, s) for s in (12, 20, 30))

US_LABELS = ["0.01", "1", "5", "10", "25", "50", "75", "100", "200", "300", "400", "500", "750",
             "1,000", "5,000", "10,000", "25,000", "50,000", "75,000", "100,000", "200,000",
             "300,000", "400,000", "500,000", "750,000", "$1,000,000"]
US_LABEL_X = [51, 66, 64, 58, 58, 58, 57, 52, 53, 52, 53, 52, 52,
              278, 278, 272, 272, 272, 271, 266, 267, 266, 267, 266, 265, 249]
UK_LABELS = ["1p", "10p", "50p", "\u00a31", "\u00a35", "\u00a310", "\u00a350", "\u00a3100", "\u00a3250",
             "\u00a3500", "\u00a3750", "\u00a31,000", "\u00a33,000", "\u00a35,000", "\u00a310,000",
             "\u00a315,000", "\u00a320,000", "\u00a335,000", "\u00a350,000", "\u00a375,000",
             "\u00a3100,000", "\u00a3250,000"]
UK_LABEL_POS = [(36, 5), (33, 22), (33, 39), (36, 57), (36, 74), (33, 91), (33, 108), (30, 125),
                (30, 142), (30, 159), (30, 176), (260, 6), (260, 23), (260, 40), (257, 57),
                (257, 74), (257, 91), (257, 108), (257, 125), (257, 142), (254, 159), (254, 176)]
US_NUM = [(97, 37), (125, 37), (156, 37), (186, 37), (215, 37), (95, 64), (126, 64), (155, 64),
          (185, 64), (210, 64), (90, 91), (120, 91), (150, 91), (180, 91), (210, 91), (90, 118),
          (120, 118), (150, 118), (180, 118), (210, 118), (91, 145), (120, 145), (150, 145),
          (180, 145), (210, 145), (150, 171)]
UK_NUM = [(97, 38), (126, 38), (156, 38), (187, 38), (216, 38), (96, 65), (127, 65), (156, 65),
          (186, 65), (211, 65), (92, 92), (120, 92), (151, 92), (181, 92), (210, 92), (92, 119),
          (121, 119), (151, 119), (181, 119), (211, 119), (136, 146), (165, 146)]


def load(d, n):
    return Image.open(os.path.join(d, "gfx", n)).convert("RGBA")


def text(img, xy, s, f=F12, col=(255, 255, 255)):
    # SDL_ttf places text by its ascent; PIL's "la" anchor is the same.
    ImageDraw.Draw(img).text(xy, s, font=f, fill=col, anchor="la")


def lit_bg(d):
    bg = load(d, "bg.png")
    light = load(d, "bgt.png")
    out = bg.copy()
    lx, ly = 60, -10
    px, lp = out.load(), light.load()
    for y in range(240):
        for x in range(320):
            tx, ty = x - lx, y - ly
            if 0 <= tx < light.width and 0 <= ty < light.height:
                a, b = px[x, y], lp[tx, ty]
                px[x, y] = tuple(min(255, a[i] + b[i]) for i in range(3)) + (255,)
    return out


def board(d, c, opened=(), player=13, portrait="presenter_quill.png", lines=("Choose your first case of six.", "")):
    scr = lit_bg(d)
    scr.alpha_composite(load(d, "bg_%s.png" % c))
    n = 26 if c == "US" else 22
    if c == "US":
        lit, unlit = load(d, "bar_l_US.png"), load(d, "bar_u_US.png")
        for i in range(26):
            col, row = divmod(i, 13)
            bx, by = (11 if col == 0 else 247), 13 + 14 * row
            scr.alpha_composite(unlit if i in (3, 17) else lit, (bx, by))
            text(scr, (US_LABEL_X[i], by - 3), US_LABELS[i], col=(0, 0, 0))
        for i in range(13):
            text(scr, (13, 10 + 14 * i), "$", col=(0, 0, 0))
        for i in range(12):
            text(scr, (249, 10 + 14 * i), "$", col=(0, 0, 0))
    else:
        l, r = load(d, "bar_l_UK.png"), load(d, "bar_r_UK.png")
        for i in range(22):
            if i in (4, 16):
                continue
            col, row = divmod(i, 11)
            scr.alpha_composite(l if col == 0 else r, (0 if col == 0 else 246, 8 + 17 * row))
            text(scr, UK_LABEL_POS[i], UK_LABELS[i])
    small = load(d, "boxsmall_%s.png" % c)
    for k in range(1, n + 1):
        if k == player or k in opened:
            continue
        if c == "US":
            pos = (88 + 30 * ((k - 1) % 5), 37 + 27 * ((k - 1) // 5)) if k <= 25 else (148, 172)
            nxy = US_NUM[k - 1]
        else:
            pos = (88 + 30 * ((k - 1) % 5), 37 + 27 * ((k - 1) // 5)) if k <= 20 else ((133, 145) if k == 21 else (163, 145))
            nxy = UK_NUM[k - 1]
        scr.alpha_composite(small, pos)
        text(scr, nxy, str(k), F20, (0, 0, 0))
    scr.alpha_composite(small, (10, 207))
    text(scr, (12, 207) if c == "US" else (12, 208), str(player), F20, (0, 0, 0))
    if portrait:
        scr.alpha_composite(load(d, portrait), (285, 205))
    text(scr, (100, 205), lines[0])
    text(scr, (100, 215), lines[1])
    return scr


def main():
    d, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)

    def save(img, name):
        img.resize((960, 720), Image.NEAREST).save(os.path.join(out, name))

    for c in ("US", "UK"):
        pres = "presenter_quill.png" if c == "US" else "presenter_tobin.png"
        b = board(d, c, opened=(4, 18), portrait=pres,
                  lines=(("Choose your first case of six." if c == "US" else "Choose your first box."), ""))
        b.alpha_composite(load(d, "hand.png"), (155, 103))
        save(b, "board_%s.png" % c)
        # Box opening: frame 1 (lid with number) and the revealed frame.
        for name, lid in (("open1", True), ("open2", False)):
            s = board(d, c, opened=(4, 18, 7), portrait="model_grace.png" if lid else None,
                      lines=("Grace, please open your case." if lid else "", ""))
            s.alpha_composite(load(d, "boxpopup_%s.png" % c), (98, 56))
            opened = "boxlargeopen_US.png" if c == "US" else "boxlargeopenr_UK.png"
            s.alpha_composite(load(d, opened), (119, 70))
            if lid:
                s.alpha_composite(load(d, "boxlargeclosed_%s.png" % c), (119, 70))
                text(s, (143, 90), "17", F30, (0, 0, 0))
            else:
                if c == "US":
                    text(s, (134, 100), "$1,000,000")
                else:
                    text(s, (139, 95), "\u00a3250,000")
                s.alpha_composite(load(d, "controlX.png"), (206, 167))
            save(s, "%s_%s.png" % (name, c))
        s = board(d, c, opened=(4, 18, 7), portrait=pres, lines=("", ""))
        s.alpha_composite(load(d, "boxpopup_%s.png" % c), (98, 56))
        sign = "$" if c == "US" else "\u00a3"
        text(s, (105, 70), "The banker offers")
        text(s, (105, 80), "you")
        text(s, (130, 80), sign + "13,000")
        text(s, (105, 110), "Your previous offer")
        text(s, (105, 120), "was " + sign + "9,000")
        text(s, (116, 150), "Bankora")
        s.alpha_composite(load(d, "hand.png"), (122, 160))
        save(s, "offer_%s.png" % c)
        s = board(d, c, opened=(4, 18, 7), portrait=pres, lines=("", ""))
        s.alpha_composite(load(d, "boxpopup_%s.png" % c), (98, 56))
        s.alpha_composite(load(d, "telephone_%s.png" % c), (120, 95))
        text(s, (105, 70), "It's the banker.")
        save(s, "call_%s.png" % c)
        m = lit_bg(d)
        m.alpha_composite(load(d, "logolarge.png"), (10, 0))
        m.alpha_composite(load(d, "menubox_%s.png" % c), (45, 40))
        text(m, (110, 38), "Main Menu", F20)
        for i, item in enumerate(("Play", "Options", "Highscores", "Help", "Credits", "Quit")):
            text(m, (76, 65 + 20 * i), item, F20)
        mx = 53 if c == "US" else 52
        m.alpha_composite(load(d, "boxmenuclosed_%s.png" % c), (mx, 70))
        m.alpha_composite(load(d, "boxmenuopen_%s.png" % c), (mx, 90))
        m.alpha_composite(load(d, "boxmenuclosed_%s.png" % c), (mx, 110))
        m.alpha_composite(load(d, "controlbar_%s.png" % c), (0, 228))
        m.alpha_composite(load(d, "controlX.png"), (1, 229))
        text(m, (17, 225), "Choose selected Option", col=(0, 0, 0))
        save(m, "menu_%s.png" % c)
        intro = load(d, "intro-cases_%s.png" % c)
        text(intro, (27, 105), "And it's all for one question", F20)
        save(intro, "intro_%s.png" % c)
    z = load(d, "zentriklogo.png")
    bar = load(d, "loaderbar.png")
    z.alpha_composite(bar.crop((0, 0, 60, bar.height)), (110, 211))
    save(z, "splash.png")


if __name__ == "__main__":
    main()
