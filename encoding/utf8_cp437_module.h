#pragma once
// liblorivane-icu.so, the module that holds every use of ICU, loaded on the
// first character that needs it rather than by the dynamic loader at
// program start (see utf8_cp437_icu.h for what it answers).

#include <string>
#include <vector>

// The places the module is looked for, in order: where an install puts it,
// relative to the running executable (<libdir>/lorivane/ beside <bindir>),
// then, for a program inside the build tree, where the build made it.
std::vector<std::string> icu_module_places();

// What `cp` becomes, as the module answers it. The first call loads the
// module; when it cannot be loaded the program ends as it would with a
// library it links missing: one line on standard error, exit status 127.
std::string cp437_through_icu_module(char32_t cp);
