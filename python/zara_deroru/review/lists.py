"""The lasting lists, "never redact" and "always redact", applied to a run's findings:
the host keeps them and passes them with every redaction, in the shape of a review's
decisions, so that each document is redacted with them as if reviewed so."""

from __future__ import annotations

from collections.abc import Sequence

from zara_deroru.findings import Detection
from zara_deroru.redaction import TextUnit
from zara_deroru.review.decisions import Decisions, additions_in, fold


def with_lists(units: Sequence[TextUnit], found: Sequence[list[Detection]], lists: Decisions) -> list[list[Detection]]:
    """found (one list per unit) without the values the never list holds, and with every
    occurrence of the always list's values that no remaining finding covers."""
    never = {fold(value) for value in lists.keep}
    kept = [[d for d in unit_found if fold(d.value) not in never] for unit_found in found]
    if not lists.also:
        return kept
    taken = [sorted((d.start, d.end) for d in unit_found) for unit_found in kept]
    added = additions_in(units, lists.also, taken)
    return [
        sorted(unit_found + [Detection(start, end, a.kind, a.value) for start, end, a in unit_added],
               key=lambda d: d.start)
        for unit_found, unit_added in zip(kept, added, strict=True)
    ]
