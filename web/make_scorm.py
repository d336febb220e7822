#!/usr/bin/env python3
"""Packs each scored program's web page as a SCORM 1.2 package.

    make_scorm.py PAGES OUT_DIR PROGRAM...

PAGES is a folder of the browser build's pages (build/web-folder, where each
page holds the program and all it needs). For every PROGRAM it writes
OUT_DIR/trazas-PROGRAM.zip: an imsmanifest.xml with one organisation, one
item and one SCO resource that names every file of the package, the page
(PROGRAM.html, the launch file) and every script and style sheet it loads
from beside it, if any.
"""
import os
import re
import sys
import zipfile
from xml.sax.saxutils import escape, quoteattr

# What a page loads from beside it: scripts and style sheets (links to other
# pages are not part of the activity).
LOADS = re.compile(r'<script[^>]*\ssrc="([^"]+)"|<link[^>]*rel="stylesheet"[^>]*href="([^"]+)"')


def title_of(page):
    """The page's <title>, without the suite's suffix."""
    with open(page, encoding="utf-8") as f:
        m = re.search(r"<title>(.*?)</title>", f.read(), re.S)
    return m.group(1).strip() if m else os.path.basename(page)


def manifest(program, title, files):
    entries = "\n".join(f"      <file href={quoteattr(name)}/>" for name in files)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier={quoteattr("trazas-" + program)} version="1.0"
          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
          xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
          xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="trazas">
    <organization identifier="trazas">
      <title>{escape(title)}</title>
      <item identifier={quoteattr("item-" + program)} identifierref={quoteattr("sco-" + program)} isvisible="true">
        <title>{escape(title)}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier={quoteattr("sco-" + program)} type="webcontent" adlcp:scormtype="sco" href={quoteattr(program + ".html")}>
{entries}
    </resource>
  </resources>
</manifest>
"""


def package(site, out_dir, program):
    page = program + ".html"
    files = [page]
    if os.path.isfile(os.path.join(site, page)):
        with open(os.path.join(site, page), encoding="utf-8") as f:
            for m in LOADS.finditer(f.read()):
                name = m.group(1) or m.group(2)
                if "://" not in name and not name.startswith("data:") and name not in files:
                    files.append(name)
    missing = [f for f in files if not os.path.isfile(os.path.join(site, f))]
    if missing:
        sys.exit(f"make_scorm.py: {program}: missing in {site}: {', '.join(missing)}")
    title = title_of(os.path.join(site, program + ".html"))
    zip_path = os.path.join(out_dir, f"trazas-{program}.zip")
    tmp = zip_path + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("imsmanifest.xml", manifest(program, title, files))
        for f in files:
            z.write(os.path.join(site, f), f)
    os.replace(tmp, zip_path)
    return zip_path


def main(argv):
    if len(argv) < 4:
        sys.exit("usage: make_scorm.py SITE OUT_DIR PROGRAM...")
    site, out_dir, programs = argv[1], argv[2], argv[3:]
    os.makedirs(out_dir, exist_ok=True)
    for p in programs:
        print(package(site, out_dir, p))


if __name__ == "__main__":
    main(sys.argv)
