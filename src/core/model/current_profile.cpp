/*
 * Reads and sets the keyboard's current on-board profile through the command set. A copy kept in
 * the keyboard context lets GetCurrentProfile skip the device once the profile is known.
 */
#include "core/model/current_profile.h"

#include "core/device/state_block.h"

namespace quovex {

int GetCurrentProfile(CommandSet& commands, KeyboardContext& context) {
    const int cached = context.CachedProfile();
    if (cached != kProfileUnknown) return cached;
    StateBlock state{};
    // A failed read returns unknown and leaves the cache untouched.
    if (commands.ReadState(state) != kResultDone) return kProfileUnknown;
    const int profile = CurrentProfileOf(state);
    if (profile < 0) return kProfileUnknown;
    context.SetCachedProfile(profile);
    return profile;
}

int SetCurrentProfile(CommandSet& commands, KeyboardContext& context, int profile) {
    if (profile < 0 || profile >= kOnBoardProfiles) return kResultBadProfile;
    StateBlock state{};
    const int read = commands.ReadState(state);
    if (read != kResultDone) return read;
    // Read, modify, write: only the profile byte changes.
    state[kStateCurrentProfileOffset] = static_cast<uint8_t>(profile);
    const int written = commands.WriteState(state);
    // After a failed write the keyboard's profile is uncertain, so the cache is cleared and the
    // next GetCurrentProfile asks the device.
    context.SetCachedProfile(written == kResultDone ? profile : kProfileUnknown);
    return written;
}

}  // namespace quovex
