"""Bank account numbers (IBAN) and payment card numbers, each checked by its check digits."""

import re

from zara_deroru.detection.recognisers import Recogniser, every_language, find_all, same_quick

# Two letters of a country, two check digits, then up to 30 letters and digits, printed
# whole or in groups of four; a dot, comma or word right after it belongs to the text.
# The pattern opens with a capital and looks behind it after: a pattern that opens with
# a look behind is tried at every position of a text, one that opens with a capital only
# where one stands.
_IBAN = re.compile(
    r"[A-Z](?<![\w-][A-Z])[A-Z]\d{2}(?:[ \u00a0]?[A-Z0-9]{4}){2,7}(?:[ \u00a0]?[A-Z0-9]{1,3})?(?![\w-])"
)
# 13 to 19 digits, whole or in groups split by single spaces or hyphens.
_CARD = re.compile(r"(?<![\w.,/-])\d(?:[ -]?\d){12,18}(?![\w/]|[.,]\d)")
# What a card number needs: a run of 13 digits, spaces and hyphens from a digit on. Most
# texts hold none, and those that do hold no card before it.
_DIGIT_RUN = re.compile(r"\d[\d -]{12,}")
_SEPARATORS = re.compile(r"[ \u00a0-]")


def _compact(match):
    return _SEPARATORS.sub("", match.group())


RECOGNISERS = (
    Recogniser("IBAN", every_language(_IBAN), valid=lambda match, language: is_iban(_compact(match))),
    Recogniser("CARD", every_language(_CARD), same_quick(_DIGIT_RUN), lambda match, language: _is_card(_compact(match)),
               from_quick=True),
)


def find_accounts(text):
    """The IBAN and CARD findings of text: only numbers whose check digits hold. They
    read the same in every language, so no language is asked for."""
    return find_all(RECOGNISERS, text, "")


def is_iban(compact):
    """Whether compact (no spaces) passes the ISO 13616 check: the country and check
    digits moved to the end and every letter read as two digits leave 1 mod 97."""
    if not 15 <= len(compact) <= 34:
        return False
    moved = compact[4:] + compact[:4]
    return int("".join(str(int(character, 36)) for character in moved)) % 97 == 1


def _is_card(digits):
    """The Luhn check: every second digit from the right doubled, the sum a multiple of 10."""
    total = 0
    for position, digit in enumerate(reversed(digits)):
        value = int(digit) * (2 if position % 2 else 1)
        total += value - 9 if value > 9 else value
    # A run of one digit passes the check but numbers no card.
    return total % 10 == 0 and len(set(digits)) > 1
