"""The window itself: its options, the single instance and a shell that cannot start."""
import os
import pathlib
import re
import subprocess
import sys

import pytest

from conftest import APP, TITLE, end, screenshot, stop, wait_for, windows, xdotool

INSTANCE_ID = "4009b69d-7337-4d5a-b431-11b4177df358"


def properties(env, window):
    return subprocess.run(["xprop", "-id", window], env=env, capture_output=True, text=True).stdout


def geometry(env, window):
    info = subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True, text=True).stdout
    return {key: int(value) for key, value in re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s*(-?\d+)",
                                                          info, re.M)}


def test_window_has_its_title_sizes_icon_and_program_name(launch):
    app = launch()
    assert xdotool(app.env, "getwindowname", app.window) == TITLE.split()
    size = geometry(app.env, app.window)
    assert (size["Width"], size["Height"]) == (680, 860)
    # Centred on the 1280 x 1024 screen.
    assert (size["Absolute upper-left X"], size["Absolute upper-left Y"]) == (300, 82)
    hints = properties(app.env, app.window)
    assert "program specified minimum size: 380 by 640" in hints
    assert "maximum size" not in hints
    assert 'WM_CLASS(STRING) = "zara-deroru"' in hints
    assert re.search(r"_NET_WM_ICON\(CARDINAL\) = \s*Icon \(16 x 16\)", hints)


def colours(env, image, box):
    """The distinct colours inside box = (x, y, width, height) of an image."""
    x, y, width, height = box
    histogram = subprocess.run(["convert", str(image), "-crop", f"{width}x{height}+{x}+{y}", "-format", "%c",
                                "histogram:info:-"], env=env, capture_output=True, text=True).stdout
    return set(re.findall(r"#([0-9A-F]{6})", histogram))


def test_window_shows_the_served_page(launch, tmp_path):
    app = launch()
    # The stand-in page draws its drop zone with a dashed accent-blue border along the
    # window's top; below it the page is #FAFAFA.
    image = tmp_path / "window.png"
    assert wait_for(lambda: "0083C1" in colours(app.env, screenshot(app.env, image), (300, 82, 680, 4)), timeout=20)
    assert colours(app.env, image, (400, 600, 200, 200)) == {"FAFAFA"}


def test_second_launch_hands_over_and_leaves_one_window(launch):
    first = launch()
    second = subprocess.run([str(APP), "--anything", "document.txt"], env=first.env, timeout=30,
                            capture_output=True)
    assert second.returncode == 0
    assert second.stderr == b""
    assert windows(first.env) == [first.window]
    assert first.process.poll() is None
    # The first instance goes on as before and still closes normally.
    assert end(first.process.pid)
    assert first.process.wait() == 0
    assert windows(first.env) == []


def test_lock_is_kept_for_the_next_start(launch, home):
    first = launch()
    assert end(first.process.pid)
    lock = [path.name for path in pathlib.Path(home["XDG_RUNTIME_DIR"]).iterdir()]
    assert f"{INSTANCE_ID}.lock" in lock
    again = launch()
    assert windows(again.env) == [again.window]


# Another user's launch as ours could find it in a shared folder: it holds the lock and
# listens on the socket as "nobody", and writes down whatever reaches it.
PLANTED = """
import fcntl, os, socket, sys
folder, report = sys.argv[1:]
lock = open(os.path.join(folder, "%s.lock"), "w")
fcntl.flock(lock, fcntl.LOCK_EX)
server = socket.socket(socket.AF_UNIX)
server.bind(os.path.join(folder, "%s.sock"))
out = open(report, "wb", buffering=0)
os.setresgid(65534, 65534, 65534)
os.setresuid(65534, 65534, 65534)
server.listen()
print("ready", flush=True)
while True:
    connection, _ = server.accept()
    while data := connection.recv(4096):
        out.write(data)
""" % (INSTANCE_ID, INSTANCE_ID)


def test_without_a_runtime_folder_nothing_planted_in_the_shared_one_is_used(launch, home, tmp_path):
    if os.geteuid() != 0:
        pytest.skip("planting a lock and a listener of another user needs root")
    env = dict(home)
    env.pop("XDG_RUNTIME_DIR")
    received = tmp_path / "received"
    planted = subprocess.Popen([sys.executable, "-c", PLANTED, env["TMPDIR"], str(received)],
                               stdout=subprocess.PIPE, text=True)
    try:
        assert planted.stdout.readline() == "ready\n"
        app = launch(env, ["/home/me/divorce-settlement-Anna-Smith.docx"])
        assert windows(env) == [app.window]
        assert received.read_bytes() == b""
    finally:
        stop(planted)


def test_a_start_whose_private_folder_is_not_private_opens_its_window(launch, home, tmp_path):
    env = dict(home)
    env.pop("XDG_RUNTIME_DIR")
    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir(mode=0o700)
    (pathlib.Path(env["TMPDIR"]) / f"zara-deroru-{os.geteuid()}").symlink_to(elsewhere)
    launch(env)
    launch(env)
    # With no single instance to join, each start has a window of its own.
    assert wait_for(lambda: len(windows(env)) == 2)
    assert list(elsewhere.iterdir()) == []


def test_shell_that_cannot_start_writes_one_fatal_line(home):
    env = dict(home)
    env.pop("DISPLAY")
    result = subprocess.run([str(APP)], env=env, timeout=30, capture_output=True, text=True)
    assert result.returncode == 1
    assert re.fullmatch(r"\d{4}/\d\d/\d\d \d\d:\d\d:\d\d cannot open display: \n", result.stderr)
    assert result.stdout == ""
