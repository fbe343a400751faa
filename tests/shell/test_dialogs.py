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
    open_dialog(session, home, "SelectDocuments", "Choose a file to redact")
    keys(home, "ctrl+l")
    typed(home, str(document))
    keys(home, "Return")
    assert choice(session) == {"value": [str(document)]}
    assert windows(home, "Choose a file to redact") == []
    # The names of the documents a user redacts are no history to keep.
    recent = pathlib.Path(home["HOME"]) / ".local" / "share" / "recently-used.xbel"
    assert document.name not in (recent.read_text() if recent.exists() else "")


def test_open_dialog_takes_several_documents_and_the_folder_dialog_a_folder(driven, home, tmp_path):
    folder = tmp_path / "letters"
    folder.mkdir()
    for name in ("a.txt", "b.md", "photo.jpg"):
        (folder / name).write_text("x")
    session = driven()
    open_dialog(session, home, "SelectDocuments", "Choose a file to redact")
    keys(home, "ctrl+l")
    typed(home, f"{folder}/")
    # Into the folder, then every file the filter shows.
    keys(home, "Return", "Tab", "ctrl+a", "Return")
    assert choice(session) == {"value": [str(folder / "a.txt"), str(folder / "b.md")]}

    open_dialog(session, home, "SelectFolder", "Choose a folder of documents to redact")
    keys(home, "ctrl+l")
    typed(home, str(folder))
    keys(home, "Return")
    assert choice(session) == {"value": str(folder)}


@pytest.mark.parametrize("method, title, args, nothing", [
    ("SelectDocuments", "Choose a file to redact", [], []),
    ("SelectFolder", "Choose a folder of documents to redact", [], ""),
    ("SelectOutput", "Save redacted file", ["/tmp/report.txt"], ""),
])
def test_cancelled_dialog_answers_nothing(driven, home, method, title, args, nothing):
    session = driven()
    open_dialog(session, home, method, title, *args)
    keys(home, "Escape")
    assert choice(session) == {"value": nothing}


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
    open_dialog(session, home, "SelectDocuments", "Choose a file to redact")
    keys(home, "ctrl+l")
    typed(home, str(letters / "a.txt"))
    keys(home, "Return")
    assert choice(session) == {"value": [str(letters / "a.txt")]}

    # A bare name is taken from the folder the dialog shows.
    open_dialog(session, home, "SelectDocuments", "Choose a file to redact")
    keys(home, "ctrl+l")
    typed(home, "b.txt")
    keys(home, "Return")
    assert choice(session) == {"value": [str(letters / "b.txt")]}

    assert "value" in call(session, "Redact", str(letters / "b.txt"), "en")
    assert call(session, "SaveRedactedFile", str(copies / "b_pii.txt")) == {"value": str(copies / "b_pii.txt")}
    # The next copy goes where the last one went, under a name not yet taken there.
    open_dialog(session, home, "SelectOutput", "Save redacted file", str(letters / "b.txt"))
    keys(home, "Return")
    assert choice(session) == {"value": str(copies / "b_pii (2).txt")}


def test_save_all_asks_for_a_folder_once_and_saves_every_copy_there(driven, home, tmp_path):
    fake_runtime(home, python=FAKE_ENGINE, ready=True)
    copies = tmp_path / "copies"
    copies.mkdir()
    (copies / "a_pii.txt").write_text("already here")
    documents = [tmp_path / "a.txt", tmp_path / "b.md"]
    session = driven()
    for document in documents:
        document.write_text("Dear John\n")
        assert "value" in call(session, "RedactInSet", str(document), "en", False)
    open_dialog(session, home, "SaveAll", "Choose where to save the redacted copies")
    keys(home, "ctrl+l")
    typed(home, str(copies))
    keys(home, "Return")
    assert choice(session) == {"value": [
        {"document": str(documents[0]), "output": str(copies / "a_pii (2).txt")},
        {"document": str(documents[1]), "output": str(copies / "b_pii.md")}]}
    assert (copies / "a_pii.txt").read_text() == "already here"
