// Starts outside programs (the firmware updater, the background program)
// detached from this process, so that they outlive it.
#pragma once

#include "core/update/program_launcher.h"

namespace quovex::gui {

class DetachedProgramLauncher : public ProgramLauncher {
public:
    bool StartProgram(const std::filesystem::path& program) override;
};

}  // namespace quovex::gui
