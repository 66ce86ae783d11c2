/*
 * Forks one child per body; each child writes its string answer into a pipe and exits with 0 only
 * when the whole answer was written. The parent then reads each pipe to its end, reaps the child,
 * and keeps the answer only after a clean exit.
 */
#include "child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

std::vector<std::string> in_child_processes(const std::vector<std::function<std::string()>>& bodies) {
    struct Child {
        pid_t pid = -1;
        int answer_fd = -1;
    };
    std::vector<Child> children;
    for (const auto& body : bodies) {
        int pipe_ends[2];
        if (pipe(pipe_ends) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipe_ends[0]);
            const std::string answer = body();
            const ssize_t written = write(pipe_ends[1], answer.data(), answer.size());
            _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
        }
        // The parent closes its write end, so read sees end of file once the child has exited.
        close(pipe_ends[1]);
        children.push_back({pid, pipe_ends[0]});
    }
    std::vector<std::string> answers;
    for (const Child& child : children) {
        std::string answer;
        char buffer[4096];
        for (ssize_t n; (n = read(child.answer_fd, buffer, sizeof buffer)) > 0;)
            answer.append(buffer, static_cast<size_t>(n));
        close(child.answer_fd);
        int status = 0;
        waitpid(child.pid, &status, 0);
        answers.push_back(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : "child died");
    }
    // Forking stops at the first pipe that cannot be made, and every body not run gets "no child".
    answers.resize(bodies.size(), "no child");
    return answers;
}

std::string in_child_process(const std::function<std::string()>& body) { return in_child_processes({body})[0]; }

bool drop_root_rights() {
    if (geteuid() != 0) return true;
    constexpr uid_t nobody = 65534;
    // The group goes first, because once the user is no longer root it can no longer change its
    // group.
    return setgid(nobody) == 0 && setuid(nobody) == 0;
}
