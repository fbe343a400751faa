"""JSON from another process, refused when it nests deeper than any request or file of
this system does, before Python's recursive parser could run out of stack on it."""

from __future__ import annotations

import json
import re

DEPTH_LIMIT = 64

_STRING = re.compile(r'"(?:[^"\\]|\\.)*"', re.DOTALL)
_BRACKET = re.compile(r"[\[\]{}]")


class TooDeep(ValueError):
    """JSON nested deeper than DEPTH_LIMIT."""


def loads(text: str, limit: int = DEPTH_LIMIT):
    """The value of the JSON text; raises ValueError when it is not JSON, or TooDeep when
    its arrays and objects nest deeper than limit."""
    depth = 0
    for bracket in _BRACKET.finditer(_STRING.sub("", text)):
        if bracket.group() in "[{":
            depth += 1
            if depth > limit:
                raise TooDeep(f"JSON nested deeper than {limit} levels")
        elif depth:
            depth -= 1
    return json.loads(text)
