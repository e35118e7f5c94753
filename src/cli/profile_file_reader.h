// Reading a whole profile file (the working file, a file to import) with a
// reason for every way it can be wrong, so that quovexctl can say in one line
// why a file is refused before anything is replaced.
#pragma once

#include <filesystem>
#include <string>

#include "core/model/profile_file.h"
#include "core/model/working_profile.h"

namespace quovex::cli {

// What a header fault means, e.g. "its header's checksum does not match".
std::string DescribeHeaderFault(ImageHeaderFault fault);

// The file's contents, ready for WorkingProfile::Replace. Throws a file error
// (exit status 3) that names the file: "cannot read FILE: ..." when it cannot
// be read, "FILE is not a profile file: ..." when its size, its header or the
// macros and strings it announces are wrong.
ProfileContents ReadProfileFile(const std::filesystem::path& path);

}  // namespace quovex::cli
