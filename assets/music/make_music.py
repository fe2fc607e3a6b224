#!/usr/bin/python3
"""Render Bankora's music from score.py.

    make_music.py OUT_DIR      writes background1.ogg and splash.ogg

Instruments are small synthesizers written here (no samples).  The
underscore is rendered with a tail, and the tail is folded back onto the
start, so the Ogg loops without a gap or a click.
"""

import array
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "sfx"))

import audio  # noqa: E402
import score  # noqa: E402
from audio import RATE, add_into, zeros  # noqa: E402

BEAT = RATE * 60 // score.TEMPO          # 11025 samples
BAR = 4 * BEAT
LOOP = score.BARS * BAR
TAIL = 4 * RATE


def saw_blep(f, n, detune=0.0, phase=0.0):
    """Band-limited sawtooth (polyBLEP)."""
    out = zeros(n)
    dt = f * (2 ** (detune / 1200.0)) / RATE
    p = phase
    for i in range(n):
        v = 2 * p - 1
        if p < dt:
            t = p / dt
            v -= t + t - t * t - 1
        elif p > 1 - dt:
            t = (p - 1) / dt
            v -= t * t + t + t + 1
        out[i] = v
        p += dt
        if p >= 1:
            p -= 1
    return out


_cache = {}


def cached(key, make):
    if key not in _cache:
        _cache[key] = make()
    return _cache[key]


def pad_note(f, dur, side):
    def make():
        n = int((dur + 0.8) * RATE)
        a = saw_blep(f, n, detune=-7 if side else 7, phase=0.3 * side)
        b = saw_blep(f, n, detune=4 if side else -4, phase=0.6)
        x = array_mix([(a, 0.5), (b, 0.5)])
        x = audio.Biquad("lowpass", 1400, q=0.6).run(x)
        x = audio.Biquad("lowpass", 2200, q=0.5).run(x)
        att, rel = 0.35 * RATE, 0.8 * RATE
        held = dur * RATE
        env = audio.array.array("f", (min(1.0, i / att) * (1.0 if i < held else max(0.0, 1 - (i - held) / rel))
                                      for i in range(n)))
        return audio.multiply(x, env)
    return cached(("pad", f, dur, side), make)


def bass_note(f, dur, accent):
    def make():
        n = int(dur * RATE)
        x = array_mix([(saw_blep(f, n), 0.7), (saw_blep(f * 2, n, detune=3), 0.25)])
        x = audio.Biquad("lowpass", 520 + 380 * accent, q=1.1).run(x)
        env = audio.array.array("f", (min(1.0, i / 60.0) * (0.35 + 0.65 * math.exp(-i / (0.09 * RATE)))
                                      * min(1.0, (n - i) / 300.0) for i in range(n)))
        return audio.multiply(x, env)
    return cached(("bass", f, dur, accent), make)


def tick(high, soft):
    def make():
        n = int(0.04 * RATE)
        f = 3300 if high else 2500
        x = audio.array.array("f", (math.sin(2 * math.pi * f * i / RATE) * math.exp(-i / (0.006 * RATE))
                                    for i in range(n)))
        nz = audio.Biquad("highpass", 5000).run(audio.noise(n, 5 + high))
        nz = audio.multiply(nz, audio.array.array("f", (math.exp(-i / (0.002 * RATE)) for i in range(n))))
        return array_mix([(x, 0.35 if soft else 0.7), (nz, 0.25 if soft else 0.5)])
    return cached(("tick", high, soft), make)


def kick():
    def make():
        n = int(0.45 * RATE)
        out = zeros(n)
        ph = 0.0
        for i in range(n):
            t = i / RATE
            f = 52 + 70 * math.exp(-t / 0.03)
            ph += 2 * math.pi * f / RATE
            out[i] = (math.sin(ph) + 0.3 * math.sin(2 * ph)) * math.exp(-t / 0.16) * min(1.0, i / 30.0) \
                * min(1.0, (n - i) / 400.0)
        return out
    return cached("kick", make)


def bell(f, beats):
    def make():
        n = int((beats * BEAT / RATE + 1.2) * RATE)
        out = zeros(n)
        for mult, amp, dec in ((1.0, 1.0, 0.9), (2.0, 0.35, 0.5), (2.76, 0.2, 0.3), (5.4, 0.06, 0.12)):
            w = 2 * math.pi * f * mult / RATE
            for i in range(n):
                out[i] += amp * math.sin(w * i) * math.exp(-i / (dec * RATE))
        for i in range(min(40, n)):
            out[i] *= i / 40.0
        for i in range(min(800, n)):
            out[n - 1 - i] *= i / 800.0
        return out
    return cached(("bell", f, beats), make)


def stab(chord):
    def make():
        n = int(0.7 * RATE)
        parts = [(saw_blep(score.freq(nm), n, detune=d), 0.3) for nm in chord for d in (-6, 6)]
        x = audio.Biquad("lowpass", 2600, q=0.8).run(array_mix(parts))
        env = audio.array.array("f", (min(1.0, i / 80.0) * math.exp(-i / (0.14 * RATE)) * min(1.0, (n - i) / 300.0)
                                      for i in range(n)))
        return audio.multiply(x, env)
    return cached(("stab", tuple(chord)), make)


def riser():
    def make():
        n = 2 * BAR
        x = audio.noise(n, 77)
        out = zeros(n)
        y1 = y2 = 0.0
        for i in range(n):
            t = i / float(n)
            # Sweep a resonant band upwards.
            fc = 300 * (20 ** t)
            w = 2 * math.pi * fc / RATE
            r = 0.985
            y = x[i] * (1 - r) * 2 + 2 * r * math.cos(w) * y1 - r * r * y2
            y2, y1 = y1, y
            out[i] = y * (t ** 2.2) * min(1.0, (n - i) / 600.0)
        return out
    return cached("riser", make)


def array_mix(parts):
    n = max(len(p) for p, _ in parts)
    out = zeros(n)
    for p, g in parts:
        add_into(out, p, 0, g)
    return out


def underscore():
    n = LOOP + TAIL
    L, R = zeros(n), zeros(n)

    def put(sig, at, g, pan=0.5):
        add_into(L, sig, at, g * (1 - pan) * 1.4)
        add_into(R, sig, at, g * pan * 1.4)

    bar = 0
    for ph_index, ph_name in enumerate(score.FORM):
        layers = score.LAYERS[ph_index]
        for k, chord_name in enumerate(score.PHRASES[ph_name]):
            at = bar * BAR
            chord = score.CHORDS[chord_name]
            if "octave" in layers:
                chord = chord + [chord[0][:-1] + str(int(chord[0][-1]) + 1)]
            for nm in chord:
                f = score.freq(nm)
                add_into(L, pad_note(f, 2.0, 0), at, 0.055)
                add_into(R, pad_note(f, 2.0, 1), at, 0.055)
            root = score.freq(score.ROOTS[chord_name])
            half = "half" in layers
            for e in range(0, 8, 2 if half else 1):
                f = root * (2 if ("octave" in layers and e % 2 == 1) else 1)
                put(bass_note(f, 0.48 if half else 0.24, 1 if e in (0, 3, 6) else 0), at + e * BEAT // 2, 0.22)
            for e in range(0, 8, 2 if "sparse" in layers else 1):
                put(tick(e % 2 == 0, False), at + e * BEAT // 2, 0.11 if e % 2 == 0 else 0.08,
                    0.35 if e % 2 == 0 else 0.65)
                if "ghost" in layers:
                    put(tick(True, True), at + e * BEAT // 2 + BEAT // 4, 0.05, 0.75)
            if "kick" in layers or (half and k % 2 == 0):
                put(kick(), at, 0.42 if "kick" in layers else 0.3)
            if "ghost" in layers:
                put(kick(), at + 2 * BEAT, 0.3)
            if "stab" in layers and k == 0:
                put(stab(score.CHORDS[chord_name] + [score.CHORDS[chord_name][0][:-1] + "5"]), at, 0.16)
            bar += 1
        if "bell" in layers:
            motif = score.MOTIFS[ph_name]
            start = (bar - 4) * BAR
            for beat, length, nm in motif:
                put(bell(score.freq(nm), length), start + beat * BEAT, 0.09, 0.6)
                # A soft echo, a dotted eighth later, on the other side.
                put(bell(score.freq(nm), length), start + beat * BEAT + 3 * BEAT // 4, 0.03, 0.25)
        if "riser" in layers:
            put(riser(), bar * BAR - 2 * BAR, 0.10)
    return [L, R]


def jingle():
    n = int(3.4 * RATE)
    L, R = zeros(n), zeros(n)
    step = int(0.085 * RATE)
    for i, nm in enumerate(score.JINGLE_ARP):
        pan = 0.2 + 0.12 * i
        b = bell(score.freq(nm), 2)
        add_into(L, b, i * step, 0.16 * (1 - pan))
        add_into(R, b, i * step, 0.16 * pan)
    hit = int(0.55 * RATE)
    for nm in score.JINGLE_CHORD:
        f = score.freq(nm)
        add_into(L, pad_note(f, 1.9, 0), hit, 0.07)
        add_into(R, pad_note(f, 1.9, 1), hit, 0.07)
        b = bell(f * 2, 4)
        add_into(L, b, hit, 0.05)
        add_into(R, b, hit, 0.05)
    add_into(L, kick(), hit, 0.5)
    add_into(R, kick(), hit, 0.5)
    s = stab(["D4", "F#4", "A4", "D5"])
    add_into(L, s, hit, 0.2)
    add_into(R, s, hit, 0.2)
    ch = [L, R]
    audio.fade(ch, 20, int(0.6 * RATE))
    return ch


def encode(wav, ogg):
    # A fixed stream serial number: otherwise each build picks a random one
    # and the same music makes a different file.
    subprocess.run(["oggenc", "-Q", "-q", "5", "-s", "1", "-o", ogg + ".tmp", wav], check=True)
    os.replace(ogg + ".tmp", ogg)


def make_all(out, tmp):
    dry, wet = os.path.join(tmp, "dry.wav"), os.path.join(tmp, "wet.wav")
    audio.write_wav(dry, audio.level(underscore(), -22, -6))
    # Room for the voices: the underscore is thinned out where speech has its
    # formants and consonants (a recogniser lost half the words of an amount
    # over the full-band mix even 16 dB down).
    audio.sox(dry, wet, "reverb", "35", "50", "80", "100", "10", "0", "highpass", "35",
              "equalizer", "500", "1.0q", "-12", "equalizer", "1500", "1.0q", "-12",
              "equalizer", "3000", "1.0q", "-10")
    ch, _ = audio.read_wav(wet)
    # Fold the tail (reverb and releases past the loop end) onto the start.
    loop = []
    for c in ch:
        body = c[:LOOP]
        add_into(body, c[LOOP:], 0)
        loop.append(body)
    # On one channel. The two sides differ little (what differs lies some
    # 16 dB under what they share), while decoding the music is most of the
    # sound's work as the player thinks: on one channel it is half (the
    # handheld's class of processor spends about a third of its time on it
    # in stereo, about a sixth on one channel).
    loop = [array.array("f", ((a + b) * 0.5 for a, b in zip(loop[0], loop[1])))]
    # An underscore: well under the speech and the crowd (audio.py).
    loop = audio.level(loop, audio.MUSIC_RMS_DB, audio.MUSIC_PEAK_DB)
    lw = os.path.join(tmp, "loop.wav")
    audio.write_wav(lw, loop)
    encode(lw, os.path.join(out, "background1.ogg"))
    jw = os.path.join(tmp, "jingle.wav")
    audio.write_wav(jw, audio.level(jingle(), -18, -1))
    jw2 = os.path.join(tmp, "jingle_wet.wav")
    audio.sox(jw, jw2, "reverb", "40", "50", "90", "100", "20", "0")
    ch, _ = audio.read_wav(jw2)
    audio.fade(ch, 10, int(0.3 * RATE))
    audio.write_wav(jw, audio.level(ch, audio.SPEECH_RMS_DB + 2, -3))
    encode(jw, os.path.join(out, "splash.ogg"))


def main(argv):
    return audio.generator_main(argv, __doc__, ["background1.ogg", "splash.ogg"], make_all)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
