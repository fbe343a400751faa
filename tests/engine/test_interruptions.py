"""Engines stopped while they publish, as real child processes: by a kill that cannot be
handled, and by the signals of a cancel or a closing terminal, which can."""

import os
import signal
import time

import pytest

from zara_deroru import formats, models, publishing

from conftest import BRIDGE, ENGINE_PYTHON, start_with_request
from test_bridge import run_main

# Runs the entry with one way of publishing forced, on a disk as slow to sync as a USB
# stick: it takes until the test has sent its signal (and made the file "sent" beside
# this script), or three seconds at most, so the engine is caught holding its file open
# even on a busy machine.
WRAPPER = """
import errno, os, runpy, sys, time
sent = os.path.join(os.path.dirname(sys.argv[0]), "sent")
route = sys.argv.pop(1)
if route != "unnamed file":
    del os.O_TMPFILE
if route == "no hard links":
    def link(*_, **__):
        raise OSError(errno.EPERM, "Operation not permitted")
    os.link = link
real_fsync = os.fsync
def fsync(descriptor):
    deadline = time.monotonic() + 3
    while not os.path.exists(sent) and time.monotonic() < deadline:
        time.sleep(0.01)
    real_fsync(descriptor)
os.fsync = fsync
del sys.argv[0]
runpy.run_path(sys.argv[0], run_name="__main__")
"""

TEXT = "John Smith met Anna Meier in Vienna on 12 March 2024.\n" * 50
REDACTED = "[PERSON_1] met [PERSON_2] in [LOCATION_1] on [DATE_1].\n" * 50
CANCELLED = b'{"error": "Redaction cancelled. You can start it again at any time."}\n'


def _handle_cancel_signals_by_default():
    """Run in a child before the entry: a desktop starts it so, whatever this test run ignores."""
    for number in publishing.CANCEL_SIGNALS:
        signal.signal(number, signal.SIG_DFL)


@pytest.fixture
def cancel_signals_not_ignored():
    """The cancel signals that this test run was started with ignored (under nohup, say)
    are handled by default during the test, as they are where a desktop starts the entry:
    it keeps an ignored one ignored, so a test could not send it one."""
    ignored = [number for number in publishing.CANCEL_SIGNALS if signal.getsignal(number) == signal.SIG_IGN]
    for number in ignored:
        signal.signal(number, signal.SIG_DFL)
    yield
    for number in ignored:
        signal.signal(number, signal.SIG_IGN)


@pytest.fixture
def start_engine(tmp_path):
    """start_engine(route, **options) starts the entry on a document, publishing into an
    empty folder; options go to Popen. The entry starts with the cancel signals handled by
    default, whatever this test run ignores, unless options say otherwise."""
    (tmp_path / "doc.txt").write_text(TEXT)
    (tmp_path / "out").mkdir()
    (tmp_path / "wrapper.py").write_text(WRAPPER)
    started = []

    def start(route, **options):
        command = [ENGINE_PYTHON, "-I", tmp_path / "wrapper.py", route, BRIDGE]
        options.setdefault("preexec_fn", _handle_cancel_signals_by_default)
        engine = start_with_request(command, tmp_path / "doc.txt", "en", tmp_path / "out" / "doc.txt", **options)
        started.append(engine)
        return engine

    yield start
    for engine in started:
        if engine.poll() is None:
            engine.kill()
        engine.communicate()


def wait_until_writing(engine, folder, timeout=120):
    """Wait until the engine holds a file open in folder; False if it ended first."""
    prefix = f"{folder}{os.sep}"
    deadline = time.monotonic() + timeout
    while engine.poll() is None and time.monotonic() < deadline:
        descriptors = f"/proc/{engine.pid}/fd"
        for name in _listdir(descriptors):
            try:
                if os.readlink(f"{descriptors}/{name}").startswith(prefix):
                    return True
            except OSError:
                continue
        time.sleep(0.002)
    return False


def _listdir(folder):
    try:
        return os.listdir(folder)
    except OSError:
        return []


@pytest.mark.parametrize("route", ["unnamed file", "named transient"])
def test_a_kill_while_writing_leaves_nothing_behind(start_engine, tmp_path, route):
    """An unnamed file vanishes with its process. A named transient cannot be helped
    and is only shown here to prove that the kill lands while the engine writes."""
    engine = start_engine(route)
    assert wait_until_writing(engine, tmp_path / "out")
    engine.kill()
    engine.wait()
    left = os.listdir(tmp_path / "out")
    if route == "unnamed file":
        assert left == []
    else:
        assert len(left) == 1 and left[0].startswith(".zara-deroru-")


@pytest.mark.parametrize("route", ["unnamed file", "named transient", "no hard links"])
@pytest.mark.parametrize("number", [signal.SIGTERM, signal.SIGINT, signal.SIGHUP])
def test_a_cancel_while_writing_cleans_up_and_says_so(start_engine, tmp_path, route, number):
    engine = start_engine(route)
    assert wait_until_writing(engine, tmp_path / "out")
    engine.send_signal(number)
    (tmp_path / "sent").touch()
    stdout, _ = engine.communicate(timeout=60)
    assert (stdout, engine.returncode) == (CANCELLED, 0)
    assert os.listdir(tmp_path / "out") == []


def test_an_uninterrupted_run_through_the_slow_disk_publishes(start_engine, tmp_path):
    engine = start_engine("no hard links")
    stdout, _ = engine.communicate(timeout=300)
    assert b'"output"' in stdout and engine.returncode == 0
    assert os.listdir(tmp_path / "out") == ["doc.txt"]
    assert (tmp_path / "out" / "doc.txt").read_text() == REDACTED


@pytest.mark.parametrize("number", [signal.SIGTERM, signal.SIGINT, signal.SIGHUP])
def test_a_cancel_before_publication_answers_cancelled(monkeypatch, tmp_path, cancel_signals_not_ignored, number):
    real = formats.prepare

    def interrupted(path):
        os.kill(os.getpid(), number)
        return real(path)

    monkeypatch.setattr(formats, "prepare", interrupted)
    (tmp_path / "doc.txt").write_text("Anna Meier\n")

    response = run_main(monkeypatch, tmp_path / "doc.txt", "en", tmp_path / "out.txt")

    assert response == CANCELLED
    assert os.listdir(tmp_path) == ["doc.txt"]


def test_a_cancel_while_the_pipeline_process_starts_ends_it(monkeypatch, tmp_path, cancel_signals_not_ignored):
    monkeypatch.setattr(models, "PIPELINE_MAIN", "import time; time.sleep(60)")
    started = []

    def start(package, workers=None, start=models.start_pipeline_process):
        started.append(start(package, workers))
        # As a cancel that lands once the child runs, before the start returns it.
        signal.raise_signal(signal.SIGTERM)
        return started[-1]

    monkeypatch.setattr(models, "start_pipeline_process", start)
    (tmp_path / "doc.txt").write_text("Anna Meier\n")
    try:
        assert run_main(monkeypatch, tmp_path / "doc.txt", "en", tmp_path / "out.txt") == CANCELLED
        assert started[0].poll() is not None
    finally:
        started[0].kill()
        started[0].wait()


def test_a_signal_the_caller_ignored_stays_ignored(start_engine, tmp_path):
    # As nohup starts a program: a closing terminal is none of its business.
    engine = start_engine("unnamed file", preexec_fn=lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN))
    assert wait_until_writing(engine, tmp_path / "out")
    engine.send_signal(signal.SIGHUP)
    stdout, _ = engine.communicate(timeout=300)
    assert b'"output"' in stdout
    assert (tmp_path / "out" / "doc.txt").read_text() == REDACTED


@pytest.mark.parametrize("number", [signal.SIGTERM, signal.SIGKILL])
def test_a_stopped_engine_leaves_no_pipeline_process(tmp_path, number):
    # Long enough for the signal to land while the pipeline process runs.
    (tmp_path / "doc.txt").write_text("Call 0664 123 4567 or John Smith on 12 March 2024.\n\n" * 12000)
    command = [ENGINE_PYTHON, "-I", BRIDGE]
    engine = start_with_request(
        command, tmp_path / "doc.txt", "en", tmp_path / "out.txt", preexec_fn=_handle_cancel_signals_by_default
    )
    child = None
    deadline = time.monotonic() + 120
    while child is None and engine.poll() is None and time.monotonic() < deadline:
        child = next(iter(_children(engine.pid)), None)
        time.sleep(0.005)
    assert child is not None, "no pipeline process started"
    with open(f"/proc/{child}/cmdline", "rb") as listing:
        assert os.fsencode(tmp_path) not in listing.read()
    engine.send_signal(number)
    stdout, _ = engine.communicate(timeout=60)
    if number == signal.SIGTERM:
        # The engine ends it before it answers.
        assert stdout == CANCELLED and not os.path.exists(f"/proc/{child}")
    # Killed, the engine leaves it the end of its input, which ends it.
    deadline = time.monotonic() + 30
    while os.path.exists(f"/proc/{child}") and time.monotonic() < deadline:
        time.sleep(0.01)
    assert not os.path.exists(f"/proc/{child}")
    assert os.listdir(tmp_path) == ["doc.txt"]


def _children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as listing:
            return [int(child) for child in listing.read().split()]
    except OSError:
        return []
