#pragma once
// The question file written beside an imported article: ten question blocks,
// every line commented out, for the author to fill in and uncomment.

#include <string>
#include <string_view>

// The template for the article named `article_name`, in code page 437.
std::string question_template(std::string_view article_name);

// The question file's name for an article's: the last character replaced
// by Q, in the case of the one it replaces, as the trainer looks it up.
std::string question_file_name(std::string article_path);
