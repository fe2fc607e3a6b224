#!/usr/bin/python3
"""Make Bankora's sound effects: the studio audience (cheers, applause,
gasps), the two telephone rings, the heartbeat under the banker's offer and
Rover's bark.

    make_effects.py --list            print the file names
    make_effects.py OUT_DIR           make them all
"""

import math
import os
import random
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import audio  # noqa: E402
from audio import RATE, add_into, zeros  # noqa: E402

FILES = ["crowd_cheer1.wav", "crowd_cheer2.wav", "crowd_cheer3.wav", "crowd_cheer4.wav",
         "crowd_clap1.wav", "crowd_clap2.wav", "crowd_gasp1.wav", "crowd_gasp2.wav",
         "phonering_US.wav", "phonering_UK.wav", "heartbeat.wav", "player_D_nodevu.wav"]

CROWD_VOICES = ["en-us+m1", "en-us+m2", "en-us+m3", "en-us+m4", "en-us+m5", "en-us+m6", "en-us+m7",
                "en-us+f1", "en-us+f2", "en-us+f3", "en-us+f4", "en-us+f5", "en-gb+m1", "en-gb+m3",
                "en-gb+f2", "en-gb+f3", "en-gb+m5", "en-gb+f4"]


# ------------------------------------------------------------ audience ----

def voice_pool(tmp, words, count, seed, slow=False, bend=0):
    """Many audience members saying short words: espeak voices, each
    pitched, paced and bent a little differently."""
    rnd = random.Random(seed)
    jobs = []
    for i in range(count):
        v = rnd.choice(CROWD_VOICES)
        word = rnd.choice(words)
        raw = os.path.join(tmp, "v%d_%d.wav" % (seed, i))
        out = os.path.join(tmp, "w%d_%d.wav" % (seed, i))
        speed = rnd.randint(110, 150) if slow else rnd.randint(150, 200)
        cmd = ["espeak-ng", "-v", v, "-s", str(speed), "-p", str(rnd.randint(35, 85)), "-a", "180",
               "-w", raw, word]
        fx = ["pitch", str(rnd.randint(-250, 250)), "lowpass", "4200", "highpass", "150"]
        if bend:
            fx += ["bend", "0.05,%d,0.35" % bend]
        if slow:
            fx += ["tempo", "-s", "0.5"]
        jobs.append((cmd, raw, out, fx))

    def one(job):
        cmd, raw, out, fx = job
        subprocess.run(cmd, check=True)
        audio.sox(raw, "-r", RATE, "-c", "1", out, *fx, "rate", RATE)
        ch, _ = audio.read_wav(out)
        return audio.trim(ch, threshold_db=-40)[0]

    with ThreadPoolExecutor(4) as pool:
        return list(pool.map(one, jobs))


def clap_grains(seed, count=24):
    rnd = random.Random(seed)
    grains = []
    for i in range(count):
        n = int(RATE * rnd.uniform(0.010, 0.018))
        src = audio.noise(n, seed * 100 + i)
        env = audio.array.array("f", (math.exp(-t / (RATE * rnd.uniform(0.0025, 0.005))) * min(1.0, t / 8.0)
                                      for t in range(n)))
        g = audio.multiply(src, env)
        g = audio.Biquad("bandpass", rnd.uniform(700, 2600), q=rnd.uniform(0.8, 2.0)).run(g)
        g = audio.Biquad("highpass", 400).run(g)
        grains.append(g)
    return grains


def applause(dur, seed, clappers=36, rate_hz=(3.4, 5.2), swell=0.25, tail=1.0):
    """Stereo applause: many people clapping at their own pace."""
    rnd = random.Random(seed)
    n = int(dur * RATE)
    L, R = zeros(n), zeros(n)
    grains = clap_grains(seed)
    for c in range(clappers):
        pan = rnd.uniform(0.15, 0.85)
        period = 1.0 / rnd.uniform(*rate_hz)
        t = rnd.uniform(0, swell + 0.2)
        g0 = rnd.uniform(0.4, 1.0)
        stop = dur - rnd.uniform(0.0, tail)
        grain = rnd.choice(grains)
        while t < stop:
            # Fade the whole audience in and out.
            e = min(1.0, t / swell) * min(1.0, max(0.0, (dur - t) / tail))
            g = g0 * e * rnd.uniform(0.7, 1.0)
            at = int(t * RATE)
            add_into(L, grain, at, g * (1 - pan))
            add_into(R, grain, at, g * pan)
            t += period * rnd.uniform(0.85, 1.15)
    return [L, R]


def roar(dur, seed, centre=700):
    """A band of crowd noise that swells at once and dies away."""
    n = int(dur * RATE)
    x = audio.Biquad("bandpass", centre, q=0.9).run(audio.noise(n, seed))
    env = zeros(n)
    for i in range(n):
        t = i / RATE
        env[i] = min(1.0, t / 0.15) * max(0.0, 1.0 - t / dur) ** 1.5 * (0.85 + 0.15 * math.sin(t * 9))
    return audio.multiply(x, env)


def whistle(dur, f0, f1, seed):
    n = int(dur * RATE)
    out = zeros(n)
    ph = 0.0
    for i in range(n):
        t = i / float(n)
        f = f0 + (f1 - f0) * math.sin(t * math.pi / 2) + 40 * math.sin(i / RATE * 2 * math.pi * 6)
        ph += 2 * math.pi * f / RATE
        out[i] = math.sin(ph) * min(1.0, t * 12) * min(1.0, (1 - t) * 6) * 0.5
    return out


def crowd(dur, seed, pool, voices, voice_span, extra=None, clap=None):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    L, R = zeros(n), zeros(n)
    for i in range(voices):
        v = rnd.choice(pool)
        at = int(rnd.uniform(0.0, voice_span) * RATE)
        g = rnd.uniform(0.25, 0.6)
        pan = rnd.uniform(0.1, 0.9)
        add_into(L, v, at, g * (1 - pan))
        add_into(R, v, at, g * pan)
    if clap:
        a = applause(dur, seed + 5, **clap)
        add_into(L, a[0], 0, 0.9)
        add_into(R, a[1], 0, 0.9)
    if extra:
        for sig, at, g, pan in extra:
            add_into(L, sig, int(at * RATE), g * (1 - pan))
            add_into(R, sig, int(at * RATE), g * pan)
    return [L, R]


def finish_stereo(chans, path, tmp, target=audio.CROWD_RMS_DB, reverb=("40", "50", "60")):
    mid = os.path.join(tmp, "dry_" + os.path.basename(path))
    wet = os.path.join(tmp, "wet_" + os.path.basename(path))
    audio.write_wav(mid, audio.level(chans, -20, -3))
    audio.sox(mid, wet, "reverb", *reverb, "100", "0", "2", "highpass", "90")
    ch, _ = audio.read_wav(wet)
    ch = audio.level(ch, target, audio.SPEECH_PEAK_DB)
    audio.fade(ch, 20, int(0.25 * RATE))
    audio.write_wav(path, ch)


# ------------------------------------------------------------ phones ------

def bell_strike(freq, decay, partials=((1.0, 1.0), (2.32, 0.45), (3.76, 0.25), (5.4, 0.12))):
    n = int(decay * 4 * RATE)
    out = zeros(n)
    for mult, amp in partials:
        f = freq * mult
        if f > RATE / 2 - 500:
            continue
        w = 2 * math.pi * f / RATE
        d = math.exp(-1.0 / (decay / (1 + mult * 0.4) * RATE))
        g = amp
        for i in range(n):
            out[i] += g * math.sin(w * i)
            g *= d
    return out


def ring(path, bursts, f1, f2, trill, total):
    """An electric bell: a clapper striking two gongs `trill` times a
    second during each burst."""
    n = int(total * RATE)
    L = zeros(n)
    s1, s2 = bell_strike(f1, 0.25), bell_strike(f2, 0.25)
    for start, length in bursts:
        t = start
        k = 0
        while t < start + length:
            add_into(L, s1 if k % 2 == 0 else s2, int(t * RATE), 0.35)
            k += 1
            t += 1.0 / trill
    # The phone's body: a little resonance and rattle.
    L = audio.Biquad("peak", 2400, q=2.0, gain_db=4).run(L)
    ch = [L]
    ch = audio.level(ch, audio.SPEECH_RMS_DB, audio.SPEECH_PEAK_DB)
    audio.fade(ch, 10, int(0.05 * RATE))
    audio.write_wav(path, ch)


# ------------------------------------------------------------ heartbeat ---

def thump(freq, dur, amp):
    n = int(dur * RATE)
    out = zeros(n)
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + 0.6 * math.exp(-t / 0.02))
        ph += 2 * math.pi * f / RATE
        e = min(1.0, t / 0.004) * math.exp(-t / (dur * 0.28)) * (1.0 - i / float(n))
        v = math.sin(ph) + 0.5 * math.sin(2 * ph) + 0.25 * math.sin(3 * ph)
        out[i] = amp * e * math.tanh(1.6 * v)
    return out


def heartbeat(path):
    """One second: lub ... dub ... and silence, so it loops seamlessly."""
    n = RATE
    L = zeros(n)
    add_into(L, thump(58, 0.16, 1.0), int(0.02 * RATE))
    add_into(L, thump(70, 0.12, 0.7), int(0.30 * RATE))
    L = audio.onepole(L, 900)
    ch = audio.level([L], audio.SPEECH_RMS_DB, audio.SPEECH_PEAK_DB)
    # Exactly one second, silent at both ends.
    audio.fade(ch, 40, 200)
    audio.write_wav(path, ch)


# ------------------------------------------------------------ Rover -------

def bark(f0, f1, dur, seed):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    src = zeros(n)
    ph = 0.0
    for i in range(n):
        t = i / float(n)
        f = f0 + (f1 - f0) * (t ** 0.6) + rnd.uniform(-12, 12)
        ph += 2 * math.pi * f / RATE
        x = (ph / (2 * math.pi)) % 1.0
        src[i] = (2 * x - 1) + rnd.uniform(-0.45, 0.45)
    out = zeros(n)
    for fc, q, g in ((800, 3.0, 1.0), (1500, 4.0, 0.7), (2700, 5.0, 0.3)):
        add_into(out, audio.Biquad("bandpass", fc, q=q).run(src), 0, g)
    env = audio.array.array("f", (min(1.0, i / (0.012 * RATE)) * math.exp(-max(0, i - 0.05 * RATE) / (0.05 * RATE))
                                  * (1.0 + 0.25 * math.sin(i / RATE * 2 * math.pi * 33)) for i in range(n)))
    out = audio.multiply(out, env)
    return audio.array.array("f", (math.tanh(2.5 * v) for v in out))


def rover(path, tmp):
    n = int(0.75 * RATE)
    L = zeros(n)
    add_into(L, bark(560, 330, 0.24, 1), int(0.01 * RATE))
    add_into(L, bark(610, 360, 0.28, 2), int(0.33 * RATE))
    mid = os.path.join(tmp, "bark.wav")
    audio.write_wav(mid, audio.level([L], -18, -3))
    wet = os.path.join(tmp, "bark_wet.wav")
    audio.sox(mid, wet, "reverb", "20", "50", "40", "highpass", "120")
    ch, _ = audio.read_wav(wet)
    ch = audio.trim(audio.level(ch, audio.SPEECH_RMS_DB, audio.SPEECH_PEAK_DB), threshold_db=audio.SPEECH_RMS_DB - 21)
    audio.write_wav(path, ch)


# ------------------------------------------------------------ main --------

def make_all(out, tmp):
    cheers = voice_pool(tmp, ["Yeah!", "Woo!", "Yes!", "Whoo!", "Wow!", "Yay!", "Go!", "Alright!"], 28, 11)
    gasps = voice_pool(tmp, ["Oh!", "Ooh!", "Oh no!", "Aww!", "Ohh!", "No!"], 22, 12, slow=True, bend=-500)
    p = lambda name: os.path.join(out, name)  # noqa: E731
    for k, (seed, dur, voices, whistles) in enumerate(((21, 3.0, 18, 1), (22, 3.2, 22, 2),
                                                       (23, 2.6, 14, 0), (24, 3.4, 26, 2)), 1):
        rnd = random.Random(seed)
        extra = [(whistle(rnd.uniform(0.3, 0.5), rnd.uniform(1500, 1900), rnd.uniform(2400, 3000), seed),
                  rnd.uniform(0.2, 1.2), 0.35, rnd.uniform(0.2, 0.8)) for _ in range(whistles)]
        extra.append((roar(dur, seed, centre=rnd.uniform(550, 800)), 0.0, 0.25, 0.5))
        c = crowd(dur, seed, cheers, voices, 1.0, extra=extra,
                  clap={"clappers": 30, "swell": 0.3, "tail": 1.2})
        finish_stereo(c, p("crowd_cheer%d.wav" % k), tmp)
    finish_stereo(applause(2.6, 31, clappers=34), p("crowd_clap1.wav"), tmp)
    finish_stereo(applause(2.2, 32, clappers=22, rate_hz=(2.8, 4.2)), p("crowd_clap2.wav"), tmp)
    for k, seed in enumerate((41, 42), 1):
        rnd = random.Random(seed)
        dur = 2.2
        inhale = audio.Biquad("bandpass", 1800, q=0.7).run(audio.noise(int(0.22 * RATE), seed))
        m = len(inhale)
        inhale = audio.multiply(inhale, audio.array.array(
            "f", ((i / float(m)) ** 2 * min(1.0, (m - i) / (0.03 * RATE)) for i in range(m))))
        extra = [(inhale, 0.0, 1.2, 0.5), (roar(dur, seed, centre=450), 0.15, 0.3, 0.5)]
        c = crowd(dur, seed, gasps, 22, 0.3, extra=[(s, a + (0.18 if s is not inhale else 0), g, pn)
                                                       for s, a, g, pn in extra])
        finish_stereo(c, p("crowd_gasp%d.wav" % k), tmp)
    # US: one long ring; UK: the double ring.
    ring(p("phonering_US.wav"), [(0.0, 2.0)], 980, 1180, 20, 2.5)
    ring(p("phonering_UK.wav"), [(0.0, 0.4), (0.6, 0.4), (1.6, 0.4), (2.2, 0.4)], 1260, 1490, 17, 2.9)
    heartbeat(p("heartbeat.wav"))
    rover(p("player_D_nodevu.wav"), tmp)


def main(argv):
    return audio.generator_main(argv, __doc__, FILES, make_all)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
