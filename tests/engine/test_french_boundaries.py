"""Hard-wrapped dates, addresses before the next sentence and Markdown tables through the
real French pipeline: every character is kept or replaced within its value, and the
review can add a name that the run missed in a table."""

import json

import pytest

from zara_deroru.processing import process_file
from zara_deroru.review import apply as review
from zara_deroru.review.decisions import Addition, Decisions

from test_nothing_lost import reads_back

TABLE = (
    "| Nom | Rôle | Téléphone |\n|---|---|---|\n"
    "| Patrick Nguyen | trésorier | 06 33 21 87 54 |\n"
    "| 11 | Karim Benali | Lucas Martin |\n"
)


def run(tmp_path, french, name, text, findings=None):
    path = tmp_path / name
    path.write_bytes(text.encode())
    result = process_file(str(path), french, findings=findings and str(tmp_path / findings))
    return path, open(result.output, "rb").read().decode()


@pytest.mark.parametrize(
    ("name", "text", "readable"),
    [
        ("contrat.txt", "Le contrat du 5 décembre\n1997, signé le 27\njuillet par le vendeur.\n",
         ["Le contrat du ", ", signé le ", " par le vendeur."]),
        ("contrat.md", "Le contrat du 5 décembre\r\n1997, signé le 27\r\njuillet par le vendeur.\r\n",
         ["Le contrat du ", ", signé le ", " par le vendeur."]),
        ("courrier.txt",
         "Courrier adressé à Guillaume Durand, 123 rue du Général-de-Gaulle, 21000 Dijon. "
         "La réunion a débuté.\n",
         [". La réunion a débuté."]),
        ("bureau.md", TABLE, ["| Nom | Rôle | Téléphone |", "| trésorier |", "| 11 |"]),
    ],
)
def test_nothing_vanishes_and_no_value_runs_on(tmp_path, french, name, text, readable):
    _, output = run(tmp_path, french, name, text)
    values = reads_back(text, output)
    assert values, output
    assert all("|" not in value for value in values), values
    for words in readable:
        assert words in output
    assert output.count("|") == text.count("|")


def test_dates_over_a_line_break_are_replaced_whole(tmp_path, french):
    text = "Le contrat du 5 décembre\n1997, signé le 27\njuillet.\n"
    _, output = run(tmp_path, french, "contrat.txt", text)
    assert reads_back(text, output) == ["5 décembre\n1997", "27\njuillet"]


def test_the_review_adds_a_word_beside_a_name_of_a_table_cell(tmp_path, french):
    path, _ = run(tmp_path, french, "bureau.md", TABLE, findings="found.json")
    found = json.loads((tmp_path / "found.json").read_text())["values"]
    assert {"Patrick Nguyen", "Karim Benali", "Lucas Martin"} <= {value["value"] for value in found}
    assert all("|" not in value["value"] for value in found)
    also = Decisions(also=(Addition("trésorier", "ORG"),))
    applied = review.apply(str(path), str(tmp_path / "found.json"), str(tmp_path / "copy.md"), also)
    copy = open(applied.output, "rb").read().decode()
    assert (applied.added, applied.warnings) == (1, [])
    assert "| [ORG_1] |" in copy and reads_back(TABLE, copy)
