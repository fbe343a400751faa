"""The finding record, its categories, the placeholder pattern and the categories' rank.

Nothing detected is ever logged or printed: values only travel to the Redactor.
"""

import re
from dataclasses import dataclass, field
from typing import Literal

Category = Literal["PERSON", "LOCATION", "EMAIL", "PHONE", "GPS", "DATE", "ORG", "IBAN", "CARD", "ID", "PLATE", "IP"]


@dataclass(frozen=True, slots=True)
class Detection:
    """One finding; offsets count code points of the text given to the detector, end exclusive."""

    start: int
    end: int
    category: Category
    value: str
    # False for an entity of the pipeline that holds no proper-noun token, where the
    # pipeline tags parts of speech.
    proper: bool = field(default=True, compare=False)


# The decimal dot is required so that integer pairs (dates, sizes, list numbers) never match.


PLACEHOLDER_PATTERN = re.compile(r"\[(?:PERSON|LOCATION|EMAIL|PHONE|GPS|DATE|ORG|IBAN|CARD|ID|PLATE|IP)_\d+\]")

# Lower wins when findings overlap. An identifier, a plate or an IP address whose shape and
# check hold outranks the card, phone number or date that its digits also read as.
PRIORITY = {
    "EMAIL": 0, "IBAN": 1, "ID": 2, "CARD": 3, "IP": 4, "PLATE": 5, "GPS": 6, "PHONE": 7, "PERSON": 8,
    "LOCATION": 9, "DATE": 10, "ORG": 11,
}
