"""Builds the five stand-in language pipelines used by the tests.

The real pipelines are statistical and downloaded by the setup; the test
machines cannot reach them. Each stand-in is a real spaCy pipeline (a blank
language with an entity ruler fed from patterns/<lang>.json) packaged under the
real package name and version, so the engine loads it exactly as it loads the
real one. The entity labels match the label scheme of the pipeline it stands
in for.

Usage: python build_pipelines.py OUT_DIR  -> one wheel per language in OUT_DIR
"""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

import spacy
from spacy.cli.package import package

PIPELINES = (
    ("en", "core_web_md"),
    ("de", "core_news_md"),
    ("es", "core_news_md"),
    ("fr", "core_news_md"),
    ("it", "core_news_md"),
)
VERSION = "3.8.0"
PATTERNS = Path(__file__).resolve().parent / "patterns"


def ruler_patterns(table):
    """Phrase lists become exact-text patterns; lists of token dicts stay token patterns."""
    return [{"label": label, "pattern": pattern} for label, patterns in table.items() for pattern in patterns]


def build(lang, name, workdir):
    """Writes the stand-in for lang_name as a Python package in workdir and returns its folder."""
    nlp = spacy.blank(lang)
    ruler = nlp.add_pipe("entity_ruler", config={"phrase_matcher_attr": "ORTH"})
    ruler.add_patterns(ruler_patterns(json.loads((PATTERNS / f"{lang}.json").read_text("utf-8"))))
    nlp.meta.update(name=name, version=VERSION, description=f"Rule-based stand-in for {lang}_{name}")
    model_dir = workdir / f"{lang}_{name}"
    nlp.to_disk(model_dir)
    package(model_dir, workdir, name=name, version=VERSION, create_sdist=False, force=True)
    return workdir / f"{lang}_{name}-{VERSION}"


def main():
    out_dir = Path(sys.argv[1]).resolve()
    out_dir.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        packages = [build(lang, name, Path(tmp)) for lang, name in PIPELINES]
        # Wheels install without running the packages' setup.py, which pip warns is deprecated.
        # The packages have a setup.py and no pyproject.toml: without --use-pep517 the pip of
        # Debian's own Python (23.0) runs `setup.py bdist_wheel`, which needs `wheel`, absent from
        # a fresh venv; with it every pip builds them in an isolated environment of its own.
        subprocess.run(
            [sys.executable, "-m", "pip", "wheel", "--quiet", "--disable-pip-version-check", "--no-deps",
             "--use-pep517", "--wheel-dir", str(out_dir), *map(str, packages)],
            check=True,
        )
    for wheel in sorted(out_dir.glob("*.whl")):
        print(wheel)


if __name__ == "__main__":
    main()
