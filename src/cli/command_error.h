// How a command ends early: an exit status (exit_status.h) and the one line
// that says why. quovexctl prints the line as "quovexctl: <line>" on standard
// error; an empty line means the reason was already shown (a message of the
// core or the answer to a question).
#pragma once

#include <stdexcept>
#include <string>

#include "cli/exit_status.h"

namespace quovex::cli {

class CommandError : public std::runtime_error {
public:
    CommandError(int status, const std::string& line) : std::runtime_error(line), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

inline CommandError UsageError(const std::string& line) { return {kExitUsage, line}; }
inline CommandError FileError(const std::string& line) { return {kExitFileProblem, line}; }
inline CommandError KeyboardError(const std::string& line) { return {kExitKeyboardFailed, line}; }

}  // namespace quovex::cli
