"""Tiny Word packages written by hand, so each test shows exactly the XML it is about."""

import io
import zipfile

W_NS = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
NAMESPACES = (
    f'xmlns:w="{W_NS}" '
    'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
    'xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" '
    'xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape" '
    'xmlns:v="urn:schemas-microsoft-com:vml"'
)
MAIN_TYPE = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"


def content_types(main="word/document.xml", main_type=MAIN_TYPE):
    return (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" '
        'ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        f'<Override PartName="/{main}" ContentType="{main_type}"/>'
        "</Types>"
    )


def package_rels(main="word/document.xml"):
    return (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        f'relationships/officeDocument" Target="{main}"/>'
        "</Relationships>"
    )


def part(body, root="w:document", prolog=""):
    """A document part (or, with root "w:hdr" / "w:ftr", a header or footer) around body XML."""
    inner = f"<w:body>{body}</w:body>" if root == "w:document" else body
    return (
        f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>{prolog}'
        f"<{root} {NAMESPACES}>{inner}</{root}>"
    )


def paragraph(*content):
    return "<w:p>" + "".join(content) + "</w:p>"


def run(text, properties=""):
    return f"<w:r>{properties}<w:t>{text}</w:t></w:r>"


def archive(entries, comment=b""):
    """A ZIP archive of (name or ZipInfo, content) pairs, in the order given.

    A ZipInfo's attributes are written as given, 0 included, as Word writes them.
    """
    stream = io.BytesIO()
    with zipfile.ZipFile(stream, "w", zipfile.ZIP_DEFLATED) as output:
        output.comment = comment
        for name, content in entries:
            attributes = getattr(name, "external_attr", None)
            output.writestr(name, content)
            if attributes is not None:
                name.external_attr = attributes
    return stream.getvalue()


def package(body="", before=(), after=(), main="word/document.xml", comment=b""):
    """A Word package whose main part holds body; extra entries stand before or after it."""
    return archive(
        [
            ("[Content_Types].xml", content_types(main)),
            ("_rels/.rels", package_rels(main)),
            *before,
            (main, part(body)),
            *after,
        ],
        comment,
    )


def core_properties(**values):
    """docProps/core.xml with the given properties, named by their qualified names
    ("dc_creator" for dc:creator)."""
    properties = "".join(f"<{name.replace('_', ':', 1)}>{text}</{name.replace('_', ':', 1)}>"
                         for name, text in values.items())
    return (
        "docProps/core.xml",
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
        'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" '
        f'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">{properties}</cp:coreProperties>',
    )


def app_properties(inner):
    return (
        "docProps/app.xml",
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties" '
        f'xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">{inner}</Properties>',
    )


def comments(*bodies, author="Margaret O'Brien", initials="MO"):
    """word/comments.xml with one comment per body of paragraphs."""
    inner = "".join(
        f'<w:comment w:id="{index}" w:author="{author}" w:date="2024-01-01T00:00:00Z" w:initials="{initials}">'
        f"{body}</w:comment>"
        for index, body in enumerate(bodies)
    )
    return ("word/comments.xml", part(inner, root="w:comments"))


def people(*persons):
    """word/people.xml with (author, account identifier) pairs."""
    inner = "".join(
        f'<w15:person w15:author="{author}"><w15:presenceInfo w15:providerId="AD" w15:userId="{account}"/>'
        "</w15:person>"
        for author, account in persons
    )
    return (
        "word/people.xml",
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        f'<w15:people xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml">{inner}</w15:people>',
    )
