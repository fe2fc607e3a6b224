"""The score of Bankora's music: the game underscore (a tense pulse in
D minor, 96 bars at 120 beats a minute, 3 minutes 12 seconds, looping) and
the splash jingle.  A game lasts some ten to fifteen minutes, so the
underscore goes through six sections (a build, the theme, a lighter middle
in G minor, a second build, the peak and a thinning out that leads back
into the start) and is heard about four times a game.  Notes are (bar, beat, length in beats, note name); make_music.py
turns them into sound."""

TEMPO = 120
BARS = 96

# One chord per bar, in four-bar phrases.
PHRASES = {
    "a": ["Dm", "Dm", "Bb", "A"],
    "b": ["Dm", "F", "Gm", "A"],
    "c": ["Gm", "Gm", "Dm", "Dm"],
    "d": ["Bb", "C", "Dm", "A"],
}
FORM = ["a", "a", "b", "b", "a", "b", "a", "b",          # build, theme
        "c", "c", "d", "d", "c", "d", "a", "b",          # middle, second build
        "a", "b", "d", "b", "a", "c", "d", "a"]          # peak, thinning out: 24 phrases = 96 bars
CHORDS = {
    "Dm": ["D4", "F4", "A4"], "Bb": ["D4", "F4", "Bb4"], "A": ["C#4", "E4", "A4"],
    "F": ["C4", "F4", "A4"], "Gm": ["D4", "G4", "Bb4"], "C": ["C4", "E4", "G4"],
}
ROOTS = {"Dm": "D2", "Bb": "Bb1", "A": "A1", "F": "F2", "Gm": "G1", "C": "C2"}

# A bell motif over a four-bar phrase: (beat from the phrase start, beats, note).
MOTIF_A = [(0, 1, "D5"), (1, 1, "A4"), (2, 1, "F5"), (3, 1, "E5"), (4, 2, "D5"), (6, 2, "A4"),
           (8, 1, "Bb4"), (9, 1, "D5"), (10, 1, "F5"), (11, 1, "E5"), (12, 2, "E5"), (14, 2, "C#5")]
MOTIF_B = [(0, 2, "A5"), (2, 1, "F5"), (3, 1, "D5"), (4, 2, "C5"), (6, 2, "A4"),
           (8, 1, "Bb4"), (9, 1, "D5"), (10, 2, "G5"), (12, 1, "E5"), (13, 1, "C#5"), (14, 2, "A4")]
MOTIF_C = [(0, 3, "G4"), (3, 1, "Bb4"), (4, 2, "D5"), (6, 2, "C5"),
           (8, 3, "A4"), (11, 1, "F4"), (12, 4, "D4")]
MOTIF_D = [(0, 1, "F5"), (1, 1, "D5"), (2, 2, "Bb4"), (4, 1, "G5"), (5, 1, "E5"), (6, 2, "C5"),
           (8, 1, "A5"), (9, 1, "F5"), (10, 2, "D5"), (12, 2, "E5"), (14, 2, "C#5")]
MOTIFS = {"a": MOTIF_A, "b": MOTIF_B, "c": MOTIF_C, "d": MOTIF_D}

# Which parts play in which phrase (index into FORM).  "half" plays the bass
# at half pace and drops the kick to the first beat; "sparse" leaves out the
# off-beat ticks.
BASE = {"pad", "bass", "tick", "kick"}
LAYERS = [
    {"pad", "bass", "tick", "kick"},
    {"pad", "bass", "tick", "kick", "ghost"},
    {"pad", "bass", "tick", "kick", "ghost", "bell"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "octave", "riser"},
    {"pad", "bass", "tick", "kick"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "stab"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "octave"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "octave", "stab", "riser"},
    {"pad", "bass", "tick", "half", "sparse"},
    {"pad", "bass", "tick", "half", "sparse", "bell"},
    {"pad", "bass", "tick", "half", "bell"},
    {"pad", "bass", "tick", "half", "bell", "riser"},
    {"pad", "bass", "tick", "kick", "ghost"},
    {"pad", "bass", "tick", "kick", "ghost", "bell"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "octave"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "octave", "stab", "riser"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "octave", "stab"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "octave"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "octave", "stab"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "octave", "riser"},
    {"pad", "bass", "tick", "kick", "bell"},
    {"pad", "bass", "tick", "half", "sparse", "bell"},
    {"pad", "bass", "tick", "kick", "sparse"},
    {"pad", "bass", "tick", "kick"},
]
assert len(LAYERS) == len(FORM) and 4 * len(FORM) == BARS

# The splash jingle: a rising sparkle into a bright chord.
JINGLE_ARP = ["D4", "A4", "D5", "F#5", "A5", "D6"]
JINGLE_CHORD = ["D3", "A3", "D4", "F#4", "A4", "D5"]


def freq(name):
    """'C#4' -> Hz (A4 = 440)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    n = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        n += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        n -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((n + 12 * (octave - 4)) / 12.0)
