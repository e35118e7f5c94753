// Report descriptors read into report ids, collections and sizes; the checks of
// the keyboard's reports; and where an input report is routed by its report id.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hidserv/keyboard_reports.h"
#include "hidserv/report_descriptor.h"
#include "keyboard_descriptors.h"

namespace quovex::hidserv {

// Lets gtest print a ReportLayout in failure messages. It sits in the type's own namespace,
// outside the anonymous one, so argument-dependent lookup finds it. Page and usage print in hex,
// sizes in decimal bits.
void PrintTo(const ReportLayout& layout, std::ostream* out) {
    *out << std::hex << layout.usage_page << ":" << layout.usage << std::dec << " in " << layout.input_bits << " out "
         << layout.output_bits << " feature " << layout.feature_bits;
}

namespace {

using namespace test_descriptors;

// Uses EXPECT rather than ASSERT, so a refused descriptor logs the parser's error and the test
// goes on with an empty ReportDescriptor. The caller's own comparisons then fail as well.
ReportDescriptor Parse(const Bytes& bytes) {
    std::string error;
    std::optional<ReportDescriptor> parsed = ParseReportDescriptor(bytes, &error);
    EXPECT_TRUE(parsed.has_value()) << error;
    return parsed.value_or(ReportDescriptor{});
}

TEST(ReportDescriptor, TheKeyboardsSecondInterfaceGivesEachReportIdItsCollectionAndSizes) {
    const ReportDescriptor parsed = Parse(SecondInterface());
    EXPECT_TRUE(parsed.numbered);
    // Keyed by report id. Each layout gives the top-level collection's usage page and usage, then
    // the input, output and feature sizes in bits, in the order PrintTo prints them. Report 4's
    // 504 bits are 63 bytes each way.
    const std::map<uint8_t, ReportLayout> expected = {
        {0x02, {0x000C, 0x0001, 16, 0, 0}},
        {0x03, {0x0001, 0x0080, 8, 0, 0}},
        {0x04, {0xFF1C, 0x0092, 504, 504, 0}},
        {0x05, {0x0008, 0x0089, 0, 8, 0}},
    };
    EXPECT_EQ(parsed.reports, expected);
}

TEST(ReportDescriptor, ABootKeyboardHasOneUnnumberedReport) {
    const ReportDescriptor parsed = Parse(kBootKeyboard);
    EXPECT_FALSE(parsed.numbered);
    // An unnumbered descriptor files its single report under id 0, which a numbered descriptor can
    // never use because report ids must be 1 to 255.
    EXPECT_EQ(parsed.reports, (std::map<uint8_t, ReportLayout>{{0, {0x0001, 0x0006, 64, 8, 0}}}));
}

TEST(ReportDescriptor, ItemFormsTheKernelAccepts) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::map<uint8_t, ReportLayout> reports;
    };
    // clang-format off
    const Case cases[] = {
        {"a 4-byte usage carries its own page; a long item is skipped",
         {0x05, 0x01, 0x0B, 0x92, 0x00, 0x1C, 0xFF, 0xA1, 0x01, 0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x85, 0x04,
          0x75, 0x08, 0x95, 0x02, 0xB1, 0x02, 0xC0},
         {{0x04, {0xFF1C, 0x0092, 0, 0, 16}}}},
        {"Push and Pop restore the report id and sizes",
         {0x06, 0x1C, 0xFF, 0x09, 0x92, 0xA1, 0x01, 0x85, 0x04, 0x75, 0x08, 0x95, 0x01, 0xA4, 0x85, 0x06,
          0x95, 0x07, 0x81, 0x02, 0xB4, 0x81, 0x02, 0xC0},
         {{0x04, {0xFF1C, 0x0092, 8, 0, 0}}, {0x06, {0xFF1C, 0x0092, 56, 0, 0}}}},
        {"a nested collection's fields belong to the top-level one",
         {0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x02, 0x09, 0x05, 0xA1, 0x02, 0x75, 0x10, 0x95, 0x01,
          0x81, 0x00, 0xC0, 0xC0},
         {{0x02, {0x000C, 0x0001, 16, 0, 0}}}},
    };
    // clang-format on
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Only the report map is compared here; whether the result is numbered is not checked.
        EXPECT_EQ(Parse(test.bytes).reports, test.reports);
    }
}

TEST(ReportDescriptor, MalformedDescriptorsAreRefusedWithTheirFault) {
    struct Case {
        Bytes bytes;
        const char* fault;
    };
    // Each fault is matched as a substring, and the byte offset is where the refused item starts.
    // Five Push items in a row fail at the fifth, offset 4, so four nested levels are still
    // accepted. An End Collection with nothing open fails at its own offset, 2.
    const Case cases[] = {
        {{0x05}, "byte 0: item cut short"},
        {{0xFE, 0x05, 0x10, 0x00}, "byte 0: long item cut short"},
        {{0x05, 0x0C, 0xC0}, "byte 2: End Collection without a Collection"},
        {{0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01}, "a Collection is never closed"},
        {{0xB4}, "byte 0: Pop without a Push"},
        {{0xA4, 0xA4, 0xA4, 0xA4, 0xA4}, "byte 4: Push nested too deep"},
        {{0x85, 0x00}, "report id 0 is not 1 to 255"},
        {{0x75, 0x08, 0x95, 0x01, 0x81, 0x02}, "a report field outside any collection"},
        {{0xA1, 0x01, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0x85, 0x04, 0x81, 0x02, 0xC0},
         "report fields both with and without a report id"},
        {{0xA1, 0x01, 0x85, 0x04, 0x77, 0x00, 0x00, 0x01, 0x00, 0x97, 0x01, 0x02, 0x00, 0x00, 0x81, 0x02, 0xC0},
         "report 4 is larger than 16384 bytes"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fault);
        std::string error;
        EXPECT_FALSE(ParseReportDescriptor(test.bytes, &error).has_value());
        EXPECT_THAT(error, ::testing::HasSubstr(test.fault));
    }
}

TEST(KeyboardReports, InputReportsAreRoutedByReportId) {
    const ReportDescriptor second = Parse(SecondInterface());
    // The same consumer collection as report 2 but without report ids, so its reports start
    // directly with the 16-bit field.
    const ReportDescriptor unnumbered_consumer =
        Parse({0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x10, 0x95, 0x01, 0x81, 0x00, 0xC0});
    struct Case {
        const char* name;
        const ReportDescriptor& descriptor;
        Bytes report;
        std::optional<InputChannel> channel;
    };
    // Report 2 has 16 input bits, so a routed event report needs its id byte plus two data bytes:
    // three bytes pass and two are cut short. Report 3 has input but gets no channel, and report 5
    // has no input at all. Both bytes of the unnumbered consumer report are data. The boot
    // keyboard gets no channel even for bytes that would be a command answer on the second
    // interface.
    const Case cases[] = {
        {"command answer", second, {0x04, 0x00, 0x00, 0x03}, InputChannel::kControl},
        {"event code", second, {0x02, 0x01, 0x04}, InputChannel::kEvent},
        {"event report cut short after its id", second, {0x02, 0x05}, std::nullopt},
        {"system control", second, {0x03, 0x01}, std::nullopt},
        {"LED report has no input", second, {0x05, 0x02}, std::nullopt},
        {"unknown report id", second, {0x09, 0x01, 0x04}, std::nullopt},
        {"empty read", second, {}, std::nullopt},
        {"boot keyboard", Parse(kBootKeyboard), {0x04, 0x00, 0x00, 0x03}, std::nullopt},
        {"consumer collection without ids", unnumbered_consumer, {0x01, 0x04}, InputChannel::kEvent},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(RouteInputReport(test.descriptor, test.report), test.channel);
    }
}

TEST(KeyboardReports, RolesComeFromTheDescriptor) {
    // Roles follow from the reports each node declares. The full second interface sets all three
    // flags given, and the boot keyboard sets none. The last node has a vendor collection and an
    // LED report, but under ids 6 and 4, so it earns no role: a role needs both the expected
    // collection and its expected report id.
    EXPECT_EQ(RolesOf(Parse(SecondInterface())), (NodeRoles{true, true, true}));
    EXPECT_EQ(RolesOf(Parse(kBootKeyboard)), NodeRoles{});
    EXPECT_EQ(RolesOf(Parse(Join({Vendor(0x06), Leds(0x04)}))), NodeRoles{}) << "ids of other reports";
}

TEST(KeyboardReports, AKeyboardIsCheckedAcrossItsNodes) {
    struct Case {
        const char* name;
        std::vector<Bytes> nodes;
        const char* problem;  // null: usable
    };
    // The check spans all nodes, so reports split across two nodes still pass. Report 4 needs 63
    // bytes each way (504 bits), so Vendor(0x04, 62) is refused. Report 5 needs exactly one output
    // byte.
    const Case cases[] = {
        {"one interface", {SecondInterface()}, nullptr},
        {"split over two nodes", {Join({kConsumer, kSystemControl}), Join({Vendor(), Leds()})}, nullptr},
        {"no report 4", {Join({kConsumer, Vendor(0x06), Leds()})}, "no command report (id 4)"},
        {"report 4 too short", {Join({kConsumer, Vendor(0x04, 62), Leds()})}, "62 bytes in and 62 bytes out"},
        {"no status report", {Join({kConsumer, Vendor(), Leds(0x07)})}, "no status report (id 5)"},
        {"status report too long", {Join({kConsumer, Vendor(), Leds(0x05, 2)})}, "has 2 bytes out, not 1 byte"},
        {"no consumer collection", {Join({kSystemControl, Vendor(), Leds()})}, "no input report in its consumer"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<NodeDescriptor> nodes;
        for (const Bytes& bytes : test.nodes)
            nodes.push_back({"/dev/hidraw" + std::to_string(nodes.size()), Parse(bytes)});
        const std::optional<std::string> problem = CheckKeyboardReports(nodes);
        if (test.problem == nullptr) {
            EXPECT_EQ(problem, std::nullopt);
        } else {
            // When no problem comes back, ASSERT ends the whole test before *problem is read, so
            // the remaining cases are skipped.
            ASSERT_TRUE(problem.has_value());
            EXPECT_THAT(*problem, ::testing::HasSubstr(test.problem));
        }
    }
}

}  // namespace
}  // namespace quovex::hidserv
