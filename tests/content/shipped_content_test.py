#!/usr/bin/env python3
"""The shipped articles as a set: reading levels in their bands, keys that no
pattern gives away, question files a reader who skipped the article fails,
and the README's table as the tool measures it today."""
import os
import re
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import articles  # noqa: E402
import reading_level  # noqa: E402

# Flesch-Kincaid grade bands, in the order of the levels: each level reads
# harder than the one before, with no overlap.
GRADE_BANDS = {"easy": (3.0, 6.0), "medium": (6.0, 9.0), "hard": (9.0, 14.0)}


class Catalogue(unittest.TestCase):
    # The comprehension tests check that the folder holds exactly these files.
    def test_every_article_is_listed_once_at_a_known_level(self):
        names = [row[0] for row in articles.catalogue()]
        self.assertEqual(len(names), len(set(names)))
        for name, level, *_ in articles.catalogue():
            self.assertIn(level, articles.LEVELS, name)

    def test_bands_are_in_the_order_of_the_levels(self):
        bands = [GRADE_BANDS[level] for level in articles.LEVELS]
        for lower, higher in zip(bands, bands[1:]):
            self.assertLessEqual(lower[1], higher[0])


class ReadingLevel(unittest.TestCase):
    def test_each_article_reads_at_its_level(self):
        for name, level, *_ in articles.catalogue():
            least, most = GRADE_BANDS[level]
            grade = reading_level.grade(articles.read(name, ".CMP"))
            with self.subTest(article=name, level=level):
                self.assertGreaterEqual(grade, least)
                self.assertLess(grade, most)

    def test_grade_follows_sentence_and_word_length(self):
        short = "TITLE\nThe cat sat. The dog ran. We had tea.\n"
        long = ("TITLE\nConsiderable deliberation accompanied the committee's"
                " eventual determination regarding infrastructure.\n")
        self.assertLess(reading_level.grade(short), 3)
        self.assertGreater(reading_level.grade(long), 14)

    def test_syllables_by_rule(self):
        cases = {"cat": 1, "stone": 1, "stones": 1, "jumped": 1, "table": 2,
                 "water": 2, "reading": 2, "eleven": 3, "": 0}
        for word, expected in cases.items():
            with self.subTest(word=word):
                self.assertEqual(reading_level.syllables(word), expected)


class Keys(unittest.TestCase):
    """Over the whole set, as a guesser would meet it: keys drawn at random,
    so a letter may repeat, but no letter and no length is a safe bet."""

    @classmethod
    def setUpClass(cls):
        cls.questions = [q for name, *_ in articles.catalogue()
                         for q in articles.questions(articles.read(name, ".CMQ"))]

    def test_each_letter_keys_between_15_and_35_percent(self):
        for letter in "ABCD":
            share = sum(q.key == letter for q in self.questions) / len(self.questions)
            with self.subTest(letter=letter):
                self.assertGreaterEqual(share, 0.15)
                self.assertLessEqual(share, 0.35)

    def test_the_longest_choice_is_no_safe_bet_and_the_shortest_often_right(self):
        total = len(self.questions)
        longest = sum(q.key_is(lambda a, b: a > b) for q in self.questions)
        shortest = sum(q.key_is(lambda a, b: a < b) for q in self.questions)
        self.assertLessEqual(longest / total, 0.30)
        self.assertGreaterEqual(shortest / total, 0.15)

    def test_every_question_has_four_choices_and_a_key_among_them(self):
        for name, *_ in articles.catalogue():
            for number, q in enumerate(articles.questions(articles.read(name, ".CMQ")), 1):
                with self.subTest(article=name, question=number):
                    self.assertEqual(sorted(q.choices), list("ABCD"))
                    self.assertIn(q.key, q.choices)


class BlindReading(unittest.TestCase):
    """A reader who had not seen the article answered each question file."""

    def test_every_question_file_was_answered_blind_and_mostly_failed(self):
        blind = articles.blind_answers()
        scores = []
        for name, *_ in articles.catalogue():
            with self.subTest(article=name):
                self.assertIn(name, blind)
                self.assertRegex(blind[name], r"^[A-D]{10}$")
                score = articles.blind_score(name, blind[name])
                self.assertLessEqual(score, 4)
                scores.append(score)
        self.assertLessEqual(sum(scores) / len(scores), 3.0)


class Readme(unittest.TestCase):
    def test_the_readme_table_is_what_the_tool_measures(self):
        with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        self.assertIn(articles.table(), readme)

    def test_blind_copy_keeps_no_key_line(self):
        text = articles.blind_copy(articles.read("OWLS", ".CMQ"))
        self.assertIsNone(re.search(r"^[A-Da-d]$", text, re.MULTILINE))
        self.assertEqual(text.count("     A. "), 10)


if __name__ == "__main__":
    unittest.main()
