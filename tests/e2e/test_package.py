"""The Debian package: what lintian and the binaries' own headers say about it, and the
package installed, started from its desktop entry and removed again. Everything runs on the
built package (cpack -G DEB --config build/CPackConfig.cmake); the installation runs only as
root on Debian, with the package not installed before."""
import gzip
import json
import os
import pathlib
import re
import shlex
import shutil
import subprocess

import pytest

from conftest import ROOT, wait_for, windows

PROGRAMS = ["/usr/bin/deza-redact", "/usr/bin/deza-redact-cli"]
INSTALLED = PROGRAMS + [
    "/usr/share/applications/deza-redact.desktop",
    "/usr/share/icons/hicolor/512x512/apps/deza-redact.png",
    "/usr/share/icons/hicolor/scalable/apps/deza-redact.svg",
    "/usr/share/doc/deza-redact/copyright",
    "/usr/share/doc/deza-redact/changelog.gz",
    "/usr/share/doc/deza-redact/user-guide.html",
    "/usr/share/doc/deza-redact/README.md",
    "/usr/share/doc/deza-redact/docs/detection.md",
    "/usr/share/doc/deza-redact/docs/command-line.md",
    "/usr/share/man/man1/deza-redact.1.gz",
    "/usr/share/man/man1/deza-redact-cli.1.gz",
] + [
    # The README's pictures, as many as the source tree holds.
    f"/usr/share/doc/deza-redact/docs/screenshots/{picture.name}"
    for picture in (ROOT / "docs" / "screenshots").iterdir()
]


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True,
                          env={**os.environ, "DEBIAN_FRONTEND": "noninteractive"}).stdout


def installed(name):
    answer = subprocess.run(["dpkg-query", "-W", "-f=${Status}", name], capture_output=True, text=True)
    return "install ok installed" in answer.stdout


@pytest.fixture(scope="module")
def built_package():
    found = sorted(ROOT.glob("build/deza-redact_*_amd64.deb"))
    if not found:
        pytest.skip("no build/deza-redact_*_amd64.deb; run cpack -G DEB --config build/CPackConfig.cmake")
    return found[-1]


@pytest.fixture(scope="module")
def package(built_package):
    if os.geteuid() != 0 or not pathlib.Path("/etc/debian_version").exists():
        pytest.skip("installing the package needs root on Debian")
    if installed("deza-redact"):
        pytest.skip("deza-redact is installed on this system already; the test leaves it alone")
    return built_package


@pytest.fixture(scope="module")
def unpacked(built_package, tmp_path_factory):
    """The package's files, unpacked into a folder of their own."""
    folder = tmp_path_factory.mktemp("unpacked")
    run("dpkg-deb", "-x", str(built_package), str(folder))
    return folder


def field(package, name):
    return run("dpkg-deb", "-f", str(package), name).strip()


def test_lintian_reports_nothing_to_fix(built_package):
    assert shutil.which("lintian"), "lintian is missing; run scripts/install-system-packages.sh"
    # Informational tags too, for the hardening ones among them.
    report = subprocess.run(["lintian", "--display-info", str(built_package)],
                            capture_output=True, text=True).stdout.splitlines()
    assert [line for line in report if line.startswith(("E:", "W:")) or "hardening" in line] == []


def dynamic_symbols(program):
    # Num: Value Size Type Bind Vis Ndx Name[@version]
    return set(re.findall(r"^\s*\d+:(?:\s+\S+){6}\s+([^\s@]+)", run("readelf", "--wide", "--dyn-syms", program),
                          re.MULTILINE))


# The protections of Debian's hardened builds, each as the program's headers show it.
HARDENING = {
    "position independent": lambda program: "DYN (Position-Independent Executable file)"
    in run("readelf", "--file-header", program),
    "read-only relocations": lambda program: "GNU_RELRO" in run("readelf", "--wide", "--program-headers", program),
    "immediate binding": lambda program: re.search(r"\(FLAGS_1\).*\bNOW\b", run("readelf", "--dynamic", program)),
    "stack protector": lambda program: "__stack_chk_fail" in dynamic_symbols(program),
    "checked string and memory functions": lambda program: any(
        re.fullmatch(r"__\w+_chk", name) and name != "__stack_chk_fail" for name in dynamic_symbols(program)),
}


@pytest.mark.parametrize("program", PROGRAMS)
@pytest.mark.parametrize("protection", HARDENING)
def test_the_programs_are_built_hardened(unpacked, program, protection):
    assert HARDENING[protection](str(unpacked / program.lstrip("/")))


def test_the_copyright_names_every_package_the_page_is_built_from(unpacked):
    # The packages the page's build takes from npm, without the tools that only build or test it.
    lock = json.loads((ROOT / "frontend" / "package-lock.json").read_text())
    carried = {path for path, entry in lock["packages"].items()
               if path and not (entry.get("dev") or entry.get("devOptional"))}
    copyright = (unpacked / "usr/share/doc/deza-redact/copyright").read_text()
    named = set(re.findall(r"frontend/(node_modules/\S+)/\*", copyright))
    assert carried and named == carried


def manual_sections(path):
    """The tags of the tagged paragraphs in each section of a manual page, as plain text."""
    source = gzip.decompress(path.read_bytes()).decode()
    source = re.sub(r"\\f[BIRP]", "", source.replace("\\-", "-"))
    sections, lines = {}, source.splitlines()
    for line, following in zip(lines, lines[1:] + [""]):
        if line.startswith(".SH "):
            section = sections.setdefault(line[4:].strip(), [])
        elif line == ".TP":
            section.append(re.sub(r'^\.[BIR]{1,2} |"', "", following))
    return sections


def test_the_manual_page_of_the_command_line_describes_what_its_help_lists(unpacked):
    program = unpacked / "usr/bin/deza-redact-cli"
    help_text = run(str(program), "--help")
    commands = re.findall(r"^  (\w+)", help_text, re.MULTILINE)
    options = set(re.findall(r"(?<![\w-])--?[a-z][a-z-]*", help_text))
    assert commands and "--language" in options and "--help" in options

    sections = manual_sections(unpacked / "usr/share/man/man1/deza-redact-cli.1.gz")
    assert [tag.split()[0] for tag in sections["COMMANDS"]] == commands
    assert set(re.findall(r"(?<![\w-])--?[a-z][a-z-]*", " ".join(sections["OPTIONS"]))) == options


def test_the_changelog_is_of_the_packaged_version(built_package, unpacked):
    changelog = unpacked / "usr/share/doc/deza-redact/changelog.gz"
    assert run("dpkg-parsechangelog", "-l", str(changelog), "-S", "Version").strip() == field(built_package, "Version")


def test_the_package_states_what_it_needs_and_holds_the_programs_entry_and_icons(built_package):
    depends = field(built_package, "Depends")
    for library in ("libgtk-3-0", "libwebkit2gtk-4.1-0", "libcurl4", "libarchive13", "libc6", "libstdc++6"):
        assert library in depends, depends
    assert field(built_package, "Recommends") == "default-dbus-session-bus | dbus-session-bus"
    contents = [line.split()[-1].lstrip(".") for line in run("dpkg-deb", "-c", str(built_package)).splitlines()]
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
        # The menu names and describes the program in each language the window speaks.
        for key in ("GenericName", "Comment", "Keywords"):
            translated = {lines[f"{key}[{language}]"] for language in ("de", "es", "fr", "it")}
            assert len(translated) == 4 and lines[key] not in translated, key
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
