"""How the time to read a Word document grows with the depth at which its text lies:
the same number of text elements, flat in the body, deep inside nested content controls,
and inside text boxes nested in one another. Prints milliseconds per text element; the
three rows should stay close.

Usage: build/engine-env/bin/python bench/docx_nesting.py [TEXT_ELEMENTS]
"""

import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "python"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "engine"))

from docx_builder import package, paragraph, run  # noqa: E402
from zara_deroru.formats.docx.document import DocxFile  # noqa: E402

# libxml2 refuses trees deeper than 256 elements; these stay just below (two a level).
DEPTH = 120
BOX = '<w:r><w:pict><v:shape><v:textbox><w:txbxContent>{}</w:txbxContent></v:textbox></v:shape></w:pict></w:r>'


def flat(count):
    return "".join(paragraph(run(f"word {i}")) for i in range(count))


def in_controls(count):
    opening = "<w:sdt><w:sdtContent>" * DEPTH
    closing = "</w:sdtContent></w:sdt>" * DEPTH
    return paragraph(opening + "".join(run(f"word {i}") for i in range(count)) + closing)


def in_boxes(count):
    levels = 2 * DEPTH // 9
    inner = "".join(paragraph(run(f"word {i}")) for i in range(count - levels))
    for level in range(levels):
        inner = paragraph(run(f"box {level}"), BOX.format(inner))
    return inner


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 20_000
    for name, body in (("flat", flat), ("nested content controls", in_controls), ("nested text boxes", in_boxes)):
        data = package(body(count))
        started = time.perf_counter()
        prepared = DocxFile(data)
        elapsed = time.perf_counter() - started
        elements = sum(len(passage.slots) for _, passage in prepared.passages)
        print(f"{name:>24}: {elements} text elements, {1000 * elapsed / elements:.4f} ms each")


if __name__ == "__main__":
    main()
