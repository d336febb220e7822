#!/usr/bin/env python3
"""Checks a SCORM 1.2 package and unpacks it.

    check_scorm.py ZIP DEST

The manifest must be well-formed XML at the root of the zip, name one SCO
resource whose launch page is in the zip, and list in its <file> entries
exactly the files of the zip (the manifest itself aside). Prints one line
per check; exit status 1 when one fails. The zip is unpacked into DEST.
"""
import sys
import xml.etree.ElementTree as ET
import zipfile

CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADLCP = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"

failures = 0


def check(ok, what):
    global failures
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures += 1


def main(zip_path, dest):
    with zipfile.ZipFile(zip_path) as z:
        names = set(z.namelist())
        check("imsmanifest.xml" in names, "the manifest is at the root of the zip")
        try:
            root = ET.fromstring(z.read("imsmanifest.xml"))
        except ET.ParseError as e:
            check(False, f"the manifest is well-formed XML ({e})")
            return
        check(root.tag == CP + "manifest", "the root element is an IMS content-package manifest")
        version = root.find(f"{CP}metadata/{CP}schemaversion")
        check(version is not None and version.text == "1.2", "the manifest says SCORM 1.2")
        resources = root.findall(f"{CP}resources/{CP}resource")
        scos = [r for r in resources if r.get(ADLCP + "scormtype") == "sco"]
        check(len(scos) == 1, f"one SCO resource ({len(scos)})")
        items = root.findall(f".//{CP}organization/{CP}item")
        check(len(items) == 1 and scos and items[0].get("identifierref") == scos[0].get("identifier"),
              "one item, which launches the SCO")
        listed = {f.get("href") for r in resources for f in r.findall(f"{CP}file")}
        files = names - {"imsmanifest.xml"}
        check(listed == files, f"the manifest names every file of the zip and no other "
                               f"(unlisted {sorted(files - listed)}, absent {sorted(listed - files)})")
        if scos:
            check(scos[0].get("href") in files, f"the launch page {scos[0].get('href')} is in the zip")
        z.extractall(dest)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: check_scorm.py ZIP DEST")
    main(sys.argv[1], sys.argv[2])
    sys.exit(1 if failures else 0)
