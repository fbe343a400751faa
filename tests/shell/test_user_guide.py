"""The user guide: written as one HTML page at build time from a guide for users, found by
About where the package installs it, and opened with the desktop's default handler from the
program's own process."""
import base64
import importlib.util
import shutil

import pytest

from conftest import APP, ROOT, call, install_handler, wait_for

GUIDE = ROOT / "docs" / "user-guide.md"
spec = importlib.util.spec_from_file_location("user_guide_html", ROOT / "cmake" / "user_guide_html.py")
converter = importlib.util.module_from_spec(spec)
spec.loader.exec_module(converter)

# Markdown, and what its page must hold
CONVERSIONS = [
    ("# Title\n\nA <b>&amp; line\nrunning on.", ["<title>Title</title>", "<h1>Title</h1>",
                                                 "<p>A &lt;b&gt;&amp;amp; line running on.</p>"]),
    ("**Save all** and *one* `NAME_pii.EXT`",
     ["<strong>Save all</strong> and <em>one</em> <code>NAME_pii.EXT</code>"]),
    ("1. first\n   goes on\n2. second", ["<ol><li>first goes on</li><li>second</li></ol>"]),
    ("- a\n- b", ["<ul><li>a</li><li>b</li></ul>"]),
    ("| kind | found |\n|---|---|\n| `PERSON` | names |",
     ["<table><thead><tr><th>kind</th><th>found</th></tr></thead>"
      "<tbody><tr><td><code>PERSON</code></td><td>names</td></tr></tbody></table>"]),
    # An installed page has nothing beside it: a link into the source tree keeps only its text.
    ("[the detection page](detection.md) and [spaCy](https://spacy.io/models)",
     ['<p>the detection page and <a href="https://spacy.io/models">spaCy</a></p>']),
]


@pytest.mark.parametrize("markdown, expected", CONVERSIONS)
def test_the_converter_writes_what_the_guide_uses(tmp_path, markdown, expected):
    page = converter.render(markdown, tmp_path)
    for fragment in expected:
        assert fragment in page


def test_pictures_are_carried_inside_the_page(tmp_path):
    picture = b"\x89PNG\r\n\x1a\n not really"
    (tmp_path / "shots").mkdir()
    (tmp_path / "shots" / "ready.png").write_bytes(picture)
    page = converter.render("![Ready](shots/ready.png)", tmp_path)
    assert f'<img alt="Ready" src="data:image/png;base64,{base64.b64encode(picture).decode()}">' in page


@pytest.mark.parametrize("developer_text", ["scripts/", "bash ", "cmake", "cpack", "apt-get", "as root", "pytest",
                                            "npm", "deza-redact-cli", "docs/development"])
def test_the_guide_is_for_users_only(developer_text):
    assert developer_text not in GUIDE.read_text().lower()


def installed_copy(tmp_path):
    """The program as the package lays it out: <prefix>/bin beside <prefix>/share/doc."""
    prefix = tmp_path / "usr"
    (prefix / "bin").mkdir(parents=True)
    shutil.copy2(APP, prefix / "bin" / "deza-redact")
    documents = prefix / "share" / "doc" / "deza-redact"
    documents.mkdir(parents=True)
    (documents / "user-guide.html").write_text("<!doctype html><title>Deza Redact</title>\n")
    (documents / "copyright").write_text("Files: *\n")
    return prefix / "bin" / "deza-redact", documents


def test_about_names_the_installed_documents_and_the_guide_opens_with_the_default_handler(driven, home, tmp_path):
    program, documents = installed_copy(tmp_path)
    record = tmp_path / "opened.txt"
    install_handler(home, tmp_path, f'printf "%s\\n" "$@" > {record}.part\nmv {record}.part {record}',
                    ["text/html"])
    session = driven(binary=program)

    about = call(session, "About")["value"]
    assert about["licences"] == str(documents / "copyright")
    assert about["userGuide"] == str(documents / "user-guide.html")
    assert about["dataDirectory"].endswith("ZaraDeroru")

    assert call(session, "OpenUserGuide") == {"value": "<undefined>"}
    assert wait_for(record.exists)
    assert record.read_text() == f"{documents / 'user-guide.html'}\n"


def test_without_an_installed_guide_it_says_where_the_package_puts_it(driven, home, tmp_path):
    program, documents = installed_copy(tmp_path)
    (documents / "user-guide.html").unlink()
    session = driven(binary=program)
    assert call(session, "About")["value"]["userGuide"] == ""
    assert call(session, "OpenUserGuide") == {
        "error": "The user guide is not installed. The package puts it in /usr/share/doc/deza-redact.", "type": "Error"}
