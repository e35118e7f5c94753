// What the commands work with: one application context (the HID service
// library binding, the link, what is known of the keyboard, the working
// profile, the paths, the texts) opened the way quovexctl needs it. Nothing
// runs in the background: the keyboard is read when a command first needs it,
// and the working profile is loaded when a command first needs it.
//
// Unlike the window, quovexctl does not read the keyboard into the working
// file at every start: the working file keeps the edits of earlier commands
// until `apply` sends them. It is read from the keyboard only when there is
// none yet, and by `snapshot`.
//
// Every method that fails throws a CommandError with its exit status.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "cli/windowless_lighting_view.h"
#include "core/app/application_context.h"
#include "core/base/user_folders.h"
#include "core/device/hidserv_library.h"
#include "core/device/keyboard_access.h"
#include "core/lighting/lighting_context.h"

namespace quovex::cli {

// What quovexctl runs against. main fills it from the process's environment;
// tests point it at their own library and folders.
struct CliEnvironment {
    // Binds the HID service library; null with one line in `error` on failure.
    std::function<std::unique_ptr<HidServLibrary>(std::string* error)> load_library;
    // Where load_library looks for libHidServ.so (shown by doctor); empty: the program folder.
    std::filesystem::path library_folder;
    UserRoots roots;
    DeviceLinkTiming link_timing{};
    // Where confirmations are answered; null when there is no terminal.
    std::istream* terminal = nullptr;
    // Starts the update program; null: a detached child process.
    ProgramLauncher* launcher = nullptr;
    // Where the keyboard's hidraw nodes and the udev rules are looked for.
    AccessRoots access_roots;
    // Whether the keyboard is locked against other processes while a command
    // exchanges with it (the program does; in-process tests need not).
    bool lock_device = false;
};

// "result -103 (the keyboard reported that it is busy (status 0xFE))".
std::string ResultText(int result);

class KeyboardSession {
public:
    KeyboardSession(std::unique_ptr<HidServLibrary> library, const UserRoots& roots, FrontEnd front_end,
                    DeviceLinkTiming timing, std::filesystem::path device_lock_file = {});
    ~KeyboardSession();
    KeyboardSession(const KeyboardSession&) = delete;
    KeyboardSession& operator=(const KeyboardSession&) = delete;

    ApplicationContext& App() { return context_; }
    ProfileServices& Services() { return context_.Profiles(); }
    CommandSet& Commands() { return context_.Commands(); }
    WorkingProfile& Working() { return context_.Working(); }
    const TextTable& Texts() const { return context_.Texts(); }

    // The number of keyboards present; the channels are opened the first time.
    uint32_t KeyboardCount();
    // A keyboard error when no keyboard is present.
    void RequireKeyboard();
    // What the window reads when the keyboard is attached: the default key map
    // (the base of every key map written and read) and the state block (macro
    // memory size, current profile). Once per session.
    void ReadKeyboard();
    // The state block alone: macro memory size and current profile. Once per session.
    void ReadState();
    // The keyboard's current on-board profile, 0..2, from its state block
    // (read once); a keyboard error when the keyboard does not tell one.
    int CurrentProfile();

    // The working file; a file error when the documents folder is unknown.
    std::filesystem::path WorkingFile() const;
    // Loads the working profile, once: from the working file when it exists (a
    // file error when it is not a profile file, and it is left as it is);
    // otherwise from the keyboard, written to a new working file; with no
    // keyboard present, the default profile (no file is written).
    void LoadWorkingProfile();
    // Reads the keyboard (its three key maps and its macro memory) into the
    // working file and the working profile. A keyboard that fails, or a
    // profile folder that cannot be written, leaves the working file as it was.
    //
    // Unlike the window's resync, which falls back to the default profile when
    // the keyboard cannot be read, a failure here ends the command: the
    // working file must never be replaced by a profile the keyboard does not hold.
    void ReadKeyboardIntoWorkingFile();
    // Saves the working profile to the working file, creating the profile
    // folder and the file when they are missing; a file error when it cannot.
    void SaveWorkingFile();

    // A keyboard error "<what>: result ..." when an operation of the command
    // set failed since the last Commands().ForgetFailures(), and exit status 1
    // when a write was read back with other bytes than were sent.
    void ThrowIfKeyboardFailed(std::string_view what);

    // The lighting of on-board profile `profile` (0..2) as the lighting panel
    // holds it after a profile button: the mode list, the three lighting
    // blocks and the profile's block decoded, the effect list with the current
    // mode selected. A keyboard error when the keyboard is absent or does not answer.
    LightingContext& Lighting(int profile);

private:
    // Program folder/Skins: the main skin (mode names) and the factory presets.
    std::filesystem::path SkinFolder() const;
    void SeedPresets();

    ApplicationContext context_;
    WindowlessLightingView lighting_view_;
    std::unique_ptr<LightingContext> lighting_;
    bool channels_open_ = false;
    uint32_t keyboard_count_ = 0;
    bool keyboard_read_ = false;
    bool state_read_ = false;
    StateBlock state_{};
    bool working_loaded_ = false;
};

}  // namespace quovex::cli
