// The help texts, rendered from the grammar.
#pragma once

#include <string>
#include <string_view>

namespace quovex::cli {

struct CommandDeclaration;

// Every command and option, and the exit statuses.
std::string HelpText();

// The usage of the commands whose first word is `topic` ("macro": show, add
// and remove), with their options.
std::string CommandHelpText(std::string_view topic);

// "key KEY key TARGET [--profile N] [--bank A|B]": one usage line with the
// command's options.
std::string UsageSynopsis(const CommandDeclaration& command, std::string_view operands);

}  // namespace quovex::cli
