"""Checks of a redacted PDF by poppler, a reader independent of the one that wrote it:
its text, its metadata and its rendering against the original's."""

import re
import shutil
import subprocess

import pytest
from PIL import Image, ImageChops

POPPLER = shutil.which("pdftotext") and shutil.which("pdfinfo") and shutil.which("pdftoppm")
needs_poppler = pytest.mark.skipif(not POPPLER, reason="poppler-utils (pdftotext, pdfinfo, pdftoppm) is not installed")
PLACEHOLDER = re.compile(r"\[[A-Z]+_\d+\]")


def text_of(path, raw=False):
    """The text poppler extracts; raw, in the order the content draws it rather than
    the order of its layout."""
    options = ["-raw"] if raw else []
    return subprocess.run(["pdftotext", "-enc", "UTF-8", *options, str(path), "-"], capture_output=True,
                          text=True, check=True).stdout


def info_of(path):
    """pdfinfo's fields and the XMP metadata it prints."""
    fields = subprocess.run(["pdfinfo", "-enc", "UTF-8", str(path)], capture_output=True, text=True, check=True).stdout
    metadata = subprocess.run(["pdfinfo", "-meta", str(path)], capture_output=True, text=True, check=True).stdout
    return fields + metadata


def pages_of(path, folder, name, resolution=72):
    """Every page rendered in grey, in order; pdftoppm fails on a page it cannot draw."""
    prefix = folder / name
    subprocess.run(["pdftoppm", "-r", str(resolution), "-gray", "-png", str(path), str(prefix)], check=True,
                   capture_output=True)
    return [Image.open(page).convert("L") for page in sorted(folder.glob(f"{name}-*.png"))]


def squeezed(text):
    return re.sub(r"\s+", "", text)


def assert_text_redacted(original, copy, values):
    """No value is left, a placeholder is drawn for each occurrence of a value, and the
    text around the values reads as before, spacing aside (the boxes change how a
    reader joins words). The text is taken in drawing order, so that a label, drawn
    after the page's own text, does not move the words in a reader's layout."""
    before, after = squeezed(text_of(original, raw=True)), squeezed(text_of(copy, raw=True))
    assert all(squeezed(value) not in squeezed(text_of(copy)) for value in values)
    for value in values:
        assert squeezed(value) not in after
    values_there = re.compile("|".join(re.escape(squeezed(value)) for value in values))
    assert PLACEHOLDER.sub("", after) == values_there.sub("", before)
    assert len(PLACEHOLDER.findall(after)) == len(values_there.findall(before))


def changed_regions(before, after, threshold=80):
    """The bounding boxes of the connected regions where two renderings differ."""
    mask = ImageChops.difference(before, after).point(lambda value: 255 if value > threshold else 0)
    width, height = mask.size
    pixels = mask.load()
    seen = set()
    regions = []
    for y in range(height):
        for x in range(width):
            if pixels[x, y] and (x, y) not in seen:
                stack = [(x, y)]
                seen.add((x, y))
                left, top, right, bottom = x, y, x, y
                while stack:
                    px, py = stack.pop()
                    left, top, right, bottom = min(left, px), min(top, py), max(right, px), max(bottom, py)
                    for nx in range(px - 1, px + 2):
                        for ny in range(py - 1, py + 2):
                            if 0 <= nx < width and 0 <= ny < height and pixels[nx, ny] and (nx, ny) not in seen:
                                seen.add((nx, ny))
                                stack.append((nx, ny))
                regions.append((left, top, right + 1, bottom + 1))
    return regions


def assert_changes_only_in_boxes(original, copy, folder, pages=None):
    """Every page renders, and each region where the copy's rendering differs from the
    original's is a filled box: a shifted word beside a box would make its region
    mostly light."""
    before = pages_of(original, folder, "before")
    after = pages_of(copy, folder, "after")
    assert len(after) == len(before) == (pages or len(before))
    boxes = 0
    for old, new in zip(before, after):
        assert old.size == new.size
        for region in changed_regions(old, new):
            crop = new.crop(region)
            dark = sum(crop.histogram()[:100])
            assert dark >= 0.5 * crop.size[0] * crop.size[1], f"a change outside a box at {region}"
            boxes += 1
    return boxes
