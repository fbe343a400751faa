"""Files dragged from another application onto the window reach the page's drop handler."""
import subprocess
import time

import pytest

from conftest import DRAG_SOURCE, windows, wait_for, xdotool

# The window sits at (300, 82) on the screen; the stand-in page's drop zone fills its top
# 300 pixels, and the area below it is no drop target.
ZONE = (640, 230)
OUTSIDE = (640, 560)

LISTEN = """
window.drops = [];
window.deza.runtime.OnFileDrop((x, y, paths) => window.drops.push({x, y, paths}), arguments[0]);
"""
ACTIVE = "return document.getElementById('zone').classList.contains('deza-drop-target-active')"


@pytest.fixture
def files(tmp_path):
    paths = [tmp_path / "Report final.docx", tmp_path / "notes.md"]
    for path in paths:
        path.write_text("x")
    return [str(path) for path in paths]


@pytest.fixture
def drag(home, files):
    source = subprocess.Popen([str(DRAG_SOURCE), *files], env=home)
    assert wait_for(lambda: windows(home, "Drag source"))

    def to(point, before_drop=lambda: None):
        xdotool(home, "mousemove", "100", "100")
        xdotool(home, "mousedown", "1")
        # Past the drag threshold first, then across to the target in steps.
        for x, y in ((110, 110), (130, 130), (200, 150), (400, 180), (point[0] - 10, point[1]), point):
            xdotool(home, "mousemove", str(x), str(y))
            time.sleep(0.15)
        before_drop()
        xdotool(home, "mouseup", "1")

    yield to
    source.terminate()
    source.wait()


def drops(session):
    wait_for(lambda: session.execute("return window.drops.length"), timeout=3)
    return session.execute("return window.drops")


def test_drop_on_the_target_delivers_full_paths(driven, drag, files):
    session = driven()
    session.execute(LISTEN, True)
    hovering = []
    drag(ZONE, before_drop=lambda: hovering.append(wait_for(lambda: session.execute(ACTIVE), timeout=5)))
    assert hovering == [True]
    assert drops(session) == [{"x": ZONE[0] - 300, "y": ZONE[1] - 82, "paths": files}]
    assert not session.execute(ACTIVE)
    # The web view did not handle the drop itself: the page is still there.
    assert session.url() == "deza://app/"


def test_drop_beside_the_target_is_not_delivered(driven, drag):
    session = driven()
    session.execute(LISTEN, True)
    drag(OUTSIDE)
    assert drops(session) == []
    assert not session.execute(ACTIVE)
    assert session.url() == "deza://app/"


def test_without_drop_target_mode_any_point_counts(driven, drag, files):
    session = driven()
    session.execute(LISTEN, False)
    drag(OUTSIDE)
    assert [drop["paths"] for drop in drops(session)] == [files]


def test_drops_stop_when_the_page_turns_them_off(driven, drag):
    session = driven()
    session.execute(LISTEN, True)
    session.execute("window.deza.runtime.OnFileDropOff()")
    drag(ZONE)
    assert drops(session) == []
    assert session.url() == "deza://app/"
