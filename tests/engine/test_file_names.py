"""The name proposed for a redacted copy: the values found in the document leave the
original's name the way they leave its text."""

import pytest

from zara_deroru.file_names import proposed_name
from zara_deroru.processing import process_file

AISHA = {"Aisha Rahman": "[PERSON_1]"}


@pytest.mark.parametrize(
    ("path", "placeholders", "expected"),
    [
        ("/docs/CV_Aisha_Rahman.docx", AISHA, "CV_PERSON_1_pii.docx"),
        # Words are cut at underscores, hyphens, dots and spaces, and compared in any case.
        ("CV-aisha rahman.final.docx", AISHA, "CV-PERSON_1.final_pii.docx"),
        ("AISHA.RAHMAN 2024.txt", AISHA, "PERSON_1 2024_pii.txt"),
        # Commas, semicolons and brackets part words too, and stay.
        ("Rapport Laurent Perrin, version.txt", {"Laurent Perrin": "[PERSON_2]"}, "Rapport PERSON_2, version_pii.txt"),
        ("Notes (Aisha Rahman);final.md", AISHA, "Notes (PERSON_1);final_pii.md"),
        # A person's surname or first name alone is that person.
        ("Rahman_notes.txt", AISHA, "PERSON_1_notes_pii.txt"),
        # Only whole words count.
        ("Rahmanova_Aishas.txt", AISHA, "Rahmanova_Aishas_pii.txt"),
        # The longest value wins: the full name is one placeholder, not two.
        ("Aisha_Rahman_Lyon.md", {"Aisha": "[PERSON_2]", "Aisha Rahman": "[PERSON_1]", "Lyon": "[LOCATION_1]"},
         "PERSON_1_LOCATION_1_pii.md"),
        # A date counts by its words; of a name, only the capitalised words stand alone.
        ("Meeting_12-May-2023_de la Cruz.txt",
         {"12 May 2023": "[DATE_1]", "Maria de la Cruz": "[PERSON_1]"}, "Meeting_DATE_1_de la PERSON_1_pii.txt"),
        ("contact_anna@example.com.txt", {"anna@example.com": "[EMAIL_1]"}, "contact_EMAIL_1_pii.txt"),
        # Nothing found: the original's name, separators and all.
        ("__CV__.srt", {}, "__CV___pii.srt"),
        ("notes", AISHA, "notes_pii"),
    ],
)
def test_found_values_leave_the_name(path, placeholders, expected):
    assert proposed_name(path, placeholders) == expected


def test_only_values_found_in_the_document_count(tmp_path, detector):
    source = tmp_path / "Anna_Meier_and_John_Smith.txt"
    source.write_text("Dear Anna Meier,\n")
    result = process_file(str(source), detector, output=str(tmp_path / "out.txt"))
    assert result.name == "PERSON_1_and_John_Smith_pii.txt"
