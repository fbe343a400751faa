"""Closing the window stops running work and leaves no unsaved copy behind."""
import os
import pathlib
import signal

import pytest

from conftest import FAKE_ENGINE, app_pid, call, end, fake_runtime, focused_dialog, gone, wait_for


def test_closing_discards_an_unsaved_copy(driven, home, tmp_path):
    fake_runtime(home, python=FAKE_ENGINE, ready=True)
    document = tmp_path / "letter.txt"
    document.write_text("Dear John\n")
    session = driven()
    result = call(session, "Redact", str(document), "en")
    assert result == {"value": {"output": "", "counts": {"PERSON": 2}, "warnings": []}}
    temporary = pathlib.Path(home["TMPDIR"])
    assert [entry.name[:12] for entry in temporary.iterdir()] == ["zara-deroru-"]

    pid = app_pid(home)
    session.close_window()
    assert wait_for(lambda: gone(pid))
    assert list(temporary.iterdir()) == []
    assert document.read_text() == "Dear John\n"


def test_closing_kills_a_running_engine(driven, home, tmp_path):
    pid_file = tmp_path / "engine.pid"
    fake_runtime(home, python=f"echo $$ > {pid_file}.part; mv {pid_file}.part {pid_file}; exec sleep 120", ready=True)
    document = tmp_path / "letter.txt"
    document.write_text("Dear John\n")
    session = driven()
    session.execute("window.deza.App.Redact(arguments[0], 'en').catch(() => {})", str(document))
    assert wait_for(pid_file.exists)

    assert end(app_pid(home))
    assert wait_for(lambda: gone(int(pid_file.read_text())))
    assert list(pathlib.Path(home["TMPDIR"]).iterdir()) == []


def test_closing_with_nothing_to_do_changes_nothing_on_disk(launch, home):
    app = launch()
    assert end(app.process.pid)
    assert app.process.wait() == 0
    # Only the single-instance lock is left, in the runtime folder.
    for folder in ("XDG_CONFIG_HOME", "TMPDIR", "HOME"):
        assert list(pathlib.Path(home[folder]).rglob("*")) == [], folder


# A file dialog holds the grab, and the window's usual close is dropped under it.
@pytest.mark.parametrize("signal_number, method, title", [
    (signal.SIGTERM, "SelectOutput", "Save redacted file"),
    (signal.SIGINT, "SelectDocuments", "Choose a file to redact"),
    (signal.SIGHUP, "SelectOutput", "Save redacted file"),
], ids=["session-end", "interrupt", "hang-up"])
def test_a_signal_closes_the_window_over_an_open_dialog(driven, home, tmp_path, signal_number, method, title):
    fake_runtime(home, python=FAKE_ENGINE, ready=True)
    document = tmp_path / "letter.txt"
    document.write_text("Dear John\n")
    session = driven()
    assert "value" in call(session, "Redact", str(document), "en")
    temporary = pathlib.Path(home["TMPDIR"])
    assert list(temporary.iterdir()) != []
    arguments = [str(document)] if method == "SelectOutput" else []
    session.execute("window.deza.App[arguments[0]](...arguments[1]).catch(() => {})", method, arguments)
    focused_dialog(home, title)

    pid = app_pid(home)
    os.kill(pid, signal_number)
    assert wait_for(lambda: gone(pid))
    assert list(temporary.iterdir()) == []
