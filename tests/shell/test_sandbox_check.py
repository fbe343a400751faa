"""The check the window tests make once before any of them: whether WebKit's bubblewrap
sandbox can start here, tried with stand-ins for bwrap."""
import os

import pytest

from conftest import sandbox_problem

REFUSAL = "bwrap: Failed to make / slave: Invalid argument"


# what the stand-in bwrap does (None: there is none), whether WebKit's sandbox is switched off,
# and what the problem must name (None: no problem)
@pytest.mark.parametrize("bwrap, sandbox_off, named", [
    ("exit 0", False, None),
    (f"echo '{REFUSAL}' >&2; exit 1", False, [REFUSAL, "mount point"]),
    # WebKit does not start bubblewrap at all then.
    (f"echo '{REFUSAL}' >&2; exit 1", True, None),
    (None, False, None),
])
def test_the_sandbox_check_names_bubblewrap_s_refusal(tmp_path, monkeypatch, bwrap, sandbox_off, named):
    if bwrap is not None:
        program = tmp_path / "bwrap"
        program.write_text(f"#!/bin/sh\n{bwrap}\n")
        program.chmod(0o700)
    monkeypatch.setenv("PATH", f"{tmp_path}:{os.environ['PATH']}" if bwrap else str(tmp_path))
    if sandbox_off:
        monkeypatch.setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1")
    else:
        monkeypatch.delenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", raising=False)
    problem = sandbox_problem()
    if named is None:
        assert problem is None
    else:
        assert problem and all(part in problem for part in named), problem
