// What quovexctl gives the core in place of a window: messages on standard
// error, questions answered on the terminal (or by --yes), a log on standard
// error, and an update program started detached. Every line it prints starts
// with "quovexctl: " and is one line: line breaks inside a text become spaces.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/log_sink.h"
#include "core/base/prompter.h"

namespace quovex::cli {

// A text as one line: each run of line breaks, with the blanks around it,
// becomes one space; leading and trailing blanks go.
std::string OneLine(std::string_view text);

class TerminalPrompter : public Prompter {
public:
    // `terminal`: where answers are read, null when there is no terminal (the
    // answer is then No). With `yes_to_all` every question is answered Yes
    // without being shown.
    TerminalPrompter(std::ostream& err, std::istream* terminal, bool yes_to_all)
        : err_(err), terminal_(terminal), yes_to_all_(yes_to_all) {}

    void ShowMessage(std::string_view text_key, const std::string& text) override;
    // Shows the question and reads one line: "y" or "yes" (any case) is Yes.
    // Without a terminal it says that the answer is No.
    bool AskYesNo(std::string_view text_key, const std::string& text) override;
    // Files are named on the command line: the file set by ChooseNext, once;
    // nothing otherwise.
    std::optional<std::filesystem::path> ChooseFile(const FileChoice& choice) override;

    // The file the next ChooseFile returns (the core's "choose a file" steps).
    void ChooseNext(std::filesystem::path file) { next_file_ = std::move(file); }

    // The text key of the last message shown since ForgetMessages; empty when none was.
    const std::string& LastMessageKey() const { return last_message_key_; }
    void ForgetMessages() { last_message_key_.clear(); }

private:
    std::ostream& err_;
    std::istream* terminal_;
    bool yes_to_all_;
    std::optional<std::filesystem::path> next_file_;
    std::string last_message_key_;
};

// The core's log lines (what went wrong where the core shows no message) are
// held until the command ends: a command that fails says why in its own line,
// which names the keyboard's result or the file, and the log's lines are then
// dropped; otherwise they are printed.
class TerminalLog : public LogSink {
public:
    explicit TerminalLog(std::ostream& err) : err_(err) {}
    void WriteLine(std::string_view line) override;

    void Flush();
    void Discard();

private:
    std::ostream& err_;
    std::mutex mutex_;  // the core may log from its other threads
    std::vector<std::string> lines_;
};

}  // namespace quovex::cli
