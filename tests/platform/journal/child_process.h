#pragma once
// Runs a piece of a test in a child process of its own: a second copy of the
// trainer, a process with a file size limit or another user's rights. The
// child's answer comes back as text.

#include <functional>
#include <string>
#include <vector>

// Runs `body` in a forked child and returns what it returned; "child died"
// when it did not finish.
std::string in_child_process(const std::function<std::string()>& body);

// Runs each body in a child of its own, all at the same time, and returns
// their answers in order. Every child is forked from this one thread before
// any is waited for: forking beside a running thread could copy a lock that
// thread held, and the child would wait for it for ever.
std::vector<std::string> in_child_processes(const std::vector<std::function<std::string()>>& bodies);

// For a body that must not write as root: drops to the user nobody when the
// test runs as root (root may write into any folder). False when it cannot.
bool drop_root_rights();
