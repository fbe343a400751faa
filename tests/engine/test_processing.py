import errno
import os

import pytest

from zara_deroru import formats
from zara_deroru.formats.docx import document as docx_format
from zara_deroru.formats import plain_text as text_formats
from zara_deroru.findings import Detection
from zara_deroru.formats.docx.document import DocxFile
from zara_deroru.problems import UnsupportedEncoding
from zara_deroru.processing import Result, output_path, process_file
from zara_deroru.formats.plain_text import DocumentTooLarge
from zara_deroru.formats.text_file import TextFile

from docx_builder import package, paragraph, run

EXISTS = "A file already exists at this location. Choose a different name or folder."


def transients(folder):
    return [name for name in os.listdir(folder) if name.startswith(".zara-deroru-")]


@pytest.mark.parametrize(
    ("path", "stem", "suffix", "default_output"),
    [
        ("dir/report.final.TXT", "report.final", ".TXT", "dir/report.final_pii.TXT"),
        ("report.docx", "report", ".docx", "report_pii.docx"),
        ("a.b/notes", "notes", "", "a.b/notes_pii"),
        ("dir/.txt", ".txt", "", "dir/.txt_pii"),
        ("notes.", "notes.", "", "notes._pii"),
        ("x.", "x.", "", "x._pii"),
        ("..md", ".", ".md", "._pii.md"),
    ],
)
def test_suffix_stem_and_default_output(path, stem, suffix, default_output):
    assert formats.split_name(path) == (stem, suffix)
    assert output_path(path) == default_output


@pytest.mark.parametrize(
    ("name", "data", "adapter"),
    [
        ("notes.TXT", b"text", TextFile),
        ("notes.Md", b"# text", TextFile),
        ("cues.srt", b"1\n00:00:01,000 --> 00:00:02,000\nHi\n", TextFile),
        ("cues.vtt", b"WEBVTT\n\n00:01.000 --> 00:02.000\nHi\n", TextFile),
        ("letter.DOCX", package(paragraph(run("Hi"))), DocxFile),
    ],
)
def test_prepare_picks_the_adapter_by_suffix(tmp_path, name, data, adapter):
    (tmp_path / name).write_bytes(data)
    assert isinstance(formats.prepare(tmp_path / name), adapter)


@pytest.mark.parametrize("name", ["notes.odt", ".txt", "notes.", "notes", "notes.txt.bak"])
def test_prepare_refuses_other_suffixes(tmp_path, name):
    (tmp_path / name).write_text("text")
    with pytest.raises(ValueError, match=r"^Unsupported file format\.$"):
        formats.prepare(tmp_path / name)


def test_default_output_counts_occurrences(tmp_path, detector):
    document = tmp_path / "Report.TXT"
    document.write_bytes(b"John Smith,\r\nJohn Smith and John Smith in Paris.")

    result = process_file(str(document), detector)

    output = tmp_path / "Report_pii.TXT"
    assert result == Result(str(output), {"PERSON": 3, "LOCATION": 1}, [], "Report_pii.TXT")
    assert output.read_bytes() == b"[PERSON_1],\r\n[PERSON_1] and [PERSON_1] in [LOCATION_1]."
    assert output.stat().st_mode & 0o777 == 0o600
    assert document.read_bytes() == b"John Smith,\r\nJohn Smith and John Smith in Paris."


def test_one_numbering_across_all_units(tmp_path, detector):
    """Placeholders anywhere in the document raise the numbering before any unit is edited."""
    document = tmp_path / "talk.srt"
    document.write_text(
        "1\n00:00:01,000 --> 00:00:02,000\n<i>John Smith</i> calls Anna Meier.\n\n"
        "2\n00:00:03,000 --> 00:00:04,000\nAnna Meier met [PERSON_4].\n\n"
        "3\n00:00:05,000 --> 00:00:06,000\nJohn Smith again.\n"
    )

    result = process_file(str(document), detector, output=str(tmp_path / "out.srt"))

    assert (tmp_path / "out.srt").read_text() == (
        "1\n00:00:01,000 --> 00:00:02,000\n<i>[PERSON_5]</i> calls [PERSON_6].\n\n"
        "2\n00:00:03,000 --> 00:00:04,000\n[PERSON_6] met [PERSON_4].\n\n"
        "3\n00:00:05,000 --> 00:00:06,000\n[PERSON_5] again.\n"
    )
    assert result.counts == {"PERSON": 4}


@pytest.fixture
def document(tmp_path):
    path = tmp_path / "doc.txt"
    path.write_text("John Smith lives in Vienna.\n")
    return path


@pytest.mark.parametrize("taken", ["file", "folder", "link to file"])
def test_existing_output_fails_before_the_input_is_read(tmp_path, detector, taken):
    output = tmp_path / "out.txt"
    if taken == "folder":
        output.mkdir()
    elif taken == "file":
        output.write_text("keep")
    else:
        (tmp_path / "elsewhere.txt").write_text("keep")
        output.symlink_to("elsewhere.txt")
    before = sorted(os.listdir(tmp_path))

    # The input does not exist: reading it would fail with a different error.
    with pytest.raises(FileExistsError) as failure:
        process_file(str(tmp_path / "missing.txt"), detector, output=str(output))

    assert str(failure.value) == EXISTS
    assert sorted(os.listdir(tmp_path)) == before


def test_output_link_leading_nowhere_is_refused(tmp_path, document, detector):
    output = tmp_path / "out.txt"
    output.symlink_to(tmp_path / "nowhere.txt")
    message = r"^Output points to an original or a symlink; refusing to replace it\.$"
    with pytest.raises(ValueError, match=message):
        process_file(str(document), detector, output=str(output))
    assert sorted(os.listdir(tmp_path)) == ["doc.txt", "out.txt"]
    assert not (tmp_path / "nowhere.txt").exists()


class Stub:
    """A detector whose batch answers with the given lists, or fails where it is given an
    exception instead."""

    language = "en"

    def __init__(self, answer):
        self.answer = answer

    def batch(self, texts, breaks, progress=None, speech=False):
        list(texts)
        if isinstance(self.answer, Exception):
            raise self.answer
        for found in self.answer:
            if isinstance(found, Exception):
                raise found
            yield found


@pytest.mark.parametrize(
    "answer",
    [[], [[], []], RuntimeError("pipeline broke")],
    ids=["too few lists", "too many lists", "detector fails"],
)
def test_detection_failures_leave_nothing_behind(tmp_path, document, answer):
    with pytest.raises(Exception) as failure:
        process_file(str(document), Stub(answer), output=str(tmp_path / "out.txt"))
    assert not isinstance(failure.value, FileExistsError)
    assert os.listdir(tmp_path) == ["doc.txt"]


def test_a_failure_after_some_units_were_edited_leaves_nothing_behind(tmp_path):
    document = tmp_path / "doc.srt"
    document.write_text("1\n00:00:01,000 --> 00:00:02,000\nJohn\n\n2\n00:00:03,000 --> 00:00:04,000\nAnna\n")
    found = [[Detection(0, 4, "PERSON", "John")], RuntimeError("pipeline broke")]
    with pytest.raises(RuntimeError):
        process_file(str(document), Stub(found), output=str(tmp_path / "out.srt"))
    assert os.listdir(tmp_path) == ["doc.srt"]


def test_undecodable_input_leaves_nothing_behind(tmp_path, detector):
    (tmp_path / "doc.txt").write_bytes(b"caf\xe9\x00")
    with pytest.raises(UnsupportedEncoding):
        process_file(str(tmp_path / "doc.txt"), detector, output=str(tmp_path / "out.txt"))
    assert os.listdir(tmp_path) == ["doc.txt"]


class Interrupted:
    """A prepared document that runs hook(stream) in the middle of writing itself."""

    def __init__(self, prepared, hook):
        self.units, self.warnings, self.known = prepared.units, prepared.warnings, prepared.known
        self.speech = prepared.speech
        self._prepared, self._hook = prepared, hook

    def write(self, edits, stream):
        stream.write(b"partial ")
        self._hook(stream)
        self._prepared.write(edits, stream)


@pytest.fixture
def interrupt_write(monkeypatch):
    """interrupt_write(hook): the next document prepared runs hook while it is written."""
    real = formats.prepare

    def install(hook):
        def prepare(path):
            monkeypatch.setattr(formats, "prepare", real)
            return Interrupted(real(path), hook)

        monkeypatch.setattr(formats, "prepare", prepare)

    return install


@pytest.fixture(params=["unnamed file", "named transient", "no hard links"])
def route(request, monkeypatch):
    """Each way of publishing: a file without a name (Linux), a hidden transient
    (other systems), and an exclusive create where link() is refused as on FAT."""
    if request.param != "unnamed file":
        monkeypatch.delattr(os, "O_TMPFILE", raising=False)
    if request.param == "no hard links":
        real = os.link

        def link(source, target, **options):
            if os.path.basename(str(source)).startswith(".zara-deroru-"):
                raise OSError(errno.EPERM, "Operation not permitted")
            return real(source, target, **options)

        monkeypatch.setattr(os, "link", link)
    return request.param


def test_nothing_of_ours_exists_while_the_document_is_serialised(
    tmp_path, document, detector, interrupt_write
):
    seen = []
    interrupt_write(lambda _: seen.append(sorted(os.listdir(tmp_path))))
    process_file(str(document), detector, output=str(tmp_path / "out.txt"))
    assert seen == [["doc.txt"]]
    assert sorted(os.listdir(tmp_path)) == ["doc.txt", "out.txt"]


def test_every_route_publishes_a_private_complete_file(
    tmp_path, document, detector, route, monkeypatch
):
    folder = tmp_path / "sub"
    folder.mkdir()
    real_fsync = os.fsync
    on_disk = []

    def fsync(descriptor):
        # What the folder holds while the data are forced to disk.
        on_disk.append({name: os.stat(folder / name).st_mode & 0o777 for name in os.listdir(folder)})
        real_fsync(descriptor)

    monkeypatch.setattr(os, "fsync", fsync)
    process_file(str(document), detector, output=str(folder / "out.txt"))

    assert (folder / "out.txt").read_text() == "[PERSON_1] lives in [LOCATION_1].\n"
    assert (folder / "out.txt").stat().st_mode & 0o777 == 0o600
    assert os.listdir(folder) == ["out.txt"] and sorted(os.listdir(tmp_path)) == ["doc.txt", "sub"]
    if route == "unnamed file":
        assert on_disk == [{}]
    elif route == "named transient":
        assert [list(names.values()) for names in on_disk] == [[0o600]]
        assert all(name.startswith(".zara-deroru-") for names in on_disk for name in names)
    else:
        # The transient was written and found unlinkable; then the output itself.
        assert [sorted(names.values()) for names in on_disk] == [[0o600], [0o600]]
        assert "out.txt" in on_disk[1]


def fail(*_, **__):
    raise OSError(errno.EIO, "device failed")


@pytest.mark.parametrize("stage", ["write", "fsync", "link"])
def test_failed_publication_leaves_nothing_behind(
    tmp_path, document, detector, interrupt_write, monkeypatch, route, stage
):
    if stage == "write":
        interrupt_write(fail)
    elif stage == "link":
        # A link refused for another reason than missing support is a failure of its own.
        monkeypatch.setattr(os, "link", fail)
    else:
        monkeypatch.setattr(os, stage, fail)

    with pytest.raises(OSError, match="device failed"):
        process_file(str(document), detector, output=str(tmp_path / "out.txt"))

    assert os.listdir(tmp_path) == ["doc.txt"]


def test_exclusive_create_never_replaces_a_file_that_appeared(
    tmp_path, document, detector, monkeypatch
):
    monkeypatch.delattr(os, "O_TMPFILE", raising=False)
    output = tmp_path / "out.txt"

    def link(source, target, **_):
        # Another program saves here just as this run finds that links are unsupported.
        output.write_text("theirs")
        raise OSError(errno.EPERM, "Operation not permitted")

    monkeypatch.setattr(os, "link", link)
    with pytest.raises(FileExistsError):
        process_file(str(document), detector, output=str(output))
    assert output.read_text() == "theirs"
    assert sorted(os.listdir(tmp_path)) == ["doc.txt", "out.txt"]


def test_run_that_loses_the_race_leaves_the_winner_alone(
    tmp_path, document, detector, interrupt_write
):
    other = tmp_path / "other.txt"
    other.write_text("Anna Meier\n")
    output = str(tmp_path / "out.txt")
    # The other run starts and publishes while this one is still writing.
    interrupt_write(lambda _: process_file(str(other), detector, output=output))

    with pytest.raises(FileExistsError):
        process_file(str(document), detector, output=output)

    assert (tmp_path / "out.txt").read_text() == "[PERSON_1]\n"
    assert transients(tmp_path) == []


@pytest.mark.parametrize(
    ("data", "refused"),
    [
        (b"abcde", False),
        (b"abcdef", True),
        # Characters count, not bytes: five of two bytes each after the mark pass.
        ("\ufeffabcde".encode("utf-16-le"), False),
        ("ääääää".encode(), True),
    ],
)
def test_text_beyond_the_character_limit_is_refused(monkeypatch, data, refused):
    monkeypatch.setattr(text_formats, "MAX_CHARACTERS", 5)
    if refused:
        with pytest.raises(DocumentTooLarge):
            text_formats.prepare_text(data, ".txt")
    else:
        assert len(text_formats.prepare_text(data, ".txt").units[0].text) == 5


@pytest.mark.parametrize("suffix", [".txt", ".srt", ".docx"])
def test_files_beyond_the_size_limit_are_refused_by_their_size(tmp_path, monkeypatch, suffix):
    monkeypatch.setattr(text_formats, "MAX_TEXT_BYTES", 100)
    monkeypatch.setattr(docx_format, "MAX_PACKAGE_BYTES", 100)
    fits, beyond = tmp_path / f"fits{suffix}", tmp_path / f"beyond{suffix}"
    fits.write_bytes(b"\x00\xff" * 50)
    beyond.write_bytes(b"\x00\xff" * 50 + b"\xff")
    # What fits goes on to its adapter, which finds no document in it.
    with pytest.raises(Exception) as failure:
        formats.prepare(fits)
    assert not isinstance(failure.value, DocumentTooLarge)
    with pytest.raises(DocumentTooLarge):
        formats.prepare(beyond)


def test_a_file_that_grows_while_it_is_read_is_refused(tmp_path, monkeypatch):
    monkeypatch.setattr(text_formats, "MAX_TEXT_BYTES", 100)
    path = tmp_path / "log.txt"
    path.write_bytes(b"x" * 100)
    real_fstat = os.fstat

    def fstat(descriptor):
        measured = real_fstat(descriptor)
        with open(path, "ab") as stream:
            stream.write(b"more")
        return measured

    monkeypatch.setattr(os, "fstat", fstat)
    with pytest.raises(DocumentTooLarge):
        formats.prepare(path)
