"""The engine entry as the host sees it: a request line in, one ASCII JSON line out."""

import errno
import io
import json
import os
import shutil
import signal
import subprocess
import sys
import warnings

import pikepdf
import pytest

import bridge
from zara_deroru import models, publishing

from conftest import BRIDGE, ENGINE_PYTHON, start_with_request
from docx_builder import core_properties, package, paragraph, run


def error(message):
    return f'{{"error": "{message}"}}\n'.encode()


def success(output, counts="{}", name="doc_pii.txt"):
    return f'{{"output": "{output}", "counts": {counts}, "warnings": [], "name": "{name}"}}\n'.encode()


START = error("The document engine could not start. Run setup to repair it.")
LANGUAGE = error("Choose a supported document language.")
DOCUMENT = error("Choose an existing document file. Linked files are not supported.")
FORMAT = error("Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.")
EXTENSION = error("Save the redacted document with the same file extension as the original.")
EXISTS = error("A file already exists at this location. Choose a different name or folder.")
PROCESSING = error("Could not process this document. Check its format and folder permissions.")
DAMAGED = error("This Word document is damaged or is not a Word document.")
DAMAGED_PDF = error("This PDF is damaged or is not a PDF document.")
PROTECTED_PDF = error("This PDF needs a password to open. Remove the password in the program that made it and try again.")
PAGELESS_PDF = error("This PDF has no pages.")
EMPTY = error("This document is empty.")
ENCODING = error("This document's text encoding is not supported. Save it as UTF-8 and try again.")


@pytest.fixture
def workspace(tmp_path):
    """Documents of every kind the checks tell apart."""
    for name in ("doc.txt", "Notes.TXT", ".txt", "notes.", "doc.odt"):
        (tmp_path / name).write_text("Nothing personal here.\n")
    (tmp_path / "bad.txt").write_bytes(b"caf\xe9\x00\n")
    (tmp_path / "empty.md").write_bytes(b"")
    (tmp_path / "blank.vtt").write_bytes(b"WEBVTT\r\n\r\nNOTE\r\n \r\n")
    (tmp_path / "headless.vtt").write_bytes(b"1\n00:00:01.000 --> 00:00:02.000\nAnna Meier\n")
    (tmp_path / "cueless.srt").write_bytes(b"1\n00:00:01,000 --> 00:00:02,000\nAnna\n\nMeier\n")
    (tmp_path / "broken.docx").write_bytes(b"not a zip package")
    (tmp_path / "broken.pdf").write_bytes(b"%PDF-1.7\nnothing after the header")
    (tmp_path / "letter.pdf").write_bytes(b"Dear John Smith")
    with pikepdf.new() as pdf:
        pdf.save(tmp_path / "pageless.pdf")
        pdf.add_blank_page()
        pdf.save(tmp_path / "locked.pdf", encryption=pikepdf.Encryption(user="secret", owner="secret"))
    (tmp_path / "blank.docx").write_bytes(package(paragraph(run("  ")), after=[core_properties(dc_creator="Anna Meier")]))
    (tmp_path / "folder.txt").mkdir()
    (tmp_path / "link.txt").symlink_to("doc.txt")
    (tmp_path / "dangling.txt").symlink_to("missing.txt")
    return tmp_path


def listing(folder):
    return sorted(path.relative_to(folder) for path in folder.rglob("*"))


@pytest.mark.parametrize(
    ("args", "response"),
    [
        (["doc.txt", "EN", "out.txt"], LANGUAGE),
        (["missing.txt", "xx", "out.txt"], LANGUAGE),
        (["missing.txt", "en", "out.txt"], DOCUMENT),
        (["doc.txt/inner.txt", "en", "out.txt"], DOCUMENT),
        (["folder.txt", "en", "out.txt"], DOCUMENT),
        (["link.txt", "en", "out.txt"], DOCUMENT),
        (["dangling.txt", "en", "out.txt"], DOCUMENT),
        # No file has a NUL in its name.
        (["doc.txt\0.txt", "en", "out.txt"], DOCUMENT),
        # A name too long to look up is an error while examining it, not a missing file.
        (["x" * 300 + ".txt", "en", "out.txt"], START),
        ([".txt", "en", "out.txt"], FORMAT),
        (["notes.", "en", "out."], FORMAT),
        (["doc.odt", "en", "out.odt"], FORMAT),
        (["Notes.TXT", "en", "redacted.md"], EXTENSION),
        (["Notes.TXT", "en", "redacted"], EXTENSION),
        (["doc.txt", "en", "doc.txt"], EXISTS),
        (["doc.txt", "en", "link.txt"], EXISTS),
        (["doc.txt", "en", "dangling.txt"], PROCESSING),
        (["doc.txt", "en", "nowhere/out.txt"], PROCESSING),
        (["bad.txt", "en", "out.txt"], ENCODING),
        (["broken.docx", "de", "out.docx"], DAMAGED),
        (["broken.pdf", "fr", "out.pdf"], DAMAGED_PDF),
        (["letter.pdf", "fr", "out.pdf"], DAMAGED_PDF),
        (["locked.pdf", "fr", "out.pdf"], PROTECTED_PDF),
        (["pageless.pdf", "fr", "out.pdf"], PAGELESS_PDF),
        (["empty.md", "en", "out.md"], EMPTY),
        (["blank.vtt", "en", "out.vtt"], EMPTY),
        # Malformed subtitles say what is wrong with them.
        (["headless.vtt", "en", "out.vtt"], error("VTT input must start with WEBVTT.")),
        (["cueless.srt", "en", "out.srt"], error("Invalid subtitle cue: expected an identifier and timestamp line.")),
        # The author in its properties does not make a document without text any less empty.
        (["blank.docx", "en", "out.docx"], EMPTY),
    ],
)
def test_refused_requests(run_engine, workspace, args, response):
    before = listing(workspace)
    finished = run_engine(*args, cwd=workspace)
    assert (finished.stdout, finished.returncode) == (response, 0)
    assert listing(workspace) == before


@pytest.mark.parametrize(
    "line",
    [
        b"",
        b"\n",
        b"doc.txt en out.txt\n",
        b'["doc.txt", "en", "out.txt"]\n',
        b'{"input": "doc.txt", "language": "en"}\n',
        b'{"input": "doc.txt", "language": "en", "output": null}\n',
        b'{"input": ["doc.txt"], "language": "en", "output": "out.txt"}\n',
        # Cut short, or followed by more than the one object.
        b'{"input": "doc.txt", "language": "en", "output": "out.txt"\n',
        b'{"input": "doc.txt", "language": "en", "output": "out.txt"} {}\n',
        # The line is UTF-8; only an escaped lone surrogate stands for a byte of a name.
        b'{"input": "doc.txt", "language": "en", "output": "out\xe9.txt"}\n',
        b'{"input": "doc.txt", "language": "en", "output": "out\\ud800.txt"}\n',
    ],
)
def test_malformed_request_lines_are_refused(monkeypatch, workspace, line):
    monkeypatch.chdir(workspace)
    before = listing(workspace)
    assert run_main(monkeypatch, stdin=line) == START
    assert listing(workspace) == before


@pytest.mark.parametrize(
    ("args", "response"),
    [
        ([], START),
        (["--verify", "x"], START),
        (["doc.txt", "en"], START),
        # Three arguments are a redaction, even of a document named --verify.
        (["--verify", "x", "y"], LANGUAGE),
        (["missing.txt", "en", "out.txt"], DOCUMENT),
        (["Notes.TXT", "en", "redacted.md"], EXTENSION),
    ],
)
def test_refused_arguments(run_engine, workspace, args, response):
    before = listing(workspace)
    finished = run_engine(*args, cwd=workspace, positional=True)
    assert (finished.stdout, finished.returncode) == (response, 0)
    assert listing(workspace) == before


@pytest.mark.parametrize(
    ("args", "positional", "output"),
    [
        (["Notes.TXT", "en", "redacted.txt"], False, "redacted.txt"),
        (["Notes.TXT", "en", "redacted.txt"], True, "redacted.txt"),
        # Arguments after the third are ignored.
        (["Notes.TXT", "it", "copy.Txt", "--verify", "more"], True, "copy.Txt"),
    ],
)
def test_accepted_request_without_findings(run_engine, workspace, args, positional, output):
    finished = run_engine(*args, cwd=workspace, positional=positional)
    assert (finished.stdout, finished.returncode) == (success(workspace / output, name="Notes_pii.TXT"), 0)
    assert (workspace / output).read_bytes() == (workspace / "Notes.TXT").read_bytes()


@pytest.mark.parametrize(
    ("args", "workers", "rest"),
    [
        (["--workers", "3", "Notes.TXT", "en", "out.txt"], 3, ["Notes.TXT", "en", "out.txt"]),
        (["--workers", "2", "30"], 2, ["30"]),
        (["--workers", "1"], 1, []),
        ([], None, []),
        (["30"], None, ["30"]),
        # Only the first argument opens the option: further on, it is a document's name.
        (["Notes.TXT", "--workers", "2"], None, ["Notes.TXT", "--workers", "2"]),
        (["--workers"], None, ["--workers"]),
    ],
)
def test_the_workers_option_opens_the_arguments(args, workers, rest):
    assert bridge.workers_option(args) == (workers, rest)


def test_a_redaction_with_the_workers_option_answers_as_without(run_engine, workspace):
    finished = run_engine("--workers", "2", "Notes.TXT", "en", "redacted.txt", cwd=workspace, positional=True)
    assert (finished.stdout, finished.returncode) == (success(workspace / "redacted.txt", name="Notes_pii.TXT"), 0)


@pytest.mark.parametrize(
    "line",
    [
        # Fields in any order; others are left for later versions of the request.
        b'{"output": "out.txt", "id": 7, "language": "en", "input": "doc.txt"}\n',
        # The last line need not end.
        b'{"input": "doc.txt", "language": "en", "output": "out.txt"}',
    ],
)
def test_request_line_forms(monkeypatch, tmp_path, line):
    monkeypatch.chdir(tmp_path)
    (tmp_path / "doc.txt").write_text("Anna Meier\n")
    assert run_main(monkeypatch, stdin=line) == success(tmp_path / "out.txt", '{"PERSON": 1}')


def test_names_that_are_not_utf8_are_carried_as_escaped_bytes(run_engine, tmp_path):
    document = tmp_path / os.fsdecode(b"Akten-\xe4.txt")
    output = tmp_path / os.fsdecode(b"Ausgabe-\xe9.txt")
    document.write_text("Anna Meier\n")

    finished = run_engine(document, "de", output)

    # Without the name of the copy, which would hold the same bytes.
    assert json.loads(finished.stdout) == {"output": str(output), "counts": {"PERSON": 1}, "warnings": []}
    assert b"Ausgabe-\xe9.txt" in os.listdir(os.fsencode(tmp_path))
    assert output.read_text() == "[PERSON_1]\n"


def test_plain_text_round_trip(run_engine, tmp_path):
    source = (
        "John Smith met Anna Meier in Vienna on 12 March 2024.\r\n"
        "Write to john.smith@example.com or call +43 1 234 5678 (or +43 1 2345678).\n"
        "\tJohn\r\nSmith was at (48.2082, 16.3738) and later in London;\r"
        "Vienna again on 12 March 2024, [PERSON_1] too. Grüße!\n"
    )
    redacted = (
        "[PERSON_2] met [PERSON_3] in [LOCATION_1] on [DATE_1].\r\n"
        "Write to [EMAIL_1] or call [PHONE_1] (or [PHONE_1]).\n"
        # The name that the pipeline read across the line break keeps both its words,
        # each the person of the full name.
        "\t[PERSON_2]\r\n[PERSON_2] was at ([GPS_1]) and later in [LOCATION_2];\r"
        "[LOCATION_1] again on [DATE_1], [PERSON_1] too. Grüße!\n"
    )
    document = tmp_path / "letter.txt"
    document.write_bytes(source.encode())

    finished = run_engine(document, "en", tmp_path / "letter_pii.txt")

    counts = '{"PERSON": 4, "LOCATION": 3, "DATE": 2, "EMAIL": 1, "PHONE": 2, "GPS": 1}'
    assert finished.stdout == success(tmp_path / "letter_pii.txt", counts, "letter_pii.txt")
    assert (finished.returncode, finished.stderr) == (0, b"")
    output = tmp_path / "letter_pii.txt"
    assert output.read_bytes() == redacted.encode()
    assert output.stat().st_mode & 0o777 == 0o600
    assert document.read_bytes() == source.encode()
    assert sorted(path.name for path in tmp_path.iterdir()) == ["letter.txt", "letter_pii.txt"]


def test_an_older_windows_text_is_redacted_in_its_own_encoding(run_engine, tmp_path):
    source = "Grüße von Anna Meier – à bientôt\r\n".encode("cp1252")
    document = tmp_path / "lettre.txt"
    document.write_bytes(source)
    finished = run_engine(document, "en", tmp_path / "out.txt")
    assert json.loads(finished.stdout) == {
        "output": str(tmp_path / "out.txt"), "counts": {"PERSON": 1},
        "warnings": ["Read as Western European (Windows-1252) text."], "name": "lettre_pii.txt",
    }
    assert (tmp_path / "out.txt").read_bytes() == source.replace(b"Anna Meier", b"[PERSON_1]")


def test_non_ascii_paths_are_escaped(run_engine, tmp_path):
    folder = tmp_path / "Akten-ä"
    folder.mkdir()
    (folder / "Müller.txt").write_text("Anna Meier\n")

    finished = run_engine(folder / "Müller.txt", "de", folder / "Ausgabe é😀.txt")

    expected = f'{{"output": "{tmp_path}/Akten-\\u00e4/Ausgabe \\u00e9\\ud83d\\ude00.txt", '
    assert finished.stdout == (expected + '"counts": {"PERSON": 1}, "warnings": [], "name": "M\\u00fcller_pii.txt"}\n').encode()
    assert (folder / "Ausgabe é😀.txt").read_text() == "[PERSON_1]\n"


@pytest.mark.parametrize(
    ("output", "reported"),
    [
        # Single dots and repeated separators go; ".." stays unresolved.
        ("sub/.//../out.txt", "{tmp}/sub/../out.txt"),
        ("./sub/out.txt", "{tmp}/sub/out.txt"),
        # A linked folder keeps its own name.
        ("{tmp}/via//out.txt", "{tmp}/via/out.txt"),
    ],
)
def test_output_is_reported_absolute_without_resolving(run_engine, tmp_path, output, reported):
    (tmp_path / "sub").mkdir()
    (tmp_path / "via").symlink_to("sub")
    (tmp_path / "doc.txt").write_text("Title\n")

    finished = run_engine("doc.txt", "en", output.format(tmp=tmp_path), cwd=tmp_path)

    assert finished.stdout == success(reported.format(tmp=tmp_path))


def test_concurrent_runs_on_one_output_publish_once(tmp_path):
    (tmp_path / "doc.txt").write_text("Call Anna Meier in Berlin.\n" * 200)
    command = [ENGINE_PYTHON, "-I", BRIDGE]
    runs = [start_with_request(command, "doc.txt", "en", "out.txt", cwd=tmp_path) for _ in range(2)]
    responses = sorted(run.communicate(timeout=300)[0] for run in runs)

    counts = '{"PERSON": 200, "LOCATION": 200}'
    assert responses == sorted([EXISTS, success(tmp_path / "out.txt", counts)])
    assert sorted(path.name for path in tmp_path.iterdir()) == ["doc.txt", "out.txt"]


@pytest.fixture
def permissions(tmp_path):
    """A locked folder, a read-only folder and an unreadable document beside a readable one."""
    for name in ("doc.txt", "secret.txt", "locked/doc.txt"):
        (tmp_path / name).parent.mkdir(exist_ok=True)
        (tmp_path / name).write_text("Anna Meier\n")
    (tmp_path / "readonly").mkdir()
    modes = {"secret.txt": 0o000, "locked": 0o000, "readonly": 0o555}
    for name, mode in modes.items():
        (tmp_path / name).chmod(mode)
    yield tmp_path
    for name in modes:
        (tmp_path / name).chmod(0o755)


@pytest.mark.parametrize(
    ("args", "response"),
    [
        (["locked/doc.txt", "en", "out.txt"], START),
        (["doc.txt", "en", "locked/out.txt"], PROCESSING),
        (["doc.txt", "en", "readonly/out.txt"], PROCESSING),
        (["secret.txt", "en", "out.txt"], PROCESSING),
    ],
)
def test_permissions(run_engine, permissions, args, response):
    finished = run_engine(*args, cwd=permissions, permissions_apply=True)
    assert (finished.stdout, finished.returncode) == (response, 0)
    assert not (permissions / "out.txt").exists()
    assert os.listdir(permissions / "readonly") == []


def test_verify(run_engine):
    finished = run_engine("--verify")
    assert (finished.stdout, finished.returncode, finished.stderr) == (b'{"ready": true}\n', 0, b"")


def test_entry_finds_its_package_beside_its_resolved_path(run_engine, tmp_path):
    (tmp_path / "linked.py").symlink_to(BRIDGE)
    shutil.copy(BRIDGE, tmp_path / "alone.py")

    assert run_engine("--verify", script=tmp_path / "linked.py").stdout == b'{"ready": true}\n'
    # Without its modules the entry has nothing to answer with: no line, a failed status.
    alone = run_engine("--verify", script=tmp_path / "alone.py")
    assert (alone.stdout, alone.returncode != 0) == (b"", True)


def run_main(monkeypatch, *args, stdin=b""):
    """Runs the entry in this process with stdin as its standard input and returns the
    bytes of its standard output, which turns a written line feed into CR LF, as text
    output on Windows does."""
    monkeypatch.setattr(sys, "argv", ["bridge.py", *map(str, args)])
    monkeypatch.setattr(sys, "stdin", io.TextIOWrapper(io.BytesIO(stdin)))
    stdout = io.TextIOWrapper(io.BytesIO(), encoding="ascii", newline="\r\n")
    monkeypatch.setattr(sys, "stdout", stdout)
    # The entry takes the cancel signals over, and children inherit what it leaves ignored.
    saved = {number: signal.getsignal(number) for number in publishing.CANCEL_SIGNALS}
    try:
        bridge.main()
    finally:
        for number, handler in saved.items():
            signal.signal(number, handler)
    stdout.flush()
    return stdout.buffer.getvalue()


def test_missing_pipeline(monkeypatch, tmp_path):
    monkeypatch.setitem(models.MODELS, "fr", "fr_pipeline_not_installed")
    (tmp_path / "doc.txt").write_text("Anna Meier\n")

    assert run_main(monkeypatch, "--verify") == START
    document, output = tmp_path / "doc.txt", tmp_path / "out.txt"
    assert run_main(monkeypatch, document, "fr", output) == PROCESSING
    assert run_main(monkeypatch, document, "en", output) == success(output, '{"PERSON": 1}')



def test_library_noise_never_reaches_the_response(monkeypatch, capsys, recwarn, tmp_path):
    real = models.load_model

    def noisy(language):
        print("Anna Meier")
        warnings.warn("Anna Meier")
        return real(language)

    monkeypatch.setattr(models, "load_model", noisy)
    # The pipeline loads in this process.
    monkeypatch.setattr(bridge, "_start_pipeline", lambda request, workers: None)
    (tmp_path / "doc.txt").write_text("Anna Meier\n")

    response = run_main(monkeypatch, tmp_path / "doc.txt", "en", tmp_path / "out.txt")

    assert response == success(tmp_path / "out.txt", '{"PERSON": 1}')
    assert capsys.readouterr().err == ""
    assert len(recwarn) == 0


REGION_NUMBERS = (
    "(650) 253-0000", "020 7946 0958", "030 90182 3344", "0664 123 4567", "044 668 18 00",
    "612 345 678", "04 78 12 34 56", "02 345 67 89", "339 123 4567", "+34 612 345 678",
)


@pytest.mark.parametrize(
    ("language", "replaced"),
    [
        # US and GB numbers; 030 and 0664 are no British numbers.
        ("en", ["(650) 253-0000", "020 7946 0958"]),
        # German, Austrian and Swiss numbers; the German plan also takes French and Belgian ones.
        ("de", ["030 90182 3344", "0664 123 4567", "044 668 18 00", "04 78 12 34 56", "02 345 67 89"]),
        ("es", ["612 345 678"]),
        ("fr", ["044 668 18 00", "04 78 12 34 56", "02 345 67 89"]),
        ("it", ["020 7946 0958", "0664 123 4567", "044 668 18 00", "02 345 67 89", "339 123 4567"]),
    ],
)
def test_phone_regions_follow_the_language(run_engine, tmp_path, language, replaced):
    document = tmp_path / "numbers.txt"
    document.write_text("\n\n".join(REGION_NUMBERS) + "\n")
    finished = run_engine(document, language, tmp_path / "out.txt")
    assert finished.stdout == success(tmp_path / "out.txt", f'{{"PHONE": {len(replaced) + 1}}}', "numbers_pii.txt")
    # Numbers with an international prefix are found whatever the language.
    kept = [number for number in REGION_NUMBERS if number not in replaced and not number.startswith("+")]
    lines = (tmp_path / "out.txt").read_text().rstrip("\n").split("\n\n")
    assert [line for line in lines if not line.startswith("[PHONE_")] == kept
    assert len({line for line in lines if line.startswith("[PHONE_")}) == len(replaced) + 1


def no_space(folder):
    return error(
        f"There is not enough free space in the temporary folder {folder} to redact the document. "
        "Free some space there and try again."
    )
TOO_LARGE = error("This document is too large to redact. Split it into smaller documents and try again.")


@pytest.fixture
def full_disk(tmp_path):
    """A folder on a file system of 8 KiB, mounted for the test; skipped where mounts are not allowed."""
    folder = tmp_path / "stick"
    folder.mkdir()
    mounted = subprocess.run(
        ["mount", "-t", "tmpfs", "-o", "size=8k,mode=0700", "tmpfs", str(folder)], capture_output=True
    )
    if mounted.returncode != 0:
        pytest.skip("this machine does not allow mounting a small file system")
    yield folder
    subprocess.run(["umount", str(folder)], check=True)


def test_a_full_disk_is_reported_as_such(run_engine, tmp_path, full_disk):
    (tmp_path / "doc.txt").write_text("Anna Meier lives in Vienna.\n" * 1000)
    finished = run_engine(tmp_path / "doc.txt", "en", full_disk / "out.txt")
    assert (finished.stdout, finished.returncode) == (no_space(full_disk), 0)
    assert os.listdir(full_disk) == []


@pytest.mark.parametrize(
    ("number", "full"),
    [(errno.ENOSPC, True), (errno.EDQUOT, True), (errno.EIO, False), (errno.EACCES, False)],
)
@pytest.mark.parametrize("run_folder", ["", "zara-deroru-Ab12Cd"])
def test_write_failures_by_their_cause(monkeypatch, tmp_path, number, full, run_folder):
    def write(*_):
        raise OSError(number, os.strerror(number))

    # The host writes the copy in a private run folder of the temporary folder: that is the
    # folder a full disk names.
    (tmp_path / run_folder).mkdir(exist_ok=True)
    monkeypatch.setattr(os, "write", write)
    (tmp_path / "doc.txt").write_text("Anna Meier\n")
    response = no_space(tmp_path) if full else PROCESSING
    assert run_main(monkeypatch, tmp_path / "doc.txt", "en", tmp_path / run_folder / "out.txt") == response
    assert sorted(os.listdir(tmp_path)) == sorted({"doc.txt", run_folder} - {""})


def test_a_text_file_too_large_is_refused_unread(run_engine, tmp_path):
    # Sparse: a file of 20 MB that occupies no disk, and that no run may read.
    with open(tmp_path / "huge.txt", "wb") as stream:
        stream.truncate(20_000_020)
    finished = run_engine(tmp_path / "huge.txt", "en", tmp_path / "out.txt")
    assert (finished.stdout, finished.returncode) == (TOO_LARGE, 0)
    assert sorted(os.listdir(tmp_path)) == ["huge.txt"]
