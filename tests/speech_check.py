#!/usr/bin/python3
"""How well a listener follows the game's speech, measured in the game's own mix.

    speech_check.py --game BINARY --data DATA_DIR --lines SPEECH_DIR [--deals N] [--keep DIR]

The check plays four whole games headless on the virtual clock (US and UK,
one turning every offer down and one taking the first), reads from their
traces every clip started, on which channel, when and at what volume, and
mixes the spoken amounts again sample by sample together with whatever
overlaps them: the crowd reaction on its channel, the music with its fades,
a ring or an answer. A recogniser (pocketsphinx with its general US-English
model, a rough stand-in for a listener that is good for comparing) then
transcribes:

  amounts   every amount as the games spoke it, lead-in included
  prompts   every presenter's line, over the music
  remarks   every model's remark, over the music
  answers   the contestant's Devu / No Devu, decoded into phones and compared
            with the lexicon's spelling; the show's question the same way

With --deals N the games are played N times, each time starting the game
50 ms later, so the house deals other boxes and other amounts are spoken:
the amounts' figure of one deal moves by a couple of points whenever a
clip's length changes, so a change to the word clips is best judged over
several deals.  It prints the word (phone) error rate of each group, the speech-to-background
ratio where crowd and music overlap the speech, and the peaks of the mix at
volume 10, and fails when a figure passes its limit (LIMITS below).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave
from concurrent.futures import ThreadPoolExecutor

import numpy as np

RATE = 22050
MODEL = "/usr/share/pocketsphinx/model/en-us"

# The limits the check holds the data to.  Error rates are fractions.  The
# aims are 5 % for the amounts and 10 % for the lines; what the engines on
# Debian reach today is well above that (docs/audio.md), so the limits sit a
# little above today's figures and catch a step back.
LIMITS = {
    "amounts": 0.12,     # today 9.3 % (it moves a few points when other clips change length)
    "prompts": 0.08,     # today 5.6 %
    "remarks": 0.05,     # today 0.0 %
    "answers": 0.15,     # today 12.5 %: phone error rate of the Devu / No Devu lines
    "question": 0.75,    # today 71.4 % (5 of 7 phones): "Bankora?"
    "min_snr_db": 14.0,  # speech over crowd and music, the worst amount or line (today 14.5 dB)
    "peak": 1.0,         # every channel busy with its loudest clip, volume 10 (today 0.82)
}

# The recogniser's faster search: one pass, fewer models alive per frame.
# Some four times faster than its defaults, and a little stricter.
FAST = ["-fwdflat", "no", "-bestpath", "no", "-maxhmmpf", "3000", "-topn", "2", "-pl_window", "5"]

# The words of each clip that amounts are made of.
NUMBER_WORDS = {
    "1": "one", "2": "two", "3": "three", "4": "four", "5": "five", "6": "six", "7": "seven",
    "8": "eight", "9": "nine", "10": "ten", "11": "eleven", "12": "twelve", "13": "thirteen",
    "14": "fourteen", "15": "fifteen", "16": "sixteen", "17": "seventeen", "18": "eighteen",
    "19": "nineteen", "20": "twenty", "30": "thirty", "40": "forty", "50": "fifty", "60": "sixty",
    "70": "seventy", "80": "eighty", "90": "ninety", "and": "and", "cent": "cent",
    "dollars": "dollars", "dollar": "dollar", "for": "for", "hundred": "hundred",
    "million": "million", "pence": "pence", "pounds": "pounds", "pound": "pound",
    "thousand": "thousand", "offerred": "the banker would have offered", "dealtat": "you dealt at",
}
LEAD_INS = ("number_for.wav", "number_offerred.wav", "number_dealtat.wav")
QUESTION = "bankora.wav"

# The games: variant (1 US, 2 UK), the contestant's voice, and the answer
# pattern.  Right and X in turns pick boxes and turn every offer down; Left
# and X take the first offer and then answer OK.
GAMES = [(1, 1, "Right"), (2, 1, "Right"), (1, 2, "Left"), (2, 2, "Left")]


# ------------------------------------------------------------------ sound --

def read_wav(path):
    """Samples as float frames x 2 (mono is doubled), and the rate."""
    with wave.open(path, "rb") as w:
        nch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        data = np.frombuffer(w.readframes(n), dtype="<i2").astype(np.float64) / 32768.0
    if width != 2:
        raise SystemExit("%s: not 16-bit" % path)
    data = data.reshape(-1, nch)
    if nch == 1:
        data = np.repeat(data, 2, axis=1)
    return data[:, :2], rate


def write_wav16k(path, mono, tmp):
    """A 16 kHz copy for the recogniser (sox's high-quality resampler)."""
    raw = os.path.join(tmp, "mix_%d.wav" % os.getpid())
    ints = np.clip(np.round(mono * 32767), -32768, 32767).astype("<i2")
    with wave.open(raw, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(ints.tobytes())
    subprocess.run(["sox", "-V1", "-R", raw, "-r", "16000", "-b", "16", "-c", "1", path], check=True)
    os.remove(raw)


class Sounds:
    """Every clip and the music of a data directory, loaded once."""

    def __init__(self, data, tmp):
        self.dir = os.path.join(data, "sfx")
        self.tmp = tmp
        self.cache = {}

    def get(self, name):
        if name not in self.cache:
            path = os.path.join(self.dir, name)
            if name.endswith(".ogg"):
                wav = os.path.join(self.tmp, name + ".wav")
                subprocess.run(["sox", "-V1", path, "-r", str(RATE), "-c", "2", "-b", "16", wav],
                               check=True)
                path = wav
            samples, rate = read_wav(path)
            if rate != RATE:
                raise SystemExit("%s: %d Hz" % (name, rate))
            self.cache[name] = samples
        return self.cache[name]


def lead_silence(samples, threshold_db=-40.0):
    """Seconds before the first sample louder than the threshold."""
    loud = np.nonzero(np.abs(samples).max(axis=1) > 10 ** (threshold_db / 20))[0]
    return (loud[0] if len(loud) else len(samples)) / RATE


# ------------------------------------------------------------ the games ----

def settings_bytes(country, gender):
    data = bytearray(256)
    # music, sfx, speech, country, skip intro, volume 10, voice
    data[8:15] = bytes([1, 1, 1, country, 1, 10, gender])
    return bytes(data)


def play_game(game, data, tmp, index, country, gender, move, deal=0):
    work = os.path.join(tmp, "game%d" % index)
    os.makedirs(os.path.join(work, "bankora"))
    for entry in os.listdir(data):
        if entry not in ("settings.dat", "scoresUS.dat", "scoresUK.dat"):
            os.symlink(os.path.abspath(os.path.join(data, entry)), os.path.join(work, "bankora", entry))
    with open(os.path.join(work, "bankora", "settings.dat"), "wb") as f:
        f.write(settings_bytes(country, gender))
    # The game is dealt from the clock when it starts: the first wait picks the deal.
    script = "press X\nwait %d\npress X\nwait 500\n" % (300 + 50 * deal)
    script += ("press %s\nwait 60\npress X\nwait 60\n" % move) * 500
    with open(os.path.join(work, "script.txt"), "w") as f:
        f.write(script)
    subprocess.run([os.path.abspath(game), "--headless", "--virtual-clock", "--input", "script.txt", "--trace", "trace.txt"],
                   cwd=work, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    with open(os.path.join(work, "trace.txt"), encoding="utf-8", errors="replace") as f:
        return f.read().splitlines()


class Mix:
    """What the mixer plays over a game, rebuilt from its trace: the clips on
    their channels, the music with its fades, all at the traced volume."""

    PLAY = re.compile(r"^(\d+) play (-?\d+) (\S+) (-?\d+) -> (-?\d+)$")
    HALT = re.compile(r"^(\d+) halt (-?\d+)$")
    MUSIC = re.compile(r"^(\d+) music (\S+) (\S+) (\S+)$")
    VOLUME = re.compile(r"^(\d+) volume (\d+) (\d+)$")

    def __init__(self, lines, sounds):
        self.sounds = sounds
        self.plays = []   # [start s, channel, name, loops, end s or None]
        self.music = []   # (start s, end s or None, name, offset s, fade in s, fade out from s, fade s)
        self.volume = 1.0
        playing = {}
        music = None
        for line in lines:
            m = self.PLAY.match(line)
            if m:
                t, ch, name, loops = int(m[1]) / 1000, int(m[5]), m[3], int(m[4])
                if ch < 0:
                    continue
                if ch in playing:
                    playing[ch][4] = t if playing[ch][4] is None else min(playing[ch][4], t)
                clip_len = len(sounds.get(name)) / RATE
                entry = [t, ch, name, loops, None if loops < 0 else t + clip_len * (loops + 1)]
                self.plays.append(entry)
                playing[ch] = entry
                continue
            m = self.HALT.match(line)
            if m:
                t, ch = int(m[1]) / 1000, int(m[2])
                for c in (playing if ch < 0 else [ch]):
                    if c in playing and (playing[c][4] is None or playing[c][4] > t):
                        playing[c][4] = t
                continue
            m = self.MUSIC.match(line)
            if m:
                t, op, name, arg = int(m[1]) / 1000, m[2], m[3], m[4]
                if music is not None and op != "fadeout":
                    music["end"] = t if music["end"] is None else min(music["end"], t)
                if op == "play":
                    music = {"start": t, "end": None, "name": name, "fadein": 0.0, "fadeout": None}
                    self.music.append(music)
                elif op == "fadein":
                    music = {"start": t, "end": None, "name": name, "fadein": int(arg) / 1000, "fadeout": None}
                    self.music.append(music)
                elif op == "fadeout" and music is not None:
                    music["fadeout"] = (t, int(arg) / 1000)
                    music["end"] = t + int(arg) / 1000
                elif op in ("pause", "rewind"):
                    music = None
                continue
            m = self.VOLUME.match(line)
            if m:
                self.volume = int(m[3]) / 128

    def render(self, a, b, only=None, skip=None):
        """The stereo mix from a to b seconds; `only`/`skip` pick the plays."""
        n = int(round((b - a) * RATE))
        out = np.zeros((n, 2))
        for p in self.plays:
            if (only and not only(p)) or (skip and skip(p)):
                continue
            start, _, name, loops, end = p
            end = b if end is None else min(end, b)
            if end <= a or start >= b:
                continue
            clip = self.sounds.get(name)
            i0 = int(round((max(start, a) - a) * RATE))
            i1 = int(round((end - a) * RATE))
            idx = (np.arange(i0, i1) + int(round((a - start) * RATE))) % len(clip)
            out[i0:i1] += clip[idx] * self.volume
        if skip is None and only is None:
            out += self.render_music(a, b, n)
        return out

    def render_music(self, a, b, n):
        out = np.zeros((n, 2))
        for m in self.music:
            end = b if m["end"] is None else min(m["end"], b)
            if end <= a or m["start"] >= b:
                continue
            music = self.sounds.get(m["name"])
            i0 = int(round((max(m["start"], a) - a) * RATE))
            i1 = int(round((end - a) * RATE))
            t = a + np.arange(i0, i1) / RATE          # game time of each sample
            pos = np.round((t - m["start"]) * RATE).astype(int) % len(music)
            g = np.ones(len(t))
            if m["fadein"] > 0:
                g = np.minimum(g, (t - m["start"]) / m["fadein"])
            if m["fadeout"]:
                t0, d = m["fadeout"]
                g = np.minimum(g, np.clip(1 - (t - t0) / d, 0, 1))
            out[i0:i1] += music[pos] * (g * self.volume)[:, None]
        return out

    def amounts(self):
        """The spoken amounts: runs of word clips on channel 1, each lead-in
        starting a new one.  Yields (start, end of speech, clips, question
        start or None)."""
        run = []
        for p in self.plays:
            is_word = p[1] == 1 and (p[2].startswith("number_") or p[2] == QUESTION)
            if run and (not is_word or p[2] in LEAD_INS or p[0] - run[-1][4] > 0.05):
                yield self._amount(run)
                run = []
            if is_word:
                run.append(p)
        if run:
            yield self._amount(run)

    @staticmethod
    def _amount(run):
        question = [p[0] for p in run if p[2] == QUESTION]
        words = [p for p in run if p[2] != QUESTION]
        return words[0][0], words[-1][4], [p[2] for p in words], (question[0] if question else None)


# ------------------------------------------------------------ recognition --

# Words that sound the same: a listener hears "two hundred", whichever of
# them a recogniser writes down.  Both sides of a comparison are written with
# the first spelling.
HOMOPHONES = {"to": "two", "too": "two", "for": "four", "fore": "four", "won": "one", "ate": "eight",
              "sent": "cent", "scent": "cent"}


def normalise(text):
    return re.sub(r"[^a-z' ]", " ", text.lower().replace("-", " ")).split()


def spoken_form(words):
    return [HOMOPHONES.get(w, w) for w in words]


def distance(ref, hyp):
    """Edit distance between two word (or phone) lists."""
    prev = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        cur = [i] + [0] * len(hyp)
        for j, h in enumerate(hyp, 1):
            cur[j] = min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (r != h))
        prev = cur
    return prev[-1]


def recognise(items, tmp, phones=False, jobs=2):
    """Transcribe {name: 16 kHz wav}; returns {name: [words or phones]}."""
    names = sorted(items)
    if not names:
        return {}
    if phones:
        search = ["-allphone", os.path.join(MODEL, "en-us-phone.lm.bin"), "-allphone_ci", "yes",
                  "-beam", "1e-10", "-pbeam", "1e-10", "-lw", "2.0"]
    else:
        search = ["-lm", os.path.join(MODEL, "en-us.lm.bin"), "-dict", os.path.join(MODEL, "cmudict-en-us.dict")]
    parts = [names[i::jobs] for i in range(jobs)]

    def run(k, part):
        ctl = os.path.join(tmp, "ctl%s%d" % ("p" if phones else "w", k))
        hyp = ctl + ".hyp"
        with open(ctl, "w") as f:
            f.write("".join(os.path.splitext(items[n])[0] + "\n" for n in part))
        subprocess.run(["pocketsphinx_batch", "-hmm", os.path.join(MODEL, "en-us"), *search, "-ctl", ctl,
                        "-cepdir", "/", "-cepext", ".wav", "-adcin", "yes", "-adchdr", "44", "-hyp", hyp,
                        "-logfn", "/dev/null", *([] if phones else FAST)], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        got = {}
        with open(hyp) as f:
            for line in f:
                m = re.match(r"^(.*)\((\S+)(?: -?\d+)?\)\s*$", line)
                if m:
                    got[os.path.basename(m[2])] = m[1].split()
        by_file = {os.path.basename(os.path.splitext(items[n])[0]): n for n in part}
        return {by_file[k]: v for k, v in got.items() if k in by_file}

    out = {}
    with ThreadPoolExecutor(jobs) as pool:
        for res in pool.map(lambda kp: run(*kp), enumerate(parts)):
            out.update(res)
    for n in names:
        out.setdefault(n, [])
    if phones:
        out = {n: [p for p in v if p != "SIL" and not p.startswith("+")] for n, v in out.items()}
    else:
        out = {n: [w for w in v if not w.startswith("<") and not w.startswith("[")] for n, v in out.items()}
        out = {n: [re.sub(r"\(\d+\)$", "", w) for w in v] for n, v in out.items()}
    return out


def read_lines(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if line and not line.startswith("#"):
                name, voice, text = [p.strip() for p in line.split("|", 2)]
                rows.append((name, voice, text))
    return rows


def lexicon(path):
    """word -> phones, as the recogniser's phone set spells them: the show's
    own words from its lexicon, the rest from the recogniser's dictionary."""
    out = {}
    with open(os.path.join(MODEL, "cmudict-en-us.dict"), encoding="utf-8", errors="replace") as f:
        for line in f:
            parts = line.split()
            if parts and "(" not in parts[0]:
                out[parts[0].lower()] = parts[1:]
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if line and not line.startswith("#") and ":" in line:
                word, phones = line.split(":", 1)
                out[word.strip().lower()] = [re.sub(r"\d", "", p).upper().replace("AX", "AH") for p in phones.split()]
    return out


# ------------------------------------------------------------------ main ---

def snr_db(speech, background):
    """Speech over background on the 20 ms frames where speech sounds."""
    s = speech.mean(axis=1)
    bg = background.mean(axis=1)
    f = int(RATE * 0.02)
    n = len(s) // f
    es = (s[:n * f].reshape(n, f) ** 2).mean(axis=1)
    eb = (bg[:n * f].reshape(n, f) ** 2).mean(axis=1)
    active = es > max(es.max() * 10 ** (-30 / 10), 1e-9)
    if not active.any():
        return float("inf")
    return 10 * np.log10(es[active].sum() / max(eb[active].sum(), 1e-12))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--lines", required=True, help="the speech source directory (lines files, lexicon)")
    ap.add_argument("--keep", help="keep the mixes and transcripts in this directory")
    ap.add_argument("--verbose", action="store_true", help="print every transcript")
    ap.add_argument("--deals", type=int, default=1, choices=range(1, 21), metavar="N",
                    help="play the games N times over, each dealt differently (1 to 20)")
    args = ap.parse_args()
    for tool in ("pocketsphinx_batch", "sox"):
        if not shutil.which(tool):
            print("speech check: '%s' is missing (scripts/debian-packages.txt)" % tool)
            return 1

    tmp = tempfile.mkdtemp(prefix="bankora-speech-")
    try:
        return check(args, tmp)
    finally:
        if args.keep:
            shutil.rmtree(args.keep, ignore_errors=True)
            shutil.copytree(tmp, args.keep, ignore=shutil.ignore_patterns("game*"))
        shutil.rmtree(tmp, ignore_errors=True)


def check(args, tmp):
    sounds = Sounds(args.data, tmp)
    lex = lexicon(os.path.join(args.lines, "lexicon.txt"))
    clips = os.path.join(tmp, "clips")
    os.makedirs(clips)
    music = sounds.get("background1.ogg")
    refs, words_in, phones_in, snrs, peaks = {}, {}, {}, {}, []

    # The amounts, as the four games spoke them.
    with ThreadPoolExecutor(2) as pool:
        plays = [(d * len(GAMES) + i, game, d) for d in range(args.deals) for i, game in enumerate(GAMES)]
        traces = list(pool.map(lambda g: play_game(args.game, args.data, tmp, g[0], *g[1], deal=g[2]), plays))
    question_pause = lead_silence(sounds.get(QUESTION))
    spoken = set()
    for g, lines in enumerate(traces):
        mix = Mix(lines, sounds)
        for k, (start, end, names, question) in enumerate(mix.amounts()):
            # Each amount once a deal (with the crowd and music of its first time).
            if (g // len(GAMES), tuple(names)) in spoken:
                continue
            spoken.add((g // len(GAMES), tuple(names)))
            # From the first word's clip to the last one's end (each clip
            # carries its pauses); an offer up to the question's first sound.
            a, b = start, end if question is None else question + min(question_pause, 0.25)
            whole = mix.render(a, b)
            peaks.append(np.abs(whole).max())
            speech = mix.render(a, b, only=lambda p: p[1] == 1 and p[2].startswith("number_"))
            snrs["amount %d.%d" % (g, k)] = snr_db(speech, whole - speech)
            key = "amount_%d_%02d" % (g, k)
            path = os.path.join(clips, key + ".wav")
            write_wav16k(path, whole.mean(axis=1), tmp)
            words_in[key] = path
            refs[key] = ("amounts", " ".join(NUMBER_WORDS[n[len("number_"):-len(".wav")]] for n in names))

    # Lines over the music, each at its own place in it.
    rows = read_lines(os.path.join(args.lines, "prompts.txt")) + read_lines(os.path.join(args.lines, "models.txt"))
    for i, (name, _, text) in enumerate(rows):
        clip = sounds.get(name)
        at = int(i * 5.9 * RATE) % (len(music) - len(clip))
        back = music[at:at + len(clip)]
        snrs[name] = snr_db(clip, back)
        group = "prompts" if name in dict((r[0], 1) for r in read_lines(os.path.join(args.lines, "prompts.txt"))) \
            else "remarks"
        path = os.path.join(clips, name)
        write_wav16k(path, (clip + back).mean(axis=1), tmp)
        words_in[name] = path
        refs[name] = (group, " ".join(normalise(text)))

    # The answers and the question, decoded into phones.
    for name, _, text in read_lines(os.path.join(args.lines, "players.txt")) + [(QUESTION, "", "bankora")]:
        spoken = " ".join(normalise(text)).replace("day voo", "devu")
        phones = []
        for w in spoken.split():
            phones += lex.get(w) or []
        if not phones:
            continue
        path = os.path.join(clips, "ph_" + name)
        write_wav16k(path, sounds.get(name).mean(axis=1), tmp)
        phones_in[name] = path
        refs[name] = ("question" if name == QUESTION else "answers", " ".join(phones))

    got = recognise(words_in, tmp)
    got.update(recognise(phones_in, tmp, phones=True, jobs=1))

    totals = {}
    for key, (group, ref) in sorted(refs.items()):
        r = ref.split()
        h = got.get(key, [])
        if group not in ("answers", "question"):
            r, h = spoken_form(r), spoken_form(h)
        e = distance(r, h)
        t = totals.setdefault(group, [0, 0, 0, 0])
        t[0] += e
        t[1] += len(r)
        t[2] += e == 0
        t[3] += 1
        if args.verbose or (e and group != "amounts"):
            print("  %-22s %-9s %2d/%-2d  said: %s\n%46s heard: %s" % (key, group, e, len(r), ref, "", " ".join(h)))
    amount_errors = [(k, refs[k][1], " ".join(got.get(k, []))) for k in sorted(refs) if refs[k][0] == "amounts"
                     and distance(spoken_form(refs[k][1].split()), spoken_form(got.get(k, [])))]
    for k, said, heard in amount_errors[:12 if not args.verbose else 0]:
        print("  %-22s said: %s\n  %22s heard: %s" % (k, said, "", heard))

    # Loudest clip a channel may hold, all at once, at volume 10.
    roles = {"speech channel": r"^(number_|bankora|heartbeat|breaktime)",
             "opening channel": r"^(openbox|sfx_model|crowd_|exchangecase)",
             "first free channel": r"^(phonering|player_|choose)",
             "music": r"^background1"}
    stack = 0.0
    loudest = {}
    for role, pat in roles.items():
        names = [n for n in os.listdir(sounds.dir) if re.match(pat, n)]
        name = max(names, key=lambda n: np.abs(sounds.get(n)).max())
        loudest[role] = (name, np.abs(sounds.get(name)).max())
        stack += loudest[role][1]

    failed = []
    print("\nSpeech intelligibility in the game's mix (pocketsphinx, general US-English model)")
    print("  %-9s %8s %10s %12s %8s" % ("group", "items", "errors", "error rate", "limit"))
    for group in ("amounts", "prompts", "remarks", "answers", "question"):
        e, n, right, items = totals.get(group, [0, 0, 0, 0])
        rate = e / n if n else 0.0
        unit = "phones" if group in ("answers", "question") else "words"
        print("  %-9s %8d %4d/%-4d %s %6.1f %% %6.1f %%   (%d of %d heard right)"
              % (group, items, e, n, unit[0], 100 * rate, 100 * LIMITS[group], right, items))
        if rate > LIMITS[group]:
            failed.append("%s error rate %.1f %% > %.1f %%" % (group, 100 * rate, 100 * LIMITS[group]))
    amount_snr = [v for k, v in snrs.items() if k.startswith("amount")]
    line_snr = [v for k, v in snrs.items() if not k.startswith("amount")]
    print("  speech over crowd and music: amounts worst %.1f dB, median %.1f dB; lines over music worst %.1f dB"
          % (min(amount_snr), float(np.median(amount_snr)), min(line_snr)))
    worst = min(amount_snr + line_snr)
    if worst < LIMITS["min_snr_db"]:
        failed.append("speech only %.1f dB above crowd and music" % worst)
    print("  peaks at volume 10: amounts as mixed %.2f (%.1f dBFS); every channel busy %.2f (%s)"
          % (max(peaks), 20 * np.log10(max(peaks)), stack,
             ", ".join("%s %.2f" % (v[0], v[1]) for v in loudest.values())))
    if stack > LIMITS["peak"] or max(peaks) > LIMITS["peak"]:
        failed.append("the mix clips at volume 10")
    if failed:
        print("FAILED: " + "; ".join(failed))
        return 1
    print("all within limits")
    return 0


if __name__ == "__main__":
    sys.exit(main())
