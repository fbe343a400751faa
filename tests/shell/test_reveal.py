"""Showing the saved copy: the program asks the file manager over the session bus itself, so
no command line carries the path, and otherwise opens the folder with the desktop's default
handler, which it leaves running."""
import json
import os
import shutil
import subprocess

import pytest

from conftest import (FAKE_ENGINE, FILE_MANAGER, app_pid, call, end, fake_runtime, gone, install_folder_handler, stop,
                      wait_for)

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

NOT_OPENED = "Could not open the document folder. The saved path is shown in the app."


@pytest.fixture
def session_bus(home, tmp_path):
    """A private session bus with no service on it, for the program started in `home`."""
    if not shutil.which("dbus-daemon"):
        pytest.skip("dbus-daemon is missing; run scripts/install-system-packages.sh")
    if not FILE_MANAGER.exists():
        pytest.skip(f"{FILE_MANAGER} is missing; build the file_manager target")
    folder = tmp_path / "bus"
    folder.mkdir()
    config = tmp_path / "bus.conf"
    config.write_text(BUS_CONFIG.format(folder=folder))
    read, write = os.pipe()
    daemon = subprocess.Popen(["dbus-daemon", f"--config-file={config}", "--nofork", f"--print-address={write}"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as stream:
        home["DBUS_SESSION_BUS_ADDRESS"] = stream.readline().strip()
    yield home["DBUS_SESSION_BUS_ADDRESS"]
    stop(daemon)


@pytest.fixture
def file_manager(session_bus, home, tmp_path):
    """Starts the stand-in file manager on the bus, answering as told; returns its record."""
    started = []

    def start(answer):
        record = tmp_path / "file-manager.jsonl"
        process = subprocess.Popen([str(FILE_MANAGER), str(record), answer], env=home, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True)
        started.append(process)
        assert process.stdout.readline() == "ready\n"
        return record

    yield start
    for process in started:
        stop(process)


@pytest.fixture
def folder_handler(home, tmp_path):
    """A default handler for folders that, like a file manager staying in the foreground,
    writes its pid and arguments and keeps running. Returns the file it writes."""
    record = tmp_path / "handler.txt"
    install_folder_handler(home, tmp_path, f'printf "%s\\n" "$$" "$@" > {record}.part\n'
                                           f"mv {record}.part {record}\nexec sleep 120")
    yield record
    if record.exists():
        pid = int(record.read_text().split()[0])
        if not gone(pid):
            os.kill(pid, 9)


def saved_copy(driven, home, tmp_path):
    """The program with a redacted copy saved under a name with personal details in it."""
    fake_runtime(home, python=FAKE_ENGINE, ready=True)
    document = tmp_path / "letter.txt"
    document.write_text("Dear Anna\n")
    session = driven()
    assert "value" in call(session, "Redact", str(document), "en")
    saved = tmp_path / "saved copies" / "divorce-settlement-Anna-Smith.txt"
    saved.parent.mkdir()
    assert call(session, "SaveRedactedFile", str(saved)) == {"value": str(saved)}
    return session, saved


def test_the_program_itself_asks_the_file_manager_to_show_the_file(driven, home, tmp_path, file_manager,
                                                                    folder_handler):
    record = file_manager("show")
    session, saved = saved_copy(driven, home, tmp_path)
    assert call(session, "RevealDocument") == {"value": "<undefined>"}
    # The caller is the program's own process: no child ran with the path on its command line.
    assert [json.loads(line) for line in record.read_text().splitlines()] == [
        {"uris": [saved.as_uri()], "startupId": "", "pid": app_pid(home)}]
    assert not folder_handler.exists()


@pytest.mark.parametrize("answer", [None, "refuse"], ids=["no file manager", "file manager refuses"])
def test_otherwise_the_default_handler_opens_the_folder_and_is_left_running(driven, home, tmp_path, file_manager,
                                                                             folder_handler, answer):
    if answer:
        file_manager(answer)
    session, saved = saved_copy(driven, home, tmp_path)
    assert call(session, "RevealDocument") == {"value": "<undefined>"}
    assert wait_for(folder_handler.exists)
    pid, *arguments = folder_handler.read_text().splitlines()
    assert arguments == [str(saved.parent)]
    # Neither the reveal's end nor the program's own end stops what it opened.
    assert not wait_for(lambda: gone(int(pid)), timeout=2)
    assert end(app_pid(home))
    assert not wait_for(lambda: gone(int(pid)), timeout=2)


def test_a_file_manager_that_never_answers_is_given_up_within_the_limit(driven, home, tmp_path, file_manager,
                                                                        folder_handler):
    record = file_manager("never")
    session, _ = saved_copy(driven, home, tmp_path)
    assert call(session, "RevealDocument") == {"error": NOT_OPENED, "type": "Error"}
    assert len(record.read_text().splitlines()) == 1
    # The limit has passed, so nothing else is tried.
    assert not folder_handler.exists()
