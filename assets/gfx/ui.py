"""Board, boxes, value bars, pop-up panels, menu frames, markers, control
icons and the hint strip, for both studios."""

from PIL import Image, ImageDraw

import props
from art import Canvas, flatten, hard_alpha, mix, rgb
from palette import UK, US


# ---------------------------------------------------------------- boxes ---

def boxsmall_us():
    cv = Canvas(28, 25)
    props.briefcase(cv, 0.5, 0, 27, 25, detail=False, handle=0.16)
    # Two gold latches low on the face, below the number.
    for lx in (6, 22):
        cv.rect(lx - 2, 21, lx + 2, 23.3, US["trim_dark"] + (255,), radius=0.5)
        cv.rect(lx - 1.4, 21.5, lx + 1.4, 22.8, US["trim"] + (255,), radius=0.4)
    return hard_alpha(cv.final())


def boxsmall_uk():
    cv = Canvas(28, 25)
    props.red_box(cv, 0, 0, 28, 25, label=(2.5, 5.2, 25.5, 22.2), lid=0.18, seal=False)
    return hard_alpha(cv.final())


def boxlargeclosed_us():
    cv = Canvas(82, 62)
    props.briefcase(cv, 1, 0, 80, 62, detail=True, handle=0.17)
    # The number plate where the 30-point number sits.
    cv.rect(19, 21.5, 63, 51, US["trim_dark"] + (255,), radius=4)
    cv.rect(20, 22.5, 62, 50, rgb("#fbfcfe") + (255,), radius=3.5)
    cv.rect(21, 46.5, 61, 49.5, rgb("#dfe4ec") + (255,), radius=2)
    return flatten(cv.final(), US["panel"])


def boxlargeopen_us():
    cv = Canvas(82, 62)
    props.opened_box_us(cv)
    return flatten(cv.final(), US["panel"])


def boxlargeclosed_uk():
    cv = Canvas(82, 62)
    props.red_box(cv, 1, 0, 80, 62, label=(19, 21, 63, 51), lid=0.2, seal=True)
    return flatten(cv.final(), UK["panel"])


def boxlargeopen_uk(colour):
    cv = Canvas(82, 62)
    props.opened_box_uk(cv, colour)
    return flatten(cv.final(), UK["panel"])


def boxmenu(country, opened):
    """18 x 16 menu marker, opaque on the menu frame's colour so that its
    per-surface alpha fade shows."""
    cv = Canvas(18, 16)
    if country == "US":
        if opened:
            cv2 = Canvas(82, 62)
            props.opened_box_us(cv2)
            small = cv2.img.resize((18 * cv.s, 14 * cv.s), Image.LANCZOS)
            cv.img.alpha_composite(small, (0, 1 * cv.s))
        else:
            props.briefcase(cv, 1, 1, 16, 14, detail=False, handle=0.22)
            cv.rect(4, 7.5, 14, 8.3, (110, 118, 132, 255))
        return flatten(cv.final(), US["menu"])
    if opened:
        cv2 = Canvas(82, 62)
        props.opened_box_uk(cv2, "blue")
        small = cv2.img.resize((18 * cv.s, 14 * cv.s), Image.LANCZOS)
        cv.img.alpha_composite(small, (0, 1 * cv.s))
    else:
        props.red_box(cv, 1, 1.5, 16, 13, label=(4.5, 5, 13.5, 12), lid=0.22, seal=False)
    return flatten(cv.final(), UK["menu"])


# ---------------------------------------------------------------- bars ----

def _bar(w, h, face_top, face_bottom, under, outline, round_left=True, round_right=True,
         face_h=None, text_shadow=None):
    """A slab-like bar: a face holding the label and a darker lip below it,
    so that a label drawn in the upper part looks centred."""
    cv = Canvas(w, h)
    r = h * 0.35
    face_h = face_h or h - 2.5
    x0 = -r if not round_left else 0
    x1 = w + r if not round_right else w
    cv.rect(x0, 0, x1, h, outline + (255,), radius=r)
    cv.rect(x0 + 0.8, 0.8, x1 - 0.8, h - 0.8, under + (255,), radius=r - 0.8)
    m = cv.mask()
    ImageDraw.Draw(m).rounded_rectangle(cv.box(x0 + 0.8, 0.8, x1 - 0.8, face_h), (r - 0.8) * cv.s, fill=255)
    cv.gradient_fill(m, face_top, face_bottom, 0.8, face_h)
    cv.rect(x0 + 2, 1.3, x1 - 2, 2.1, (255, 255, 255, 110), radius=0.4)
    return hard_alpha(cv.final())


def bar_us(lit):
    if lit:
        return _bar(68, 12, rgb("#fff3bf"), rgb("#f0c453"), rgb("#b8861c"), rgb("#5c4208"), face_h=10)
    return _bar(68, 12, rgb("#9da4b2"), rgb("#7f8695"), rgb("#5b6170"), rgb("#2a2f3a"), face_h=10)


def bar_uk(side):
    if side == "l":
        return _bar(74, 15, rgb("#4a86f0"), rgb("#1a49b8"), rgb("#0d2c78"), rgb("#061640"),
                    round_left=False, face_h=12.5)
    return _bar(74, 15, rgb("#ec3a44"), rgb("#a80f1a"), rgb("#62070d"), rgb("#2c0306"),
                round_right=False, face_h=12.5)


# ---------------------------------------------------------- pop-up panel --

def _panel(w, h, pal, radius, inner):
    cv = Canvas(w, h)
    cv.rect(0, 0, w, h, pal["trim_dark"] + (255,), radius=radius)
    m = cv.mask()
    ImageDraw.Draw(m).rounded_rectangle(cv.box(1, 1, w - 1, h - 1), (radius - 1) * cv.s, fill=255)
    cv.gradient_fill(m, pal["trim_light"], pal["trim_dark"], 0, h)
    cv.rect(2.5, 2.5, w - 2.5, h - 2.5, (6, 6, 10, 255), radius=radius - 2)
    cv.rect(3.5, 3.5, w - 3.5, h - 3.5, inner + (255,), radius=radius - 3)
    return cv


def boxpopup(country):
    pal = US if country == "US" else UK
    cv = _panel(124, 128, pal, 9, pal["panel"])
    img = hard_alpha(cv.final())
    # The large boxes are flattened on this exact colour: keep the inside flat.
    ImageDraw.Draw(img).rectangle([6, 6, 117, 121], fill=pal["panel"] + (255,))
    return img


# ---------------------------------------------------------- menu frame ----

def menubox(country):
    pal = US if country == "US" else UK
    w, h = 250, 186
    cv = _panel(w, h, pal, 10, pal["menu"])
    # Title band on the top edge.
    m = cv.mask()
    ImageDraw.Draw(m).rounded_rectangle(cv.box(3.5, 3.5, w - 3.5, 22), 7 * cv.s, fill=255)
    ImageDraw.Draw(m).rectangle(cv.box(3.5, 12, w - 3.5, 22), fill=255)
    cv.gradient_fill(m, mix(pal["menu_head"], (255, 255, 255), 0.25), pal["menu_head"], 3.5, 22)
    cv.rect(3.5, 22, w - 3.5, 23.5, pal["trim"] + (255,))
    img = hard_alpha(cv.final())
    # Flat inside below the band, where the markers (drawn on this colour) go.
    ImageDraw.Draw(img).rectangle([5, 25, w - 6, h - 7], fill=pal["menu"] + (255,))
    return img


# ---------------------------------------------------------- hint strip ----

def controlbar(country):
    cv = Canvas(320, 12)
    if country == "US":
        top, bottom, line = rgb("#fff4c8"), rgb("#e8c35a"), US["trim_dark"]
    else:
        top, bottom, line = rgb("#f4eeee"), rgb("#cbbfc1"), UK["trim"]
    m = cv.mask()
    ImageDraw.Draw(m).rectangle(cv.box(0, 0, 320, 12), fill=255)
    cv.gradient_fill(m, top, bottom, 0, 12)
    cv.rect(0, 0, 320, 1, line + (255,))
    cv.rect(0, 1, 320, 1.6, (255, 255, 255, 160))
    return cv.final().convert("RGB")


def control_icon(kind):
    """14 x 10 button icons."""
    cv = Canvas(14, 10)
    o = (10, 10, 16, 255)
    if kind in ("X", "B"):
        col = rgb("#2f6fe0") if kind == "X" else rgb("#d8323c")
        cv.ellipse(2, 0, 12, 10, o)
        cv.ellipse(2.8, 0.8, 11.2, 9.2, col + (255,))
        cv.ellipse(4, 1.4, 10, 4.6, (255, 255, 255, 70))
        if kind == "X":
            cv.line([(4.9, 2.9), (9.1, 7.1)], (255, 255, 255, 255), 1.4)
            cv.line([(9.1, 2.9), (4.9, 7.1)], (255, 255, 255, 255), 1.4)
        else:
            cv.text((7, 5.2), "B", 7.5, (255, 255, 255, 255), anchor="mm")
    elif kind == "Start":
        cv.rect(0.5, 1.5, 13.5, 8.5, o, radius=3.5)
        cv.rect(1.3, 2.3, 12.7, 7.7, rgb("#7b8290") + (255,), radius=2.8)
        cv.polygon([(5.5, 3.2), (5.5, 6.8), (9.2, 5)], (255, 255, 255, 255))
    else:
        # A dark rocker with two white arrows.
        cv.rect(0.5, 0.5, 13.5, 9.5, o, radius=2.5)
        cv.rect(1.3, 1.3, 12.7, 8.7, rgb("#3b4150") + (255,), radius=2)
        white = (255, 255, 255, 255)
        if kind == "LeftRight":
            cv.polygon([(2.4, 5), (5.6, 2.4), (5.6, 7.6)], white)
            cv.polygon([(11.6, 5), (8.4, 2.4), (8.4, 7.6)], white)
        else:
            cv.polygon([(7, 1.6), (4.2, 4.3), (9.8, 4.3)], white)
            cv.polygon([(7, 8.4), (4.2, 5.7), (9.8, 5.7)], white)
    return hard_alpha(cv.final())


def key_cap(kind):
    """Keyboard key caps for the hint bar, 10 pixels high like the button
    icons: a light cap with a dark rim and a shaded lower edge.  "Enter" is
    one wide cap with the return arrow; "UpDown" and "LeftRight" are two
    small caps side by side."""
    o = (10, 10, 16, 255)
    face = rgb("#e9ebef") + (255,)
    shade = rgb("#9aa0ab") + (255,)
    ink = (20, 22, 30, 255)

    def cap(cv, x0, x1):
        cv.rect(x0 + 0.5, 0.5, x1 - 0.5, 9.5, o, radius=2)
        cv.rect(x0 + 1.3, 1.3, x1 - 1.3, 8.7, shade, radius=1.5)
        cv.rect(x0 + 1.3, 1.3, x1 - 1.3, 7.4, face, radius=1.5)

    if kind == "Enter":
        cv = Canvas(18, 10)
        cap(cv, 0, 18)
        # The return arrow: down from the top right, then left to a head.
        cv.line([(12.6, 2.2), (12.6, 5.2), (6.4, 5.2)], ink, 1.3)
        cv.polygon([(4.2, 5.2), (7.2, 2.9), (7.2, 7.5)], ink)
        return hard_alpha(cv.final())
    cv = Canvas(21, 10)
    cap(cv, 0, 10)
    cap(cv, 11, 21)
    if kind == "UpDown":
        cv.polygon([(5, 2.4), (2.6, 5.8), (7.4, 5.8)], ink)
        cv.polygon([(16, 6.6), (13.6, 3.2), (18.4, 3.2)], ink)
    else:
        cv.polygon([(2.6, 4.5), (6.6, 2.1), (6.6, 6.9)], ink)
        cv.polygon([(18.4, 4.5), (14.4, 2.1), (14.4, 6.9)], ink)
    return hard_alpha(cv.final())


def hand():
    cv = Canvas(16, 18)
    props.hand(cv)
    return hard_alpha(cv.final())


def telephone(country):
    cv = Canvas(80, 52)
    props.telephone(cv, country)
    return hard_alpha(cv.final())


# ---------------------------------------------------------- board ---------

def _board(country):
    """The board picture: value columns on the left and right, a frame along
    the top and a bottom strip for the player's box, the two text lines and
    the portrait.  The middle stays transparent for the lit background."""
    pal = US if country == "US" else UK
    W, H = 320, 240
    cv = Canvas(W, H)
    if country == "US":
        lx1, rx0 = 86, 240      # inner edges of the value columns
    else:
        lx1, rx0 = 80, 240
    top_h, strip_y = 6, 200
    m = cv.mask()
    d = ImageDraw.Draw(m)
    d.rectangle(cv.box(0, 0, lx1, H), fill=255)
    d.rectangle(cv.box(rx0, 0, W, H), fill=255)
    d.rectangle(cv.box(0, 0, W, top_h), fill=255)
    d.rectangle(cv.box(0, strip_y, W, H), fill=255)
    cv.gradient_fill(m, pal["wall_top"], pal["wall_bottom"], 0, H)
    # Soft inner corners where the window meets the frame.
    win = (lx1, top_h, rx0, strip_y)
    trim, dark, light = pal["trim"], pal["trim_dark"], pal["trim_light"]
    cv.rect(win[0] - 2, win[1] - 2, win[2] + 2, win[3] + 2, None, radius=6, outline=dark + (255,), width=3)
    cv.rect(win[0] - 1.5, win[1] - 1.5, win[2] + 1.5, win[3] + 1.5, None, radius=5.5, outline=trim + (255,), width=1.6)
    # Punch the window (transparent) with rounded corners.
    hole = cv.mask()
    ImageDraw.Draw(hole).rounded_rectangle(cv.box(*win), 4 * cv.s, fill=255)
    clear = Image.new("RGBA", cv.img.size, (0, 0, 0, 0))
    cv.img.paste(clear, (0, 0), hole)
    # Player's box podium.
    cv.rect(5, 204, 43, 237, dark + (255,), radius=4)
    cv.rect(6, 205, 42, 236, mix(pal["wall_top"], (255, 255, 255), 0.08) + (255,), radius=3.5)
    cv.text((49, 210), "YOUR", 8.5, light + (255,))
    cv.text((49, 220), "CASE" if country == "US" else "BOX", 8.5, light + (255,))
    # Text panel.
    cv.rect(95, 203.5, 281, 237, dark + (255,), radius=3)
    cv.rect(96, 204.5, 280, 236, mix(pal["wall_bottom"], (0, 0, 0), 0.4) + (255,), radius=2.5)
    # Portrait frame.
    cv.rect(283, 203, 320, 240, trim + (255,), radius=2)
    cv.rect(284, 204, 320, 240, mix(pal["wall_bottom"], (0, 0, 0), 0.5) + (255,))
    cv.polygon(props._star(302.5, 222.5, 11, 4.6), mix(pal["wall_top"], trim, 0.25) + (255,))
    # Column frames: a trim line along the inner edge and small studs.
    if country == "US":
        cv.rect(5, 7, 83, 197, dark + (255,), radius=3)
        cv.rect(6, 8, 82, 196, mix(pal["wall_bottom"], (0, 0, 0), 0.3) + (255,), radius=2.5)
        cv.rect(243, 7, 318, 197, dark + (255,), radius=3)
        cv.rect(244, 8, 317, 196, mix(pal["wall_bottom"], (0, 0, 0), 0.3) + (255,), radius=2.5)
    else:
        cv.rect(0, 4, 77, 196, dark + (255,), radius=3)
        cv.rect(0, 5, 76, 195, mix(pal["wall_bottom"], (0, 0, 0), 0.3) + (255,), radius=2.5)
        cv.rect(243, 4, 320, 196, dark + (255,), radius=3)
        cv.rect(244, 5, 320, 195, mix(pal["wall_bottom"], (0, 0, 0), 0.3) + (255,), radius=2.5)
    # Bulbs along the top frame.
    for i in range(9):
        bx = win[0] + 10 + i * (win[2] - win[0] - 20) / 8
        cv.ellipse(bx - 1.3, 1.5, bx + 1.3, 4.1, light + (255,))
    # Bulbs along the bottom strip.
    for i in range(12):
        bx = 100 + i * 15.5
        cv.ellipse(bx - 1.0, 200.3, bx + 1.0, 202.3, light + (255,))
    return hard_alpha(cv.final())


def board(country):
    return _board(country)


# ----------------------------------------------------------- catalogue ----

def images():
    """File name -> function making the picture."""
    return {
        "boxsmall_US.png": boxsmall_us,
        "boxsmall_UK.png": boxsmall_uk,
        "boxlargeclosed_US.png": boxlargeclosed_us,
        "boxlargeopen_US.png": boxlargeopen_us,
        "boxlargeclosed_UK.png": boxlargeclosed_uk,
        "boxlargeopenb_UK.png": lambda: boxlargeopen_uk("blue"),
        "boxlargeopenr_UK.png": lambda: boxlargeopen_uk("red"),
        "boxmenuclosed_US.png": lambda: boxmenu("US", False),
        "boxmenuopen_US.png": lambda: boxmenu("US", True),
        "boxmenuclosed_UK.png": lambda: boxmenu("UK", False),
        "boxmenuopen_UK.png": lambda: boxmenu("UK", True),
        "boxpopup_US.png": lambda: boxpopup("US"),
        "boxpopup_UK.png": lambda: boxpopup("UK"),
        "bar_l_US.png": lambda: bar_us(True),
        "bar_u_US.png": lambda: bar_us(False),
        "bar_l_UK.png": lambda: bar_uk("l"),
        "bar_r_UK.png": lambda: bar_uk("r"),
        "telephone_US.png": lambda: telephone("US"),
        "telephone_UK.png": lambda: telephone("UK"),
        "bg_US.png": lambda: board("US"),
        "bg_UK.png": lambda: board("UK"),
        "menubox_US.png": lambda: menubox("US"),
        "menubox_UK.png": lambda: menubox("UK"),
        "controlbar_US.png": lambda: controlbar("US"),
        "controlbar_UK.png": lambda: controlbar("UK"),
        "controlB.png": lambda: control_icon("B"),
        "controlStart.png": lambda: control_icon("Start"),
        "controlX.png": lambda: control_icon("X"),
        "controlLeftRight.png": lambda: control_icon("LeftRight"),
        "controlUpDown.png": lambda: control_icon("UpDown"),
        "keyEnter.png": lambda: key_cap("Enter"),
        "keyUpDown.png": lambda: key_cap("UpDown"),
        "keyLeftRight.png": lambda: key_cap("LeftRight"),
        "hand.png": hand,
    }
