"""The user guide: About finds it where the package installs it, beside the program, and the
program opens it with the desktop's default handler from its own process."""
import shutil

from conftest import APP, call, install_handler, wait_for


def installed_copy(tmp_path):
    """The program as the package lays it out: <prefix>/bin beside <prefix>/share/doc."""
    prefix = tmp_path / "usr"
    (prefix / "bin").mkdir(parents=True)
    shutil.copy2(APP, prefix / "bin" / "deza-redact")
    documents = prefix / "share" / "doc" / "deza-redact"
    documents.mkdir(parents=True)
    (documents / "README.md").write_text("# Deza Redact\n\nThe user guide.\n")
    (documents / "copyright").write_text("Files: *\n")
    return prefix / "bin" / "deza-redact", documents


def test_about_names_the_installed_documents_and_the_guide_opens_with_the_default_handler(driven, home, tmp_path):
    program, documents = installed_copy(tmp_path)
    record = tmp_path / "opened.txt"
    install_handler(home, tmp_path, f'printf "%s\\n" "$@" > {record}.part\nmv {record}.part {record}',
                    ["text/markdown", "text/plain"])
    session = driven(binary=program)

    about = call(session, "About")["value"]
    assert about["licences"] == str(documents / "copyright")
    assert about["userGuide"] == str(documents / "README.md")
    assert about["dataDirectory"].endswith("ZaraDeroru")

    assert call(session, "OpenUserGuide") == {"value": "<undefined>"}
    assert wait_for(record.exists)
    assert record.read_text() == f"{documents / 'README.md'}\n"


def test_without_an_installed_guide_it_says_where_the_package_puts_it(driven, home, tmp_path):
    program, documents = installed_copy(tmp_path)
    (documents / "README.md").unlink()
    session = driven(binary=program)
    assert call(session, "About")["value"]["userGuide"] == ""
    assert call(session, "OpenUserGuide") == {
        "error": "The user guide is not installed. The package puts it in /usr/share/doc/deza-redact.", "type": "Error"}
