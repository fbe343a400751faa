"""Measures the document-language guess: how often it names the right language, a wrong
one or none, over texts of growing length, and how long a guess takes.

Usage: python language_detection.py [SAMPLES]

The texts are the benchmark generator's paragraphs (seeded, so every run measures the same
texts), one to eight at a time, and the annotated detection documents of the engine tests.
"""

import random
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path[:0] = [str(ROOT / "python"), str(Path(__file__).parent)]

from generate_documents import LANGUAGES, paragraph  # noqa: E402
from zara_deroru.detection import language  # noqa: E402


def measure(samples):
    rng = random.Random(7)
    print(f"{'paragraphs':>10} {'right':>7} {'wrong':>7} {'none':>7}")
    for count in (1, 2, 4, 8):
        tally = {"right": 0, "wrong": 0, "none": 0}
        for code, profile in LANGUAGES.items():
            for _ in range(samples):
                guess = language.identify([paragraph(rng, profile) for _ in range(count)]).language
                tally["none" if guess is None else "right" if guess == code else "wrong"] += 1
        total = samples * len(LANGUAGES)
        print(f"{count:>10}" + "".join(f" {tally[k] / total:>7.1%}" for k in ("right", "wrong", "none")))

    documents = sorted((ROOT / "tests" / "engine" / "fixtures" / "detection").glob("??-*"))
    named = [(path.name, language.identify([path.read_text()]).language) for path in documents]
    right = sum(guess == name[:2] for name, guess in named)
    print(f"annotated documents: {right} of {len(named)} right;",
          ", ".join(f"{name}: {guess}" for name, guess in named if guess != name[:2]) or "no misses")

    text = [paragraph(rng, LANGUAGES["de"]) for _ in range(2000)]
    started = time.perf_counter()
    language.identify(text)
    print(f"guess over {language.MAX_WORDS} words: {(time.perf_counter() - started) * 1000:.1f} ms")


if __name__ == "__main__":
    measure(int(sys.argv[1]) if len(sys.argv) > 1 else 200)
