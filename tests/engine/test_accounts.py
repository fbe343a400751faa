"""Where an account or card number may start and end: the patterns are read from their
first capital or digit run on, so what stands right before one must still count."""

import pytest

from zara_deroru.detection.accounts import find_accounts

IBAN = "GB82 WEST 1234 5698 7654 32"
CARD = "4111 1111 1111 1111"


@pytest.mark.parametrize(
    ("text", "expected"),
    [
        (IBAN, [("IBAN", IBAN)]),
        (f"({IBAN})", [("IBAN", IBAN)]),
        # Glued to a word, a letter or a hyphen before it, it is part of something else.
        (f"X{IBAN}", []),
        (f"ref-{IBAN}", []),
        (f"9{IBAN}", []),
        (CARD, [("CARD", CARD)]),
        (f"Ref 12-3 and 2024, then {CARD}.", [("CARD", CARD)]),
        (f"12 34 then {CARD} and 5555-5555-5555-4444", [("CARD", CARD), ("CARD", "5555-5555-5555-4444")]),
        (f"a{CARD}", []),
        (f"1.{CARD}", []),
        (f"v/{CARD}", []),
        # A run of digits that is no card, before one that is.
        (f"4111 1111 1111 1112 or {CARD}", [("CARD", CARD)]),
        ("Order 1234 5678 9012 closed", []),
    ],
)
def test_where_accounts_and_cards_start(text, expected):
    assert [(d.category, d.value) for d in find_accounts(text)] == expected
