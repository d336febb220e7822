#!/usr/bin/env python3
"""Every relative link and picture of every installed page (.html) and
Markdown document (.md) under DOCDIR must name a file that exists inside
ROOT (the installed tree), with no link leaving it.
    check_doc_links.py ROOT DOCDIR
Prints each broken link and ends with status 1 when there is one."""
import html.parser
import os
import re
import sys
from urllib.parse import unquote, urlsplit


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.targets = []

    def handle_starttag(self, tag, attrs):
        for key, value in attrs:
            if key in ("href", "src") and value is not None:
                self.targets.append(value)


MD_LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
MD_CODE = re.compile(r"```.*?```|`[^`\n]*`", re.S)


def targets(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if path.endswith(".md"):
        text = MD_CODE.sub("", text)
        found = MD_LINK.findall(text)
    else:
        found = []
    parser = Links()
    parser.feed(text)
    return found + parser.targets


def main():
    root, docdir = (os.path.realpath(a) for a in sys.argv[1:3])
    broken, checked, pages = [], 0, 0
    for folder, _, files in os.walk(docdir):
        for name in sorted(files):
            if not name.endswith((".html", ".md")):
                continue
            page = os.path.join(folder, name)
            pages += 1
            for target in targets(page):
                parts = urlsplit(target)
                if parts.scheme or parts.netloc or not parts.path:
                    continue  # another site, or an anchor of this page
                checked += 1
                where = os.path.realpath(os.path.join(folder, unquote(parts.path)))
                inside = where == root or where.startswith(root + os.sep)
                if not inside or not os.path.exists(where):
                    broken.append(f"{os.path.relpath(page, root)}: {target}" +
                                  ("" if inside else " (outside the installed tree)"))
    for b in broken:
        print("broken link:", b)
    if pages == 0:
        print("no pages under", docdir)
        return 1
    print(f"{pages} pages, {checked} relative links, {len(broken)} broken")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
