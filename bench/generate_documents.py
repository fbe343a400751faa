"""Writes long documents of every supported kind for the engine benchmarks.

Usage: python generate_documents.py OUT_DIR [PARAGRAPHS]

Each paragraph mixes plain prose with the details the engine looks for (names, places,
dates, e-mail addresses, phone numbers, coordinate pairs), so a run exercises detection,
numbering and writing at the scale of a long report or a feature-length subtitle file.
"""

import random
import sys
from pathlib import Path

import docx

PEOPLE = ["John Smith", "Anna Meier", "Maria Garcia", "Peter Miller", "Sarah Johnson", "Emily Davis"]
PLACES = ["Vienna", "London", "Berlin", "Paris", "Madrid", "Boston"]
DATES = ["12 March 2024", "March 12, 2024", "2024-03-12", "Monday"]
FILLER = (
    "The committee reviewed the quarterly figures and agreed to revisit the budget "
    "after the summer, noting that several items remain open."
)


def paragraph(rng, index):
    person, other = rng.sample(PEOPLE, 2)
    return (
        f"{person} met {other} in {rng.choice(PLACES)} on {rng.choice(DATES)}. {FILLER} "
        f"Contact {person.split()[0].lower()}{index}@example.com or +43 1 {rng.randrange(1000000, 9999999)}; "
        f"site at {rng.uniform(-80, 80):.4f}, {rng.uniform(-170, 170):.4f}."
    )


def timestamp(seconds):
    return f"{seconds // 3600:02}:{seconds // 60 % 60:02}:{seconds % 60:02},000"


def main():
    out = Path(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    out.mkdir(parents=True, exist_ok=True)
    rng = random.Random(7)
    texts = [paragraph(rng, i) for i in range(count)]

    (out / "long.txt").write_text("\n\n".join(texts) + "\n", "utf-8")
    (out / "long.md").write_text(
        "".join(f"## Item {i}\n\n- **Note:** {t}\n- [link](https://example.com/{i})\n\n" for i, t in enumerate(texts)),
        "utf-8",
    )
    (out / "long.srt").write_text(
        "".join(f"{i + 1}\n{timestamp(2 * i)} --> {timestamp(2 * i + 1)}\n{t}\n\n" for i, t in enumerate(texts)),
        "utf-8",
    )
    document = docx.Document()
    for text in texts:
        document.add_paragraph(text)
    document.save(out / "long.docx")


if __name__ == "__main__":
    main()
