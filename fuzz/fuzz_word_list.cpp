// parse_word_list on any text: the levels stay inside their fixed arrays,
// every group starts inside the text, and reading any of its phrases stays
// inside the text too.
#include "fuzz_checks.h"
#include "recognition/word_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<char[]> text = fuzz_text(data, size);
    const char* t = text.get();
    const size_t length = std::strlen(t);

    WordLevel levels[word_levels];
    parse_word_list(t, levels);
    for (const WordLevel& level : levels) {
        fuzz_check(level.group_count >= 0 && level.group_count < level_group_places, "group count in range");
        for (int g = 0; g <= level.group_count; ++g) {
            const WordGroup& group = level.groups[g];
            fuzz_check(group.phrase_count >= 0 && group.phrase_count <= group_phrase_cap, "phrase count in range");
            fuzz_check(group.first_line <= length, "a group starts inside the text");
            char phrase[list_line_max + 1];
            for (int k = 1; k <= group.phrase_count; ++k) {
                read_phrase(t, group, k, phrase);
                fuzz_check(std::strlen(phrase) <= list_line_max, "a phrase fits its buffer");
            }
        }
    }
    return 0;
}
