// The commands of quovexctl, one file each; grammar.cpp binds them to their
// names and operands.
#pragma once

#include <memory>

#include "cli/command.h"
#include "cli/exit_status.h"

namespace quovex::cli {

std::unique_ptr<Command> MakeInfoCommand();
std::unique_ptr<Command> MakeDoctorCommand();
std::unique_ptr<Command> MakeProfileCommand();
std::unique_ptr<Command> MakeKeysCommand();
std::unique_ptr<Command> MakeKeyCommand();
std::unique_ptr<Command> MakeMacrosCommand();
std::unique_ptr<Command> MakeMacroShowCommand();
std::unique_ptr<Command> MakeMacroAddCommand();
std::unique_ptr<Command> MakeMacroRemoveCommand();
std::unique_ptr<Command> MakeApplyCommand();
std::unique_ptr<Command> MakeSnapshotCommand();
std::unique_ptr<Command> MakeExportCommand();
std::unique_ptr<Command> MakeImportCommand();
std::unique_ptr<Command> MakeBackupCommand();
std::unique_ptr<Command> MakeUpdateCommand();
std::unique_ptr<Command> MakeLightingCommand();
// Every "lighting SETTING" command: the setting is the command's second word.
std::unique_ptr<Command> MakeLightingSettingCommand();
std::unique_ptr<Command> MakeColoursPresetCommand();
std::unique_ptr<Command> MakeColoursPaintCommand();
// "rules" and its edits: the profile per program.
std::unique_ptr<Command> MakeRulesCommand();
// The history: snapshots listed, restored, and the factory reset.
std::unique_ptr<Command> MakeHistoryCommand();
std::unique_ptr<Command> MakeRestoreCommand();
std::unique_ptr<Command> MakeResetCommand();

}  // namespace quovex::cli
