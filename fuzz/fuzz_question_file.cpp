// The question-file reader on any text: every block moves the read position
// forward and stays inside the text, and its display lines are views of it.
#include "comprehension/question_file.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<char[]> text = fuzz_text(data, size);
    const char* t = text.get();
    const char* end = t + std::strlen(t);

    fuzz_check(count_announced_questions(t) >= 0, "a count is never negative");
    const char* position = t;
    while (question_starts_at(position)) {
        QuestionBlock block = read_question_block(position);
        fuzz_check(block.next > position && block.next <= end, "each block moves forward inside the text");
        for (std::string_view line : block.display_lines)
            fuzz_check(line.data() >= t && line.data() + line.size() <= end, "display lines lie in the text");
        if (block.last) break;
        position = block.next;
    }
    return 0;
}
