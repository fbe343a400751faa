"""The engine's request loop as the host runs it: a child process answering request after
request on one warm pipeline process, with progress lines, cancels and an idle end."""

import json
import os
import signal
import subprocess
import threading
import time

import pytest

from conftest import BRIDGE, ENGINE_PYTHON

TEXT = "John Smith met Anna Meier in Vienna on 12 March 2024.\n"
REDACTED = "[PERSON_1] met [PERSON_2] in [LOCATION_1] on [DATE_1].\n"
CANCELLED = {"error": "Redaction cancelled. You can start it again at any time."}
# Long enough that the pipeline still runs when a cancel sent at its first progress
# line comes in, even on a fast machine: some 2,000 pieces.
LONG_TEXT = TEXT * 80_000


class Loop:
    """The engine started with --serve, and what it wrote."""

    def __init__(self, *args, sigint=signal.SIG_DFL):
        """sigint: the disposition of SIGINT the engine starts with, as its caller left it."""
        self.process = subprocess.Popen(
            [str(ENGINE_PYTHON), "-I", str(BRIDGE), "--serve", *map(str, args)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, preexec_fn=lambda: signal.signal(signal.SIGINT, sigint),
        )

    def send(self, **fields):
        self.process.stdin.write((json.dumps(fields) + "\n").encode("ascii"))
        self.process.stdin.flush()

    def redact(self, document, output, language="en"):
        self.send(input=str(document), language=language, output=str(output))

    def line(self):
        line = self.process.stdout.readline()
        assert line, "the loop ended without an answer"
        return json.loads(line)

    def answer(self):
        """The next answer, and the progress lines before it."""
        progress = []
        while "progress" in (value := self.line()):
            progress.append(value["progress"])
        return progress, value

    def pipeline_processes(self):
        with open(f"/proc/{self.process.pid}/task/{self.process.pid}/children") as listing:
            return [int(child) for child in listing.read().split()]

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.process.stdin.close()
        self.process.stdout.close()


@pytest.fixture
def loop():
    started = []

    def start(*args, **options):
        started.append(Loop(*args, **options))
        return started[-1]

    yield start
    for each in started:
        each.close()


def _gone(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return True
    # A zombie that its parent has not reaped yet has ended too.
    with open(f"/proc/{pid}/stat") as status:
        return status.read().rsplit(")", 1)[1].split()[0] == "Z"


def _eventually(condition, seconds=30):
    """Whether condition() holds within seconds."""
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.02)
    return True


def test_requests_are_answered_in_turn_on_one_warm_pipeline(loop, tmp_path):
    (tmp_path / "letter.txt").write_text(TEXT * 3)
    engine = loop()
    engine.send(prepare="en")
    assert engine.answer() == ([], {"ready": True})
    warm = engine.pipeline_processes()
    assert len(warm) == 1

    answers = []
    for number in range(3):
        engine.redact(tmp_path / "letter.txt", tmp_path / f"out{number}.txt")
        answers.append(engine.answer()[1])
        engine.send(detect=str(tmp_path / "letter.txt"))
        answers.append(engine.answer()[1])
    engine.send(input=str(tmp_path / "letter.txt"), language="xx", output=str(tmp_path / "x.txt"))
    answers.append(engine.answer()[1])

    counts = {"PERSON": 6, "LOCATION": 3, "DATE": 3}
    redacted = [
            {"output": str(tmp_path / f"out{n}.txt"), "counts": counts, "warnings": [], "name": "letter_pii.txt"}
            for n in range(3)
        ]
    detected = answers[1]
    assert "language" in detected
    assert answers == [redacted[0], detected, redacted[1], detected, redacted[2], detected,
                       {"error": "Choose a supported document language."}]
    assert [(tmp_path / f"out{n}.txt").read_text() for n in range(3)] == [REDACTED * 3] * 3
    # The pipeline process that was prepared ran every document.
    assert engine.pipeline_processes() == warm


@pytest.mark.parametrize(
    "line",
    [
        # Deeper than Python's parser can recurse: nested values are refused unread.
        b'{"input": ' + b"[" * 20_000 + b"]" * 20_000 + b"}\n",
        b'{"cancel": ' + b"{\"a\": " * 20_000 + b"1" + b"}" * 20_000 + b"}\n",
        b"[" * 65 + b"]" * 65 + b"\n",
        b"not json\n",
        b"\xff\n",
    ],
    ids=["deep-array", "deep-object", "just-too-deep", "text", "not-utf-8"],
)
def test_a_line_that_cannot_be_read_is_answered_and_the_loop_goes_on(loop, tmp_path, line):
    (tmp_path / "letter.txt").write_text(TEXT)
    engine = loop()
    engine.process.stdin.write(line)
    engine.process.stdin.flush()
    assert engine.answer() == ([], {"error": "The document engine could not start. Run setup to repair it."})
    engine.send(detect=str(tmp_path / "letter.txt"))
    assert "language" in engine.answer()[1]


def test_progress_counts_the_pieces_up_to_the_total_before_the_answer(loop, tmp_path):
    # Some 60 pieces of one text, and a text of one piece.
    (tmp_path / "long.txt").write_text(TEXT * 2000)
    (tmp_path / "short.txt").write_text(TEXT)
    engine = loop()

    engine.redact(tmp_path / "long.txt", tmp_path / "long-out.txt")
    progress, answer = engine.answer()
    engine.redact(tmp_path / "short.txt", tmp_path / "short-out.txt")
    short_progress, _ = engine.answer()

    assert "output" in answer
    total = progress[0][1]
    assert total > 40
    assert progress[0] == [0, total] and progress[-1] == [total, total]
    assert all(later[0] > earlier[0] and later[1] == total for earlier, later in zip(progress, progress[1:]))
    assert short_progress == [[0, 1], [1, 1]]


# A launcher that runs the program in the background, or under nohup, leaves SIGINT ignored.
@pytest.mark.parametrize("sigint", [signal.SIG_DFL, signal.SIG_IGN], ids=["SIGINT default", "SIGINT ignored"])
def test_a_cancel_ends_the_running_request_only_and_leaves_nothing_behind(loop, tmp_path, sigint):
    (tmp_path / "long.txt").write_text(LONG_TEXT)
    (tmp_path / "letter.txt").write_text(TEXT)
    engine = loop(sigint=sigint)
    engine.send(prepare="en")
    engine.answer()

    engine.redact(tmp_path / "long.txt", tmp_path / "long-out.txt")
    assert engine.line()["progress"][0] == 0
    # The pipeline process is held still, so that the run still goes on when the cancel
    # comes in however busy the machine is.
    [busy] = engine.pipeline_processes()
    os.kill(busy, signal.SIGSTOP)
    # Let go of it after a while: a cancel that did not work then fails, not hangs.
    release = threading.Timer(30, lambda: _gone(busy) or os.kill(busy, signal.SIGCONT))
    release.start()
    engine.send(cancel=True)
    _, cancelled = engine.answer()
    release.cancel()
    engine.redact(tmp_path / "letter.txt", tmp_path / "out.txt")
    _, after = engine.answer()

    assert cancelled == CANCELLED
    assert sorted(path.name for path in tmp_path.iterdir()) == ["letter.txt", "long.txt", "out.txt"]
    assert after["counts"] == {"PERSON": 2, "LOCATION": 1, "DATE": 1}
    assert engine.process.poll() is None
    # The busy pipeline process was ended and a new one is warm.
    assert len(engine.pipeline_processes()) == 1


def test_a_cancel_for_a_request_that_waits_answers_it_without_running_it(loop, tmp_path):
    (tmp_path / "letter.txt").write_text(TEXT)
    engine = loop()
    # The three lines arrive together: the cancel is read before the second runs.
    engine.send(prepare="en")
    engine.redact(tmp_path / "letter.txt", tmp_path / "out.txt")
    engine.send(cancel=True)
    engine.send(cancel=True)
    engine.redact(tmp_path / "letter.txt", tmp_path / "again.txt")

    answers = [engine.answer() for _ in range(3)]

    assert answers[:2] == [([], {"ready": True}), ([], CANCELLED)]
    assert answers[2][1]["output"] == str(tmp_path / "again.txt")
    assert not (tmp_path / "out.txt").exists()


def test_a_pipeline_process_that_died_is_replaced_for_the_next_request(loop, tmp_path):
    (tmp_path / "letter.txt").write_text(TEXT)
    engine = loop()
    engine.send(prepare="en")
    engine.answer()
    [dead] = engine.pipeline_processes()

    os.kill(dead, signal.SIGKILL)
    engine.redact(tmp_path / "letter.txt", tmp_path / "out.txt")
    _, answer = engine.answer()

    assert answer["counts"] == {"PERSON": 2, "LOCATION": 1, "DATE": 1}
    assert (tmp_path / "out.txt").read_text() == REDACTED
    # The next one starts loading once the answer is out.
    assert _eventually(lambda: len(alive := engine.pipeline_processes()) == 1 and alive != [dead])


@pytest.mark.parametrize("end", ["idle", "input closed", "SIGTERM"])
def test_the_loop_ends_with_its_pipeline_process(loop, end):
    engine = loop(1 if end == "idle" else 600)
    engine.send(prepare="en")
    engine.answer()
    [pipeline] = engine.pipeline_processes()

    started = time.monotonic()
    if end == "input closed":
        engine.process.stdin.close()
    elif end == "SIGTERM":
        engine.process.send_signal(signal.SIGTERM)

    assert engine.process.wait(timeout=60) == 0
    assert engine.process.stdout.read() == b""
    assert _gone(pipeline)
    if end == "idle":
        assert time.monotonic() - started >= 0.9


def test_a_set_shares_its_placeholders_through_the_table_of_each_answer(loop, tmp_path):
    (tmp_path / "first.txt").write_text("John Smith met Anna Meier.\n")
    (tmp_path / "second.txt").write_text("Anna Meier wrote to John Smith about [PERSON_7].\n")
    (tmp_path / "alone.txt").write_text("Anna Meier.\n")
    engine = loop()

    engine.send(input=str(tmp_path / "first.txt"), language="en", output=str(tmp_path / "1.txt"), placeholders={})
    _, first = engine.answer()
    engine.send(input=str(tmp_path / "second.txt"), language="en", output=str(tmp_path / "2.txt"),
                placeholders=first["placeholders"])
    _, second = engine.answer()
    engine.redact(tmp_path / "alone.txt", tmp_path / "3.txt")
    _, alone = engine.answer()
    for table in ({"serials": {"PERSON": "1"}}, {"values": [["PERSON", 1, "[PERSON_1]"]]}, []):
        engine.send(input=str(tmp_path / "alone.txt"), language="en", output=str(tmp_path / "x.txt"), placeholders=table)
        assert engine.answer()[1] == {"error": "The document engine could not start. Run setup to repair it."}

    assert (tmp_path / "1.txt").read_text() == "[PERSON_1] met [PERSON_2].\n"
    assert (tmp_path / "2.txt").read_text() == "[PERSON_2] wrote to [PERSON_1] about [PERSON_7].\n"
    # Numbering goes on after the placeholders that a document of the set holds.
    assert second["placeholders"]["serials"] == {"PERSON": 7}
    assert (tmp_path / "3.txt").read_text() == "[PERSON_1].\n"
    assert "placeholders" not in alone
    assert not (tmp_path / "x.txt").exists()
