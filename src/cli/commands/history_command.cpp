// quovexctl history: the snapshots of the keyboard's whole configuration kept
// in the history folder, newest first and numbered from 1 (the numbers
// `restore` takes), each with its time, when it was taken and what restoring
// it would change against the keyboard as it is now. Snapshot files that
// cannot be read are named on standard error and skipped.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "core/base/unicode.h"
#include "core/profiles/history_operations.h"

namespace quovex::cli {
namespace {

class HistoryCommand : public Command {
public:
    int Run(CommandContext& context) override {
        KeyboardSession& session = context.Session();
        session.KeyboardCount();  // opens the channels, so that the keyboard can be compared
        const HistoryListing listing = ListHistory(session.Services());
        if (context.Json()) {
            nlohmann::ordered_json rows = nlohmann::ordered_json::array();
            for (size_t i = 0; i < listing.rows.size(); ++i) {
                const HistoryRow& row = listing.rows[i];
                rows.push_back({{"number", i + 1},
                                {"time", row.time_text},
                                {"taken", row.reason_text},
                                {"changes", row.changes},
                                {"file", row.entry.file.string()}});
            }
            context.out << nlohmann::ordered_json{{"history", rows}}.dump() << '\n';
            return kExitDone;
        }
        if (listing.rows.empty()) {
            context.out << session.Texts().Text("HISTORY_EMPTY") << '\n';
            return kExitDone;
        }
        size_t width = 0;
        for (const HistoryRow& row : listing.rows) width = std::max(width, Utf8CharacterCount(row.reason_text));
        for (size_t i = 0; i < listing.rows.size(); ++i) {
            const HistoryRow& row = listing.rows[i];
            const std::string number = std::to_string(i + 1);
            context.out << std::string(3 - std::min<size_t>(number.size(), 2), ' ') << number << "  " << row.time_text
                        << "  " << row.reason_text << std::string(width - Utf8CharacterCount(row.reason_text) + 2, ' ')
                        << row.changes << '\n';
        }
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeHistoryCommand() { return std::make_unique<HistoryCommand>(); }

}  // namespace quovex::cli
