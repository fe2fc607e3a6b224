"""The score of Bankora's music: the game underscore (a tense pulse in
D minor, 32 bars at 120 beats a minute, 64 seconds, looping) and the splash
jingle.  Notes are (bar, beat, length in beats, note name); make_music.py
turns them into sound."""

TEMPO = 120
BARS = 32

# One chord per bar, in four-bar phrases.
PHRASES = {
    "a": ["Dm", "Dm", "Bb", "A"],
    "b": ["Dm", "F", "Gm", "A"],
}
FORM = ["a", "a", "b", "b", "a", "b", "a", "b"]          # 8 phrases = 32 bars
CHORDS = {
    "Dm": ["D4", "F4", "A4"], "Bb": ["D4", "F4", "Bb4"], "A": ["C#4", "E4", "A4"],
    "F": ["C4", "F4", "A4"], "Gm": ["D4", "G4", "Bb4"],
}
ROOTS = {"Dm": "D2", "Bb": "Bb1", "A": "A1", "F": "F2", "Gm": "G1"}

# A bell motif over a four-bar phrase: (beat from the phrase start, beats, note).
MOTIF_A = [(0, 1, "D5"), (1, 1, "A4"), (2, 1, "F5"), (3, 1, "E5"), (4, 2, "D5"), (6, 2, "A4"),
           (8, 1, "Bb4"), (9, 1, "D5"), (10, 1, "F5"), (11, 1, "E5"), (12, 2, "E5"), (14, 2, "C#5")]
MOTIF_B = [(0, 2, "A5"), (2, 1, "F5"), (3, 1, "D5"), (4, 2, "C5"), (6, 2, "A4"),
           (8, 1, "Bb4"), (9, 1, "D5"), (10, 2, "G5"), (12, 1, "E5"), (13, 1, "C#5"), (14, 2, "A4")]

# Which parts play in which phrase (index into FORM).
LAYERS = [
    {"pad", "bass", "tick", "kick"},
    {"pad", "bass", "tick", "kick", "ghost"},
    {"pad", "bass", "tick", "kick", "ghost", "bell"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "octave", "riser"},
    {"pad", "bass", "tick", "kick"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "stab"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "octave"},
    {"pad", "bass", "tick", "kick", "ghost", "bell", "octave", "stab", "riser"},
]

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
