"""Small PDFs built in the tests, with the fonts and operators that real producers use:
simple fonts with widths, a composite font with CIDs and a ToUnicode map, kerning
arrays, form XObjects, rotated pages and annotations."""

import io

import pikepdf

# The widths of Helvetica for the printable ASCII characters, as a producer writes them.
HELVETICA_WIDTHS = [
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,
]


def simple_font(pdf, base="/Helvetica"):
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1, BaseFont=pikepdf.Name(base),
        Encoding=pikepdf.Name.WinAnsiEncoding, FirstChar=32, LastChar=126,
        Widths=pikepdf.Array(HELVETICA_WIDTHS)))


def cid_font(pdf, characters):
    """A composite font over the standard Helvetica whose CID i+1 is characters[i],
    each 600 wide, with a ToUnicode map: strings are two bytes a character."""
    lines = "\n".join(f"<{i + 1:04X}> <{ord(c):04X}>" for i, c in enumerate(characters))
    cmap = (
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
        "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
        f"{len(characters)} beginbfchar\n{lines}\nendbfchar\nendcmap end end\n"
    ).encode()
    descendant = pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.CIDFontType2, BaseFont=pikepdf.Name("/ABCDEF+Helvetica"),
        CIDSystemInfo=pikepdf.Dictionary(Registry=pikepdf.String("Adobe"), Ordering=pikepdf.String("Identity"),
                                         Supplement=0),
        DW=1000, W=pikepdf.Array([1, pikepdf.Array([600] * len(characters))]))
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type0, BaseFont=pikepdf.Name("/ABCDEF+Helvetica"),
        Encoding=pikepdf.Name("/Identity-H"), DescendantFonts=pikepdf.Array([pdf.make_indirect(descendant)]),
        ToUnicode=pdf.make_stream(cmap)))


def cid_string(characters, text):
    return "".join(f"{characters.index(c) + 1:04X}" for c in text)


def page(pdf, content, fonts, rotate=0, xobjects=None):
    resources = pikepdf.Dictionary(Font=pikepdf.Dictionary(fonts))
    if xobjects:
        resources.XObject = pikepdf.Dictionary(xobjects)
    page_dict = pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=pikepdf.Array([0, 0, 612, 792]),
        Contents=pdf.make_stream(content.encode("latin-1")), Resources=resources)
    if rotate:
        page_dict.Rotate = rotate
    pdf.pages.append(pikepdf.Page(page_dict))
    return pdf.pages[-1]


def form(pdf, content, fonts, bbox=(0, 0, 612, 792)):
    return pdf.make_stream(content.encode("latin-1"), Type=pikepdf.Name.XObject, Subtype=pikepdf.Name.Form,
                           BBox=pikepdf.Array(list(bbox)), Resources=pikepdf.Dictionary(Font=pikepdf.Dictionary(fonts)))


def saved(pdf):
    stream = io.BytesIO()
    pdf.save(stream)
    return stream.getvalue()


def text_page_pdf(lines, info=None):
    """One page of Helvetica lines at 12 points, 20 points apart from the top."""
    pdf = pikepdf.new()
    font = simple_font(pdf)
    body = "".join(f"BT /F1 12 Tf 72 {720 - 20 * at} Td ({line}) Tj ET\n" for at, line in enumerate(lines))
    page(pdf, body, {"/F1": font})
    if info:
        with pdf.open_metadata(set_pikepdf_as_editor=False) as meta:
            meta["dc:title"] = info.get("/Title", "")
        pdf.docinfo = pdf.make_indirect(pikepdf.Dictionary({key: pikepdf.String(value) for key, value in info.items()}))
    return saved(pdf)
