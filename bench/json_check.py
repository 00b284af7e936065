#!/usr/bin/env python3
"""Checks the JSON report against the text report on the xsb corpus.

    bench/json_check.py BINARY

For each option set (-c, -C and -c -m) the program runs twice in a fresh
scratch folder whose Collections is a link to the corpus: once as it is and
once with --json=FILE. Then:
  - the text report (standard output, standard error, exit code) is the
    same byte for byte with and without --json=FILE;
  - every line of the JSON file is UTF-8 and parses as a JSON object;
  - the file records match the "Reading" lines, and the level records match
    the text report one for one: the same levels with the same invalid
    lines, the same matches with the same markers and earlier levels, the
    same unique lines; with -C the group records match the group report;
  - the summary records equal the totals the text prints.
Exit 0 when every set agrees, 1 on any difference, 2 on wrong use. Without
the corpus (../shared/corpus/xsb beside the repository, or SOKOTWIN_CORPUS)
it says so and exits 0.
"""

import json
import os
import re
import subprocess
import sys
import tempfile

OPTION_SETS = [["-c"], ["-C"], ["-c", "-m"]]

READING = re.compile(r"^Reading (.*?)(?: \((\d+) levels\)| - can't open!| - skipped!)?$")
BINARY_NOTE = re.compile(r"^  \*\*\*\*\* binary content \[[ 0-9a-f]*\] in file .* at line (\d+)"
                         r"(?: \((\d+) levels\)| - skipped!)$")
TOO_LARGE = re.compile(r"^!!! Level (\d+) too large \((-?\d+) rows, (-?\d+) columns\) "
                       r"lines (\d+) - (\d+)$")
NO_MAN = re.compile(r"^!!! Invalid level (\d+) \(no person\) lines (\d+) - (\d+)$")
BOXES = re.compile(r"^!!! Invalid level (\d+) \(balls (-?\d+) != targets (-?\d+)\) "
                   r"lines (\d+) - (\d+)$")
NOT_CLOSED = re.compile(r"^!!! Invalid level (\d+) \(not closed\) lines (\d+) - (\d+)$")
DUPLICATE = re.compile(r"^(?:dup\(\d+\))?(?: *(\d+) \( *(\d+) - *(\d+)\)(?: \(free -?\d+\))?| {25})"
                       r" (\S+) +(\d+) \( *(\d+) - *(\d+)\) (?:from (.*)|\*\*\*)$")
UNIQUE = re.compile(r"^  \*\*\* *(\d+) \( *(\d+) - *(\d+)\)(?: \(free -?\d+\))? is unique$")
GROUP_ENTRY = re.compile(r"^  \*\*\*\*\* *(\d+) \( *(\d+) - *(\d+)\)(?: \(free -?\d+\))? "
                         r"from (.*?)( is unique)?$")
GROUP_MEMBER = re.compile(r"^     (\S\S) *(\d+) \( *(\d+) - *(\d+)\) from (.*)$")
TOTAL = re.compile(r"^Total number of (levels|unique levels|duplicate levels|duplicate groups)"
                   r": (\d+)$")
ARGUMENT_TOTAL = re.compile(r"^Total number of levels in (.*): (\d+)$")
INVALID_COUNT = re.compile(r"^      (levels without man|levels box != target|not closed levels|"
                           r"all invalid levels): *(\d+)$")


class Mismatch(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Mismatch(message)


def display_name(found_path):
    """The name a collection file is shown with in the text report."""
    slash = found_path.find("/")
    if len(found_path) > 2 and slash >= 0 and not found_path.startswith("/"):
        return found_path[slash + 1:]
    return found_path


def parse_text(text):
    """The text report as events: ("file", path, levels|None), ("level", ...),
    ("group", ...), ("total", ...), in the order they were printed."""
    events = []
    lines = text.split("\n")
    assert lines[-1] == "", "the report ends its last line"
    lines = lines[2:-1]  # the banner
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if line == "":
            continue
        m = READING.match(line)
        if m:
            count = m.group(2)
            # Binary content is noted on a line of its own, which ends as
            # the "Reading" line would have.
            note = BINARY_NOTE.match(lines[i]) if i < len(lines) else None
            if note and line == "Reading " + m.group(1):
                i += 1
                count = note.group(2)
            events.append(("file", m.group(1), int(count) if count else None))
            continue
        m = DUPLICATE.match(line)
        if m:
            own = (int(m.group(1)), int(m.group(2)), int(m.group(3))) if m.group(1) else None
            where = m.group(8) if m.group(8) is not None else "***"
            events.append(("match", own, m.group(4), int(m.group(5)), int(m.group(6)),
                           int(m.group(7)), where))
            continue
        for kind, pattern in (("unique", UNIQUE), ("too_large", TOO_LARGE), ("no_man", NO_MAN),
                              ("boxes_not_targets", BOXES), ("not_closed", NOT_CLOSED),
                              ("group_entry", GROUP_ENTRY), ("group_member", GROUP_MEMBER),
                              ("argument_total", ARGUMENT_TOTAL), ("total", TOTAL),
                              ("invalid_count", INVALID_COUNT)):
            m = pattern.match(line)
            if m:
                events.append((kind,) + m.groups())
                break
        else:
            if line in ("No levels found!", "Please put some levels in Collections directory!"):
                continue
            raise Mismatch("text line not understood: %r" % line)
    return events


def read_json(path):
    records = []
    with open(path, "rb") as f:
        for number, raw in enumerate(f, 1):
            expect(raw.endswith(b"\n"), "JSON line %d has no line end" % number)
            try:
                record = json.loads(raw.decode("utf-8"))
            except (UnicodeDecodeError, ValueError) as e:
                raise Mismatch("JSON line %d does not parse: %s" % (number, e))
            expect(isinstance(record, dict) and "type" in record,
                   "JSON line %d is not a record" % number)
            records.append(record)
    return records


def text_of_match(match):
    """A match as its duplicate line shows it: marker, level, lines, where."""
    where = "***" if match["pass"] == "named" else display_name(match["path"])
    return (match["marker"], match["level"], match["first_line"], match["last_line"], where)


class Checker:
    """Walks the text events and the JSON records side by side."""

    def __init__(self, events, records, group_mode):
        self.events = events
        self.at = 0
        self.records = records
        self.group_mode = group_mode
        self.counts = {"files": 0, "levels": 0, "matches": 0, "unique": 0, "groups": 0}

    def next_event(self, what):
        expect(self.at < len(self.events), "text report ends before %s" % what)
        event = self.events[self.at]
        self.at += 1
        return event

    def check(self):
        collection_levels = []
        for record in self.records:
            kind = record["type"]
            if kind == "file":
                self.check_file(record)
            elif kind == "level":
                self.check_level(record)
                if record["pass"] == "collection":
                    collection_levels.append(record)
            elif kind == "group":
                pass  # checked with the group report, before the totals
            elif kind == "summary":
                if record["pass"] == "collection" and self.group_mode:
                    self.check_group_report(collection_levels)
                self.check_summary(record)
            else:
                raise Mismatch("unknown record type %r" % kind)
        expect(self.at == len(self.events),
               "text report goes on after the JSON report: %r" % (self.events[self.at:][:3],))

    def check_file(self, record):
        if record["status"] == "not_found":
            return  # said on standard error only
        event = self.next_event("file " + record["path"])
        expect(event[0] == "file" and event[1] == record["path"],
               "file %s: text has %r" % (record["path"], event))
        expect(event[2] == record["levels"],
               "file %s: %r levels in JSON, %r in text" % (record["path"], record["levels"],
                                                          event[2]))
        self.counts["files"] += 1

    def check_level(self, record):
        name = "%s level %d" % (record["path"], record["level"])
        lines = (record["first_line"], record["last_line"])
        self.counts["levels"] += 1
        reason = record["reason"]
        if reason is not None:
            event = self.next_event(name)
            expect(event[0] == reason, "%s: %s in JSON, text has %r" % (name, reason, event))
            expect(int(event[1]) == record["level"], "%s: text has %r" % (name, event))
            if reason == "boxes_not_targets":
                expect((int(event[2]), int(event[3])) == (record["boxes"], record["targets"]),
                       "%s: counts differ: %r" % (name, event))
            if reason == "too_large":
                expect((int(event[2]), int(event[3])) == (record["rows"], record["columns"]),
                       "%s: size differs: %r" % (name, event))
            expect(tuple(int(x) for x in event[-2:]) == lines, "%s: lines differ" % name)
        # The level's duplicate and unique lines: those of its first entry,
        # then (-m) those of its entry with the man ignored. A line that
        # begins an entry names the level; a continuation line names none.
        shown = []
        unique_lines = 0
        while self.at < len(self.events):
            event = self.events[self.at]
            if event[0] == "match" and (event[1] is None or event[1][0] == record["level"]):
                expect(event[1] is None or event[1] == (record["level"],) + lines,
                       "%s: duplicate line names %r" % (name, event[1]))
                expect(event[1] is not None or shown, "%s: continuation first" % name)
                shown.append(event[2:])
            elif event[0] == "unique" and int(event[1]) == record["level"]:
                expect(tuple(int(x) for x in event[2:]) == lines,
                       "%s: unique line has %r" % (name, event))
                unique_lines += 1
            else:
                break
            self.at += 1
        expected = [text_of_match(match) for match in record["matches"]]
        expect(shown == expected, "%s: matches %r in JSON, text has %r" % (name, expected, shown))
        expect(unique_lines == (1 if record["unique"] else 0),
               "%s: unique %r in JSON, %d unique lines" % (name, record["unique"], unique_lines))
        self.counts["matches"] += len(shown)
        self.counts["unique"] += unique_lines
        in_group_report = self.group_mode and record["pass"] == "collection"
        if record["compared"]:
            expect(record["key"] is not None and record["id"] is not None,
                   "%s: compared without key or id" % name)
            expect((record["unique"] is None) == in_group_report,
                   "%s: unique is %r" % (name, record["unique"]))

    def check_group_report(self, levels):
        """The group report: heads with members, and the unique entries, in
        the order of the collection's entries."""
        group_records = [r for r in self.records if r["type"] == "group"]
        by_head = {(g["head"]["path"], g["head"]["level"]): g for g in group_records}
        members = {}
        for g in group_records:
            for m in g["members"]:
                members[(m["path"], m["level"])] = g["group"]
        for record in levels:
            key = (record["path"], record["level"])
            expect(record["group"] == members.get(key),
                   "%s level %d: group %r, group records say %r" %
                   (key + (record["group"], members.get(key))))
        for record in levels:
            key = (record["path"], record["level"])
            if not record["compared"] or key in members:
                continue
            place = (record["level"], record["first_line"], record["last_line"],
                     display_name(record["path"]))
            event = self.next_event("group report entry %r" % (key,))
            expect(event[0] == "group_entry", "group report: %r for %r" % (event, key))
            shown = (int(event[1]), int(event[2]), int(event[3]), event[4])
            expect(shown == place, "group report: %r, JSON has %r" % (shown, place))
            group = by_head.get(key)
            if group is None:
                expect(event[5] == " is unique", "group report: %r is not unique" % (shown,))
                self.counts["unique"] += 1
                continue
            expect(event[5] is None, "group report: head %r said unique" % (shown,))
            for member in group["members"]:
                event = self.next_event("group member")
                expect(event[0] == "group_member", "group report: %r for a member" % (event,))
                expected = (member["marker"], member["level"], member["first_line"],
                            member["last_line"], display_name(member["path"]))
                shown = (event[1], int(event[2]), int(event[3]), int(event[4]), event[5])
                expect(shown == expected, "group member %r, JSON has %r" % (shown, expected))
            self.counts["groups"] += 1
        expect(len(by_head) == self.counts["groups"], "group records without a head entry")

    def check_summary(self, record):
        totals = {}
        if record["pass"] == "collection":
            event = self.next_event("collection totals")
            expect(event[:2] == ("total", "levels"), "totals: text has %r" % (event,))
            totals["levels"] = int(event[2])
        else:
            event = self.next_event("argument totals")
            expect(event[0] == "argument_total" and event[1] == record["argument"],
                   "totals of %s: text has %r" % (record["argument"], event))
            totals["levels"] = int(event[2])
        names = {"unique levels": "unique", "duplicate levels": "duplicates",
                 "duplicate groups": "groups", "levels without man": "without_man",
                 "levels box != target": "boxes_not_targets",
                 "not closed levels": "not_closed"}
        while self.at < len(self.events) and self.events[self.at][0] in ("total",
                                                                          "invalid_count"):
            event = self.events[self.at]
            if event[0] == "total" and event[1] == "levels":
                break  # the next pass
            self.at += 1
            if event[1] in names:
                totals[names[event[1]]] = int(event[2])
        for field, value in totals.items():
            expect(record[field] == value, "summary %s: %r in JSON, %r in text" %
                   (field, record[field], value))
        # What the text leaves out is zero.
        if "duplicates" not in totals:
            expect(record["duplicates"] == 0, "summary: duplicates not in the text")
        if record["pass"] == "collection" and "groups" not in totals:
            expect(record["groups"] == 0, "summary: groups not in the text")


def run(binary, folder, args):
    result = subprocess.run([binary] + args, cwd=folder, capture_output=True)
    return result.stdout, result.stderr, result.returncode


def check_set(binary, corpus, args, scratch):
    name = " ".join(args)
    folder = tempfile.mkdtemp(dir=scratch)
    os.symlink(corpus, os.path.join(folder, "Collections"))
    plain = run(binary, folder, args)
    json_path = os.path.join(scratch, "report-%d.jsonl" % len(os.listdir(scratch)))
    with_json = run(binary, folder, args + ["--json=" + json_path])
    expect(with_json == plain, "%s: the text report differs with --json=FILE" % name)
    expect(plain[2] == 0, "%s: exit code %d" % (name, plain[2]))
    records = read_json(json_path)
    events = parse_text(plain[0].decode("utf-8", "replace"))
    checker = Checker(events, records, "-C" in args)
    checker.check()
    c = checker.counts
    print("%-6s JSON: %d lines, all parse; text: same with --json=FILE; %d files, %d levels, "
          "%d matches, %d unique, %d groups: one for one; summary equals the totals" %
          (name, len(records), c["files"], c["levels"], c["matches"], c["unique"], c["groups"]))


def main():
    if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
        print("usage: %s BINARY (executable)" % sys.argv[0], file=sys.stderr)
        return 2
    binary = os.path.abspath(sys.argv[1])
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    corpus = os.path.join(os.environ.get("SOKOTWIN_CORPUS",
                                         os.path.join(repo, "..", "shared", "corpus")), "xsb")
    if not os.path.isdir(corpus):
        print("SKIPPED: the xsb corpus (%s) is absent; the check needs ../shared/corpus "
              "beside the repository." % corpus)
        return 0
    corpus = os.path.realpath(corpus)
    failed = False
    with tempfile.TemporaryDirectory(prefix="sokotwin-json.") as scratch:
        for args in OPTION_SETS:
            try:
                check_set(binary, corpus, args, scratch)
            except Mismatch as e:
                print("%-6s DIFFERENT: %s" % (" ".join(args), e))
                failed = True
    print("JSON check: DIFFERENCES FOUND" if failed else
          "JSON check: all %d option sets agree" % len(OPTION_SETS))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
