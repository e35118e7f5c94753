// The program folder: where the program's data folders (Skins/, Help/,
// Package/) and libHidServ.so lie. In a build tree they all sit beside the
// executable; an installed copy keeps the data under <prefix>/share/quovex and
// the library under <prefix>/<libdir>/quovex, both found relative to the
// executable, so that a prefix moved elsewhere as a whole still works.
#pragma once

#include <filesystem>

namespace quovex {

struct ProgramFiles {
    std::filesystem::path data_folder;     // holds Skins/, Help/, Package/
    std::filesystem::path library_folder;  // holds libHidServ.so
};

// The folder of the running executable, read from /proc/self/exe; empty when
// that link cannot be read.
std::filesystem::path ProgramFolder();

// Where the executable in `executable_folder` finds its files: beside itself
// when a Skins/ folder or libHidServ.so lies there (the build tree), else the
// installed layout relative to it. Both empty when `executable_folder` is.
ProgramFiles LocateProgramFiles(const std::filesystem::path& executable_folder);

}  // namespace quovex
