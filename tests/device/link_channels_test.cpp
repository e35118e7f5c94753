// Opening the request channels, the status word and the keyboard's events.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/device/device_link.h"
#include "support/fake_hidserv.h"
#include "support/recording_device_observer.h"

namespace quovex {
namespace {

using testing::FakeHidServ;
using testing::RecordingDeviceObserver;

// Members are declared in construction order: the library is built from the fake's entry points
// and the link from the library. Reverse destruction ends the link before the library and the
// fake.
class LinkChannelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The observer is set before the channels open, so every notification a test sends finds
        // it.
        link.SetObserver(&observer);
        link.OpenChannels();
    }
    // Each test also fails if the fake refused any call the link made to it.
    void TearDown() override { EXPECT_EQ(fake.RefusedCalls(), 0) << "a call carried a wrong identifier or check"; }

    FakeHidServ fake;
    HidServLibrary library{fake.EntryPoints()};
    RecordingDeviceObserver observer;
    DeviceLink link{library};
};

// Opening also sets the status word to {0x05, 0x02} without sending it, and deletes a request for
// each channel before opening it.
TEST_F(LinkChannelsTest, OpensTheEventChannelThenTheControlChannel) {
    const auto openings = fake.ChannelOpenings();
    ASSERT_EQ(openings.size(), 2u);
    EXPECT_EQ(openings[0].usage_page, 0x000C);
    EXPECT_EQ(openings[0].usage, 0x0001);
    EXPECT_EQ(openings[0].tag, 0x434F4E53u);
    EXPECT_EQ(openings[1].usage_page, 0xFF1C);
    EXPECT_EQ(openings[1].usage, 0x0092);
    EXPECT_EQ(openings[1].tag, 0x4354524Cu);
    // The two zeros come from the two channels. At the first opening there is no earlier unit, so
    // unit 0 is deleted.
    EXPECT_EQ(fake.DeletedUnits(), (std::vector<uint32_t>{0, 0})) << "no unit ids before the first opening";
    EXPECT_EQ(link.StatusWord(), (std::array<uint8_t, 2>{0x05, 0x02}));
    EXPECT_TRUE(fake.StatusWrites().empty()) << "the status word is sent only when the bank changes";
}

// Opening again deletes the units from the first opening, in opening order: the event channel's
// unit, then the control channel's. These follow the two zeros from the fixture's opening.
TEST_F(LinkChannelsTest, ReopeningDeletesTheRequestsOfThePreviousUnits) {
    const auto first = fake.ChannelOpenings();
    link.OpenChannels();
    EXPECT_EQ(fake.DeletedUnits(), (std::vector<uint32_t>{0, 0, first[0].unit, first[1].unit}));
}

TEST_F(LinkChannelsTest, BankSwitchFlipsTheBankBitSendsTheStatusWordAndTellsTheObserver) {
    // Event 767 flips the bank. The second status byte follows it: 0x02 for bank 0 and 0x03 for
    // bank 1.
    fake.SendEvent(767);
    // Events are delivered asynchronously, so each check waits for the deliveries to finish first.
    fake.WaitForDeliveries();
    EXPECT_EQ(link.Bank(), 1);
    ASSERT_EQ(fake.StatusWrites().size(), 1u);
    EXPECT_EQ(fake.StatusWrites()[0], (std::vector<uint8_t>{0x05, 0x03}));

    fake.SendEvent(767);
    fake.WaitForDeliveries();
    EXPECT_EQ(link.Bank(), 0) << "a second switch restores bank A";
    ASSERT_EQ(fake.StatusWrites().size(), 2u);
    EXPECT_EQ(fake.StatusWrites()[1], (std::vector<uint8_t>{0x05, 0x02}));
    EXPECT_EQ(observer.Calls(), (std::vector<std::string>{"bank 1", "bank 0"}));

    // Each status write first deletes the request of the one before.
    const auto deleted = fake.DeletedUnits();
    // Four deletions are expected: two from opening, then one before each status write. The first
    // write has no earlier request, so it deletes 0. The second deletes the first write's nonzero
    // unit.
    ASSERT_EQ(deleted.size(), 4u);
    EXPECT_EQ(deleted[2], 0u);
    EXPECT_NE(deleted[3], 0u);
}

// Only 1025, 6160 and 6161 reach the observer. The other codes are dropped. None of the codes
// switches the bank or sends the status word.
TEST_F(LinkChannelsTest, EventCodesAndTheirActions) {
    const struct {
        uint16_t code;
        std::vector<std::string> calls;
    } cases[] = {
        {1025, {"lighting"}}, {6160, {"tray 6160"}}, {6161, {"tray 6161"}}, {6145, {}}, {6148, {}}, {0, {}},
        {0x1234, {}},
    };
    // `seen` is the number of observer calls before the case, so each case compares only the calls
    // it added.
    size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        fake.SendEvent(c.code);
        fake.WaitForDeliveries();
        const auto calls = observer.Calls();
        EXPECT_EQ(std::vector<std::string>(calls.begin() + seen, calls.end()), c.calls);
        seen = calls.size();
    }
    EXPECT_TRUE(fake.StatusWrites().empty());
    EXPECT_EQ(link.Bank(), 0);
}

// Both counts are sent before one wait, and they must arrive in order.
TEST_F(LinkChannelsTest, DeviceCountChangesReachTheObserver) {
    fake.SendDeviceCount(1);
    fake.SendDeviceCount(0);
    fake.WaitForDeliveries();
    EXPECT_EQ(observer.Calls(), (std::vector<std::string>{"count 1", "count 0"}));
}

// Only a refusal on the control channel that carries a path reaches the observer. A refusal with
// no path, or one on the event channel, is dropped.
TEST_F(LinkChannelsTest, AnAccessRefusalReachesTheObserverWithTheNodesPath) {
    static const char kPath[] = "/dev/hidraw3";
    const hidserv::RequestRecord refused{hidserv::kControlTag, 13, reinterpret_cast<const uint8_t*>(kPath), nullptr};
    const hidserv::RequestRecord refused_without_path{hidserv::kControlTag, 13, nullptr, nullptr};
    const hidserv::RequestRecord refused_on_event_channel{hidserv::kEventTag, 13,
                                                          reinterpret_cast<const uint8_t*>(kPath), nullptr};
    for (const auto* request : {&refused, &refused_without_path, &refused_on_event_channel}) {
        const hidserv::NotificationRecord record{hidserv::kNotifyAccessRefused, request};
        // SendRaw hands the link's callback to the lambda. The callback returns 1 whether the
        // record is used or dropped.
        fake.SendRaw(hidserv::kControlTag, [&record](HidServCallback callback) { EXPECT_EQ(callback(&record), 1); });
        fake.WaitForDeliveries();
    }
    EXPECT_EQ(observer.Calls(), (std::vector<std::string>{"refused /dev/hidraw3 13"}));
}

// Each record is malformed in exactly one way. Every one must return 1 and cause neither an
// observer call nor a status write.
TEST_F(LinkChannelsTest, MalformedNotificationsAreIgnored) {
    const hidserv::RequestRecord no_consumer{hidserv::kEventTag, 2, nullptr, nullptr};
    hidserv::ConsumerUsageRecord no_usage{};
    no_usage.SetUsagePointer(nullptr);
    const hidserv::RequestRecord null_usage{hidserv::kEventTag, 2, nullptr, &no_usage};
    const hidserv::RequestRecord count_on_event_channel{hidserv::kEventTag, 3, nullptr, nullptr};
    const hidserv::RequestRecord answer_without_data{hidserv::kControlTag, 64, nullptr, nullptr};
    const hidserv::RequestRecord unknown_tag{0x41424344, 64, nullptr, nullptr};

    const hidserv::NotificationRecord records[] = {
        {hidserv::kNotifyData, nullptr},
        {hidserv::kNotifyData, &no_consumer},
        {hidserv::kNotifyData, &null_usage},
        {hidserv::kNotifyDeviceChange, &count_on_event_channel},
        {hidserv::kNotifyData, &answer_without_data},
        {hidserv::kNotifyData, &unknown_tag},
        {7, &unknown_tag},
    };
    for (const auto& record : records) {
        fake.SendRaw(hidserv::kEventTag, [&record](HidServCallback callback) { EXPECT_EQ(callback(&record), 1); });
    }
    // A null notification pointer must also be accepted with a return of 1.
    fake.SendRaw(hidserv::kEventTag, [](HidServCallback callback) { EXPECT_EQ(callback(nullptr), 1); });
    fake.WaitForDeliveries();
    EXPECT_TRUE(observer.Calls().empty());
    EXPECT_TRUE(fake.StatusWrites().empty());
}

// Destroying the link deletes both channel units. Events and counts sent afterwards must not reach
// the observer or cause a status write.
TEST(LinkLifetimeTest, AGoneLinkEndsItsRequestsAndDropsLaterNotifications) {
    FakeHidServ fake;
    HidServLibrary library{fake.EntryPoints()};
    RecordingDeviceObserver observer;
    auto link = std::make_unique<DeviceLink>(library);
    link->SetObserver(&observer);
    link->OpenChannels();
    const auto openings = fake.ChannelOpenings();
    link.reset();
    EXPECT_EQ(fake.DeletedUnits(), (std::vector<uint32_t>{0, 0, openings[0].unit, openings[1].unit}));

    fake.SendEvent(767);
    fake.SendDeviceCount(1);
    fake.WaitForDeliveries();
    EXPECT_TRUE(observer.Calls().empty());
    EXPECT_TRUE(fake.StatusWrites().empty());
}

}  // namespace
}  // namespace quovex
