#!/usr/bin/env python3
"""Prints the machine's own APT sources as deb-src entries (deb822), for a private APT
configuration that fetches Debian source packages: the same archives and suites the machine
installs its packages from, so no address is written anywhere else.

Reads /etc/apt/sources.list, /etc/apt/sources.list.d/*.list and *.sources (or the folder given
as the first argument, for tests). Disabled entries (Enabled: no, commented lines) are skipped."""

import glob
import os
import sys


def one_line_entries(text):
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if words[0] not in ("deb", "deb-src"):
            continue
        words = words[1:]
        options = {}
        if words and words[0].startswith("["):
            chunk = []
            while words:
                word = words.pop(0)
                chunk.append(word)
                if word.endswith("]"):
                    break
            for option in " ".join(chunk).strip("[]").split():
                if "=" in option:
                    key, value = option.split("=", 1)
                    options[key.lower()] = value
        if len(words) < 2:
            continue
        entry = {"uris": [words[0]], "suites": [words[1]], "components": words[2:]}
        if "signed-by" in options:
            entry["signed-by"] = options["signed-by"]
        yield entry


def deb822_entries(text):
    paragraphs, fields, key = [], {}, None
    for raw in text.splitlines() + [""]:
        if raw.startswith("#"):
            continue
        if not raw.strip():
            if fields:
                paragraphs.append(fields)
            fields, key = {}, None
            continue
        if raw[0] in " \t" and key:
            fields[key] += "\n" + raw.strip()
            continue
        if ":" not in raw:
            continue
        key, value = raw.split(":", 1)
        key = key.strip().lower()
        fields[key] = value.strip()
    for fields in paragraphs:
        if fields.get("enabled", "yes").lower() == "no":
            continue
        if "deb" not in fields.get("types", "").split():
            continue
        entry = {
            "uris": fields.get("uris", "").split(),
            "suites": fields.get("suites", "").split(),
            "components": fields.get("components", "").split(),
        }
        if "signed-by" in fields:
            entry["signed-by"] = fields["signed-by"]
        if entry["uris"] and entry["suites"]:
            yield entry


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "/etc/apt"
    entries = []
    single = os.path.join(root, "sources.list")
    files = ([single] if os.path.isfile(single) else []) + sorted(glob.glob(os.path.join(root, "sources.list.d", "*.list")))
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as f:
            entries += one_line_entries(f.read())
    for path in sorted(glob.glob(os.path.join(root, "sources.list.d", "*.sources"))):
        with open(path, encoding="utf-8", errors="replace") as f:
            entries += deb822_entries(f.read())
    if not entries:
        sys.exit("no APT sources found under " + root)
    for entry in entries:
        print("Types: deb-src")
        print("URIs: " + " ".join(entry["uris"]))
        print("Suites: " + " ".join(entry["suites"]))
        if entry["components"]:
            print("Components: " + " ".join(entry["components"]))
        if "signed-by" in entry:
            lines = entry["signed-by"].split("\n")
            print("Signed-By: " + lines[0] + "".join("\n " + (l or ".") for l in lines[1:]))
        print()


if __name__ == "__main__":
    main()
