#!/usr/bin/env python3
"""Reading level of an article: the Flesch-Kincaid grade, computed here.

    grade = 0.39 * words / sentences + 11.8 * syllables / words - 15.59

Syllables are counted by rule (vowel groups, a silent final e, -es and -ed
endings), not looked up, so the grade is an estimate: good for ranking the
shipped articles and keeping each level in its band, not for a single word.
The title line is left out, as it is no sentence.

    python3 tools/reading_level.py FILE...     prints each file's grade
"""
import re
import sys

_WORD = re.compile(r"[A-Za-z][A-Za-z']*")
# A sentence ends at . ! or ? followed by space, a quote or the end.
_SENTENCE_END = re.compile(r"[.!?]+[\"')]*(?=\s|$)")


def syllables(word):
    w = re.sub(r"[^a-z]", "", word.lower())
    if not w:
        return 0
    if len(w) <= 3:
        return 1
    # A final -e, -es or -ed after a consonant is mostly silent
    # ("stone", "stones", "jumped"), but not after l ("table").
    w = re.sub(r"(?:[^laeiouy]es|[^laeiouy]ed|[^laeiouy]e)$", "", w)
    w = re.sub(r"^y", "", w)
    return max(1, len(re.findall(r"[aeiouy]+", w)))


def body_of(text):
    """The article without its title line."""
    return text.split("\n", 1)[1] if "\n" in text else text


def counts(text):
    """(sentences, words, syllables) of an article's body."""
    body = body_of(text)
    words = _WORD.findall(body)
    pieces = _SENTENCE_END.split(body)
    sentences = sum(1 for piece in pieces if _WORD.search(piece))
    return max(1, sentences), len(words), sum(syllables(w) for w in words)


def grade(text):
    sentences, words, syl = counts(text)
    if words == 0:
        return 0.0
    return 0.39 * words / sentences + 11.8 * syl / words - 15.59


def main(paths):
    for path in paths:
        with open(path, encoding="ascii") as f:
            print(f"{path}: grade {grade(f.read()):.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
