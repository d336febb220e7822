#!/usr/bin/env python3
"""Checks of the catalogue template the build extracts (po/trazas.pot).

  po_check.py current GENERATED COMMITTED
      the committed po/trazas.pot holds the same texts as the one the build
      made (everything but the creation date); else says how to refresh it.
  po_check.py spelling GENERATED WORDS_ES WORDS_EN
      every Spanish message passes hunspell's es_ES dictionary and every
      English one (marked "English:" for translators) en_GB, each with the
      project's word list (one word a line, "#" starts a comment); lists
      each word it does not know, with the text and where it is marked.
"""
import re
import os
import shutil
import subprocess
import sys
import tempfile

ENGLISH_MARK = "English:"


def read_pot(path):
    """The entries of a .pot file: (msgid, extracted comments, locations)."""
    entries = []
    comments, locations, msgid, field = [], [], None, None

    def flush():
        nonlocal comments, locations, msgid, field
        if msgid is not None:
            entries.append((msgid, comments, locations))
        comments, locations, msgid, field = [], [], None, None

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip():
                flush()
            elif line.startswith("#."):
                comments.append(line[2:].strip())
            elif line.startswith("#:"):
                locations.extend(line[2:].split())
            elif line.startswith("msgid "):
                msgid, field = unquote(line[6:]), "msgid"
            elif line.startswith("msgstr"):
                field = "msgstr"
            elif line.startswith('"') and field == "msgid":
                msgid += unquote(line)
    flush()
    return [e for e in entries if e[0] != ""]


def unquote(s):
    s = s.strip()[1:-1]
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), s)


def strip_date(path):
    with open(path, encoding="utf-8") as f:
        return [l for l in f if not l.startswith('"POT-Creation-Date:')]


def current(generated, committed):
    if strip_date(generated) == strip_date(committed):
        return 0
    new = {e[0] for e in read_pot(generated)}
    old = {e[0] for e in read_pot(committed)}
    for m in sorted(new - old):
        print("not in po/trazas.pot: " + repr(m))
    for m in sorted(old - new):
        print("no longer marked: " + repr(m))
    print("po/trazas.pot is out of date: run `cmake --build BUILD --target update-pot` and commit it")
    return 1


# printf conversions are no words.
FORMAT = re.compile(r"%[-+ #0]*[0-9*]*(?:\.[0-9*]+)?[hlLqjzt]*[diouxXeEfFgGcspn%]")
# In the English messages: names of settings, keys and program parts
# (TRAZAS_SCRIPT, VGA, InitGraph, 640x480), which are no words either.
NAMES = re.compile(r"\b(?:\w*_\w*|\w*\d\w*|[A-ZÁÉÍÓÚÑ]{2,}|[a-z]+[A-Z]\w*|[A-Z][a-z]+[A-Z]\w*)\b")


def words_of(text, english=False):
    # A word broken across two lines of a paragraph ("conte-" "nida") is
    # checked whole.
    text = re.sub(r"-\n", "", text)
    text = FORMAT.sub(" ", text)
    # A web page's commands (<code>./trazas web</code>), its markup (<b>)
    # and the values it puts in ({program}).
    text = re.sub(r"<code>.*?</code>", " ", text, flags=re.S)
    text = re.sub(r"<[^>]*>|\{[a-z]+\}", " ", text)
    if english:
        # Quoted words are another's: a setting's value, a button's Spanish text.
        text = re.sub(r'"[^"\n]*"', " ", text)
        text = NAMES.sub(" ", text)
    return text.replace("\n", " ")


def word_list(path):
    """The project's word list as a hunspell personal dictionary (a temporary file)."""
    words = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            w = line.split("#", 1)[0].strip()
            if w:
                words.append(w)
    tmp = tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".dic", delete=False)
    tmp.write("\n".join(words) + "\n")
    tmp.close()
    return tmp.name


def unknown_words(texts, dictionary, wordlist, english):
    """hunspell's unknown words of each text, as {text: [words]}."""
    # Pipe mode: one input line a text ("^" keeps a line from being read as a
    # command), answered by one line a word it doubts and an empty line.
    cmd = ["hunspell", "-a", "-d", dictionary, "-p", wordlist, "-i", "UTF-8"]
    lines = "".join("^" + words_of(t, english) + "\n" for t in texts)
    out = subprocess.run(cmd, input=lines, capture_output=True, text=True,
                         encoding="utf-8", check=True).stdout.split("\n")[1:]
    bad, i = {}, 0
    for t in texts:
        ws = []
        while i < len(out) and out[i] != "":
            if out[i][:1] in "&#":
                w = out[i].split()[1]
                if len(w) > 1:
                    ws.append(w)
            i += 1
        i += 1
        if ws:
            bad[t] = ws
    return bad


def have_dictionary(name):
    out = subprocess.run(["hunspell", "-D"], input="", capture_output=True, text=True).stderr
    return any(l.strip().endswith("/" + name) for l in out.splitlines())


def spelling(generated, words_es, words_en):
    if not shutil.which("hunspell"):
        print("hunspell is missing (Debian packages hunspell, hunspell-es, hunspell-en-gb)")
        return 1
    for d in ("es_ES", "en_GB"):
        if not have_dictionary(d):
            print("hunspell has no %s dictionary (Debian packages hunspell-es, hunspell-en-gb)" % d)
            return 1
    entries = read_pot(generated)
    if not entries:
        print("no marked texts in " + generated)
        return 1
    spanish = [m for m, c, _ in entries if not any(ENGLISH_MARK in x for x in c)]
    english = [m for m, c, _ in entries if any(ENGLISH_MARK in x for x in c)]
    where = {m: l for m, _, l in entries}
    status = 0
    for lang, texts, words in (("es_ES", spanish, words_es), ("en_GB", english, words_en)):
        wordlist = word_list(words)
        try:
            bad = unknown_words(texts, lang, wordlist, lang.startswith("en"))
        finally:
            os.unlink(wordlist)
        for text, ws in bad.items():
            print("%s: %s: %s   (%s)" % (lang, ", ".join(ws), repr(text), " ".join(where[text])))
            status = 1
    print("%d Spanish and %d English texts checked" % (len(spanish), len(english)))
    return status


def main(argv):
    if len(argv) == 4 and argv[1] == "current":
        return current(argv[2], argv[3])
    if len(argv) == 5 and argv[1] == "spelling":
        return spelling(argv[2], argv[3], argv[4])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
