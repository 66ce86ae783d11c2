/*
 * Formats journal times in local or UTC form, reads the system clock, checks whether the
 * environment's locale uses UTF-8, and reduces an article's bytes to a 16-digit hex identity. Both
 * date functions go through one helper that picks the conversion and the strftime format.
 */
#include "platform/journal/journal_text.h"

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
std::string format_time(int64_t seconds, bool local, const char* format) {
    const time_t t = static_cast<time_t>(seconds);
    struct tm parts {};
    if (local)
        localtime_r(&t, &parts);
    else
        gmtime_r(&t, &parts);
    // 32 bytes hold either format (10 or 20 characters); strftime returns 0 when the text does not
    // fit, which would give an empty string.
    char text[32];
    const size_t length = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, length);
}
}  // namespace

std::string journal_local_date(int64_t seconds) { return format_time(seconds, true, "%Y-%m-%d"); }

std::string journal_utc_timestamp(int64_t seconds) { return format_time(seconds, false, "%Y-%m-%dT%H:%M:%SZ"); }

int64_t journal_now() { return static_cast<int64_t>(std::time(nullptr)); }

bool locale_is_utf8() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied into a string because the next setlocale call may overwrite the buffer it returned.
    const std::string saved = current ? current : "C";
    // The empty name adopts the environment's locale just long enough for nl_langinfo to name its
    // codeset; the saved locale is restored after.
    std::setlocale(LC_CTYPE, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

// FNV-1a: an identity for an article's bytes, not a defence against anyone;
// a dozen lines need no library.
std::string journal_article_hash(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    // Each byte is XORed in, then multiplied by the 64-bit FNV prime, wrapping modulo 2^64; empty
    // input returns the offset basis.
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}
