"""The page in the window and its bridge to the App, driven through WebKitWebDriver."""
import time

import pytest

from conftest import FAKE_ENGINE, app_pid, call, fake_runtime, gone, wait_for
from webdriver import WebDriverError


def test_page_is_served_from_the_scheme_with_the_runtime_first(driven):
    session = driven()
    assert session.url() == "deza://app/"
    assert session.execute("return document.title") == "Stand-in page"
    assert session.execute("return document.body.dataset.loaded") == "with-runtime"
    assert session.execute("return getComputedStyle(document.getElementById('zone')).borderTopStyle") == "dashed"
    assert session.execute("return Object.keys(window.deza.App)") == [
        "Status", "Setup", "CancelSetup", "SelectDocuments", "SelectFolder", "ListDocuments", "SelectOutput",
        "CheckDocument", "DetectSetLanguage", "Redact", "RedactInSet", "OpenFromSet", "RemoveFromSet", "ReviewRedaction",
        "ValueLists", "SetValueList", "PrepareEngine", "CancelRedaction", "SaveRedactedFile", "SaveAll", "DiscardRedaction",
        "RevealDocument", "About", "OpenUserGuide", "InterfaceLanguage", "SetInterfaceLanguage"]
    assert session.execute("return window.deza.App.startup") is None


@pytest.mark.parametrize("leave", [
    lambda session, address: session.navigate(address),
    lambda session, address: session.execute("window.location.href = arguments[0]", address),
], ids=["navigation", "location"])
def test_the_window_never_leaves_its_page(driven, tmp_path, leave):
    (tmp_path / "elsewhere.html").write_text("<title>Elsewhere</title>")
    session = driven()
    session.page_load_timeout(5)
    try:
        leave(session, (tmp_path / "elsewhere.html").as_uri())
    except WebDriverError:
        pass  # a refused navigation may be reported as a failed load
    time.sleep(0.5)
    assert session.url() == "deza://app/"
    assert session.execute("return document.title") == "Stand-in page"


def test_calls_resolve_with_values_and_reject_with_the_hosts_text(driven, home):
    session = driven()
    status = call(session, "Status")
    assert status == {"value": {"ready": False, "dataDirectory": home["XDG_CONFIG_HOME"] + "/ZaraDeroru"}}
    assert call(session, "RevealDocument") == {"error": "Redact a document first.", "type": "Error"}
    assert call(session, "DiscardRedaction") == {"value": "<undefined>"}
    assert call(session, "Redact", "/nowhere/a.txt", "xx") == {
        "error": "Choose a supported document language.", "type": "Error"}
    assert call(session, "Redact", "a.txt") == {"error": "App.Redact takes 2 arguments, got 1.", "type": "Error"}


# The page holds a path's byte that is not UTF-8 as the lone surrogate U+DC00 + byte.
ROUND_TRIP = """
const [folder, done] = [arguments[0], arguments[arguments.length - 1]];
const path = folder + "/caf\\udce9.txt";
window.deza.App.ListDocuments(JSON.stringify([path])).then(
  (listing) => done({same: listing.documents.length === 1 && listing.documents[0] === path, skipped: listing.skipped}),
  (error) => done({error: error.message}));
"""


def test_a_path_that_is_not_utf8_goes_to_the_host_and_back_as_its_bytes(driven, home, tmp_path):
    (tmp_path / "docs").mkdir()
    with open(bytes(tmp_path / "docs") + b"/caf\xe9.txt", "wb") as document:
        document.write(b"text")
    session = driven()
    assert session.execute_async(ROUND_TRIP, str(tmp_path / "docs")) == {"same": True, "skipped": []}


def test_without_a_data_folder_the_window_opens_and_status_says_why(driven, home):
    env = dict(home)
    env.pop("XDG_CONFIG_HOME")
    env["HOME"] = ""
    session = driven(env)
    for method in ("Status", "Setup"):
        assert call(session, method) == {"error": "Could not find your application data folder.", "type": "Error"}
    assert call(session, "CancelSetup") == {"value": "<undefined>"}


def test_calls_overlap_and_setup_progress_reaches_the_page(driven, home, tmp_path):
    # The setup tool hangs in the engine's installation until cancelled.
    pid_file = tmp_path / "uv.pid"
    fake_runtime(home, uv=f"echo $$ > {pid_file}.part; mv {pid_file}.part {pid_file}; exec sleep 60")
    session = driven()
    session.execute("""
      window.progress = [];
      window.deza.runtime.EventsOn('setup:progress', (progress) => window.progress.push(progress));
      window.deza.App.Setup().then(() => { window.setup = {value: true}; },
                                   (error) => { window.setup = {error: error.message}; });
    """)
    assert wait_for(pid_file.exists)
    assert session.execute("return window.setup") is None
    assert call(session, "CancelSetup") == {"value": "<undefined>"}
    assert wait_for(lambda: session.execute("return window.setup")) == {
        "error": "Setup cancelled. You can resume it at any time."}
    assert session.execute("return window.progress") == [
        {"stage": "Downloading setup tools", "percent": 3},
        {"stage": "Installing private Python runtime", "percent": 12},
        {"stage": "Installing the document engine", "percent": 25}]
    assert wait_for(lambda: gone(int(pid_file.read_text())))


def test_events_reach_every_subscriber_until_it_unsubscribes(driven, home):
    fake_runtime(home, uv="exit 1")
    session = driven()
    answer = session.execute_async("""
      const done = arguments[arguments.length - 1];
      const first = [], second = [];
      const offFirst = window.deza.runtime.EventsOn('setup:progress', (p) => {
        first.push(p.percent);
        offFirst();
      });
      window.deza.runtime.EventsOn('setup:progress', (p) => second.push(p.percent));
      window.deza.runtime.EventsOn('other', () => second.push('wrong event'));
      window.deza.runtime.EventsOn('setup:progress', () => { throw new Error('a broken listener'); });
      window.deza.App.Setup().catch(() => setTimeout(() => done({first, second}), 200));
    """)
    assert answer == {"first": [3], "second": [3, 12, 25]}


@pytest.mark.parametrize("method", ["Status", "RevealDocument"])
def test_many_calls_at_once_each_get_their_own_answer(driven, method):
    session = driven()
    answers = session.execute_async("""
      const [method, done] = [arguments[0], arguments[arguments.length - 1]];
      Promise.allSettled(Array.from({length: 20}, () => window.deza.App[method]()))
        .then((all) => done(all.map((one) => one.status)));
    """, method)
    assert answers == ["fulfilled" if method == "Status" else "rejected"] * 20


def test_calls_longer_than_ten_seconds_are_answered_and_the_window_lives_on(driven, home, tmp_path):
    # WebKit lets go of the script context of a message after ten idle seconds. With the
    # engine's interpreter slowed down, redaction and the readiness probe outlast it.
    # The readiness probe (python -I -B -c …) prints the pipelines it misses: none here.
    fake_runtime(home, python='sleep 11; [ "$3" = -c ] && exit 0; ' + FAKE_ENGINE, ready=True)
    document = tmp_path / "letter.txt"
    document.write_text("Dear John\n")
    session = driven()
    pid = app_pid(home)
    ready = {"value": {"ready": True, "dataDirectory": home["XDG_CONFIG_HOME"] + "/ZaraDeroru"}}
    for _ in range(2):
        assert call(session, "Redact", str(document), "en", timeout=40) == {
            "value": {"output": "", "counts": {"PERSON": 2}, "warnings": []}}
        time.sleep(1)
        assert call(session, "Status", timeout=40) == ready
        time.sleep(1)
    assert call(session, "DiscardRedaction") == {"value": "<undefined>"}
    assert not gone(pid)
