/*
 * Implements the terminal front end, where every text is folded by OneLine and written to standard
 * error after the program name. TerminalPrompter answers questions from --yes, from the terminal,
 * or with a default No. It hands out a file set in advance exactly once. TerminalLog buffers log
 * lines under a mutex until the run calls Flush or Discard.
 */
#include "cli/terminal_front_end.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>

#include "cli/grammar.h"
#include "core/base/ascii_case.h"

namespace quovex::cli {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

bool IsYes(std::string_view typed) {
    std::string answer = LowerAscii(typed);
    while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.back()))) answer.pop_back();
    return answer == "y" || answer == "yes";
}

}  // namespace

std::string OneLine(std::string_view text) {
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsLineBreak(text[i])) {
            line += text[i];
            continue;
        }
        while (!line.empty() && IsBlank(line.back())) line.pop_back();
        while (i + 1 < text.size() && (IsLineBreak(text[i + 1]) || IsBlank(text[i + 1]))) ++i;
        // No space is added while nothing precedes the break, so leading breaks leave nothing
        // behind.
        if (!line.empty()) line += ' ';
    }
    // Leading blanks, and blanks after the last break, survive the loop and are trimmed here; an
    // all-blank text gives an empty string.
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

void TerminalPrompter::ShowMessage(std::string_view text_key, const std::string& text) {
    last_message_key_ = text_key;
    err_ << kProgramName << ": " << OneLine(text) << '\n';
}

bool TerminalPrompter::AskYesNo(std::string_view, const std::string& text) {
    if (yes_to_all_) return true;
    if (terminal_ == nullptr) {
        err_ << kProgramName << ": " << OneLine(text) << " No (no terminal to answer on; --yes answers Yes)\n";
        return false;
    }
    err_ << kProgramName << ": " << OneLine(text) << " [y/N] " << std::flush;
    std::string answer;
    // End of input or a read error counts as No, and the newline ends the prompt's line.
    if (!std::getline(*terminal_, answer)) {
        err_ << '\n';
        return false;
    }
    return IsYes(answer);
}

std::optional<std::filesystem::path> TerminalPrompter::ChooseFile(const FileChoice&) {
    // The stored file is moved out and reset, so a second ChooseFile returns nothing until
    // ChooseNext sets another.
    std::optional<std::filesystem::path> file = std::move(next_file_);
    next_file_.reset();
    return file;
}

void TerminalLog::WriteLine(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(OneLine(line));
}

void TerminalLog::Flush() {
    std::lock_guard lock(mutex_);
    for (const std::string& line : lines_) err_ << kProgramName << ": " << line << '\n';
    lines_.clear();
}

void TerminalLog::Discard() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace quovex::cli
