#!/usr/bin/python3
"""Synthesize one group of Bankora's spoken clips.

    make_speech.py --list LINES_FILE      print the clip names of a group
    make_speech.py LINES_FILE OUT_DIR     make the clips

A lines file holds "file | voice | text" rows.  Every clip comes out at
22050 Hz, 16-bit mono, levelled to the same loudness and trimmed of
leading and trailing silence so that word clips played one after another
flow like one sentence.
"""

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
VOICES = {
    # The presenters.  Quill (US) also reads the amounts, so the words of
    # an offer and its question come in one voice.
    "host": ("flite", "rms", [], ["bass", "+2", "treble", "+1"]),
    "quill": ("flite", "rms", [], ["bass", "+2", "treble", "+1", "reverb", "12", "50", "30"]),
    "tobin": ("flite", "awb", [], ["bass", "+2", "reverb", "12", "50", "30"]),
    # The models: two engines, pitched and paced apart.
    "amber": ("festival", SLT, [], ["reverb", "15", "50", "35"]),
    "bree": ("festival", SLT, [], ["pitch", "230", "tempo", "1.08", "reverb", "15", "50", "35"]),
    "coral": ("flite", "slt", [], ["pitch", "90", "reverb", "15", "50", "35"]),
    "dawn": ("festival", SLT, [], ["pitch", "-160", "tempo", "0.93", "reverb", "15", "50", "35"]),
    "eve": ("espeak", "en-gb+f4", ["-s", "150", "-p", "62"], ["lowpass", "6000", "reverb", "15", "50", "35"]),
    "flora": ("espeak", "en-us+f2", ["-s", "160", "-p", "55"], ["lowpass", "6000", "reverb", "15", "50", "35"]),
    # The contestant.
    "man": ("flite", "kal16", [], ["pitch", "120", "tempo", "1.05", "bass", "+3"]),
    "woman": ("festival", SLT, [], ["pitch", "300", "tempo", "1.12"]),
    # Treated voices.
    "robot": ("flite", "kal", [], ["pitch", "-250", "echo", "0.8", "0.85", "6", "0.55", "echo", "0.8", "0.7",
                                   "11", "0.35", "tremolo", "48", "45", "overdrive", "8", "highpass", "180"]),
    "alien": ("espeak", "en-us+m3", ["-s", "135", "-p", "90"],
              ["pitch", "450", "flanger", "0", "3", "0", "60", "0.6", "sine", "25", "lin",
               "tremolo", "9", "40", "echo", "0.8", "0.6", "45", "0.3"]),
}


def rows_of(path, sep, parts):
    """The non-comment lines of a file, each split into parts."""
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if line and not line.startswith("#"):
                yield [p.strip() for p in line.split(sep, parts - 1)]


def read_lines(path):
    rows = []
    for name, voice, text in rows_of(path, "|", 3):
        if voice not in VOICES:
            raise SystemExit("%s: unknown voice %r" % (path, voice))
        rows.append((name, voice, text))
    return rows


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


def synthesize(rows, tmp, pool):
    """Raw engine output for every row, in tmp; returns {name: path}.
    The engines spend most of their time starting up, so they run side by
    side."""
    raw = {}
    fest = []
    jobs = []
    for name, voice, text in rows:
        engine, ev, opts, _ = VOICES[voice]
        path = os.path.join(tmp, "raw_" + name)
        raw[name] = path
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


def finish(src, dst, effects, tmp):
    mid = os.path.join(tmp, "fx_" + os.path.basename(dst))
    audio.sox(src, "-r", audio.RATE, "-c", "1", "-b", "16", mid, "highpass", "60", *effects,
              "rate", "-v", audio.RATE)
    chans, _ = audio.read_wav(mid)
    chans = audio.trim(chans, threshold_db=-42)
    chans = audio.level(chans, target_db=-17.0, peak_db=-1.0)
    chans = audio.trim(chans)
    audio.write_wav(dst, chans)


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        print(";".join(r[0] for r in read_lines(argv[2])))
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    rows = read_lines(argv[1])
    out = argv[2]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(4) as pool:
        raw = synthesize(rows, tmp, pool)
        jobs = [pool.submit(finish, raw[name], os.path.join(out, name), VOICES[voice][3], tmp)
                for name, voice, _ in rows]
        for j in jobs:
            j.result()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
