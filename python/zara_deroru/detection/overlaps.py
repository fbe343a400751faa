"""Overlapping findings resolved by category rank, length and position."""

import bisect
from operator import attrgetter

from zara_deroru.findings import PRIORITY

def overlaps_any(spans, detection):
    """Whether the detection overlaps one of spans, which are sorted and pairwise disjoint."""
    return span_overlaps_any(spans, detection.start, detection.end)


def span_overlaps_any(spans, start, end):
    """Whether (start, end) overlaps one of spans, which are sorted and pairwise disjoint.

    Disjoint spans sorted by start are sorted by end too, so of the spans that start
    before the other ends only the last can reach into it.
    """
    before_end = bisect.bisect_left(spans, (end,))
    return before_end > 0 and spans[before_end - 1][1] > start


def crosses(breaks, start, end):
    """Whether one of breaks, the sorted positions of a text's line breaks and unit
    boundaries, lies after start and before end."""
    index = bisect.bisect_right(breaks, start)
    return index < len(breaks) and breaks[index] < end


_INSIDE, _EMPTY = 1, 2
_START = attrgetter("start")
# Up to this many findings in one cluster, testing each against the accepted ones is
# cheaper than building slots for them.
_PAIRWISE_AT_MOST = 24


def _rank(detection):
    return PRIORITY[detection.category], detection.start - detection.end, detection.start


def resolve_overlaps(detections):
    """Keep the findings that win by category rank, then length, then position; sorted by start.

    Walked by start, the findings fall into clusters that no finding of another cluster
    overlaps: a cluster ends where nothing before reaches past the next start. Each is
    resolved on its own, so the work stays linear in the number of findings; findings
    with the same start share a cluster so that their order is the rank order.
    """
    result = []
    cluster = []
    reach = start = -1
    for detection in sorted(detections, key=_START):
        if detection.start >= reach and detection.start != start:
            _resolve_cluster(cluster, result)
            cluster = [detection]
        else:
            cluster.append(detection)
        start = detection.start
        reach = max(reach, detection.end)
    _resolve_cluster(cluster, result)
    return result


def _resolve_cluster(cluster, result):
    """Appends the cluster's winners to result by start, ties in rank order."""
    if len(cluster) < 2:
        result += cluster
        return
    ranked = sorted(cluster, key=_rank)
    if len(ranked) <= _PAIRWISE_AT_MOST:
        accepted = []
        for candidate in ranked:
            if not any(candidate.start < a.end and a.start < candidate.end for a in accepted):
                accepted.append(candidate)
    else:
        accepted = _accepted_by_slots(ranked)
    accepted.sort(key=_START)
    result += accepted


def _accepted_by_slots(ranked):
    """The winners of a large cluster, in rank order.

    Every place where a finding starts or ends becomes a slot at an even index, the
    stretch up to the next such place a slot at the odd index after it. A finding owns
    the slots strictly inside it, an empty one the slot of its place; a finding overlaps
    an accepted one exactly when it owns one of its slots (two empty ones never overlap,
    so their marks differ). Accepted findings never share slots, so marking them costs
    at most one pass over all slots, and a test is a byte search that stops early.
    """
    places = sorted({d.start for d in ranked} | {d.end for d in ranked})
    taken = bytearray(2 * len(places))
    accepted = []
    for detection in ranked:
        first = 2 * bisect.bisect_left(places, detection.start)
        last = 2 * bisect.bisect_left(places, detection.end)
        if first == last:
            if taken[first] != _INSIDE:
                taken[first] = _EMPTY
                accepted.append(detection)
        elif taken.find(_INSIDE, first + 1, last) < 0 and taken.find(_EMPTY, first + 1, last) < 0:
            taken[first + 1:last] = bytes([_INSIDE]) * (last - first - 1)
            accepted.append(detection)
    return accepted
