"""Prints how well detection finds dates and phone numbers in the annotated fixtures.

Usage: python bench/detection_quality.py   (with the engine environment's interpreter)

Each fixture under tests/engine/fixtures/detection is a text in which every date and
phone number is marked as ⟦CATEGORY|text⟧. The detector is built as the engine entry
builds it for the fixture's language. Per language and category the script prints the
marked details, how many of them end up wholly replaced (recall), and how many findings
of the category cover no marked detail (false detections, as a share of all findings).
"""

import re
import sys
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "python"))

from zara_deroru.detector import Detector  # noqa: E402
from zara_deroru.models import MODELS, PHONE_REGIONS, load_model  # noqa: E402
from zara_deroru.redaction import TextUnit  # noqa: E402

FIXTURES = ROOT / "tests" / "engine" / "fixtures" / "detection"
MARK = re.compile(r"⟦(?P<category>[A-Z]+)\|(?P<text>[^⟧]*)⟧")
CATEGORIES = ("DATE", "PHONE")


def unmarked(marked):
    """The plain text and its marked spans as (start, end, category)."""
    parts, spans, position, consumed = [], [], 0, 0
    for match in MARK.finditer(marked):
        parts.append(marked[consumed:match.start()])
        position += match.start() - consumed
        spans.append((position, position + len(match["text"]), match["category"]))
        parts.append(match["text"])
        position += len(match["text"])
        consumed = match.end()
    parts.append(marked[consumed:])
    return "".join(parts), spans


def score(detector, path):
    """Counts of marked, replaced, found and false findings per category in one fixture."""
    text, spans = unmarked(path.read_text("utf-8"))
    # A plain-text document is one unit; its projection keeps every offset of a text
    # with line feeds only.
    unit = TextUnit.project(text)
    detections = next(detector.batch([unit.text]))
    counts = Counter()
    for start, end, category in spans:
        counts[category, "marked"] += 1
        covered = {i for d in detections if d.category == category for i in range(d.start, d.end)}
        if set(range(start, end)) <= covered:
            counts[category, "replaced"] += 1
        else:
            print(f"  missed {category} in {path.name}: {text[start:end]!r}")
    for d in detections:
        if d.category in CATEGORIES:
            counts[d.category, "found"] += 1
            if not any(c == d.category and s < d.end and d.start < e for s, e, c in spans):
                counts[d.category, "false"] += 1
                print(f"  false {d.category} in {path.name}: {d.value!r}")
    return counts


def main():
    print(f"{'language':8} {'category':8} {'marked':>6} {'replaced':>8} {'recall':>6} {'found':>5} {'false':>5} {'share':>6}")
    for language in MODELS:
        detector = Detector(load_model(language), PHONE_REGIONS[language])
        totals = Counter()
        for path in sorted(FIXTURES.glob(f"{language}-*.txt")):
            totals += score(detector, path)
        for category in CATEGORIES:
            marked, replaced = totals[category, "marked"], totals[category, "replaced"]
            found, false = totals[category, "found"], totals[category, "false"]
            recall = replaced / marked if marked else 1.0
            share = false / found if found else 0.0
            print(f"{language:8} {category:8} {marked:6} {replaced:8} {recall:6.2f} {found:5} {false:5} {share:6.1%}")


if __name__ == "__main__":
    main()
