#!/usr/bin/python3
"""Does an effect make a line harder to follow?  For every spoken line whose
voice has effects (pitch, pace, room, treatment), the clip as shipped and the
same engine's output without the effects (levelled and trimmed alike) are
transcribed alone by the recogniser of speech_check.py, and their error rates
printed side by side: words for remarks and prompts, phones against the
lexicon for the contestant's answers.  A clip whose errors at least
double (or go from none to some) is marked.

    effects_check.py --data DATA_DIR --lines SPEECH_DIR

Prints figures only (docs/audio.md); it makes the dry clips itself, with
the engines the asset build uses.
"""

import argparse
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "assets", "sfx"))

import make_speech  # noqa: E402
import speech_check as sc  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", required=True)
    ap.add_argument("--lines", required=True)
    args = ap.parse_args()
    lex = sc.lexicon(os.path.join(args.lines, "lexicon.txt"))
    rows = []
    for group in ("prompts", "models", "players"):
        for name, voice, text, pad in make_speech.read_lines(os.path.join(args.lines, group + ".txt")):
            if make_speech.voice_of(voice)[3]:
                rows.append((group, name, voice, text, pad))
    with tempfile.TemporaryDirectory() as tmp:
        from concurrent.futures import ThreadPoolExecutor
        with ThreadPoolExecutor(2) as pool:
            raw = make_speech.synthesize([(n, v, t, p) for _, n, v, t, p in rows], tmp, pool)
        words, phones, refs = {}, {}, {}
        for group, name, voice, text, pad in rows:
            dry = os.path.join(tmp, "dry_" + name)
            make_speech.finish(raw[name], dry, [], tmp, pad)
            ref = " ".join(sc.normalise(text))
            use_phones = group == "players"
            if use_phones:
                ref = " ".join(p for w in ref.replace("day voo", "devu").split() for p in lex.get(w, []))
            for kind, path in (("dry", dry), ("shipped", os.path.join(args.data, "sfx", name))):
                key = kind + "_" + name
                out = os.path.join(tmp, "16k_" + key)
                samples, _ = sc.read_wav(path)
                sc.write_wav16k(out, samples.mean(axis=1), tmp)
                (phones if use_phones else words)[key] = out
            refs[name] = (ref, use_phones, voice)
        got = sc.recognise(words, tmp)
        got.update(sc.recognise(phones, tmp, phones=True, jobs=1))
    print("Effects against the dry engine output, each clip transcribed alone")
    print("  %-22s %-6s %10s %10s" % ("clip", "voice", "dry", "shipped"))
    doubled = 0
    for name in sorted(refs):
        ref, use_phones, voice = refs[name]
        r = ref.split()
        conv = (lambda x: x) if use_phones else sc.spoken_form
        e = [sc.distance(conv(r), conv(got.get(k + "_" + name, []))) for k in ("dry", "shipped")]
        worse = e[1] > e[0] and e[1] >= 2 * e[0]
        doubled += worse
        print("  %-22s %-6s %4d/%-2d %s %4d/%-2d %s%s" % (name, voice, e[0], len(r), "p" if use_phones else "w",
                                                        e[1], len(r), "p" if use_phones else "w",
                                                        "   doubled" if worse else ""))
    print("  %d of %d clips at least double their errors with the effects" % (doubled, len(refs)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
