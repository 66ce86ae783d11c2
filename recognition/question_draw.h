#pragma once
// The random draws of the recognition drill: a group of a level, five
// different phrases of it in random order, and the one that is flashed.

#include <cstdint>

#include "recognition/word_list.h"

constexpr int question_choices = 5;
constexpr int question_slots = 50;

struct Question {
    char choices[question_choices][list_line_max + 1];
    int target;  // the choice that is flashed
};

// A random value from 0 to n - 1 (0 when n is 0): n * r / 32767 with r the
// generator's next value, except that its top value gives n - 1, not n.
int scaled_random(int n);

// Fills slots 0 to n - 1 with 1 to n in random order: each number goes to a
// random slot, or when that is taken to the first empty slot after it, or
// failing that the first empty slot from the start.
void shuffle_slots(uint16_t* slots, int n);

// Closed groups of the level with at least five phrases: the drill offers
// only these, and a level without any cannot be drilled.
int usable_group_count(const WordLevel& level);

// Draws a question from the level's usable groups (there must be one). With
// every closed group usable this is the plain draw over all of them.
void draw_question(const WordList& list, int level_index, uint16_t (&slots)[question_slots], Question& question);
