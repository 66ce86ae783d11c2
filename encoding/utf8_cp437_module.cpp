#include "encoding/utf8_cp437_module.h"

#include <dlfcn.h>
#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "encoding/utf8_cp437_icu.h"

// Linked by the programs, ICU was relocated at every start, `lorivane
// --version` included, and that was most of the dynamic loader's work
// there, for characters most texts never hold. So the ICU code is a module
// of our own that links ICU as usual (the package's dependency on ICU is
// still worked out from it), loaded here when a character first needs it.
// Loading ICU itself by name instead would tie the program to one ICU
// version's symbol names (they carry the version) and leave the package's
// dependency to be written by hand.

// Set by the build: the module relative to the installed executable's folder,
// the build folder and the module in it.
#ifndef LORIVANE_ICU_MODULE_FROM_BIN
#define LORIVANE_ICU_MODULE_FROM_BIN "../lib/lorivane/liblorivane-icu.so"
#endif
#ifndef LORIVANE_BUILD_DIR
#define LORIVANE_BUILD_DIR ""
#endif
#ifndef LORIVANE_ICU_MODULE_IN_BUILD
#define LORIVANE_ICU_MODULE_IN_BUILD ""
#endif

namespace {
using IcuEntryPoint = decltype(&lorivane_icu_cp437_for);

std::string running_executable() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.string();
}

bool inside(const std::string& path, const std::string& folder) {
    return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// ---------------------------------------------------------------- failing

// The line to print when the module cannot be loaded. It is printed at exit,
// by a handler registered here before main runs and therefore run after
// those a backend registers later: the terminal is put back first, and the
// line is left on the restored screen instead of the program's own.
char failure_line[1024];

void print_failure_line() {
    if (failure_line[0]) std::fputs(failure_line, stderr);
}

[[maybe_unused]] const bool failure_line_registered = std::atexit(print_failure_line) == 0;

// As the dynamic loader reports a missing library: the program's name, the
// library and why, exit status 127.
[[noreturn]] void fail_to_load(const std::string& why) {
    std::snprintf(failure_line, sizeof failure_line, "%s: error while loading shared libraries: %s\n",
                  program_invocation_name, why.c_str());
    std::exit(127);
}

// ---------------------------------------------------------------- loading

IcuEntryPoint load_icu_module() {
    std::string why = "liblorivane-icu.so: no place to look for it";
    for (const std::string& place : icu_module_places()) {
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);  // never closed
        if (!module) {
            why = dlerror();
            continue;
        }
        if (auto entry = reinterpret_cast<IcuEntryPoint>(dlsym(module, icu_module_entry_point))) return entry;
        why = place + ": lacks " + icu_module_entry_point;
    }
    fail_to_load(why);
}
}  // namespace

std::vector<std::string> icu_module_places() {
    std::vector<std::string> places;
    const std::string exe = running_executable();
    if (exe.empty()) return places;
    const std::filesystem::path installed = std::filesystem::path(exe).parent_path() / LORIVANE_ICU_MODULE_FROM_BIN;
    places.push_back(installed.lexically_normal().string());
    if (inside(exe, LORIVANE_BUILD_DIR)) places.push_back(LORIVANE_ICU_MODULE_IN_BUILD);
    return places;
}

std::string cp437_through_icu_module(char32_t cp) {
    static const IcuEntryPoint entry = load_icu_module();
    char bytes[8];
    return std::string(bytes, entry(cp, bytes, sizeof bytes));
}
