#pragma once
// The one failure of an import: a message for the user, without the
// program's name, such as "not an EPUB file: no META-INF/container.xml".

#include <stdexcept>

struct ImportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
