#!/usr/bin/env python3
"""Writes every character the game can show: printable ASCII, plus each character in the given
files (data files with their XML and JSON escapes decoded, and the game's sources, whose string
literals are shown too). The browser build cuts its font down to these with pyftsubset."""
import html
import json
import sys


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings(item)


def characters(path):
    with open(path, encoding="utf-8") as file:
        text = file.read()
    found = set(text) | set(html.unescape(text))
    if path.endswith(".json"):
        try:
            for string in strings(json.loads(text)):
                found |= set(string)
        except ValueError:
            pass  # the game reports a malformed file itself; its raw characters are kept
    return found


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: font-text.py OUTPUT FILE...")
    wanted = {chr(c) for c in range(0x20, 0x7F)}
    for path in sys.argv[2:]:
        try:
            wanted |= characters(path)
        except UnicodeDecodeError as error:
            sys.exit(f"font-text.py: {path} is not UTF-8: {error}")
    shown = sorted(c for c in wanted if c.isprintable() and not c.isspace() or c == " ")
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write("".join(shown))


if __name__ == "__main__":
    main()
