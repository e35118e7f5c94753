// The keyboard's lock across processes: two locks on one file stand for two
// processes (flock locks belong to the open file, so they exclude each other
// inside one process too).
#include <gtest/gtest.h>

#include "core/device/device_lock.h"
#include "support/temporary_folder.h"

namespace quovex {
namespace {

using namespace std::chrono_literals;

TEST(DeviceLockTest, AHeldKeyboardMakesTheOtherSideWaitThenGiveUpWithItsMessage) {
    test_support::TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "run" / "keyboard-sim.lock";
    DeviceLock window(file, 50ms);
    DeviceLock shell(file, 50ms);
    int refusals = 0;
    shell.SetHeldTooLongHandler([&] { ++refusals; });

    ASSERT_TRUE(window.Acquire());
    ASSERT_TRUE(window.Acquire());  // a second holder in the same process only counts
    EXPECT_FALSE(shell.Acquire());
    EXPECT_EQ(refusals, 1);
    window.Release();
    EXPECT_FALSE(shell.Acquire()) << "one hold is left";
    window.Release();
    EXPECT_TRUE(shell.Acquire());
    EXPECT_FALSE(window.Acquire());
    shell.Release();
    EXPECT_TRUE(window.Acquire());
    window.Release();
    EXPECT_EQ(refusals, 2);

    // Without a file the keyboard is this process's alone: always free.
    DeviceLock alone({}, 50ms);
    EXPECT_TRUE(alone.Acquire());
    alone.Release();
}

}  // namespace
}  // namespace quovex
