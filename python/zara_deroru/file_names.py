"""The name proposed for a redacted copy: the original's, with the values that the
document was found to hold replaced by their placeholders' names."""

import re

from zara_deroru import formats

# What separates the words of a file name, punctuation included ("Rapport Laurent
# Perrin, version.txt"); the words of a value are cut the same way.
_SEPARATORS = re.compile(r"[_\-.\s,;()\[\]]+")
COPY_MARK = "_pii"


def proposed_name(path, placeholders):
    """The base name of the copy of the document at path: "CV_Aisha_Rahman.docx" with
    {"Aisha Rahman": "[PERSON_1]"} gives "CV_PERSON_1_pii.docx".

    placeholders maps each value replaced in the document, as written there, to its
    placeholder. A value counts where its words stand as whole words of the name, in
    any case; a person's name counts by each of its capitalised words too, as a
    surname alone names the person. The longest value wins where several fit.
    """
    stem, suffix = formats.split_name(path)
    words = _SEPARATORS.split(stem)
    gaps = _SEPARATORS.findall(stem)
    table = _table(placeholders)
    longest = max((len(key) for key in table), default=0)
    pieces = []
    at = 0
    while at < len(words):
        for size in range(min(longest, len(words) - at), 0, -1):
            name = table.get(tuple(word.casefold() for word in words[at:at + size]))
            if name is not None:
                pieces.append(name)
                at += size
                break
        else:
            pieces.append(words[at])
            at += 1
        # The separators inside a replaced value go with it; the one after it stays.
        if at <= len(gaps):
            pieces.append(gaps[at - 1])
    return "".join(pieces) + COPY_MARK + suffix


def _table(placeholders):
    """Placeholder names by the case-folded words of their values, full values first."""
    table = {}
    parts = {}
    for value, placeholder in placeholders.items():
        name = placeholder.strip("[]")
        words = [word for word in _SEPARATORS.split(value) if word]
        if words:
            table.setdefault(tuple(word.casefold() for word in words), name)
        if placeholder.startswith("[PERSON_") and len(words) > 1:
            for word in words:
                if len(word) > 1 and word[0].isupper():
                    parts.setdefault((word.casefold(),), name)
    return {**parts, **table}
