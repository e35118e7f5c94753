/*
 * Writes each log line to standard error, prefixed with "quovex: " and ended by a newline.
 */
#include "core/base/log_sink.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace quovex {

void StandardErrorLog::WriteLine(std::string_view line) {
    static std::mutex mutex;
    const std::string text = "quovex: " + std::string(line) + "\n";
    // The mutex is a function-level static shared by every StandardErrorLog, so lines from any
    // thread or instance come out whole.
    std::lock_guard lock(mutex);
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace quovex
