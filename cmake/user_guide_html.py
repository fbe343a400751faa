"""Writes the user guide as one HTML page from its Markdown, at build time.

Only the Markdown the guide uses is understood: headings, paragraphs, lists (a numbered or
bulleted item may run on over indented lines), tables, and inside text **bold**, *italic*,
`code`, links and images. Images are inlined, so the page needs nothing beside it wherever it
is installed; a link to anything but a web address keeps its text and loses its target, which
would lead nowhere once installed.

usage: user_guide_html.py GUIDE.md OUTPUT.html
"""
import base64
import html
import mimetypes
import pathlib
import re
import sys

INLINE = re.compile(r"!\[(?P<alt>[^\]]*)\]\((?P<src>[^)]+)\)"
                    r"|\[(?P<text>[^\]]+)\]\((?P<href>[^)]+)\)"
                    r"|`(?P<code>[^`]+)`"
                    r"|\*\*(?P<bold>.+?)\*\*"
                    r"|\*(?P<italic>[^*\s][^*]*)\*")
ITEM = re.compile(r"(?P<mark>[-*]|\d+\.) +(?P<text>.*)")
STYLE = """body{font-family:sans-serif;max-width:46em;margin:2em auto;padding:0 1em;line-height:1.5;color:#1a1a1a}
code{font-family:monospace;background:#f1f3f5;padding:0 .2em}table{border-collapse:collapse}
td,th{border:1px solid #ced4da;padding:.3em .6em;text-align:left;vertical-align:top}img{max-width:100%}"""


def inline(text, folder):
    out, last = [], 0
    for match in INLINE.finditer(text):
        out.append(html.escape(text[last:match.start()]))
        last = match.end()
        if match["src"]:
            image = folder / match["src"]
            kind = mimetypes.guess_type(image.name)[0] or "application/octet-stream"
            data = base64.b64encode(image.read_bytes()).decode("ascii")
            out.append(f'<img alt="{html.escape(match["alt"])}" src="data:{kind};base64,{data}">')
        elif match["href"]:
            label = inline(match["text"], folder)
            if re.match(r"https?://", match["href"]):
                out.append(f'<a href="{html.escape(match["href"])}">{label}</a>')
            else:
                out.append(label)
        elif match["code"]:
            out.append(f"<code>{html.escape(match['code'])}</code>")
        elif match["bold"]:
            out.append(f"<strong>{inline(match['bold'], folder)}</strong>")
        else:
            out.append(f"<em>{inline(match['italic'], folder)}</em>")
    out.append(html.escape(text[last:]))
    return "".join(out)


def cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def blocks(lines):
    """The guide's blocks: (kind, lines) with kind heading, table, list or paragraph."""
    block = []
    for line in lines:
        if not line.strip():
            if block:
                yield block
            block = []
        elif line.startswith("#"):
            if block:
                yield block
            yield [line]
            block = []
        else:
            block.append(line)
    if block:
        yield block


def render_list(block, folder):
    tag = "ol" if block[0].lstrip()[0].isdigit() else "ul"
    items = []
    for line in block:
        item = ITEM.match(line)
        if item and not line.startswith(" "):
            items.append(item["text"])
        else:
            items[-1] += " " + line.strip()
    body = "".join(f"<li>{inline(item, folder)}</li>" for item in items)
    return f"<{tag}>{body}</{tag}>"


def render_table(block, folder):
    head, *rows = [cells(line) for line in block if not re.fullmatch(r"[\s|:-]+", line)]
    header = "".join(f"<th>{inline(cell, folder)}</th>" for cell in head)
    body = "".join("<tr>" + "".join(f"<td>{inline(cell, folder)}</td>" for cell in row) + "</tr>" for row in rows)
    return f"<table><thead><tr>{header}</tr></thead><tbody>{body}</tbody></table>"


def render(markdown, folder):
    """The HTML page of `markdown`, whose images are found relative to `folder`."""
    parts, title = [], ""
    for block in blocks(markdown.splitlines()):
        first = block[0]
        if first.startswith("#"):
            level = len(first) - len(first.lstrip("#"))
            text = first[level:].strip()
            title = title or text
            parts.append(f"<h{level}>{inline(text, folder)}</h{level}>")
        elif first.startswith("|"):
            parts.append(render_table(block, folder))
        elif ITEM.match(first):
            parts.append(render_list(block, folder))
        else:
            parts.append(f"<p>{inline(' '.join(line.strip() for line in block), folder)}</p>")
    return (f'<!doctype html>\n<html lang="en"><head><meta charset="utf-8"><title>{html.escape(title)}</title>'
            f"<style>{STYLE}</style></head>\n<body>\n" + "\n".join(parts) + "\n</body></html>\n")


def main(guide, output):
    guide = pathlib.Path(guide)
    page = render(guide.read_text(encoding="utf-8"), guide.parent)
    pathlib.Path(output).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
