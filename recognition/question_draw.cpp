/*
 * Builds one question. scaled_random picks one of the level's usable groups. shuffle_slots then
 * puts the group's phrase numbers 1 to n in random order, and the phrases named by the first five
 * slots become the choices. A last draw picks the target among them. A usable group has at least
 * five phrases, so those five slots always hold different phrases.
 */
#include "recognition/question_draw.h"

#include "platform/random.h"

namespace {
constexpr int random_top = 32767;

bool usable(const WordGroup& group) { return group.phrase_count >= question_choices; }

// The group of the level that is the `n`-th usable one (from 0).
const WordGroup& nth_usable_group(const WordLevel& level, int n) {
    for (int g = 0; g < level.group_count; ++g)
        if (usable(level.groups[g]) && n-- == 0) return level.groups[g];
    return level.groups[0];  // not reached while n is below usable_group_count
}

// The first empty slot from `from` up to, not including, `to`; -1 when none.
int first_empty(const uint16_t* slots, int from, int to) {
    for (int s = from; s < to; ++s)
        if (slots[s] == 0) return s;
    return -1;
}
}  // namespace

int scaled_random(int n) {
    // The 64-bit product keeps n * r from overflowing int. With n = 5, r = 16000 gives 80000 /
    // 32767 = 2, and r = 32767 gives 5, which the next line turns into 4.
    int value = static_cast<int>(int64_t{n} * random_next() / random_top);
    return n > 0 && value >= n ? n - 1 : value;
}

void shuffle_slots(uint16_t* slots, int n) {
    for (int s = 0; s < n; ++s) slots[s] = 0;
    for (int i = 1; i <= n; ++i) {
        int s = scaled_random(n);
        // Numbers 1 to i - 1 fill i - 1 of the n slots, so while i <= n one slot is still empty
        // and the wrap to the start never leaves place at -1.
        int place = slots[s] == 0 ? s : first_empty(slots, s + 1, n);
        if (place < 0) place = first_empty(slots, 0, s);
        slots[place] = static_cast<uint16_t>(i);
    }
}

int usable_group_count(const WordLevel& level) {
    int count = 0;
    for (int g = 0; g < level.group_count; ++g) count += usable(level.groups[g]);
    return count;
}

void draw_question(const WordList& list, int level_index, uint16_t (&slots)[question_slots], Question& question) {
    const WordLevel& level = list.levels[level_index];
    // run_series checks that the level has a usable group before each question.
    const WordGroup& group = nth_usable_group(level, scaled_random(usable_group_count(level)));
    shuffle_slots(slots, group.phrase_count);
    // The slots hold numbers from 1, the way read_phrase counts k.
    for (int a = 0; a < question_choices; ++a) read_phrase(list.list_text.get(), group, slots[a], question.choices[a]);
    question.target = scaled_random(question_choices);
}
