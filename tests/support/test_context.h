// Building an application context for a test: the user's folders below a
// scratch folder, and a context on the virtual keyboard with the test's
// front end and the test link timing.
#pragma once

#include <filesystem>
#include <memory>

#include "core/app/application_context.h"
#include "support/link_timing.h"
#include "support/virtual_keyboard.h"

namespace quovex::testing {

// home and Documents below `scratch` (home is created), with `program_folder`.
inline UserRoots ScratchUserRoots(const std::filesystem::path& scratch, const std::filesystem::path& program_folder) {
    UserRoots roots;
    roots.home = scratch / "home";
    roots.documents = scratch / "home" / "Documents";
    roots.program_folder = program_folder;
    std::filesystem::create_directories(roots.home);
    return roots;
}

// A context, not yet started, on the virtual keyboard's library.
inline std::unique_ptr<ApplicationContext> MakeTestContext(const VirtualKeyboard& keyboard, const UserRoots& roots,
                                                           FrontEnd front_end, ContextOptions options = {}) {
    options.link_timing = kTestLinkTiming;
    return std::make_unique<ApplicationContext>(std::make_unique<HidServLibrary>(keyboard.Library().EntryPoints()),
                                                MakeApplicationPaths(roots), TextTable{}, front_end, options);
}

}  // namespace quovex::testing
