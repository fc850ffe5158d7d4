// A setting's stored codes kept apart from the texts shown for them: the
// kinds of codes, a coding derived from its codes, and the table's writes
// (showing the data, the opening defaults) done on codes.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "config/SettingsTable.h"

namespace zorvex {
namespace {

using Code = std::optional<SettingCode>;
using Shown = std::optional<std::string>;

// Each kind of codes: the texts offered, a code's text and whether an item
// offers it, the code of a text chosen and of a text no item shows.
TEST(SettingCodes, EachKindShowsAndReadsItsCodes) {
    const SettingCodes twoValued = SettingCodes::Listed({{4, "Slave"}, {9, "Master"}}, 9);
    EXPECT_EQ(twoValued.ShownTexts(), (std::vector<std::string>{"Slave", "Master"}));
    EXPECT_EQ(twoValued.Text(4), Shown("Slave"));
    EXPECT_EQ(twoValued.Text(5), std::nullopt);
    EXPECT_TRUE(twoValued.Offers(9));
    EXPECT_FALSE(twoValued.Offers(5));
    EXPECT_EQ(twoValued.Code("Slave"), Code(4));
    EXPECT_EQ(twoValued.Code("slave"), Code(9));  // the other text's code
    EXPECT_EQ(twoValued.ItemCode("slave"), std::nullopt);
    EXPECT_EQ(twoValued.ItemCode(""), std::nullopt);

    const SettingCodes inOrder = SettingCodes::InOrder({"PLC-5", "PLC-3"});
    EXPECT_EQ(inOrder.Code("PLC-3"), Code(1));
    EXPECT_EQ(inOrder.Code("PLC-9"), std::nullopt);

    const SettingCodes decimal = SettingCodes::Decimal(1, 247);
    EXPECT_EQ(decimal.ShownTexts().size(), 247u);
    EXPECT_EQ(decimal.ShownTexts().front(), "1");
    EXPECT_EQ(decimal.Text(250), Shown("250"));  // its own text, which no item offers
    EXPECT_FALSE(decimal.Offers(250));
    EXPECT_FALSE(decimal.Offers(0));
    EXPECT_EQ(decimal.Code("247"), Code(247));
    EXPECT_EQ(decimal.Code("248"), std::nullopt);

    const SettingCodes octal = SettingCodes::Octal(0, 63);
    EXPECT_EQ(octal.ShownTexts().back(), "77");
    EXPECT_EQ(octal.Code("10"), Code(8));
    EXPECT_EQ(octal.Text(64), Shown("100"));
    EXPECT_FALSE(octal.Offers(64));

    const SettingCodes check = SettingCodes::Check();
    EXPECT_TRUE(check.ShownTexts().empty());
    EXPECT_EQ(check.Text(kCheckedCode), Shown(kChecked));
    EXPECT_EQ(check.Text(kUncheckedCode), Shown(kUnchecked));
    EXPECT_EQ(check.Code(kChecked), Code(kCheckedCode));
    EXPECT_EQ(check.Code("yes"), Code(kUncheckedCode));
}

// The data of the codings below: one stored byte for each.
struct Data {
    SettingCode mode = 0;
    SettingCode node = 0;
};

SettingCoding ModeCoding(Data& data) {
    return Coded(
        SettingKind::List, SettingCodes::Listed({{0, "Slave"}, {2, "Master"}}), [&data]() -> Code { return data.mode; },
        [&data](SettingCode code) { data.mode = code; });
}

// Showing and writing texts go through the codes: a stored code without an
// item shows nothing, a text no item shows writes nothing.
TEST(SettingCodes, CodedSettingShowsAndWritesTextsThroughItsCodes) {
    Data data;
    const SettingCoding coding = ModeCoding(data);
    EXPECT_TRUE(coding.IsCoded());
    EXPECT_EQ(coding.items, (std::vector<std::string>{"Slave", "Master"}));
    data.mode = 2;
    EXPECT_EQ(coding.shown(), Shown("Master"));
    data.mode = 1;
    EXPECT_EQ(coding.shown(), std::nullopt);
    coding.write("Slave");
    EXPECT_EQ(data.mode, 0);
    coding.write("Meister");
    EXPECT_EQ(data.mode, 0);
    EXPECT_EQ(coding.CodeOf("Master"), Code(2));
    EXPECT_EQ(coding.CodeOf(""), std::nullopt);

    const SettingCoding texts{SettingKind::List, {"A"}, [] { return Shown("A"); }, [](const std::string&) {}};
    EXPECT_FALSE(texts.IsCoded());
    EXPECT_EQ(texts.CodeOf("A"), std::nullopt);
}

// Showing the data writes back each code an item offers; a code no item
// offers is not written and stays as stored.
TEST(SettingCodes, WriteShownValuesWritesBackOfferedCodes) {
    Data data;
    int writes = 0;
    SettingsTable table;
    table.rows.push_back(MakeSettingRow({"ModeLst"}, "", "", 1, "Frame", ModeCoding(data)));
    // A node 0..31 shown as its own text; the test counts its writes.
    table.rows.push_back(
        MakeSettingRow({"NodeLst"}, "", "", 1, "Frame",
                       Coded(
                           SettingKind::List, SettingCodes::Decimal(0, 31), [&data]() -> Code { return data.node; },
                           [&data, &writes](SettingCode code) {
                               data.node = code;
                               ++writes;
                           })));
    data = {2, 40};
    table.WriteShownValues();
    EXPECT_EQ(data.mode, 2);
    EXPECT_EQ(data.node, 40);
    EXPECT_EQ(writes, 0) << "node 40 is offered by no item";
    data.node = 31;
    table.WriteShownValues();
    EXPECT_EQ(writes, 1);
}

// The opening defaults are written as codes and given as their rows' texts.
TEST(SettingCodes, ShownDefaultsGiveEachCodesText) {
    Data data;
    SettingsTable table;
    table.rows.push_back(MakeSettingRow({"ModeLst"}, "", "", 1, "Frame", ModeCoding(data)));
    const SettingDefaults defaults = table.ShownDefaults({{"ModeLst", 2}});
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].control, "ModeLst");
    EXPECT_EQ(defaults[0].value, "Master");
    table.WriteDefaults(defaults);
    EXPECT_EQ(data.mode, 2);
    EXPECT_THROW(table.ShownDefaults({{"ModeLst", 1}}), std::logic_error);
    EXPECT_THROW(table.ShownDefaults({{"NodeLst", 0}}), std::logic_error);
}

}  // namespace
}  // namespace zorvex
