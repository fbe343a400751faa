"""Window tests: each starts its own Xvfb display, the application, and where needed
WebKitWebDriver and the drag-source helper, and stops them again."""
import ctypes
import ctypes.util
import hashlib
import os
import pathlib
import shutil
import signal
import socket
import subprocess
import tempfile
import time

import pytest

from webdriver import Session

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(os.environ.get("DEZA_BUILD_DIR", ROOT / "build" / "shell")).resolve()
# scripts/screenshots.sh runs the build's program installed, and as a user with a home folder
# where users have one, so that its pictures show the paths a user sees.
APP = pathlib.Path(os.environ.get("DEZA_APP", BUILD / "deza-redact"))
USER_HOME = os.environ.get("DEZA_USER_HOME")
DRAG_SOURCE = BUILD / "drag_source"
FILE_MANAGER = BUILD / "file_manager"
TITLE = "Deza Redact"


def wait_for(condition, timeout=20.0, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(step)
    return condition()


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def stop(process, grace=10):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


@pytest.fixture(scope="session", autouse=True)
def built():
    for program in (APP, DRAG_SOURCE):
        if not program.exists():
            pytest.skip(f"{program} is missing; build with -DDEZA_AUTOMATION=ON into {BUILD}")
    for tool in ("Xvfb", "xdotool", "xprop", "xwininfo", "WebKitWebDriver"):
        if not shutil.which(tool):
            pytest.skip(f"{tool} is missing; run scripts/install-system-packages.sh")
    # Without it every test would wait a minute for a WebDriver session that never comes.
    problem = sandbox_problem()
    if problem:
        pytest.exit(problem, returncode=1)


def sandbox_problem():
    """Why WebKit cannot start its web process here, or None: WebKit runs it under bubblewrap,
    which cannot set up its mounts where / is no mount point (in a plain chroot, say)."""
    bwrap = shutil.which("bwrap")
    if not bwrap or os.environ.get("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS") == "1":
        return None
    probe = subprocess.run([bwrap, "--ro-bind", "/", "/", "true"], capture_output=True, text=True, timeout=30)
    if probe.returncode == 0:
        return None
    return (f"WebKit's web process sandbox cannot start here, so no window test can run: {bwrap} says "
            f"{probe.stderr.strip()!r}. Where / is no mount point, make it one (in a mount namespace of "
            "its own, bind-mount the root folder onto itself).")


@pytest.fixture(scope="session")
def display():
    read, write = os.pipe()
    # Xvfb picks a free display number and writes it to the descriptor once it listens.
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as stream:
        number = stream.readline().strip()
    yield f":{number}"
    stop(server)


@pytest.fixture
def home(tmp_path, display):
    """A private environment: runtime, configuration and temporary folders of its own."""
    # The runtime and temporary folders hold sockets, whose addresses must fit in 107 bytes:
    # pytest's own folders can be longer.
    short = pathlib.Path(tempfile.mkdtemp(prefix="deza-"))
    runtime = short / "runtime"
    runtime.mkdir(mode=0o700)
    temporary = short / "tmp"
    temporary.mkdir()
    # Made here and removed after, so a user's home of that name is never reused or removed.
    user_home = pathlib.Path(USER_HOME) if USER_HOME else tmp_path / "home"
    user_home.mkdir()
    config = user_home / ".config" if USER_HOME else tmp_path / "config"
    config.mkdir()
    # The working folder too: with HOME empty, GTK writes what belongs in it relative to here.
    (tmp_path / "work").mkdir()
    # The window speaks the desktop's language: English here, whatever the machine's, unless a
    # test sets LANG itself.
    env = {key: value for key, value in os.environ.items()
           if not key.startswith(("XDG_", "DBUS_", "WAYLAND")) and key not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
    env.update(LANG="C.UTF-8", DISPLAY=display, GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1", GTK_USE_PORTAL="0",
               XDG_RUNTIME_DIR=str(runtime), XDG_CONFIG_HOME=str(config),
               HOME=str(user_home), TMPDIR=str(temporary), PWD=str(tmp_path / "work"))
    yield env
    shutil.rmtree(short)
    if USER_HOME:
        shutil.rmtree(user_home)


def install_handler(env, folder, script, types):
    """Makes the shell code `script` the desktop's default handler for the content `types` in
    `env`, installed under `folder`; it gets what it opens as its one argument."""
    program = folder / "stand-in-handler"
    program.write_text(f"#!/bin/sh\n{script}\n")
    program.chmod(0o700)
    applications = folder / "data" / "applications"
    applications.mkdir(parents=True)
    (applications / "stand-in.desktop").write_text(
        f"[Desktop Entry]\nType=Application\nName=Stand-in\nExec={program} %u\nMimeType={';'.join(types)};\n")
    (pathlib.Path(env["XDG_CONFIG_HOME"]) / "mimeapps.list").write_text(
        "[Default Applications]\n" + "".join(f"{kind}=stand-in.desktop\n" for kind in types))
    env["XDG_DATA_HOME"] = str(folder / "data")


def install_folder_handler(env, folder, script):
    """The default handler for folders; see install_handler."""
    install_handler(env, folder, script, ["inode/directory"])


def screenshot(env, path):
    """The whole display from the X server (the web view's own capture hangs without
    hardware acceleration)."""
    subprocess.run(["import", "-window", "root", str(path)], env=env, check=True, timeout=30)
    return path


@pytest.hookimpl(wrapper=True, tryfirst=True)
def pytest_runtest_makereport(item, call):
    report = yield
    env = item.funcargs.get("home")
    if report.when == "call" and report.failed and env and shutil.which("import"):
        path = screenshot(env, item.funcargs["tmp_path"] / "screen.png")
        report.sections.append(("screen", f"the display at the failure: {path}"))
    return report


def xdotool(env, *arguments):
    return subprocess.run(["xdotool", *arguments], env=env, capture_output=True, text=True).stdout.split()


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]  # the size of an XEvent


def request_close(env, window):
    """Asks `window` to close as a window manager's close button does (WM_DELETE_WINDOW);
    there is no window manager on the test display to do it."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(env["DISPLAY"].encode())
    assert display, "cannot open the test display"
    try:
        event = _Event()
        message = event.client
        message.type = 33  # ClientMessage
        message.window = int(window)
        message.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", False)
        message.format = 32
        message.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", False)
        assert x11.XSendEvent(display, int(window), False, 0, ctypes.byref(event))
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)


def windows(env, name=TITLE):
    return xdotool(env, "search", "--onlyvisible", "--name", f"^{name}$")


def shown(env, name=TITLE):
    """The first visible window of that name once one shows, or None after the wait."""
    return wait_for(lambda: (windows(env, name) or [None])[0])


def focused_dialog(env, title):
    """The dialog of that title once it shows, holding the keyboard."""
    dialog = shown(env, title)
    assert dialog, f"no dialog titled {title!r}"
    # Let the dialog settle and take the keyboard (there is no window manager to give it).
    time.sleep(0.5)
    xdotool(env, "windowfocus", "--sync", dialog)
    return dialog


class Running:
    def __init__(self, process, env):
        self.process = process
        self.env = env
        self.window = shown(env)
        assert self.window, "the window did not appear"


@pytest.fixture
def launch(home):
    started = []

    def run(env=None, arguments=()):
        environment = env or home
        process = subprocess.Popen([str(APP), *arguments], env=environment, cwd=environment["PWD"],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        started.append(process)
        return Running(process, environment)

    yield run
    for process in started:
        stop(process)


@pytest.fixture
def driven(home):
    """The application started by WebKitWebDriver, with a session on its window."""
    def start(env=None, binary=APP):
        environment = env or home
        port = free_port()
        server = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], env=environment, cwd=environment["PWD"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        servers.append(server)
        address = f"http://127.0.0.1:{port}"
        wait_for(lambda: _listening(port))
        session = Session(address, {"webkitgtk:browserOptions": {"binary": str(binary), "args": []}})
        sessions.append(session)
        wait_for(lambda: session.execute("return document.readyState") == "complete")
        return session

    servers, sessions = [], []
    yield start
    for session in sessions:
        session.delete()
    for server in servers:
        stop(server)


def _listening(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=0.2):
            return True
    except OSError:
        return False


def app_pid(env):
    """The pid of the one application window's process."""
    window = shown(env)
    return int(xdotool(env, "getwindowpid", window)[0])


def end(pid, timeout=20):
    """Asks the application to close like a session ending, and waits for it."""
    os.kill(pid, signal.SIGTERM)
    return wait_for(lambda: gone(pid), timeout)


def ready_marker():
    """The ready marker this build writes: it names the digest of the package lock it carries."""
    digest = hashlib.sha256((ROOT / "scripts" / "engine-lock.txt").read_bytes()).hexdigest()
    return "1-spacy3.8.16-models3.8.0-lock" + digest[:12]


def fake_runtime(env, python="exit 0", uv="exit 0", ready=False):
    """Installs shell scripts as the data folder's interpreter and setup tool, so setup and
    redaction run without any download; with ready, as a finished setup. Returns the data folder."""
    data = pathlib.Path(env["XDG_CONFIG_HOME"]) / "ZaraDeroru"
    for path, body in ((data / "environment" / "bin" / "python", python), (data / "tools" / "uv", uv)):
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("#!/bin/sh\n" + body + "\n")
        path.chmod(0o700)
    if ready:
        (data / "ready").write_text(ready_marker())
    return data


# A stand-in engine: writes the redacted copy to the output named in the request on its
# standard input and answers like the real one.
FAKE_ENGINE = """read -r request
output=$(printf '%s\\n' "$request" | sed -n 's/.*"output": "\\([^"]*\\)".*/\\1/p')
printf 'redacted copy' > "$output"
printf '{"output": "%s", "counts": {"PERSON": 2}, "warnings": []}\\n' "$output\""""


def gone(pid):
    """True once `pid` has ended (or is only a zombie left to be reaped)."""
    try:
        stat = pathlib.Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return True
    return stat[stat.rindex(")") + 2] in "ZX"


# Calls a bound method and answers {"value": …} or {"error": message, "type": class name}.
CALL = """
const [method, args, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
window.deza.App[method](...args).then(
  (value) => done({value: value === undefined ? '<undefined>' : value}),
  (error) => done({error: error.message, type: error.constructor.name}));
"""


def call(session, method, *args, timeout=30):
    return session.execute_async(CALL, method, list(args), timeout=timeout)
