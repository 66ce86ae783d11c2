#include "platform/journal/journal.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/journal/journal_place.h"
#include "platform/journal/journal_schema.h"

Journal journal;
int journal_busy_timeout_ms = 5000;

namespace {
const char results_lost[] = "; nothing is kept.";

bool turn_off(Journal& j, const std::string& why) {
    if (j.db) sqlite3_close(j.db);
    j.db = nullptr;
    j.notice = "Journal off: " + why;
    j.notice_shown = false;
    return false;
}

// The file is made here rather than by SQLite so that it starts with mode
// 0600 (SQLite gives its -wal and -shm files the same mode).
int create_journal_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    return errno == EEXIST ? 0 : errno;
}

std::string unusable_reason(sqlite3* db, const std::string& why) {
    const int code = sqlite3_errcode(db) & 0xFF;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return "the file is damaged or not a journal; left as it is";
    if (code == SQLITE_BUSY) return "the file stayed locked by another program" + std::string(results_lost);
    return "cannot read the file (" + why + ")" + results_lost;
}

// Why a write failed, in the user's words. SQLite reports a full disk as
// such, but a write refused for another reason (a size limit, a quota, a
// failing disk) only as an I/O error, without the system's reason.
std::string write_failure(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xFF;
    if (code == SQLITE_FULL) return "the disk is full";
    if (code == SQLITE_IOERR) return "the disk is full or cannot be written";
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return "the journal stayed locked";
    if (code == SQLITE_READONLY) return "the journal cannot be written";
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) return "the journal file is damaged";
    return sqlite3_errmsg(db);
}
}  // namespace

bool journal_open(Journal& j, const std::string& path, bool create) {
    journal_close(j);
    j.path = path;
    if (!create && ::access(path.c_str(), F_OK) != 0) {
        j.notice = "no journal at " + path + " yet (lorivane --journal keeps one)";
        return false;
    }
    if (int error = make_journal_folders(path))
        return turn_off(j, "cannot make its folder (" + std::string(std::strerror(error)) + ")" + results_lost);
    if (int error = create_journal_file(path))
        return turn_off(j, "cannot create its file (" + std::string(std::strerror(error)) + ")" + results_lost);
    if (sqlite3_open_v2(path.c_str(), &j.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK)
        return turn_off(j, "cannot open its file (" + std::string(sqlite3_errmsg(j.db)) + ")" + results_lost);
    if (sqlite3_db_readonly(j.db, "main") == 1) return turn_off(j, std::string("its file is read-only") + results_lost);
    sqlite3_busy_timeout(j.db, journal_busy_timeout_ms);
    std::string why;
    switch (journal_prepare_schema(j.db, why)) {
    case SchemaCheck::ready: return true;
    case SchemaCheck::newer: return turn_off(j, "the file is from a newer Lorivane; left as it is");
    case SchemaCheck::foreign: return turn_off(j, "the file belongs to another program; left as it is");
    case SchemaCheck::unreadable: return turn_off(j, unusable_reason(j.db, why));
    }
    return true;
}

void journal_close(Journal& j) {
    if (j.db) sqlite3_close(j.db);
    j.db = nullptr;
}

std::string journal_take_notice(Journal& j) {
    if (j.notice_shown || j.notice.empty()) return {};
    j.notice_shown = true;
    return j.notice;
}

void journal_note_lost_result(Journal& j) {
    const int code = sqlite3_errcode(j.db) & 0xFF;
    const std::string why = write_failure(j.db);
    // One notice a run: a second lost result says nothing new.
    if (j.notice.empty()) j.notice = "Journal: this result was NOT kept (" + why + ").";
    // A damaged file is left alone from here on.
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        sqlite3_close(j.db);
        j.db = nullptr;
    }
}
