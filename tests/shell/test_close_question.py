"""The user closing the window is asked first when that would lose work; a signal never asks."""
import pathlib
import time

import pytest

from conftest import (FAKE_ENGINE, app_pid, call, fake_runtime, focused_dialog, gone, request_close, shown,
                      wait_for, windows, xdotool)

# Window names are matched as patterns: the question mark is escaped.
DISCARD = r"Discard the redacted copy\?"
STOP = r"Stop the redaction\?"


def press(env, key):
    xdotool(env, "key", "--clearmodifiers", key)
    time.sleep(0.3)


def redacted(home, tmp_path, driven, engine=FAKE_ENGINE):
    fake_runtime(home, python=engine, ready=True)
    document = tmp_path / "letter.txt"
    document.write_text("Dear John\n")
    session = driven()
    return session, document


def test_closing_with_an_unsaved_copy_asks_and_cancel_keeps_it(driven, home, tmp_path):
    session, document = redacted(home, tmp_path, driven)
    assert "value" in call(session, "Redact", str(document), "en")
    temporary = pathlib.Path(home["TMPDIR"])
    pid = app_pid(home)

    # Escape, and Enter on its own, keep the window and the copy.
    for key in ("Escape", "Return"):
        request_close(home, shown(home))
        focused_dialog(home, DISCARD)
        press(home, key)
        assert wait_for(lambda: windows(home, DISCARD) == [])
        assert not gone(pid)
        assert [entry.name[:12] for entry in temporary.iterdir()] == ["zara-deroru-"]

    request_close(home, shown(home))
    focused_dialog(home, DISCARD)
    press(home, "alt+d")
    assert wait_for(lambda: gone(pid))
    assert list(temporary.iterdir()) == []
    assert document.read_text() == "Dear John\n"


# How many copies wait, the question closing asks, the access key of its save button
CLOSE_TO_SAVE = [
    (1, DISCARD, "alt+s"),
    (2, r"Discard the redacted copies\?", "alt+s"),
]


@pytest.mark.parametrize("copies, question, save", CLOSE_TO_SAVE)
def test_the_close_question_offers_to_save_and_keeps_the_window_for_it(driven, home, tmp_path, copies, question,
                                                                        save):
    session, document = redacted(home, tmp_path, driven)
    for number in range(copies):
        other = document.with_name(f"{number}.txt")
        other.write_text("Dear Anna\n")
        assert "value" in call(session, "RedactInSet", str(other), "en", False)
    session.execute("window.saves = 0; window.deza.runtime.EventsOn('window:save', () => { window.saves += 1; });")
    temporary = pathlib.Path(home["TMPDIR"])
    pid = app_pid(home)

    request_close(home, shown(home))
    focused_dialog(home, question)
    press(home, save)
    assert wait_for(lambda: windows(home, question) == [])
    # The page saves; the window and every copy stay until it has.
    assert wait_for(lambda: session.execute("return window.saves") == 1)
    assert not gone(pid)
    assert len(list(temporary.iterdir())) == copies


def test_closing_during_a_redaction_asks_to_stop_it(driven, home, tmp_path):
    pid_file = tmp_path / "engine.pid"
    session, document = redacted(
        home, tmp_path, driven, engine=f"echo $$ > {pid_file}.part; mv {pid_file}.part {pid_file}; exec sleep 120")
    session.execute("window.deza.App.Redact(arguments[0], 'en').catch(() => {})", str(document))
    assert wait_for(pid_file.exists)
    pid = app_pid(home)

    request_close(home, shown(home))
    focused_dialog(home, STOP)
    press(home, "Escape")
    assert wait_for(lambda: windows(home, STOP) == [])
    assert not gone(int(pid_file.read_text()))

    request_close(home, shown(home))
    focused_dialog(home, STOP)
    press(home, "alt+s")
    assert wait_for(lambda: gone(pid))
    assert wait_for(lambda: gone(int(pid_file.read_text())))
    assert list(pathlib.Path(home["TMPDIR"]).iterdir()) == []


def test_the_question_follows_its_reason_while_it_is_open(driven, home, tmp_path):
    go = tmp_path / "go"
    session, document = redacted(home, tmp_path, driven,
                                 engine=f"while [ ! -e {go} ]; do sleep 0.05; done\n{FAKE_ENGINE}")
    session.execute("window.deza.App.Redact(arguments[0], 'en').catch(() => {})", str(document))
    pid = app_pid(home)
    request_close(home, shown(home))
    focused_dialog(home, STOP)

    # The redaction ends underneath: Stop would now drop a finished copy, so the question changes.
    go.touch()
    focused_dialog(home, DISCARD)
    assert windows(home, STOP) == []
    # The copy is saved meanwhile: nothing is left to lose, and the question goes.
    assert "value" in call(session, "SaveRedactedFile", str(tmp_path / "letter_pii.txt"))
    assert wait_for(lambda: windows(home, DISCARD) == [])
    assert not gone(pid)
    assert (tmp_path / "letter_pii.txt").read_text() == "redacted copy"


def test_closing_after_the_copy_is_saved_does_not_ask(driven, home, tmp_path):
    session, document = redacted(home, tmp_path, driven)
    assert "value" in call(session, "Redact", str(document), "en")
    assert "value" in call(session, "SaveRedactedFile", str(tmp_path / "letter_pii.txt"))
    pid = app_pid(home)
    request_close(home, shown(home))
    assert wait_for(lambda: gone(pid))
    assert (tmp_path / "letter_pii.txt").read_text() == "redacted copy"
