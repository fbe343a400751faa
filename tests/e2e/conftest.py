"""End-to-end runs of the test build (DEZA_AUTOMATION=ON, the real page, the code host of
tests/e2e/stand_in_release.py compiled in): the window tests' display, private home and
WebKitWebDriver fixtures, a loopback code host on the build's origin, and a user's hands
(pointer clicks, drags and keys through xdotool)."""
import http.server
import importlib.util
import os
import pathlib
import re
import subprocess
import sys
import threading
import time
import urllib.parse

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
os.environ.setdefault("DEZA_BUILD_DIR", str(ROOT / "build" / "e2e"))


def _window_fixtures():
    path = ROOT / "tests" / "shell" / "conftest.py"
    spec = importlib.util.spec_from_file_location("window_fixtures", path)
    module = importlib.util.module_from_spec(spec)
    sys.path.insert(0, str(path.parent))  # for its own `from webdriver import Session`
    spec.loader.exec_module(module)
    return module


window = _window_fixtures()
BUILD, DRAG_SOURCE, app_pid, gone, wait_for, windows, xdotool = (
    window.BUILD, window.DRAG_SOURCE, window.app_pid, window.gone, window.wait_for, window.windows, window.xdotool)
# The window tests' fixtures and failure screenshot, registered here by name.
built, display, home, driven, pytest_runtest_makereport = (
    window.built, window.display, window.home, window.driven, window.pytest_runtest_makereport)

RELEASE = BUILD / "release"
# The README's pictures. A test run takes them under build/, leaving the clone as it was;
# scripts/screenshots.sh has them taken for docs/screenshots/.
SCREENSHOTS = pathlib.Path(os.environ.get("DEZA_SCREENSHOTS", ROOT / "build" / "screenshots"))


def built_origin():
    """The code host origin the test build was configured with."""
    cache = (BUILD / "CMakeCache.txt").read_text()
    return re.search(r"^DEZA_CODE_HOST_ORIGIN:STRING=(.*)$", cache, re.MULTILINE).group(1)


@pytest.fixture
def code_host():
    """Serves the stand-in release files on the build's loopback origin; yields the paths
    that were asked for."""
    origin = urllib.parse.urlsplit(built_origin())
    if origin.hostname != "127.0.0.1" or not RELEASE.is_dir():
        pytest.skip(f"{BUILD} is no end-to-end build; configure it with the options that "
                    "tests/e2e/stand_in_release.py prints")
    requested = []

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=str(RELEASE), **kwargs)

        def do_GET(self):
            requested.append(self.path)
            super().do_GET()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", origin.port), Handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    yield requested
    server.shutdown()
    server.server_close()
    thread.join()


@pytest.fixture
def desktop(home, tmp_path):
    """Stand-ins for the desktop's file manager: no session bus to ask, and a default handler
    for folders that notes the folder it was asked to open."""
    opened = tmp_path / "opened.log"
    home["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={tmp_path / 'no-bus'}"
    window.install_folder_handler(home, tmp_path, f'echo "$1" >> {opened}')
    return opened


class User:
    """Looks at the page through WebKitWebDriver and acts on the screen through xdotool."""

    def __init__(self, session, env):
        self.session = session
        self.env = env
        self.window = window.shown(env)
        assert self.window, "the window did not appear"

    def geometry(self):
        fields = dict(line.split("=") for line in xdotool(self.env, "getwindowgeometry", "--shell", self.window))
        return {key: int(value) for key, value in fields.items() if key in ("X", "Y", "WIDTH", "HEIGHT")}

    def sees(self, text):
        return text in self.session.execute("return document.body.innerText")

    def wait_to_see(self, text, timeout=30):
        assert wait_for(lambda: self.sees(text), timeout), f"never saw {text!r}:\n{self.text()}"

    def text(self):
        return self.session.execute("return document.body.innerText")

    def point(self, selector, text=None):
        """The screen point at the middle of the first element matching `selector` (and
        whose text is `text`), scrolled into view."""
        rect = self.session.execute("""
          const [selector, text] = arguments;
          const found = [...document.querySelectorAll(selector)]
            .find((e) => text === null || e.textContent.trim() === text);
          if (!found) return null;
          found.scrollIntoView({block: 'center'});
          const r = found.getBoundingClientRect();
          return [r.left + r.width / 2, r.top + r.height / 2];
        """, selector, text)
        assert rect, f"no {selector} {text or ''} on the page:\n{self.text()}"
        where = self.geometry()
        return round(where["X"] + rect[0]), round(where["Y"] + rect[1])

    def click(self, text, selector="button, label"):
        x, y = self.point(selector, text)
        xdotool(self.env, "mousemove", "--sync", str(x), str(y))
        xdotool(self.env, "click", "1")
        time.sleep(0.2)

    def drop(self, path):
        """Drags `path` from another application's window onto the drop zone."""
        source = subprocess.Popen([str(DRAG_SOURCE), str(path)], env=self.env)
        try:
            assert wait_for(lambda: windows(self.env, "Drag source"))
            target = self.point(".document-dropzone")
            time.sleep(0.5)
            xdotool(self.env, "mousemove", "100", "100")
            xdotool(self.env, "mousedown", "1")
            # Past the drag threshold first, then across to the target in steps.
            for x, y in ((110, 110), (130, 130), (200, 150), (400, 180), (target[0] - 10, target[1]), target):
                xdotool(self.env, "mousemove", str(x), str(y))
                time.sleep(0.15)
            # The zone lights up once the window has taken the drag over it.
            assert wait_for(lambda: self.session.execute(
                "return document.querySelector('.document-dropzone.deza-drop-target-active') !== null"), 5)
            xdotool(self.env, "mouseup", "1")
            # The window asks the source for the file names after the drop: keep it running.
            self.wait_to_see(pathlib.Path(path).name, timeout=10)
        finally:
            source.terminate()
            source.wait()

    def dialog(self, title):
        return window.focused_dialog(self.env, title)

    def set_up(self):
        """Runs the first start's setup and waits for the document view."""
        self.wait_to_see("Download and set up")
        self.click("Download and set up")
        self.wait_to_see("Drop your document here", timeout=180)

    def choose(self, path, button="Select file", title="Choose a file to redact"):
        """Chooses the document at path with the button that opens the dialog of that title,
        typing its path in the dialog."""
        self.click(button)
        self.dialog(title)
        self.keys("ctrl+l")
        self.type(str(path))
        self.keys("Return")
        self.dialog_closed(title)

    def save_as_proposed(self, button="Save redacted file", title="Save redacted file"):
        """Saves the copy under the name and in the folder that the save dialog proposes."""
        self.click(button)
        self.dialog(title)
        self.keys("Return")
        self.dialog_closed(title)

    def dialog_closed(self, title):
        assert wait_for(lambda: not windows(self.env, title)), f"the dialog {title!r} stayed open"
        time.sleep(0.5)

    def keys(self, *names):
        for name in names:
            xdotool(self.env, "key", "--clearmodifiers", name)
            time.sleep(0.2)

    def type(self, text):
        xdotool(self.env, "type", "--delay", "20", text)
        time.sleep(0.3)

    def screenshot(self, path):
        """The window as the X server shows it, scrolled to the top."""
        self.session.execute("window.scrollTo(0, 0)")
        time.sleep(0.3)
        where = self.geometry()
        path.parent.mkdir(parents=True, exist_ok=True)
        crop = f"{where['WIDTH']}x{where['HEIGHT']}+{where['X']}+{where['Y']}"
        subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", str(path)],
                       env=self.env, check=True, timeout=30)


@pytest.fixture
def user(driven, home, desktop):
    return lambda: User(driven(), home)
