// The link's byte trace switched on and off while the link runs: every report
// sent, every answer and event received while it runs, nothing after it stops.
#include <gtest/gtest.h>

#include "core/device/device_link.h"
#include "core/device/link_trace.h"
#include "core/device/result_codes.h"
#include "support/fake_hidserv.h"
#include "support/link_timing.h"
#include "support/temporary_folder.h"

namespace quovex {
namespace {

using namespace std::chrono_literals;
using testing::FakeHidServ;
using testing::Report;

TEST(LinkTraceTest, RecordsReportsAnswersAndEventsOnlyWhileRunning) {
    FakeHidServ fake;
    // Every answer has byte 8 set to 0xAB, so a traced answer can be told apart from a zero-filled
    // buffer.
    fake.SetResponder([](const Report&, Report& answer) { answer[8] = 0xAB; });
    HidServLibrary library{fake.EntryPoints()};
    DeviceLink link{library, testing::kTestLinkTiming};
    link.OpenChannels();
    test_support::TemporaryFolder folder;
    const std::filesystem::path file = folder / "trace.txt";
    std::array<uint8_t, 64> answer{};
    size_t length = 0;
    const uint8_t request[] = {0x00, 0x00, 0x00, 0x03};

    // This exchange happens before Start and must leave no line in the trace.
    ASSERT_EQ(link.ExchangeReport(request, sizeof request, answer.data(), answer.size(), &length), kResultDone);
    std::string error;
    ASSERT_TRUE(ProcessLinkTrace().Start(file, &error)) << error;
    EXPECT_EQ(ProcessLinkTrace().File(), file);
    ASSERT_EQ(link.ExchangeReport(request, sizeof request, answer.data(), answer.size(), &length), kResultDone);
    fake.SendEvent(1025);
    fake.SendDeviceCount(0);
    // The event and the device count arrive on the fake's own thread; waiting here puts their
    // trace lines before the failed write's lines.
    fake.WaitForDeliveries();
    // A write the library refuses is marked as not sent.
    fake.SetWriteResult(0);
    // A refused write is traced as its '>' line followed by '! not-sent', with no '<' answer line.
    EXPECT_NE(link.ExchangeReport(request, sizeof request, answer.data(), answer.size(), &length), kResultDone);
    fake.SetWriteResult(1);
    ProcessLinkTrace().Stop();
    // After Stop this exchange succeeds but adds nothing to the file.
    ASSERT_EQ(link.ExchangeReport(request, sizeof request, answer.data(), answer.size(), &length), kResultDone);

    // The 4 request bytes are traced padded with 60 zero bytes: 8 hex digits plus 120 zeros make
    // the 128 digits of a 64-byte report.
    const std::string sent = "00000003" + std::string(120, '0');
    // The answer from the last exchange becomes upper-case hex, two digits per byte; the responder
    // gives the same answer each time, so it matches the traced one.
    std::string received(answer.size() * 2, '0');
    for (size_t i = 0; i < answer.size(); ++i) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        received[2 * i] = kDigits[answer[i] >> 4];
        received[2 * i + 1] = kDigits[answer[i] & 0x0F];
    }
    EXPECT_EQ(test_support::ReadFileText(file), "> " + sent + "\n< " + received + "\n! event-" + std::to_string(1025) +
                                                    "\n! keyboards-0\n> " + sent + "\n! not-sent\n");
}

TEST(LinkTraceTest, AFileThatCannotBeOpenedIsRefusedAndTracingStaysOff) {
    std::string error;
    EXPECT_FALSE(ProcessLinkTrace().Start("/nonexistent/folder/trace.txt", &error));
    // rfind from position 0 checks that the message starts with this prefix; the text after the
    // colon is not checked.
    EXPECT_EQ(error.rfind("cannot open the trace file /nonexistent/folder/trace.txt: ", 0), 0u) << error;
    EXPECT_FALSE(ProcessLinkTrace().Running());
}

}  // namespace
}  // namespace quovex
