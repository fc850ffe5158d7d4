// A model the program has never heard of, registered by the test alone: a
// copy of the TK210's driver under another model name and type text. The
// command line's upload, show and download (run in this process, against
// the simulator as a TK210) and the cfg harness's round trip serve it with
// no edit anywhere else.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/state/ModelFacts.h"
#include "app/state/ProductCatalogue.h"
#include "cli/Commands.h"
#include "fuzz/CfgRoundTrip.h"
#include "models/driver/ModelDriver.h"
#include "models/tk210/Tk210Driver.h"
#include "tests/support/Files.h"
#include "tests/support/SimProcess.h"

namespace zorvex {
namespace {

constexpr const char* kModel = "TK219";
constexpr const char* kTypeText = "DMX-219";

void RegisterCopy() {
    ModelDriver copy = Tk210Driver::Driver();
    copy.modelName = kModel;
    copy.facts.typeText = kTypeText;
    ModelRegistry::Register(copy);
}

struct Ran {
    int status;
    std::string out;
};

// One zorvex-cli command line, in this process; its standard output kept.
Ran RunCli(std::vector<std::string> args) {
    args.insert(args.begin(), "zorvex-cli");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::ostringstream out;
    std::streambuf* const kept = std::cout.rdbuf(out.rdbuf());
    const int status = Cli::Run(static_cast<int>(args.size()), argv.data());
    std::cout.rdbuf(kept);
    return {status, out.str()};
}

// What `show` lists, with the model's name as the TK210's.
std::string AsTk210(std::string text) {
    const std::string from = kModel;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), "TK210");
    return text;
}

TEST(NewModel, TheCommandLineAndTheCfgRoundTripServeARegisteredCopyOfTheTk210) {
    int argc = 1;
    char name[] = "registry_new_model_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    RegisterCopy();
    // Registering it made it a model of the program: facts, a product button.
    const ModelFacts* facts = FindModelFacts(kModel);
    ASSERT_NE(facts, nullptr);
    EXPECT_EQ(TypeText(kModel, ""), kTypeText);
    EXPECT_EQ(facts->linkSpeedText, "9600");
    const CatalogueEntry* button = FindCatalogueEntry("TK219Cmd");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->modelName, kModel);

    testing::SimProcess sim({"--model", "TK210"}, 27);
    ASSERT_TRUE(sim.Start());
    const std::string copyFile = sim.dir() + "/copy.cfg";
    const std::string tk210File = sim.dir() + "/tk210.cfg";
    ASSERT_EQ(RunCli({"upload", "--model", kModel, "--port", "COM27", "-o", copyFile, "--yes"}).status, 0);
    ASSERT_EQ(RunCli({"upload", "--model", "TK210", "--port", "COM27", "-o", tk210File, "--yes"}).status, 0);

    // The copy's file names it and holds what the TK210's holds.
    const std::string copyBytes = testing::ReadFileBytes(copyFile);
    EXPECT_NE(copyBytes.find(kModel), std::string::npos);
    EXPECT_NE(copyBytes.find(kTypeText), std::string::npos);
    const Ran copyShown = RunCli({"show", copyFile});
    const Ran tk210Shown = RunCli({"show", tk210File});
    ASSERT_EQ(copyShown.status, 0);
    ASSERT_EQ(tk210Shown.status, 0);
    EXPECT_NE(copyShown.out.find("Page 1"), std::string::npos) << copyShown.out;
    EXPECT_EQ(AsTk210(copyShown.out), tk210Shown.out);

    // Downloaded and read back, and the gateway then holds it.
    EXPECT_EQ(RunCli({"download", "--port", "COM27", copyFile, "--verify", "--yes"}).status, 0);
    EXPECT_EQ(RunCli({"diff", "--port", "COM27", copyFile, "--yes"}).status, 0);

    // The harness's round trip: the copy's wizard opens its file, saves it
    // and opens it again; every other model refuses it as another model's.
    bool opened = false;
    for (const CfgRoundTrip::Outcome& outcome : CfgRoundTrip::Run(copyBytes)) {
        EXPECT_EQ(outcome.broken, "") << outcome.model << " " << outcome.variant;
        EXPECT_EQ(outcome.opened, outcome.model == kModel) << outcome.model << " " << outcome.variant;
        opened |= outcome.opened;
    }
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace zorvex
