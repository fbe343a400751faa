"""PDFs made by real producers from documents written here, redacted, and checked with
poppler: no value in the text or the metadata, every placeholder drawn, the rest of the
text unchanged, every page rendered and changed only inside the boxes. Each producer
runs once per session."""

import shutil
import subprocess

import pytest

from docx_builder import core_properties, package, paragraph, run
from pdf_checks import assert_changes_only_in_boxes, assert_text_redacted, info_of, needs_poppler
from text_helpers import redact
from zara_deroru.formats import prepare

PEOPLE = ["Jean Dupont", "Marie Curie"]
EMAIL = "jean.dupont@example.org"
LINES = [
    "Lettre pour Jean Dupont, Lyon.",
    f"Marie Curie a écrit à Jean Dupont le 3 mars : {EMAIL}.",
    "Merci de votre réponse, Marie Curie.",
]


def produced(tmp_path_factory, program, name, make):
    if not shutil.which(program):
        pytest.skip(f"{program} is not installed (scripts/install-system-packages.sh installs it)")
    folder = tmp_path_factory.mktemp(name)
    path = make(folder)
    assert path.is_file(), f"{program} wrote no PDF"
    return path


@pytest.fixture(scope="session")
def libreoffice(tmp_path_factory):
    def make(folder):
        body = "".join(paragraph(run(line)) for line in LINES)
        (folder / "letter.docx").write_bytes(package(body, after=[core_properties(dc_creator="Jean Dupont")]))
        subprocess.run(["soffice", "--headless", "--norestore", f"-env:UserInstallation=file://{folder}/profile",
                        "--convert-to", "pdf", "--outdir", str(folder), str(folder / "letter.docx")],
                       check=True, capture_output=True, timeout=180)
        return folder / "letter.pdf"

    return produced(tmp_path_factory, "soffice", "libreoffice", make)


@pytest.fixture(scope="session")
def chromium(tmp_path_factory):
    def make(folder):
        paragraphs = "".join(f"<p>{line}</p>" for line in LINES)
        (folder / "letter.html").write_text(
            '<!doctype html><html><head><meta charset="utf-8"><title>Lettre à Jean Dupont</title>'
            "<style>body{font-family:sans-serif;font-size:15px}.columns{columns:2}</style></head>"
            f'<body>{paragraphs}<div class="columns">{paragraphs}</div></body></html>', encoding="utf-8")
        subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-pdf-header-footer",
                        f"--user-data-dir={folder / 'profile'}", f"--print-to-pdf={folder / 'letter.pdf'}",
                        str(folder / "letter.html")], check=True, capture_output=True, timeout=120)
        return folder / "letter.pdf"

    return produced(tmp_path_factory, "chromium", "chromium", make)


@pytest.fixture(scope="session")
def ghostscript(tmp_path_factory):
    def make(folder):
        # PostScript strings in Latin-1, drawn in two of the standard fonts.
        shows = "".join(f"72 {720 - 20 * at} moveto ({line}) show\n" for at, line in enumerate(LINES))
        (folder / "letter.ps").write_bytes(
            ("%!PS\n[ /Author (Jean Dupont) /Title (Lettre) /DOCINFO pdfmark\n"
             "/Helvetica findfont 12 scalefont setfont\n" + shows
             + "/Times-Roman findfont 14 scalefont setfont\n72 600 moveto (Signé : Marie Curie.) show\nshowpage\n"
             ).encode("latin-1"))
        subprocess.run(["ps2pdf", str(folder / "letter.ps"), str(folder / "letter.pdf")], check=True,
                       capture_output=True, timeout=120)
        return folder / "letter.pdf"

    return produced(tmp_path_factory, "ps2pdf", "ghostscript", make)


@needs_poppler
@pytest.mark.parametrize("producer", ["libreoffice", "chromium", "ghostscript"])
def test_a_produced_pdf_is_redacted_in_place(request, tmp_path, producer):
    original = request.getfixturevalue(producer)
    output, counts = redact(prepare(str(original)), known=True, PERSON=PEOPLE, EMAIL=[EMAIL])
    copy = tmp_path / "copy.pdf"
    copy.write_bytes(output)
    assert counts["PERSON"] >= 4 and counts["EMAIL"] >= 1
    assert_text_redacted(original, copy, PEOPLE + [EMAIL])
    assert assert_changes_only_in_boxes(original, copy, tmp_path) >= 5
    info = info_of(copy)
    assert all(value not in info for value in PEOPLE + [EMAIL])
