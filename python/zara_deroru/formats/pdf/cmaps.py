"""Character maps of PDF fonts: how a shown string splits into character codes, and
the text or CID that each code stands for.

One reader serves the ToUnicode maps and embedded CID maps alike; both are PostScript
programs of the same few operators, of which only the ranges and single entries matter.
"""

from __future__ import annotations

import re
from dataclasses import dataclass, field
from typing import Optional, Union

_TOKEN = re.compile(rb"<([0-9A-Fa-f\s]*)>|(\[)|(\])|/([^\s/\[\]<>(){}%]*)|([+-]?\d+)|([A-Za-z][A-Za-z0-9]*)|%[^\r\n]*")
_SECTIONS = {"codespacerange", "bfchar", "bfrange", "cidchar", "cidrange"}
# Ranges wider than this are kept as ranges and looked up, never spread into entries.
_RANGE_LIMIT = 1 << 16

Target = Union[bytes, int, list]


@dataclass
class CodeMap:
    """Codes to what they stand for: text as UTF-16BE bytes (ToUnicode) or CIDs."""

    codespace: list[tuple[bytes, bytes]] = field(default_factory=list)
    single: dict[bytes, Target] = field(default_factory=dict)
    ranges: list[tuple[bytes, bytes, Target]] = field(default_factory=list)

    def split(self, data: bytes, fallback: int) -> list[bytes]:
        """The string cut into codes by the code space ranges; without any, into codes
        of fallback bytes."""
        codes = []
        at = 0
        while at < len(data):
            size = self._code_size(data, at) or fallback
            codes.append(data[at:at + size])
            at += size
        return codes

    def _code_size(self, data: bytes, at: int) -> Optional[int]:
        for low, high in self.codespace:
            size = len(low)
            code = data[at:at + size]
            if len(code) == size and all(lo <= byte <= hi for byte, lo, hi in zip(code, low, high)):
                return size
        return None

    def lookup(self, code: bytes) -> Optional[Target]:
        found = self.single.get(code)
        if found is not None:
            return found
        value = int.from_bytes(code, "big")
        for low, high, target in self.ranges:
            if len(low) == len(code) and int.from_bytes(low, "big") <= value <= int.from_bytes(high, "big"):
                offset = value - int.from_bytes(low, "big")
                if isinstance(target, list):
                    return target[offset] if offset < len(target) else None
                if isinstance(target, int):
                    return target + offset
                # The last bytes of the text count up through the range.
                number = int.from_bytes(target, "big") + offset
                return number.to_bytes(len(target), "big") if number < 1 << (8 * len(target)) else None
        return None

    def text(self, code: bytes) -> Optional[str]:
        target = self.lookup(code)
        if not isinstance(target, bytes):
            return None
        return target.decode("utf-16-be", errors="replace")

    def cid(self, code: bytes) -> Optional[int]:
        target = self.lookup(code)
        return target if isinstance(target, int) else None


def _tokens(data: bytes):
    for match in _TOKEN.finditer(data):
        hexa, opening, closing, name, number, word = match.groups()
        if hexa is not None:
            digits = re.sub(rb"\s", b"", hexa)
            if len(digits) % 2:
                digits += b"0"
            yield "hex", bytes.fromhex(digits.decode())
        elif opening:
            yield "[", None
        elif closing:
            yield "]", None
        elif name is not None:
            yield "name", name
        elif number is not None:
            yield "int", int(number)
        elif word is not None:
            yield "word", word.decode("latin-1")


def parse(data: bytes) -> CodeMap:
    """The map of a CMap program; what it cannot read is left out, not guessed."""
    found = CodeMap()
    tokens = list(_tokens(data))
    at = 0
    while at < len(tokens):
        kind, value = tokens[at]
        at += 1
        if kind != "word" or value[len("begin"):] not in _SECTIONS or not value.startswith("begin"):
            continue
        section = value[len("begin"):]
        end = at
        while end < len(tokens) and tokens[end] != ("word", "end" + section):
            end += 1
        _read_section(found, section, tokens[at:end])
        at = end + 1
    return found


def _read_section(found: CodeMap, section: str, tokens: list) -> None:
    values = _values(tokens)
    if section == "codespacerange":
        for low, high in _groups(values, 2):
            if isinstance(low, bytes) and isinstance(high, bytes) and len(low) == len(high):
                found.codespace.append((low, high))
    elif section in ("bfchar", "cidchar"):
        for code, target in _groups(values, 2):
            if isinstance(code, bytes) and isinstance(target, (bytes, int)):
                found.single[code] = target
    elif section in ("bfrange", "cidrange"):
        for low, high, target in _groups(values, 3):
            if not (isinstance(low, bytes) and isinstance(high, bytes) and len(low) == len(high)):
                continue
            span = int.from_bytes(high, "big") - int.from_bytes(low, "big")
            if span < 0:
                continue
            if span < 256 and not isinstance(target, list):
                # Small ranges become entries, which later lookups find at once.
                for offset in range(span + 1):
                    code = (int.from_bytes(low, "big") + offset).to_bytes(len(low), "big")
                    found.single.setdefault(code, _step(target, offset))
            elif span < _RANGE_LIMIT or not isinstance(target, list):
                found.ranges.append((low, high, target))


def _step(target: Target, offset: int) -> Target:
    if isinstance(target, int):
        return target + offset
    number = int.from_bytes(target, "big") + offset
    return number.to_bytes(len(target), "big") if number < 1 << (8 * len(target)) else b""


def _values(tokens: list) -> list:
    values: list = []
    stack: list[list] = []
    for kind, value in tokens:
        if kind == "[":
            stack.append([])
        elif kind == "]":
            if stack:
                done = stack.pop()
                (stack[-1] if stack else values).append(done)
        elif kind in ("hex", "int"):
            (stack[-1] if stack else values).append(value)
        elif kind == "name":
            # A glyph name as target stands for no text that this reader knows.
            (stack[-1] if stack else values).append(None)
    return values


def _groups(values: list, size: int):
    for at in range(0, len(values) - size + 1, size):
        yield values[at:at + size]
