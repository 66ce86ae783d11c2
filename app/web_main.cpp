// The program in a web page: the shipped data lies in the page's in-memory
// file system under /lorivane (the page sets LORIVANE_DATA_DIR to it), the
// file requester opens in its samples folder, and the words of the page's ?words= go where the command line's
// would (NT, M).

#include <unistd.h>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/web/web_platform.h"

int main(int argc, char** argv) {
    if (chdir("/lorivane/samples") != 0) return 1;
    std::unique_ptr<Platform> backend = open_web_platform(web_flash_log_asked());
    install_platform(backend.get());
    ProgramResult result = run_program(std::vector<std::string>(argv + 1, argv + argc));
    install_platform(nullptr);
    web_program_ended(result.exit_status, result.error.c_str());
    return result.exit_status;
}
