/*
 * Builds and tears down the application core around one HID service library. The initialiser list
 * creates the link, device lock, commands, settings, history, profile and presence services, with
 * later services taking references to earlier ones. Start opens the link's channels and starts the
 * attach thread with the current device count. FinishInitialisation builds the profile menu and
 * then marks the context ready. Link notifications arrive through the On handlers, which forward
 * to the front end's view or restart the attach thread.
 */
#include "core/app/application_context.h"

#include "core/profiles/profile_buttons.h"
#include "core/profiles/profile_menu.h"

namespace quovex {

ApplicationContext::ApplicationContext(std::unique_ptr<HidServLibrary> library, ApplicationPaths paths, TextTable texts,
                                       FrontEnd front_end, ContextOptions options)
    : library_(std::move(library)),
      link_(std::make_unique<DeviceLink>(*library_, options.link_timing)),
      device_lock_(options.device_lock_file),
      commands_(*link_),
      paths_(std::move(paths)),
      texts_(std::move(texts)),
      settings_(paths_.settings_file),
      front_end_(front_end),
      history_(commands_, texts_, front_end_.prompter, front_end_.log, settings_, paths_.profile_folder),
      profiles_{commands_,       keyboard_,      working_,  write_copy_, paths_,    texts_,  front_end_.prompter,
                front_end_.view, front_end_.log, lighting_, flags_,      settings_, history_},
      presence_(PresenceServices{commands_, keyboard_, flags_, front_end_.view, front_end_.prompter, texts_,
                                 [this] { history_.BeforeWrite(SnapshotReason::kAttach); },
                                 [this] { HandleProfileSync(profiles_); }, options.ready_poll}) {
    // Starting hidden sets no_auto_open, and Start also sets it when no device is present.
    flags_.no_auto_open.store(options.start_hidden);
    // Without a lock file the commands get no device lock and no held-too-long handler.
    if (!options.device_lock_file.empty()) {
        device_lock_.SetHeldTooLongHandler([this] {
            front_end_.log.WriteLine("the keyboard is held by another Quovex process; nothing was sent");
            ShowTextMessage(front_end_.prompter, texts_, "DEVICE_LOCK_BUSY");
        });
        commands_.SetDeviceLock(&device_lock_);
    }
}

ApplicationContext::~ApplicationContext() {
    // The attach thread is asked to stop and waited for, up to an hour, before the link is reset.
    BeginShutdown();
    presence_.WaitUntilStopped(std::chrono::hours(1));
    // The link goes first: once it is gone no notification can reach this
    // object, and the attach thread, which used it, has ended.
    link_->SetObserver(nullptr);
    link_.reset();
}

void ApplicationContext::Start() {
    // Readiness, the cached profile and Apply are reset before the observer is set and the
    // channels are opened.
    flags_.ready.store(false);
    keyboard_.SetCachedProfile(kProfileUnknown);
    profiles_.SetApplyEnabled(false);
    link_->SetObserver(this);
    link_->OpenChannels();
    // Start and OnDeviceCountChanged both take count_mutex_ while reading a count and starting the
    // attach thread, so these two steps never interleave.
    std::lock_guard lock(count_mutex_);
    const uint32_t count = link_->GetDeviceCount();
    // With no keyboard present at start, auto-open is switched off.
    if (count == 0) flags_.no_auto_open.store(true);
    presence_.StartAttachThread(count);
}

void ApplicationContext::FinishInitialisation() {
    BuildProfileMenu(profiles_);
    flags_.ready.store(true);
    presence_.ReadyChanged();
}

void ApplicationContext::BeginShutdown() { presence_.RequestStop(); }

bool ApplicationContext::WaitForAttachThread(std::chrono::milliseconds timeout) {
    return presence_.WaitUntilStopped(timeout);
}

bool ApplicationContext::WaitForPresenceIdle(std::chrono::milliseconds timeout) {
    return presence_.WaitUntilIdle(timeout);
}

void ApplicationContext::OnBankChanged(int bank) { front_end_.view.BankChanged(bank); }

void ApplicationContext::OnLightingChanged() { front_end_.view.LightingChangedOnKeyboard(); }

void ApplicationContext::OnTrayEvent(uint16_t code) { front_end_.view.TrayEvent(code); }

void ApplicationContext::OnDeviceAccessRefused(const std::string& node_path, int error_number) {
    front_end_.view.KeyboardAccessRefused(node_path, error_number);
}

// Every count change restarts the attach thread with the new count, under the same mutex as Start.
void ApplicationContext::OnDeviceCountChanged(uint32_t count) {
    std::lock_guard lock(count_mutex_);
    presence_.StartAttachThread(count);
}

}  // namespace quovex
