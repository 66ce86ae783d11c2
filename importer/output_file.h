#pragma once
// The importer's files written whole: the bytes go to a short hidden
// temporary name in the target's folder (".lvXXXXXX", so that any name that
// fits the folder fits) and are renamed into place. The temporary file is
// removed on every failure and when SIGINT, SIGTERM or SIGHUP ends the program
// while it exists, together with a written file that is not yet final (an
// article whose question file is still being written); SIGXFSZ is ignored, so
// a file size limit is a failed write.
//
// Test hook: LORIVANE_IMPORT_STOP_BEFORE_RENAME in the environment makes the
// importer stop itself (SIGSTOP) with each temporary file written and not yet
// renamed, so that a test can signal it while the file exists.

#include <string>
#include <string_view>

// Sets up the signal handling above; once, before the first write.
void prepare_output_signals();

// Writes `bytes` to `path`. Without `replace` an existing file is kept and
// the write fails with error "already exists". On failure `error` holds a
// short reason ("file too large", "no such folder out/").
bool write_output_file(const std::string& path, std::string_view bytes, bool replace, std::string& error);

// Until `keep_written_file`, a signal that ends the program removes `path`,
// a file already written, as well as any temporary file.
void remove_written_file_on_signal(const std::string& path);
void keep_written_file();

// True when both names lead to the same file.
bool same_file(const std::string& a, const std::string& b);
