// What the profile operations work with: the keyboard, the working profile
// and its write copy, the profile folder, the texts, the prompter, the main
// window, the log, the lighting hooks and the settings store. The application
// context owns all of it and hands this set out; tests may build their own.
#pragma once

#include "core/base/application_paths.h"
#include "core/base/log_sink.h"
#include "core/base/prompter.h"
#include "core/base/settings_store.h"
#include "core/base/text_table.h"
#include "core/device/command_set.h"
#include "core/history/keyboard_history.h"
#include "core/keys/keyboard_writer.h"
#include "core/model/keyboard_context.h"
#include "core/model/working_profile.h"
#include "core/profiles/lighting_hooks.h"
#include "core/profiles/main_window_flags.h"
#include "core/profiles/view_sink.h"

namespace quovex {

struct ProfileServices {
    CommandSet& commands;
    KeyboardContext& keyboard;
    WorkingProfile& working;
    WriteCopy& write_copy;
    const ApplicationPaths& paths;
    const TextTable& texts;
    Prompter& prompter;
    ViewSink& view;
    LogSink& log;
    const LightingHooks& lighting;
    MainWindowFlags& flags;
    SettingsStore& settings;
    KeyboardHistory& history;

    KeyboardWriteServices KeyboardWrite() const { return {commands, keyboard, prompter, texts, &history}; }

    // The current on-board profile 0..2, asking the keyboard while it is
    // unknown; kProfileUnknown when the keyboard does not tell.
    int CurrentProfile();

    // Sets the Apply-enabled flag and the Apply button together.
    void SetApplyEnabled(bool enabled);

    // Redraws the key buttons from the current profile's block, with the
    // profile lock held. While the current profile is unknown nothing is
    // redrawn: there is no block to show, and the view keeps what it showed.
    void RefreshKeyView();
};

}  // namespace quovex
