#!/usr/bin/python3
"""Synthesize one group of Bankora's spoken clips.

    make_speech.py --list LINES_FILE      print the clip names of a group
    make_speech.py LINES_FILE OUT_DIR     make the clips

A lines file holds "file | voice | text" rows (the voice's name, for a
flite voice perhaps followed by the line's own pace: "host 0.9" is a
little quicker than the voice's own), and word clips a fourth
field "before after": the silence, in ms, the clip carries before and after
its sound.  The game plays the words of an amount back to back, so these
silences are the pauses between words: short ones between the words of a
number, longer ones after a lead-in and before the show's question.  A
word clip may name, in a fifth field, a phrase it is cut from ("one
hundred" for "one"): the voice then says the whole phrase and the clip
keeps only the word, with the onset and the pitch it has there rather than
the fall of a word said on its own (flite voices only).  Every
clip comes out at 22050 Hz, 16-bit mono, levelled to the same loudness with
its peaks held under the speech ceiling (audio.SPEECH_PEAK_DB), so that
speech, crowd and music together never clip.
"""

import array
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import audio  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
LEXICON = os.path.join(HERE, "..", "speech", "lexicon.txt")
SLT = "voice_cmu_us_slt_arctic_hts"

# voice -> (engine, engine voice, engine options, sox effects after resampling)
#
# Chosen by how well a recogniser follows them (tests/speech_check.py,
# docs/audio.md).  The presenters and the amounts share one clear voice in
# one (dry) room: the number clips are spoken in both shows, so a presenter
# who sounds like the amounts never changes voice in mid-sentence.  Effects
# stay light: pitch shifts of more than a few semitones, low-pass filters
# and long reverbs made the lines hard to follow, and even a small room
# doubled the errors of three models' remarks (tests/effects_check.py),
# so the models are dry too.
HOST = ("flite", "kal16", [], [])
VOICES = {
    # The presenters: Quill (US), Tobin (UK), and the amounts.
    "host": HOST,
    "quill": HOST,
    "tobin": HOST,
    # The models: three engines, all pitched down a little.  The
    # recogniser follows these voices far better a semitone or two lower
    # (festival slt dry: 17 of 49 words of the remarks missed; 100 cents
    # lower and a little slower: 3), while higher pitches garbled them.
    "amber": ("festival", SLT, [], ["pitch", "-100", "tempo", "0.96"]),
    "bree": ("festival", SLT, [], ["pitch", "-250", "tempo", "0.92"]),
    "coral": ("flite", "slt", [], ["pitch", "-100"]),
    "dawn": ("flite", "slt", [], ["pitch", "-200"]),
    "eve": ("espeak", "en-us+f2", ["-s", "155"], ["pitch", "-200"]),
    "flora": ("festival", SLT, [], ["pitch", "-150", "tempo", "0.92"]),
    # The contestant.  Both decode nearest the lexicon's "Devu" in these
    # voices (tests/speech_check.py, answers).
    "man": ("flite", "rms", [], ["bass", "+3"]),
    "woman": ("flite", "slt", [], ["pitch", "-250", "tempo", "1.06"]),
    # Treated voices: still a voice underneath.
    "robot": ("flite", "rms", [], ["pitch", "-100", "echo", "0.8", "0.7", "6", "0.4", "tremolo", "48", "15",
                                   "highpass", "150"]),
    "alien": ("flite", "awb", [],
              ["pitch", "200", "flanger", "0", "1", "0", "30", "0.5", "sine", "25", "lin",
               "tremolo", "9", "25"]),
}


def voice_of(field):
    """(engine, engine voice, engine options, effects) of a row's voice
    field: a voice's name, for a flite voice optionally followed by the
    pace of that one line (how many times longer than the voice's own the
    sounds are drawn out: 0.9 a little quicker, 1.1 a little slower)."""
    name, _, pace = field.partition(" ")
    engine, ev, opts, effects = VOICES[name]
    if pace:
        opts = opts + ["--setf", "duration_stretch=" + pace]
    return engine, ev, opts, effects


def rows_of(path, sep, parts):
    """The non-comment lines of a file, each split into parts."""
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if line and not line.startswith("#"):
                yield [p.strip() for p in line.split(sep, parts - 1)]


def read_lines(path, carriers=None):
    """(file, voice, text, (silence before, after in ms)) of every row;
    the phrases word clips are cut from go into `carriers` {file: phrase}."""
    rows = []
    for fields in rows_of(path, "|", 5):
        if len(fields) < 3:
            raise SystemExit("%s: a row needs file | voice | text" % path)
        name, voice, text = fields[:3]
        voice_name, _, pace = voice.partition(" ")
        if voice_name not in VOICES:
            raise SystemExit("%s: unknown voice %r" % (path, voice_name))
        if pace:
            try:
                ok = 0.5 <= float(pace) <= 2.0
            except ValueError:
                ok = False
            if not ok or VOICES[voice_name][0] != "flite":
                raise SystemExit("%s: %s: a pace is a number from 0.5 to 2.0, for a flite voice" % (path, name))
        pad = (6, 6)
        if len(fields) == 5:
            if VOICES[voice_name][0] != "flite" or _words_in(text, fields[4]) is None:
                raise SystemExit("%s: %s: a phrase to cut from holds the text, for a flite voice" % (path, name))
            if carriers is not None:
                carriers[name] = fields[4]
        if len(fields) >= 4:
            try:
                before, after = (int(v) for v in fields[3].split())
            except ValueError:
                raise SystemExit("%s: %s: silence must be two whole numbers of ms" % (path, name))
            if not (0 <= before <= 1000 and 0 <= after <= 1000):
                raise SystemExit("%s: %s: silence outside 0..1000 ms" % (path, name))
            pad = (before, after)
        rows.append((name, voice, text, pad))
    return rows


def _words(text):
    return [w.strip(".,!?;:").lower() for w in text.split()]


def _words_in(text, phrase):
    """Where the words of text start among the phrase's words, or None."""
    want, have = _words(text), _words(phrase)
    for i in range(len(have) - len(want) + 1):
        if have[i:i + len(want)] == want:
            return i
    return None


def _flite_segments(voice, opts, text, wav):
    """Synthesize text into wav; its segments as [(phone, end in s)]."""
    cmd = ["flite", "-voice", voice, "-add_lex", LEXICON] + opts + ["-psdur", "-t", text, "-o", wav]
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout.split()
    return [(seg.rsplit(":", 1)[0], float(seg.rsplit(":", 1)[1])) for seg in out]


def cut_from_phrase(voice, opts, text, phrase, path, tmp):
    """Say the phrase and keep only text's words of it, from the start of
    their first sound to the end of their last (the voice's own segment
    timings; the edges faded over 3 ms against clicks)."""
    base = os.path.join(tmp, "phrase_" + os.path.basename(path))
    segs = _flite_segments(voice, opts, phrase, base)
    start = _words_in(text, phrase)
    before = " ".join(phrase.split()[:start])
    skip = [p for p, _ in _flite_segments(voice, opts, before, "none") if p != "pau"] if before else []
    mine = [p for p, _ in _flite_segments(voice, opts, text, "none") if p != "pau"]
    spans, t0 = [], 0.0
    for ph, t1 in segs:
        if ph != "pau":
            spans.append((ph, t0, t1))
        t0 = t1
    got = [p for p, _, _ in spans[len(skip):len(skip) + len(mine)]]
    if [p for p, _, _ in spans[:len(skip)]] != skip or got != mine:
        raise SystemExit("%s: the voice says %r differently inside %r" % (os.path.basename(path), text, phrase))
    chans, rate = audio.read_wav(base)
    a = int(round(spans[len(skip)][1] * rate))
    b = int(round(spans[len(skip) + len(mine) - 1][2] * rate))
    out = [array.array("f", ch[a:b]) for ch in chans]
    audio.fade(out, int(rate * 0.003), int(rate * 0.003))
    audio.write_wav(path, out, rate)


def _scheme_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def _festival_lexicon():
    """The flite lexicon lines turned into festival entries."""
    out = []
    for word, phones in rows_of(LEXICON, ":", 2):
        sylls, cur = [], []
        for ph in phones.split():
            if ph[-1].isdigit():
                cur.append(ph[:-1])
                sylls.append((cur, int(ph[-1]) and 1))
                cur = []
            else:
                cur.append(ph)
        if cur and sylls:
            sylls[-1][0].extend(cur)
        body = " ".join("((%s) %d)" % (" ".join(c), st) for c, st in sylls)
        out.append("(lex.add.entry '(%s nil (%s)))" % (_scheme_string(word), body))
    return out


def synthesize(rows, tmp, pool, carriers=None):
    """Raw engine output for every row, in tmp; returns {name: path}.
    The engines spend most of their time starting up, so they run side by
    side.  Rows named in carriers are cut from their phrase."""
    raw = {}
    fest = []
    jobs = []
    for name, voice, text, _ in rows:
        engine, ev, opts, _ = voice_of(voice)
        path = os.path.join(tmp, "raw_" + name)
        raw[name] = path
        if carriers and name in carriers:
            jobs.append(pool.submit(cut_from_phrase, ev, opts, text, carriers[name], path, tmp))
            continue
        if engine == "flite":
            cmd = ["flite", "-voice", ev, "-add_lex", LEXICON] + opts + ["-t", text, "-o", path]
        elif engine == "espeak":
            cmd = ["espeak-ng", "-v", ev] + opts + ["-w", path, text]
        else:
            fest.append((ev, text, path))
            continue
        jobs.append(pool.submit(subprocess.run, cmd, check=True, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL))
    if fest:
        jobs.append(pool.submit(_festival, fest, tmp))
    for j in jobs:
        j.result()
    return raw


def _festival(fest, tmp):
    if fest:
        script = ["(%s)" % fest[0][0]] + _festival_lexicon()
        for ev, text, path in fest:
            script.append("(utt.save.wave (SynthText %s) %s 'riff)" % (_scheme_string(text), _scheme_string(path)))
        sp = os.path.join(tmp, "batch.scm")
        with open(sp, "w", encoding="utf-8") as f:
            f.write("\n".join(script) + "\n")
        subprocess.run(["festival", "-b", sp], check=True, stdout=subprocess.DEVNULL)


def finish(src, dst, effects, tmp, pad):
    """Effects, then level, limit the rare peaks, level again and give the
    clip its own silence before and after."""
    base = os.path.join(tmp, os.path.basename(dst))
    audio.sox(src, "-r", audio.RATE, "-c", "1", "-b", "16", base + ".fx.wav", "highpass", "60", *effects,
              "rate", "-v", audio.RATE)
    chans, _ = audio.read_wav(base + ".fx.wav")
    chans = audio.trim(chans, threshold_db=audio.db(audio.active_rms(chans)) - 30)
    audio.write_wav(base + ".lv.wav", audio.level(chans, target_db=-18.0, peak_db=-0.5))
    # A fast limiter 5 dB above the speech level: only plosives reach it.
    audio.sox(base + ".lv.wav", base + ".lim.wav", "compand", "0.001,0.06", "-90,-90,-13,-13,0,-12.5",
              "0", "-90", "0.002")
    chans, _ = audio.read_wav(base + ".lim.wav")
    chans = audio.level(chans, target_db=audio.SPEECH_RMS_DB, peak_db=audio.SPEECH_PEAK_DB)
    chans = audio.trim(chans, threshold_db=audio.SPEECH_RMS_DB - 28, margin_ms=5)
    silence = [audio.zeros(int(audio.RATE * max(0, ms - 5) / 1000)) for ms in pad]
    audio.write_wav(dst, [silence[0] + chans[0] + silence[1]])


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        print(";".join(r[0] for r in read_lines(argv[2])))
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    carriers = {}
    rows = read_lines(argv[1], carriers)
    out = argv[2]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(4) as pool:
        raw = synthesize(rows, tmp, pool, carriers)
        jobs = [pool.submit(finish, raw[name], os.path.join(out, name), voice_of(voice)[3], tmp, pad)
                for name, voice, _, pad in rows]
        for j in jobs:
            j.result()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
