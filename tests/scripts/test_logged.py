"""The quiet builds and test runs of scripts/logged.sh, on a small CMake project: one line or
the closing summary when all goes well, and what failed when something does."""
import pathlib
import subprocess

import pytest

LOGGED = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "logged.sh"
# Compiles, with one warning under -Wall.
WARNS = "int main() { int unused; return 0; }\n"
BROKEN = "int main() { return undeclared_name; }\n"


def project(folder, sources, tests=()):
    """A configured CMake project in folder/build: one program per source, one test per command."""
    lines = ["cmake_minimum_required(VERSION 3.20)", "project(sample CXX)", "enable_testing()",
             "add_compile_options(-Wall)"]
    for name, text in sources.items():
        (folder / f"{name}.cpp").write_text(text)
        lines.append(f"add_executable({name} {name}.cpp)")
    for name, command in tests:
        lines.append(f"add_test(NAME {name} COMMAND sh -c \"{command}\")")
    (folder / "CMakeLists.txt").write_text("\n".join(lines) + "\n")
    subprocess.run(["cmake", "-S", folder, "-B", folder / "build", "-G", "Ninja"], check=True, capture_output=True)
    return folder / "build"


def run(function, build):
    return subprocess.run(["bash", "-c", f'. "{LOGGED}" && {function} "$1"', "bash", build],
                          capture_output=True, text=True, cwd=build.parent)


# sources, exit status, what standard output and standard error must hold and what neither may
@pytest.mark.parametrize("sources, status, out, err, neither", [
    ({"quiet": "int main() { return 0; }\n", "warns": WARNS}, 0,
     ["build: 4 build steps, 1 compiler warnings", "build.log"], [], ["Building CXX object", "unused"]),
    ({"broken": BROKEN}, 1, [],
     ["Failed: the build in", "FAILED: CMakeFiles/broken.dir/broken.cpp.o", "error:", "undeclared_name"],
     ["build steps"]),
])
def test_a_build_prints_one_line_or_the_failed_step(tmp_path, sources, status, out, err, neither):
    result = run("built", project(tmp_path, sources))
    assert result.returncode == status, result
    assert all(part in result.stdout for part in out), result.stdout
    assert all(part in result.stderr for part in err), result.stderr
    assert not any(part in result.stdout + result.stderr for part in neither), result
    # All of ninja's output stays in the log.
    assert "Building CXX object" in (tmp_path / "build" / "build.log").read_text()


# tests, exit status, what standard output and standard error must hold and what neither may
@pytest.mark.parametrize("tests, status, out, err, neither", [
    ([("passes", "exit 0"), ("also_passes", "echo chatter")], 0,
     ["100% tests passed, 0 tests failed out of 2", "Total Test time"], [], ["chatter", "Start ", "Passed"]),
    ([("passes", "echo chatter"), ("fails", "echo the reason it failed; exit 3")], 1, [],
     ["Failed: tests in", "the reason it failed", "1 tests failed out of 2", "fails (Failed)"],
     ["chatter", "Start ", "Passed"]),
])
def test_a_test_run_prints_its_summary_or_the_failed_tests_output(tmp_path, tests, status, out, err, neither):
    result = run("tested", project(tmp_path, {}, tests))
    assert result.returncode == status, result
    assert all(part in result.stdout for part in out), result.stdout
    assert all(part in result.stderr for part in err), result.stderr
    assert not any(part in result.stdout + result.stderr for part in neither), result
