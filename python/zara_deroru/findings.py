"""The finding record, its categories, the placeholder pattern and the categories' rank.

Nothing detected is ever logged or printed: values only travel to the Redactor.
"""

import re
from dataclasses import dataclass
from typing import Literal

Category = Literal["PERSON", "LOCATION", "EMAIL", "PHONE", "GPS", "DATE", "ORG"]


@dataclass(frozen=True, slots=True)
class Detection:
    """One finding; offsets count code points of the text given to the detector, end exclusive."""

    start: int
    end: int
    category: Category
    value: str


# The decimal dot is required so that integer pairs (dates, sizes, list numbers) never match.


PLACEHOLDER_PATTERN = re.compile(r"\[(?:PERSON|LOCATION|EMAIL|PHONE|GPS|DATE|ORG)_\d+\]")

# Lower wins when findings overlap.
PRIORITY = {"EMAIL": 0, "GPS": 1, "PHONE": 2, "PERSON": 3, "LOCATION": 4, "DATE": 5, "ORG": 6}
