#!/usr/bin/env python3
"""The shipped comprehension articles, measured: the table the README shows
and the figures the content tests hold them to.

    python3 tools/articles.py table     the README's table of articles
    python3 tools/articles.py readme    writes that table into README.md
    python3 tools/articles.py keys      how the keys of all question files fall
    python3 tools/articles.py blind     question files with their key lines
                                        removed, for a blind reader (to stdout)

The list of articles is data/articles.tsv; the answers a blind reader gave
(a reader who had not seen the article) are data/blind_answers.tsv.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reading_level  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SAMPLES = os.path.join(ROOT, "data", "samples")
LEVELS = ("easy", "medium", "hard")
_CHOICE = re.compile(r"^\s+([A-D])\. (.*)$")


def _rows(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield line.split("\t")


def catalogue():
    """[(name, level, subject, about)] in the order of data/articles.tsv."""
    return [tuple(row) for row in _rows(os.path.join(ROOT, "data", "articles.tsv"))]


def blind_answers():
    """{name: the letters a blind reader chose, one per question}."""
    return {row[0]: row[1] for row in _rows(os.path.join(ROOT, "data", "blind_answers.tsv"))}


def read(name, extension):
    with open(os.path.join(SAMPLES, name + extension), encoding="ascii") as f:
        return f.read()


def words(text):
    """Words as the trainer's tests count them: runs between white space."""
    return len(text.split())


class Question:
    def __init__(self, key, lines):
        self.key = key
        self.lines = lines
        self.choices = {}
        for line in lines:
            match = _CHOICE.match(line)
            if match:
                self.choices[match.group(1)] = match.group(2)

    def key_is(self, compare):
        """Whether the key's length compares strictly with every other choice."""
        mine = len(self.choices[self.key])
        return all(compare(mine, len(text)) for letter, text in self.choices.items() if letter != self.key)


def questions(text):
    """The blocks of a question file: comments and blank lines between blocks
    skipped, a key line, the shown lines, then a line starting with *."""
    blocks, key, lines = [], None, []
    for line in text.split("\n"):
        if line.startswith("|"):
            continue
        if key is None:
            if line.strip():
                key, lines = line.strip().upper(), []
        elif line.startswith("*"):
            blocks.append(Question(key, lines))
            key = None
        else:
            lines.append(line)
    return blocks


def blind_copy(text):
    """A question file without its key lines, as a blind reader gets it."""
    out = []
    for number, question in enumerate(questions(text), 1):
        out.append(f"Question {number}")
        out.extend(question.lines)
        out.append("")
    return "\n".join(out)


def blind_score(name, answers):
    keys = [q.key for q in questions(read(name, ".CMQ"))]
    return sum(1 for key, answer in zip(keys, answers) if key == answer)


def table():
    blind = blind_answers()
    out = ["| Article | Subject | Level | Words | Grade | Blind |",
           "|---|---|---|--:|--:|--:|"]
    for name, level, subject, about in catalogue():
        article = read(name, ".CMP")
        score = f"{blind_score(name, blind[name])}/10" if name in blind else "-"
        out.append(f"| `{name}.CMP` | {about} ({subject}) | {level} | {words(article)} "
                   f"| {reading_level.grade(article):.1f} | {score} |")
    return "\n".join(out)


def key_figures():
    present = [name for name, *_ in catalogue() if os.path.exists(os.path.join(SAMPLES, name + ".CMQ"))]
    all_questions = [q for name in present for q in questions(read(name, ".CMQ"))]
    total = len(all_questions)
    lines = [f"{total} questions in {len(present)} files"]
    for letter in "ABCD":
        share = sum(q.key == letter for q in all_questions) / total
        lines.append(f"key {letter}: {share:.1%}")
    longest = sum(q.key_is(lambda a, b: a > b) for q in all_questions) / total
    shortest = sum(q.key_is(lambda a, b: a < b) for q in all_questions) / total
    lines.append(f"key strictly longest: {longest:.1%}")
    lines.append(f"key strictly shortest: {shortest:.1%}")
    return "\n".join(lines)


TABLE_START, TABLE_END = "<!-- article table -->\n", "<!-- end of article table -->"


def write_readme_table():
    path = os.path.join(ROOT, "README.md")
    with open(path, encoding="utf-8") as f:
        readme = f.read()
    start = readme.index(TABLE_START) + len(TABLE_START)
    end = readme.index(TABLE_END)
    with open(path, "w", encoding="utf-8") as f:
        f.write(readme[:start] + table() + "\n" + readme[end:])


def main(argv):
    if argv[1:] == ["table"]:
        print(table())
    elif argv[1:] == ["readme"]:
        write_readme_table()
    elif argv[1:] == ["keys"]:
        print(key_figures())
    elif len(argv) == 3 and argv[1] == "blind":
        print(blind_copy(read(argv[2], ".CMQ")))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
