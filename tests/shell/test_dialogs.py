"""The open and save dialogs, answered with the keyboard through xdotool."""
import pathlib
import time

import pytest

from conftest import FAKE_ENGINE, call, fake_runtime, focused_dialog, wait_for, windows, xdotool

START = """
window.choice = undefined;
window.deza.App[arguments[0]](...arguments[1]).then(
  (value) => { window.choice = {value}; }, (error) => { window.choice = {error: error.message}; });
"""


def open_dialog(session, env, method, title, *args):
    session.execute(START, method, list(args))
    return focused_dialog(env, title)


def choice(session):
    return wait_for(lambda: session.execute("return window.choice"), timeout=10)


def keys(env, *names):
    for name in names:
        xdotool(env, "key", "--clearmodifiers", name)
        time.sleep(0.2)


def typed(env, text):
    xdotool(env, "type", "--delay", "20", text)
    time.sleep(0.3)


def test_open_dialog_returns_the_chosen_file(driven, home, tmp_path):
    document = tmp_path / "Report.DOCX"
    document.write_text("x")
    session = driven()
    open_dialog(session, home, "SelectDocument", "Choose a file to redact")
    keys(home, "ctrl+l")
    typed(home, str(document))
    keys(home, "Return")
    assert choice(session) == {"value": str(document)}
    assert windows(home, "Choose a file to redact") == []
    # The names of the documents a user redacts are no history to keep.
    recent = pathlib.Path(home["HOME"]) / ".local" / "share" / "recently-used.xbel"
    assert document.name not in (recent.read_text() if recent.exists() else "")


@pytest.mark.parametrize("method, title, args", [
    ("SelectDocument", "Choose a file to redact", []),
    ("SelectOutput", "Save redacted file", ["/tmp/report.txt"]),
])
def test_cancelled_dialog_answers_an_empty_path(driven, home, method, title, args):
    session = driven()
    open_dialog(session, home, method, title, *args)
    keys(home, "Escape")
    assert choice(session) == {"value": ""}


def test_save_dialog_proposes_the_documents_folder_and_name(driven, home, tmp_path):
    folder = tmp_path / "old.files"
    folder.mkdir()
    session = driven()
    open_dialog(session, home, "SelectOutput", "Save redacted file", str(folder / "Report.final.docx"))
    keys(home, "Return")
    assert choice(session) == {"value": str(folder / "Report.final_pii.docx")}
    assert not (folder / "Report.final_pii.docx").exists()


def test_save_dialog_for_a_vanished_folder_fails_without_a_dialog(driven, home, tmp_path):
    session = driven()
    missing = tmp_path / "moved"
    session.execute(START, "SelectOutput", [str(missing / "notes.md")])
    assert choice(session) == {"error": f"default directory '{missing}' does not exist"}
    assert windows(home, "Save redacted file") == []


def test_dialogs_work_without_a_data_folder(driven, home, tmp_path):
    env = dict(home)
    env.pop("XDG_CONFIG_HOME")
    env["HOME"] = ""
    session = driven(env)
    assert call(session, "Status")["error"] == "Could not find your application data folder."
    open_dialog(session, env, "SelectOutput", "Save redacted file", str(tmp_path / "a.txt"))
    keys(env, "Return")
    assert choice(session) == {"value": str(tmp_path / "a_pii.txt")}


def test_dialogs_start_where_the_user_last_was(driven, home, tmp_path):
    fake_runtime(home, python=FAKE_ENGINE, ready=True)
    letters, copies = tmp_path / "letters", tmp_path / "copies"
    letters.mkdir()
    copies.mkdir()
    for name in ("a.txt", "b.txt"):
        (letters / name).write_text("Dear John\n")
    session = driven()
    open_dialog(session, home, "SelectDocument", "Choose a file to redact")
    keys(home, "ctrl+l")
    typed(home, str(letters / "a.txt"))
    keys(home, "Return")
    assert choice(session) == {"value": str(letters / "a.txt")}

    # A bare name is taken from the folder the dialog shows.
    open_dialog(session, home, "SelectDocument", "Choose a file to redact")
    keys(home, "ctrl+l")
    typed(home, "b.txt")
    keys(home, "Return")
    assert choice(session) == {"value": str(letters / "b.txt")}

    assert "value" in call(session, "Redact", str(letters / "b.txt"), "en")
    assert call(session, "SaveRedactedFile", str(copies / "b_pii.txt")) == {"value": str(copies / "b_pii.txt")}
    # The next copy goes where the last one went, under a name not yet taken there.
    open_dialog(session, home, "SelectOutput", "Save redacted file", str(letters / "b.txt"))
    keys(home, "Return")
    assert choice(session) == {"value": str(copies / "b_pii (2).txt")}
