// The keyboard held by one process at a time: the window and quovexctl (or two
// quovexctl runs) never interleave their exchanges with one keyboard. The lock
// is an flock on a file named after the keyboard in the user's runtime folder;
// it is taken for each access group and for each exchange outside one, and
// given back when the group ends. Inside one process it is counted, so the
// threads of one program share it (their exchanges are serialised by the
// device link already).
//
// A process that finds the keyboard held waits for it, up to a bound; then the
// operation fails with kResultDeviceHeld and nothing is sent.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

namespace quovex {

// How long an operation waits for another process to give the keyboard back.
inline constexpr std::chrono::milliseconds kDeviceLockWait{5000};

// The lock file of the keyboard named `device_name` ("0c45-5004", or the
// virtual keyboard's state file): $XDG_RUNTIME_DIR/quovex/, else
// /tmp/quovex-<uid>/, and a file name made from the device name.
std::filesystem::path DeviceLockPath(const std::string& device_name);

// The lock file of the keyboard this process talks to: the virtual keyboard
// (QUOVEX_DEVICE=sim) by its state file (QUOVEX_SIM_STATE; without one it is
// this process's alone and the path is empty), else the real keyboard.
std::filesystem::path DeviceLockPathFromEnvironment();

class DeviceLock {
public:
    // An empty path makes a lock that is always free (a keyboard only this
    // process can reach, such as a virtual keyboard without a state file).
    explicit DeviceLock(std::filesystem::path path, std::chrono::milliseconds wait = kDeviceLockWait);
    ~DeviceLock();
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    // Takes the lock, or counts one more holder in this process. False when
    // another process held it for the whole wait (or the lock file cannot be
    // made: then the keyboard is used without it, and this says true).
    bool Acquire();
    // Gives one hold back; the last one releases the file.
    void Release();

    // Called once per refusal, with the wait that ran out (to tell the user).
    void SetHeldTooLongHandler(std::function<void()> handler);

private:
    std::filesystem::path path_;
    std::chrono::milliseconds wait_;
    std::mutex mutex_;
    int holds_ = 0;
    int fd_ = -1;
    std::function<void()> held_too_long_;
};

}  // namespace quovex
