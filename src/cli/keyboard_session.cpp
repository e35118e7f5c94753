#include "cli/keyboard_session.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "cli/command_error.h"
#include "cli/profile_file_reader.h"
#include "core/base/skin_files.h"
#include "core/device/result_codes.h"
#include "core/device/state_block.h"
#include "core/lighting/lighting_load.h"
#include "core/lighting/lighting_panel.h"
#include "core/lighting/preset_files.h"
#include "core/model/profile_file.h"
#include "core/profiles/keyboard_snapshot.h"
#include "core/profiles/profile_folder.h"

namespace quovex::cli {
namespace {

// The built-in texts stay when there is no language file: reading a missing
// file would give every text as one space.
TextTable LoadTexts(const UserRoots& roots) {
    TextTable texts;
    const std::filesystem::path file = LanguageFilePath(roots.program_folder);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) texts.LoadTextTable(file);
    return texts;
}

}  // namespace

std::string ResultText(int result) { return "result " + std::to_string(result) + " (" + ResultMeaning(result) + ")"; }

KeyboardSession::KeyboardSession(std::unique_ptr<HidServLibrary> library, const UserRoots& roots, FrontEnd front_end,
                                 DeviceLinkTiming timing, std::filesystem::path device_lock_file)
    : context_(std::move(library), MakeApplicationPaths(roots), LoadTexts(roots), front_end,
               ContextOptions{
                   .start_hidden = true, .link_timing = timing, .device_lock_file = std::move(device_lock_file)}) {
    // As in the window: a profile folder made here gets the user's colour presets.
    LightingHooks hooks;
    hooks.seed_colour_presets = [this] { SeedPresets(); };
    context_.SetLightingHooks(std::move(hooks));
}

KeyboardSession::~KeyboardSession() = default;

std::filesystem::path KeyboardSession::SkinFolder() const {
    return context_.Paths().program_folder / skin::kSkinFolderName;
}

void KeyboardSession::SeedPresets() {
    if (!SeedColourPresets(context_.Paths().profile_folder, SkinFolder())) {
        context_.Log().WriteLine("cannot write the colour presets into " + context_.Paths().profile_folder.string());
    }
}

uint32_t KeyboardSession::KeyboardCount() {
    if (!channels_open_) {
        context_.Link().OpenChannels();
        keyboard_count_ = context_.Link().GetDeviceCount();
        channels_open_ = true;
    }
    return keyboard_count_;
}

void KeyboardSession::RequireKeyboard() {
    if (KeyboardCount() == 0) throw KeyboardError("no keyboard is present (" + ResultText(kResultNoKeyboard) + ")");
}

void KeyboardSession::ReadKeyboard() {
    if (keyboard_read_) return;
    RequireKeyboard();
    KeyMapBytes default_map{};
    if (const int result = Commands().ReadDefaultKeyMap(default_map); result != kResultDone) {
        throw KeyboardError("cannot read the keyboard's default key map: " + ResultText(result));
    }
    context_.Keyboard().SetDefaultKeyMap(default_map);
    ReadState();
    keyboard_read_ = true;
}

void KeyboardSession::ReadState() {
    if (state_read_) return;
    RequireKeyboard();
    if (const int result = Commands().ReadState(state_); result != kResultDone) {
        throw KeyboardError("cannot read the keyboard's state: " + ResultText(result));
    }
    KeyboardContext& keyboard = context_.Keyboard();
    keyboard.SetMacroMemorySize(static_cast<int>(MacroMemorySizeOf(state_)));
    keyboard.SetCachedProfile(CurrentProfileOf(state_));
    state_read_ = true;
}

int KeyboardSession::CurrentProfile() {
    ReadState();
    const int profile = context_.Keyboard().CachedProfile();
    if (!IsOnBoardProfile(profile)) {
        throw KeyboardError("the keyboard reports no on-board profile (its state byte 10 is " +
                            std::to_string(state_[kStateCurrentProfileOffset]) + ")");
    }
    return profile;
}

std::filesystem::path KeyboardSession::WorkingFile() const {
    const std::filesystem::path path = GetProfilePath(context_.Paths(), 0);
    if (path.empty()) {
        throw FileError("cannot find the documents folder for the working file (set HOME or XDG_DOCUMENTS_DIR)");
    }
    return path;
}

void KeyboardSession::LoadWorkingProfile() {
    if (working_loaded_) return;
    const std::filesystem::path path = WorkingFile();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        ProfileContents contents = ReadProfileFile(path);
        auto lock = Working().Lock();
        Working().Replace(std::move(contents));
    } else if (KeyboardCount() == 0) {
        // The profile a keyboard has when nothing was assigned: what the window shows without one.
        auto lock = Working().Lock();
        CreateDefaultImage(Working(), 0);
    } else {
        ReadKeyboardIntoWorkingFile();
    }
    working_loaded_ = true;
}

void KeyboardSession::ReadKeyboardIntoWorkingFile() {
    const std::filesystem::path path = WorkingFile();
    ReadKeyboard();  // the key maps are decoded against the default key map
    CurrentProfile();
    EnsureProfileFolder(context_.Paths(), Services().lighting);
    // The file is written through a temporary file beside it, so its folder must take new files.
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        throw FileError("cannot write the working file in " + folder.string() + ": it is not a folder");
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        throw FileError("cannot write the working file in " + folder.string() + ": " + std::strerror(errno));
    }
    Commands().ForgetFailures();
    if (SnapshotKeyboardToFile(Services(), path) != 1) {
        ThrowIfKeyboardFailed("cannot read the keyboard into the working file");
        // The keyboard answered, but what it holds cannot be read; the log says why.
        throw CommandError(kExitKeyboardFailed, "");
    }
    ProfileContents contents = ReadProfileFile(path);
    auto lock = Working().Lock();
    Working().Replace(std::move(contents));
    working_loaded_ = true;
}

void KeyboardSession::SaveWorkingFile() {
    const std::filesystem::path path = WorkingFile();
    EnsureProfileFolder(context_.Paths(), Services().lighting);
    std::string error;
    if (SaveWorkingProfile(Working(), path, &error) != 1) {
        throw FileError("cannot write the working file " + path.string() + ": " + error);
    }
}

void KeyboardSession::ThrowIfKeyboardFailed(std::string_view what) {
    const int failure = Commands().FirstFailure();
    if (failure != kResultDone) throw KeyboardError(std::string(what) + ": " + ResultText(failure));
    // A write read back with other bytes: the message already said which.
    if (context_.History().ReadBackReports() > 0) throw CommandError(kExitKeyboardFailed, "");
}

LightingContext& KeyboardSession::Lighting(int profile) {
    RequireKeyboard();
    if (!lighting_) {
        // The presets and lxkb.ini live in the profile folder beside the working file.
        if (context_.Paths().profile_folder.empty()) WorkingFile();
        // The window seeds the presets at every start; the seeding itself
        // does nothing once they are there.
        SeedPresets();
        lighting_ = std::make_unique<LightingContext>(Commands(), lighting_view_, context_.Paths().profile_folder,
                                                      SkinFolder());
        lighting_->history = &context_.History();
    }
    SetLightingProfileIndex(*lighting_, profile);
    Commands().ForgetFailures();
    LoadLighting(*lighting_);
    ThrowIfKeyboardFailed("cannot read the keyboard's lighting");
    RefreshLightingPanel(*lighting_);
    return *lighting_;
}

}  // namespace quovex::cli
