"""Prints how well the engine redacts annotated documents, beside the targets.

Usage: python bench/detection_quality.py [-v] [FOLDER...]   (with the engine environment's
interpreter; without folders, the French test documents, the French held-out documents
and the date and phone texts of every language)

Each document is redacted by the engine entry as the host runs it, and the output is read
against the document's marks (see tests/engine/annotated_documents.py). Per folder and
language the script prints:
- name recall: the marked persons and places of which no character stays readable;
- stray share: the share of person and place replacements that touch no marked detail;
- details left readable: marked e-mail addresses, phone numbers, IBANs, card numbers,
  dates and street addresses with something left readable, and the share of each kind's
  replacements that touch no marked detail;
- words lost: words of the original gone from the output with no placeholder in their place;
- labels swallowed: marked labels, salutations and formulas not left as they were;
- joined lines: replacements that stand for text on both sides of a line break.
With -v it lists the texts behind each miss. The French figures are measured with the
real French pipeline; the other languages run with the stand-ins of the test environment.
"""

import sys
import tempfile
from collections import Counter, defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "engine"))

import annotated_documents as annotated  # noqa: E402

FOLDERS = (
    annotated.FIXTURES / "french_quality",
    ROOT / "bench" / "held_out",
    annotated.FIXTURES / "detection",
)
NAME_RECALL_TARGET = 0.95
STRAY_SHARE_TARGET = 0.05


def measure(paths):
    """The scores of the documents at paths, by language."""
    scores = defaultdict(list)
    with tempfile.TemporaryDirectory() as folder:
        for index, path in enumerate(paths):
            document = annotated.load(path)
            work = Path(folder) / str(index)
            work.mkdir()
            _, output = annotated.redact(document, work)
            reading = annotated.read(document.text, output)
            scores[document.language].append(annotated.score(document, reading))
    return scores


def _count(scores, field):
    """Per kind, how many texts the scores list under field, and the texts."""
    counts, texts = Counter(), defaultdict(list)
    for s in scores:
        for kind, values in getattr(s, field).items():
            counts[kind] += len(values)
            texts[kind] += [f"{s.name}: {value!r}" for value in values]
    return counts, texts


def report(title, scores, verbose):
    replaced, _ = _count(scores, "replaced")
    readable, readable_texts = _count(scores, "readable")
    found, _ = _count(scores, "found")
    stray, stray_texts = _count(scores, "stray")
    marked = replaced + readable
    print(f"\n{title} ({len(scores)} documents)")
    if any(marked[kind] for kind in annotated.NAMES):
        print(f"  {'names':9} {'marked':>6} {'recall':>7} {'target':>7}   "
              f"{'found':>5} {'stray':>5} {'share':>7} {'target':>7}")
        for kind in (*annotated.NAMES, None):
            kinds = (kind,) if kind else annotated.NAMES
            names, hits = sum(marked[k] for k in kinds), sum(replaced[k] for k in kinds)
            placed, astray = sum(found[k] for k in kinds), sum(stray[k] for k in kinds)
            targets = (f"≥ {NAME_RECALL_TARGET}", f"≤ {STRAY_SHARE_TARGET:.0%}") if kind else ("", "")
            print(f"  {kind or 'together':9} {names:6} {hits / max(names, 1):7.2f} {targets[0]:>7}   "
                  f"{placed:5} {astray:5} {astray / max(placed, 1):7.1%} {targets[1]:>7}")
    print(f"  {'details':9} {'marked':>6} {'readable':>8} {'target':>7}   {'found':>5} {'stray':>5} {'share':>7}")
    for kind, placeholder in annotated.DETAILS.items():
        if marked[kind]:
            # A street address is replaced by a place's placeholder, whose strays the names count.
            placed, astray = (found[kind], stray[kind]) if kind == placeholder else (0, 0)
            print(f"  {kind:9} {marked[kind]:6} {readable[kind]:8} {0:7}   "
                  f"{placed:5} {astray:5} {astray / max(placed, 1):7.1%}")
    lost = [f"{s.name}: {word!r}" for s in scores for word in s.lost_words]
    swallowed = [f"{s.name}: {text!r}" for s in scores for text in s.swallowed]
    joined = [f"{s.name}: {text!r}" for s in scores for text in s.joined_lines]
    print(f"  words lost {len(lost)} (target 0), labels swallowed {len(swallowed)} (target 0), "
          f"joined lines {len(joined)} (target 0)")
    if verbose:
        for heading, texts in (
            *((f"readable {kind}", readable_texts[kind]) for kind in readable_texts),
            *((f"stray {kind}", stray_texts[kind]) for kind in stray_texts),
            ("lost", lost), ("swallowed", swallowed), ("joined", joined),
        ):
            for text in texts:
                print(f"    {heading}: {text}")


def main(args):
    verbose = "-v" in args
    folders = [Path(a) for a in args if a != "-v"] or FOLDERS
    for folder in folders:
        for language, scores in sorted(measure(annotated.fixture_documents(folder)).items()):
            report(f"{folder.relative_to(ROOT) if folder.is_relative_to(ROOT) else folder} [{language}]",
                   scores, verbose)


if __name__ == "__main__":
    main(sys.argv[1:])
