// The message the user sees when the keyboard did not take a write: "no
// keyboard" when it was unplugged, else the result code and what it means.
#pragma once

namespace quovex {

struct ProfileServices;

// Shows the message for `result`, the first failure of the write; nothing for
// kResultDone (a write that failed for a reason already shown, such as a
// macro memory too small or a read-back that differed).
void ShowKeyboardFailure(ProfileServices& services, int result);

}  // namespace quovex
