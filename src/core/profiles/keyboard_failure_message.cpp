/*
 * Turns a keyboard result code into a prompt: MAIN_NO_DEVICE_PROMPT for a missing keyboard,
 * otherwise HISTORY_WRITE_FAILED filled with the code, a colon and ResultMeaning's text.
 */
#include "core/profiles/keyboard_failure_message.h"

#include <string>

#include "core/device/result_codes.h"
#include "core/profiles/profile_services.h"

namespace quovex {

void ShowKeyboardFailure(ProfileServices& services, int result) {
    if (result == kResultDone) return;
    if (result == kResultNoKeyboard) {
        ShowTextMessage(services.prompter, services.texts, "MAIN_NO_DEVICE_PROMPT");
        return;
    }
    ShowTextMessage(services.prompter, services.texts, "HISTORY_WRITE_FAILED",
                    std::to_string(result) + ": " + ResultMeaning(result));
}

}  // namespace quovex
