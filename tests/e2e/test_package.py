"""The Debian package installed, started from its desktop entry and removed again. It runs
only as root on Debian, with the package built (cpack -G DEB --config build/CPackConfig.cmake)
and not installed before."""
import os
import pathlib
import shlex
import subprocess

import pytest

from conftest import ROOT, wait_for, windows

INSTALLED = [
    "/usr/bin/deza-redact",
    "/usr/bin/deza-redact-cli",
    "/usr/share/applications/deza-redact.desktop",
    "/usr/share/icons/hicolor/512x512/apps/deza-redact.png",
    "/usr/share/icons/hicolor/scalable/apps/deza-redact.svg",
]


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True,
                          env={**os.environ, "DEBIAN_FRONTEND": "noninteractive"}).stdout


def installed(name):
    answer = subprocess.run(["dpkg-query", "-W", "-f=${Status}", name], capture_output=True, text=True)
    return "install ok installed" in answer.stdout


@pytest.fixture(scope="module")
def package():
    found = sorted(ROOT.glob("build/deza-redact_*_amd64.deb"))
    if os.geteuid() != 0 or not pathlib.Path("/etc/debian_version").exists():
        pytest.skip("installing the package needs root on Debian")
    if not found:
        pytest.skip("no build/deza-redact_*_amd64.deb; run cpack -G DEB --config build/CPackConfig.cmake")
    if installed("deza-redact"):
        pytest.skip("deza-redact is installed on this system already; the test leaves it alone")
    return found[-1]


def field(package, name):
    return run("dpkg-deb", "-f", str(package), name).strip()


def test_the_package_states_what_it_needs_and_holds_the_programs_entry_and_icons(package):
    depends = field(package, "Depends")
    for library in ("libgtk-3-0", "libwebkit2gtk-4.1-0", "libcurl4", "libarchive13", "libc6", "libstdc++6"):
        assert library in depends, depends
    assert field(package, "Recommends") == "xdg-utils"
    contents = [line.split()[-1].lstrip(".") for line in run("dpkg-deb", "-c", str(package)).splitlines()]
    for path in INSTALLED:
        assert path in contents
    assert not [path for path in contents if not path.startswith("/usr/")], contents


def test_installing_starting_from_the_menu_and_purging_leaves_the_system_clean(package, home):
    # A user's data folder from an earlier setup.
    data = pathlib.Path(home["XDG_CONFIG_HOME"]) / "ZaraDeroru"
    data.mkdir(mode=0o700)
    (data / "ready").write_text("from an earlier setup")
    try:
        subprocess.run(["dpkg", "-i", str(package)], capture_output=True)
        run("apt-get", "install", "-f", "-y", "-qq")
        assert installed("deza-redact")
        files = [path for path in run("dpkg", "-L", "deza-redact").splitlines() if pathlib.Path(path).is_file()]
        assert sorted(files) == sorted(INSTALLED)
        run("desktop-file-validate", "/usr/share/applications/deza-redact.desktop")
        entry = pathlib.Path("/usr/share/applications/deza-redact.desktop").read_text()
        lines = dict(line.split("=", 1) for line in entry.splitlines() if "=" in line)
        assert (lines["Name"], lines["Icon"], lines["Categories"]) == ("Deza Redact", "deza-redact", "Office;Utility;")
        # The program takes no arguments, so the entry hands it no file.
        command = shlex.split(lines["Exec"])
        assert command == ["deza-redact"]

        program = subprocess.Popen(command, env=home, cwd=home["PWD"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            assert wait_for(lambda: windows(home)), "the installed program opened no window"
        finally:
            program.terminate()
            assert program.wait(20) == 0
    finally:
        subprocess.run(["dpkg", "--purge", "deza-redact"], capture_output=True)
    assert not installed("deza-redact")
    assert [path for path in INSTALLED if pathlib.Path(path).exists()] == []
    # The data folder is the user's: removing the program leaves it as it was.
    assert [entry.name for entry in data.iterdir()] == ["ready"]
    assert (data / "ready").read_text() == "from an earlier setup"
