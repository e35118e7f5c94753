/*
 * Works out which lock file stands for the keyboard and holds an exclusive flock on it, counted
 * inside the process. DeviceLockPathFromEnvironment picks the device name and DeviceLockPath turns
 * it into a folder and a file name. DeviceLock opens that file on the first Acquire that takes the
 * flock and keeps the descriptor until it is destroyed. Only the Release that brings the count
 * back to zero unlocks the file. mutex_ guards the count, the descriptor and the handler.
 */
#include "core/device/device_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace quovex {
namespace {

// How often a waiting process tries the lock again: short against the wait,
// long against the cost of one try.
constexpr std::chrono::milliseconds kRetryPause{10};

std::string FileNameOf(const std::string& device_name) {
    std::string name;
    // Every character other than letters, digits, '-', '.' and '_' becomes '_', so "sim/home/a b"
    // gives "sim_home_a_b".
    for (const char c : device_name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_';
        name += plain ? c : '_';
    }
    // A long path keeps its end, where the names differ.
    if (name.size() > 120) name = name.substr(name.size() - 120);
    return "keyboard-" + name + ".lock";
}

}  // namespace

std::filesystem::path DeviceLockPath(const std::string& device_name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A runtime folder that is not an absolute path is ignored; the fallback folder is per user
    // through the uid.
    std::filesystem::path folder = runtime != nullptr && runtime[0] == '/'
                                       ? std::filesystem::path(runtime) / "quovex"
                                       : std::filesystem::path("/tmp") / ("quovex-" + std::to_string(getuid()));
    return folder / FileNameOf(device_name);
}

std::filesystem::path DeviceLockPathFromEnvironment() {
    const char* device = std::getenv("QUOVEX_DEVICE");
    // An unset QUOVEX_DEVICE, or any value but "sim", means the real keyboard.
    if (device == nullptr || std::string_view(device) != "sim") return DeviceLockPath("0c45-5004");
    const char* state = std::getenv("QUOVEX_SIM_STATE");
    if (state == nullptr || state[0] == '\0') return {};
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(state, ec);
    // Normalising the absolute path lets two spellings of one state file share a lock; if it
    // cannot be made absolute, the raw string is used.
    return DeviceLockPath("sim" + (ec ? std::string(state) : absolute.lexically_normal().string()));
}

DeviceLock::DeviceLock(std::filesystem::path path, std::chrono::milliseconds wait)
    : path_(std::move(path)), wait_(wait) {}

DeviceLock::~DeviceLock() {
    if (fd_ >= 0) close(fd_);
}

void DeviceLock::SetHeldTooLongHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    held_too_long_ = std::move(handler);
}

bool DeviceLock::Acquire() {
    std::unique_lock lock(mutex_);
    if (path_.empty()) return true;
    if (holds_ > 0) {
        ++holds_;
        return true;
    }
    if (fd_ < 0) {
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
        chmod(path_.parent_path().c_str(), 0700);
        fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) return true;  // no lock file: work as before rather than not at all
    }
    const auto deadline = std::chrono::steady_clock::now() + wait_;
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Any error other than contention or an interruption ends the wait as a success, like a
        // lock file that cannot be opened.
        if (errno != EWOULDBLOCK && errno != EINTR) return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            // The handler is copied and run after mutex_ is released, so it may call
            // SetHeldTooLongHandler; holds_ stays 0.
            const auto handler = held_too_long_;
            lock.unlock();
            if (handler) handler();
            return false;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
    holds_ = 1;
    return true;
}

void DeviceLock::Release() {
    std::lock_guard lock(mutex_);
    // A Release with no hold is ignored, so an extra Release cannot drive holds_ below zero.
    if (path_.empty() || holds_ == 0) return;
    if (--holds_ == 0) flock(fd_, LOCK_UN);
}

}  // namespace quovex
