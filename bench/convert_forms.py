#!/usr/bin/env python3
"""Writes every level file of a folder in other forms, for bench/other_forms.sh.

    convert_forms.py JSON_LINES SOURCE_FOLDER OUT_FOLDER

JSON_LINES is the JSON report of a run over SOURCE_FOLDER (named pass), which
gives each level's file, number, lines, title and author. Each file is written
under its own name into four folders of OUT_FOLDER:

  slc-utf8    SLC, UTF-8, the level's author as its own Copyright
  slc-latin1  SLC, ISO-8859-1 (characters outside it as '?')
  rle-level   run-length text, one level a line, rows ended by '|'
  rle-rows    run-length text, one row a line, repeated runs as groups

The rows are the level's own lines of the file, as the program reads them
(UTF-16 with its mark, other files byte for byte as Latin-1, tabs to the
next multiple of 8).
"""
import json
import os
import re
import sys
from xml.sax.saxutils import escape, quoteattr


def file_lines(path):
    data = open(path, "rb").read()
    if data[:2] in (b"\xff\xfe", b"\xfe\xff"):
        text = data.decode("utf-16", errors="replace")
    else:
        if data[:3] == b"\xef\xbb\xbf":
            data = data[3:]
        text = data.decode("latin-1")
    return [line.expandtabs(8) for line in re.split(r"\r\n|\r|\n", text)]


def runs(row):
    """The row as (count, cell) runs, blanks as '-'."""
    out = []
    for c in row.rstrip(" "):
        c = "-" if c == " " else c
        if out and out[-1][1] == c:
            out[-1][0] += 1
        else:
            out.append([1, c])
    return out


def run_text(tokens):
    """Runs as text; a count is at most 9999, so a longer run is split."""
    text = ""
    for n, c in tokens:
        while n > 9999:
            text += "9999" + c
            n -= 9999
        text += (str(n) if n > 1 else "") + c
    return text


def grouped(row):
    """Runs, with a repeated sequence of 2 or 3 runs written as a group."""
    tokens = runs(row)
    out = ""
    i = 0
    while i < len(tokens):
        for size in (2, 3):
            unit = tokens[i:i + size]
            times = 1
            while tokens[i + times * size:i + (times + 1) * size] == unit and len(unit) == size:
                times += 1
            if times > 1:
                out += "%d(%s)" % (times, run_text(unit))
                i += times * size
                break
        else:
            out += run_text(tokens[i:i + 1])
            i += 1
    return out


def slc(levels, encoding):
    head = '<?xml version="1.0" encoding="%s"?>\n<SokobanLevels>\n' % encoding
    head += "  <Title>Converted</Title>\n  <LevelCollection>\n"
    body = ""
    for level in levels:
        body += "    <Level Id=%s%s>\n" % (
            quoteattr(level["title"] or ""),
            (" Copyright=%s" % quoteattr(level["author"])) if level["author"] else "")
        for row in level["rows"]:
            body += "      <L>%s</L>\n" % escape(row)
        body += "    </Level>\n"
    return head + body + "  </LevelCollection>\n</SokobanLevels>\n"


def key_lines(level):
    text = ""
    if level["title"]:
        text += "Title: %s\n" % level["title"]
    if level["author"]:
        text += "Author: %s\n" % level["author"]
    return text


def main():
    records, source, out = sys.argv[1], sys.argv[2], sys.argv[3]
    files = {}
    for line in open(records, encoding="utf-8"):
        record = json.loads(line)
        if record["type"] == "level":
            files.setdefault(record["path"], []).append(record)
    for form in ("slc-utf8", "slc-latin1", "rle-level", "rle-rows"):
        os.makedirs(os.path.join(out, form), exist_ok=True)
    for path, levels in files.items():
        lines = file_lines(path)
        for level in levels:
            level["rows"] = lines[level["first_line"] - 1:level["last_line"]]
        name = os.path.relpath(path, source)
        written = {
            "slc-utf8": slc(levels, "UTF-8").encode("utf-8"),
            "slc-latin1": slc(levels, "ISO-8859-1").encode("latin-1", errors="replace"),
            "rle-level": "".join(
                "|".join(run_text(runs(r)) for r in level["rows"]) + "|\n" + key_lines(level) +
                "\n" for level in levels).encode("utf-8"),
            "rle-rows": "".join(
                "".join(grouped(r) + "\n" for r in level["rows"]) + key_lines(level) + "\n"
                for level in levels).encode("utf-8"),
        }
        for form, data in written.items():
            with open(os.path.join(out, form, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
