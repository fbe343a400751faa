"""IPv4 and IPv6 addresses, as IP findings, checked by the standard library's reading."""

import ipaddress
import re

from zara_deroru.detection.recognisers import Recogniser, every_language, same_quick

# Four numbers up to 255 without leading zeros; glued to a word or to another dotted
# number, such as a version 1.2.3.4.5, it is something else.
_OCTET = r"(?:25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)"
_IPV4 = re.compile(rf"(?<![\w.]){_OCTET}(?:\.{_OCTET}){{3}}(?!\w|\.\d)")
# Groups of hex digits joined by colons, at least two of them, "::" for a run of zero
# groups, and an IPv4 address as the last part.
_IPV6 = re.compile(
    r"(?<![\w:.])(?:[0-9A-Fa-f]{1,4}|(?=::))(?::[0-9A-Fa-f]{0,4}){2,7}(?:\.\d{1,3}){0,3}(?![\w:]|\.\d)"
)


# What every address holds: four dotted numbers, or two colons with a group between.
_DOTTED = re.compile(r"\d\.\d{1,3}\.\d{1,3}\.\d")
_COLONS = re.compile(r":[0-9A-Fa-f]{0,4}:")


def _is_ipv6(match, language):
    text = match.group()
    # Times (10:30:00) have no "::" and fewer than eight groups, so they never read as one.
    try:
        ipaddress.IPv6Address(text)
    except ValueError:
        return False
    return True


RECOGNISERS = (
    Recogniser("IP", every_language(_IPV4), same_quick(_DOTTED), lowering="not_identifiers"),
    Recogniser("IP", every_language(_IPV6), same_quick(_COLONS), _is_ipv6),
)
