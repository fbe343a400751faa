"""GPS coordinate pairs in decimal degrees, as GPS findings within the degrees' ranges."""

import re
from decimal import Decimal

from zara_deroru.detection.recognisers import Recogniser, every_language, same_quick

# A dot after the pair ends a sentence unless a digit follows, as in runs like 1.2.3.4.
GPS_PATTERN = re.compile(
    r"(?<![\w.+-])(?P<lat>[+-]?\d{1,3}\.\d+)\s*[,;]\s*(?P<lon>[+-]?\d{1,3}\.\d+)(?!\w|\.\d)"
)
# The part of a pair from the latitude's dot on: a pattern that opens with a dot is
# tried only where one stands, while the pair's is tried at every position of a text.
_GPS_SHAPE = re.compile(r"\.\d+\s*[,;]\s*[+-]?\d{1,3}\.\d")


def _in_range(match, language):
    return abs(Decimal(match["lat"])) <= 90 and abs(Decimal(match["lon"])) <= 180


COORDINATES = Recogniser("GPS", every_language(GPS_PATTERN), same_quick(_GPS_SHAPE), _in_range)
