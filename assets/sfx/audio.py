"""Sound helpers shared by Bankora's sound generators: WAV reading and
writing, loudness levelling, silence trimming, a few filters and
oscillators, and a thin wrapper around sox.

Pure Python (no numpy): signals are array('f') lists of floats in -1..1.
"""

import array
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

RATE = 22050

# The mix.  The game plays up to four sounds at once at the same volume: a
# word or the heartbeat on the speech channel, a remark or the crowd on the
# opening channel, a prompt, ring or answer on a free channel, and the
# music.  Speech stands at SPEECH_RMS_DB (RMS over its sounding parts) with
# its peaks under SPEECH_PEAK_DB; the crowd and the music sit well under
# it (a recogniser still lost a quarter of the amounts' words with them 17
# and 18 dB down, and one in twelve at 23 and 24 dB); and the loudest clip
# of each kind played at once stay under full scale.
SPEECH_RMS_DB = -24.0
SPEECH_PEAK_DB = -11.5
CROWD_RMS_DB = SPEECH_RMS_DB - 23.0
MUSIC_RMS_DB = SPEECH_RMS_DB - 24.0
MUSIC_PEAK_DB = -26.0


# ------------------------------------------------------------------ files --

def read_wav(path):
    """Return (channels, rate); channels is a list of array('f')."""
    with wave.open(path, "rb") as w:
        nch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        raw = w.readframes(n)
    if width != 2:
        raise ValueError("%s: expected 16-bit samples" % path)
    ints = array.array("h")
    ints.frombytes(raw)
    chans = []
    for c in range(nch):
        chans.append(array.array("f", (v / 32768.0 for v in ints[c::nch])))
    return chans, rate


def write_wav(path, chans, rate=RATE):
    """Write 16-bit PCM; values are clipped to -1..1."""
    n = len(chans[0])
    nch = len(chans)
    ints = array.array("h", bytes(2 * n * nch))
    for c, ch in enumerate(chans):
        ints[c::nch] = array.array("h", (int(max(-32767, min(32767, round(v * 32767)))) for v in ch))
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp.wav"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(nch)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(ints.tobytes())
    os.replace(tmp, path)


def generator_main(argv, doc, files, make):
    """The command line of the sound generators: "--list" prints the names
    of the files made, "OUT_DIR" makes them with make(out_dir, tmp_dir)."""
    if len(argv) == 2 and argv[1] == "--list":
        print(";".join(files))
        return 0
    if len(argv) != 2:
        print(doc, file=sys.stderr)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        make(argv[1], tmp)
    return 0


def sox(*args):
    # -R: repeatable, so the dither (and every file made) is the same on each build.
    subprocess.run(["sox", "-V1", "-R"] + [str(a) for a in args], check=True)


def zeros(n):
    return array.array("f", bytes(4 * n))


# --------------------------------------------------------------- levels ----

def db(v):
    return 20 * math.log10(max(v, 1e-9))


def undb(d):
    return 10 ** (d / 20.0)


def window_energies(chans, w):
    """(sum of squares, sample count) of each window of w frames."""
    for start in range(0, len(chans[0]), w):
        acc = 0.0
        m = 0
        for ch in chans:
            seg = ch[start:start + w]
            acc += sum(v * v for v in seg)
            m += len(seg)
        yield acc, m


def active_rms(chans, rate=RATE, frame_ms=20, gate_db=-45):
    """RMS over the frames that are not silence, so that short clips and
    clips with pauses are compared by what is heard."""
    f = max(1, int(rate * frame_ms / 1000))
    total, count = 0.0, 0
    for acc, m in window_energies(chans, f):
        if m and acc / m > undb(gate_db) ** 2:
            total += acc
            count += m
    return math.sqrt(total / count) if count else 0.0


def peak(chans):
    return max(max(abs(min(ch)), abs(max(ch))) for ch in chans if len(ch))


def gain(chans, g):
    return [array.array("f", (v * g for v in ch)) for ch in chans]


def level(chans, target_db=-18.0, peak_db=-1.0):
    """Scale to a target active RMS, but never past the peak ceiling."""
    r = active_rms(chans)
    if r <= 0:
        return chans
    g = undb(target_db) / r
    p = peak(chans) * g
    if p > undb(peak_db):
        g *= undb(peak_db) / p
    return gain(chans, g)


def trim(chans, rate=RATE, threshold_db=-38.0, margin_ms=6, fade_ms=4, window_ms=4):
    """Cut leading and trailing silence, keep a few milliseconds of margin
    and fade the cut edges so the clip starts and ends without a click.
    Sound is where a short window's RMS passes the threshold, so a lone
    click in the silence does not count."""
    thr2 = undb(threshold_db) ** 2
    n = len(chans[0])
    w = max(1, int(rate * window_ms / 1000))
    loud = [acc / max(1, m) >= thr2 for acc, m in window_energies(chans, w)]
    if not any(loud):
        return chans
    first = loud.index(True) * w
    last = (len(loud) - 1 - loud[::-1].index(True)) * w + w
    m = int(rate * margin_ms / 1000)
    a, b = max(0, first - m), min(n, last + m)
    out = [array.array("f", ch[a:b]) for ch in chans]
    fade(out, int(rate * fade_ms / 1000), int(rate * fade_ms / 1000))
    return out


def fade(chans, fin, fout):
    n = len(chans[0])
    for ch in chans:
        for i in range(min(fin, n)):
            ch[i] *= i / float(fin)
        for i in range(min(fout, n)):
            ch[n - 1 - i] *= i / float(fout)
    return chans


# ---------------------------------------------------------------- DSP ------

class Biquad:
    """Second-order filter (the usual cookbook forms)."""

    def __init__(self, kind, freq, q=0.707, rate=RATE, gain_db=0.0):
        w = 2 * math.pi * freq / rate
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2 * q)
        if kind == "lowpass":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        elif kind == "highpass":
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        elif kind == "bandpass":
            b0, b1, b2 = alpha, 0.0, -alpha
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        elif kind == "peak":
            A = 10 ** (gain_db / 40)
            b0, b1, b2 = 1 + alpha * A, -2 * cw, 1 - alpha * A
            a0, a1, a2 = 1 + alpha / A, -2 * cw, 1 - alpha / A
        else:
            raise ValueError(kind)
        self.c = (b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0)

    def run(self, x):
        b0, b1, b2, a1, a2 = self.c
        x1 = x2 = y1 = y2 = 0.0
        out = array.array("f", bytes(4 * len(x)))
        for i, v in enumerate(x):
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out[i] = y
        return out


def onepole(x, cutoff, rate=RATE):
    """Gentle 6 dB/octave low-pass."""
    a = math.exp(-2 * math.pi * cutoff / rate)
    y = 0.0
    out = array.array("f", bytes(4 * len(x)))
    for i, v in enumerate(x):
        y = v + a * (y - v)
        out[i] = y
    return out


def noise(n, seed, amp=1.0):
    r = random.Random(seed)
    return array.array("f", (r.uniform(-amp, amp) for _ in range(n)))


def add_into(dst, src, at, g=1.0):
    """dst[at:] += g * src, clipped to dst's length."""
    if at >= len(dst):
        return
    if at < 0:
        src = src[-at:]
        at = 0
    end = min(len(dst), at + len(src))
    n = end - at
    if n <= 0:
        return
    if g == 1.0:
        dst[at:end] = array.array("f", map(float.__add__, dst[at:end], src[:n]))
    else:
        dst[at:end] = array.array("f", (a + g * b for a, b in zip(dst[at:end], src[:n])))


def env_ad(n, attack, rate=RATE, curve=4.0):
    """Fast attack, exponential decay to silence over n samples."""
    a = max(1, int(attack * rate))
    out = array.array("f", bytes(4 * n))
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            t = (i - a) / max(1, n - a)
            out[i] = math.exp(-curve * t) * (1 - t)
    return out


def multiply(x, e):
    return array.array("f", map(float.__mul__, x, e))


def tone(freq, dur, rate=RATE, shape="sine", phase=0.0, glide_to=None, harmonics=None):
    """A plain oscillator; harmonics = [(multiple, amplitude), ...]."""
    n = int(dur * rate)
    out = array.array("f", bytes(4 * n))
    harmonics = harmonics or [(1, 1.0)]
    ph = phase
    for i in range(n):
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / float(n))
        ph += 2 * math.pi * f / rate
        if shape == "sine":
            out[i] = sum(a * math.sin(k * ph) for k, a in harmonics)
        elif shape == "saw":
            out[i] = ((ph / (2 * math.pi)) % 1.0) * 2 - 1
    return out
