"""The benchmark row of PDF documents: a 100-page text PDF redacted by the engine with the
real French pipeline against the same text as a .txt, and its peak memory against the
README's figure. benchmark.py prints it with the others; `python bench/pdf_row.py
[--runs N]` prints it alone."""

import argparse
import io
import json
import statistics
import sys
import textwrap
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "engine"))
sys.path.insert(0, str(Path(__file__).resolve().parent))

import harness
import pikepdf
import warm_rows
from harness import WORK, answer_of, engine_command, peak_rss, row
from pdf_builder import page, simple_font

PAGES = 100
# What a page of 10-point text holds in its lines of some 95 characters.
LINE = 95
TARGET_RATIO = 1.3
# The README's figure for a redaction's memory, the engine and its pipeline together.
TARGET_PEAK = 850 << 20


def documents():
    """The PDF, its lines drawn in Helvetica as a word processor sets them, and the same
    text as a .txt."""
    folder = WORK / "pdf"
    folder.mkdir(parents=True, exist_ok=True)
    text = warm_rows.french_text("pdf", warm_rows.PAGES)
    lines = [line for paragraph in text.split("\n\n") for line in textwrap.wrap(paragraph, LINE) + [""]]
    per_page = -(-len(lines) // PAGES)
    pdf = pikepdf.new()
    font = simple_font(pdf)
    for first in range(0, len(lines), per_page):
        shown = "".join(f"({_escaped(line)}) '\n" for line in lines[first:first + per_page])
        page(pdf, f"BT /F1 10 Tf 12 TL 56 780 Td\n{shown}ET\n", {"/F1": font})
    stream = io.BytesIO()
    pdf.save(stream)
    (folder / "pages.pdf").write_bytes(stream.getvalue())
    (folder / "pages.txt").write_text("\n".join(lines), "utf-8")
    return folder / "pages.pdf", folder / "pages.txt", len(pdf.pages)


def _escaped(line):
    return line.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)").encode("cp1252").decode("latin-1")


def pdf_row(runs, outputs):
    document, text, pages = documents()
    times = {document: [], text: []}
    peaks = []
    for _ in range(runs):
        for path in (document, text):
            measured = harness.run(engine_command(path, warm_rows.LANGUAGE, outputs / path.name))
            answer_of(measured.stdout, path)
            times[path].append(measured.wall)
        own, started, stdout = peak_rss(engine_command(document, warm_rows.LANGUAGE, outputs / document.name))
        outputs.joinpath(document.name + ".json").write_text(json.dumps(answer_of(stdout, document)))
        peaks.append(own + started)
    pdf_time, text_time = statistics.median(times[document]), statistics.median(times[text])
    ratio = pdf_time / text_time
    peak = statistics.median(peaks)
    mb = 1 << 20
    return row(
        f"engine, fr .pdf {pages} pages ÷ .txt",
        f"{pdf_time:.2f} s / {text_time:.2f} s, {peak / mb:.0f} MB",
        round(ratio, 2), f"≤ {TARGET_RATIO:.1f}, ≤ {TARGET_PEAK // mb} MB",
        ratio <= TARGET_RATIO and peak <= TARGET_PEAK,
        pdf=times[document], txt=times[text], peak=peaks,
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3, help="runs of each measurement (default 3)")
    arguments = parser.parse_args()
    outputs = WORK / "out-pdf"
    outputs.mkdir(parents=True, exist_ok=True)
    print(harness.format_row(pdf_row(arguments.runs, outputs)), flush=True)


if __name__ == "__main__":
    main()
