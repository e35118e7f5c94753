// quovexctl's exit statuses, the same for every command.
#pragma once

namespace quovex::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitKeyboardFailed = 1;  // the keyboard refused or did not answer
inline constexpr int kExitUsage = 2;           // the command line is wrong
inline constexpr int kExitFileProblem = 3;     // a file could not be read or written, or is not a profile file
inline constexpr int kExitStartupFailed = 4;   // the HID service library is missing or did not start
inline constexpr int kExitDeclined = 5;        // a confirmation was answered No: nothing was changed

}  // namespace quovex::cli
