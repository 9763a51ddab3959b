#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the installed metainfo against what Debian 12's validator does not
know yet: summaries of at most 35 characters, no deprecated tags, screenshots
that are pictures of docs/ published at the screenshot address, and the same
licence as the LICENSE file."""
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def main(metainfo, pictures, url, licence):
    root = ET.parse(metainfo).getroot()
    faults = []

    summaries = root.findall("summary")
    if not any(s.get(LANG) is None for s in summaries):
        faults.append("no summary in English")
    for summary in summaries:
        text = (summary.text or "").strip()
        if len(text) > 35:
            faults.append(f"summary of {len(text)} characters (at most 35): {text}")

    for tag in ("developer_name",):
        if root.find(tag) is not None:
            faults.append(f"deprecated <{tag}>")

    screenshots = root.findall("screenshots/screenshot")
    if [s.get("type") for s in screenshots].count("default") != 1:
        faults.append("not exactly one default screenshot")
    for image in root.findall("screenshots/screenshot/image"):
        address = (image.text or "").strip()
        name = address.rsplit("/", 1)[-1]
        if address != f"{url}/{name}":
            faults.append(f"screenshot {address} is not under {url}")
        if not (Path(pictures) / name).is_file():
            faults.append(f"screenshot {name} is not in docs/")

    text = Path(licence).read_text(encoding="utf-8")
    if root.findtext("project_license") != "GPL-3.0-or-later" or \
            "GNU GENERAL PUBLIC LICENSE" not in text or "Version 3," not in text:
        faults.append("the metainfo's licence is not the one in LICENSE")

    for fault in faults:
        print(f"metainfo: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
