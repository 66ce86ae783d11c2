#include "requester/requester_path.h"

#include <cstring>
#include <string>

#include "platform/directory_search.h"

void start_in_current_directory(char* path) {
    std::string current = current_directory();
    if (current.empty() || current.size() >= requester_path_limit) current = "./";
    std::strcpy(path, current.c_str());
}

namespace {
// Cutting "../" would go down instead of up.
bool ends_in_dot_name(const char* path, size_t length) {
    size_t start = length - 1;  // at the final "/"
    while (start > 0 && path[start - 1] != '/') --start;
    std::string last(path + start, length - 1 - start);
    return last == "." || last == "..";
}
}  // namespace

void cut_to_parent(char* path) {
    size_t length = std::strlen(path);
    if (length == 0) return;
    if (length > 1 && ends_in_dot_name(path, length)) {
        append_directory(path, "..");
        return;
    }
    for (size_t i = length - 1; i-- > 0;) {
        if (path[i] == '/') {
            path[i + 1] = '\0';
            return;
        }
    }
    path[0] = '\0';
}

bool append_directory(char* path, const char* name) {
    size_t length = std::strlen(path);
    if (length + std::strlen(name) >= requester_path_limit) return false;
    std::strcpy(path + length, name);
    return true;
}
