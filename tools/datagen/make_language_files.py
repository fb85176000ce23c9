#!/usr/bin/env python3
"""Builds the game's 15 language files from the authored texts.

Sources (next to this script):
  texts_<code>.json     {"<index>": "<text>"} for every language slot, the same indexes
  text_indexes.json     [{"IDX": n, "use": "..."}], every index the game looks up
  glossary_<code>.md    the terms each translation keeps to (read by people, not here)

Output: assets/Resources/111_LanguageFile/<code>/TextData.json, a sorted array
of {"IDX": n, "Text": "..."}.

Every language must hold exactly the indexes the game uses, none empty where the
English is not, each with the English text's placeholders ({0}, {1}, ...),
rich-text tags and line breaks. A language that falls short stops the build of
the files: nothing is filled in from another language.

  make_language_files.py           check the sources, write the files
  make_language_files.py --check   check the sources; exit 1 if they fail or the
                                   committed files are stale
"""

import json
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
OUT_DIR = ROOT / "assets" / "Resources" / "111_LanguageFile"

# Slot order of the game's language setting; it must never be reordered,
# because saves store the slot number.
LANGUAGE_CODES = ["en", "kr", "jp", "zhhans", "zhhant", "pt", "es", "id",
                  "fr", "de", "it", "ru", "th", "tr", "vi"]
TRANSLATED = {code: "texts_%s.json" % code for code in LANGUAGE_CODES}

PLACEHOLDER = re.compile(r"\{\d+\}")
# Rich-text tags a label interprets, such as <color=#ff0000> ... </color>.
TAG = re.compile(r"</?[a-zA-Z]+(?:=[^>]*)?>")


def fail(message):
    print("make_language_files: " + message, file=sys.stderr)
    sys.exit(1)


def load_texts(name):
    path = HERE / name
    try:
        raw = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        fail("cannot read %s: %s" % (path, error))
    if not isinstance(raw, dict):
        fail("%s must be an object of index to text" % name)
    texts = {}
    for key, text in raw.items():
        if not re.fullmatch(r"-?\d+", key):
            fail("%s: index %r is not a whole number" % (name, key))
        if not isinstance(text, str):
            fail("%s: text of %s is not a string" % (name, key))
        texts[int(key)] = text
    return texts


def load_needed():
    path = HERE / "text_indexes.json"
    try:
        rows = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        fail("cannot read %s: %s" % (path, error))
    needed = set()
    for row in rows:
        if not isinstance(row, dict) or not isinstance(row.get("IDX"), int):
            fail("text_indexes.json: every row needs an integer IDX")
        needed.add(row["IDX"])
    return needed


def check_sources(english, translations, needed):
    missing = sorted(needed - english.keys())
    if missing:
        fail("texts_en.json lacks needed indexes %s" % missing)
    unlisted = sorted(english.keys() - needed)
    if unlisted:
        fail("texts_en.json has indexes without a use in text_indexes.json: %s" % unlisted)
    for code, texts in translations.items():
        name = TRANSLATED[code]
        if texts.keys() != english.keys():
            fail("%s differs from texts_en.json in indexes: missing %s, extra %s"
                 % (name, sorted(english.keys() - texts.keys()),
                    sorted(texts.keys() - english.keys())))
        for index, text in texts.items():
            source = english[index]
            if source.strip() and not text.strip():
                fail("%s: text %d is empty" % (name, index))
            # A dropped placeholder would show a number-less text; an extra one
            # would show "{1}" literally.
            if sorted(PLACEHOLDER.findall(text)) != sorted(PLACEHOLDER.findall(source)):
                fail("%s: text %d does not keep the placeholders of the English text" % (name, index))
            if sorted(TAG.findall(text)) != sorted(TAG.findall(source)):
                fail("%s: text %d does not keep the rich-text tags of the English text" % (name, index))
            if text.count("\n") != source.count("\n"):
                fail("%s: text %d does not keep the line breaks of the English text" % (name, index))


def render(texts):
    rows = [{"IDX": index, "Text": texts[index]} for index in sorted(texts)]
    return json.dumps(rows, indent=2, ensure_ascii=False) + "\n"


def main(argv):
    check_only = argv[1:] == ["--check"]
    if argv[1:] and not check_only:
        fail("usage: make_language_files.py [--check]")

    translated = {code: load_texts(name) for code, name in TRANSLATED.items()}
    english = translated["en"]
    check_sources(english, {c: t for c, t in translated.items() if c != "en"}, load_needed())

    stale = []
    for code in LANGUAGE_CODES:
        content = render(translated[code])
        path = OUT_DIR / code / "TextData.json"
        if check_only:
            if not path.is_file() or path.read_bytes() != content.encode("utf-8"):
                stale.append(str(path.relative_to(ROOT)))
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(content, encoding="utf-8", newline="\n")

    if stale:
        fail("out of date, run tools/datagen/make_language_files.py: " + ", ".join(stale))
    if not check_only:
        print("wrote %d language files with %d texts each" % (len(LANGUAGE_CODES), len(english)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
