// The block upload against a gateway whose replies are the input: byte 0
// picks the block list of a registered model that sends blocks (the RM350's,
// or one of the RM-HUB's two), then each
// block's reply is a length byte and that many bytes. A block is taken when,
// after the first 0x06 the line brings, the next 66 bytes end in their
// checksum: exactly those 66 bytes reach RemoveData. Bytes a reply holds
// beyond them are read as the start of the next block's answer. A failed
// upload leaves the screen holding what it held before.
#include <any>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/ProductCatalogue.h"
#include "app/state/ScreenInterfaces.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/PtyGateway.h"
#include "link/ConfigMod.h"
#include "link/Frames.h"
#include "models/registry/RegisterModels.h"
#include "tests/support/ScriptedSeam.h"

namespace zorvex {
namespace {

constexpr size_t kReplyBytes = 66;

class BlockScreen : public TransferScreen {
public:
    QTimer* TimeOutTmr() override { return nullptr; }  // the gateway ends the waits
    void Parameter_Setup_RM() override { ++shown; }
    void RemoveData(std::string& reply) override {
        passed.emplace_back(AppState().BlockNumber, reply);
        held.push_back(passed.back());
    }
    std::any CopyData() const override { return held; }
    void RestoreData(const std::any& copy) override { held = std::any_cast<Blocks>(copy); }

    using Blocks = std::vector<std::pair<int, std::string>>;
    int shown = 0;
    Blocks passed;  // every block RemoveData was given
    Blocks held;    // what the screen holds
};

// The product buttons that choose each block list, in the catalogue's order:
// a model's own button, then for a model with variants the variant's.
std::vector<std::vector<const CatalogueEntry*>> BlockListChoices() {
    RegisterModels();
    std::vector<std::vector<const CatalogueEntry*>> choices;
    const CatalogueEntry* product = nullptr;
    for (const CatalogueEntry& entry : ProductCatalogue()) {
        const ModelFacts* facts = FindModelFacts(entry.modelName);
        if (!facts || facts->family == TransferFamily::Image) continue;
        if (entry.variant.empty()) product = &entry;
        if (entry.variant.empty() && facts->variants.empty()) choices.push_back({&entry});
        if (!entry.variant.empty() && product) choices.push_back({product, &entry});
    }
    return choices;
}

void ChooseBlockList(uint8_t choice) {
    static const std::vector<std::vector<const CatalogueEntry*>> choices = BlockListChoices();
    for (const CatalogueEntry* entry : choices[choice % choices.size()]) ApplyCatalogueEntry(*entry);
}

std::string ReadRequest(int block) {
    AppStateRecord& s = AppState();
    s.BlockPrefixByte = 0;
    s.BlockSuffixByte = 0;
    s.BlockNumber = static_cast<int16_t>(block);
    s.BlockLength = 64;
    return Frames::BuildDeviceFrame(Frames::kCmdBlockRead);
}

}  // namespace
}  // namespace zorvex

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zorvex;
    if (size < 1 || size > 4096) return 0;

    ChooseBlockList(data[0]);
    const std::vector<int16_t> list = AppState().BlockList;
    const std::vector<int16_t> blocks(list.begin() + 1, list.begin() + 1 + list[0]);

    std::vector<std::string> replies;
    for (size_t i = 1; i < size;) {
        const size_t n = std::min<size_t>(data[i], size - i - 1);
        replies.emplace_back(reinterpret_cast<const char*>(data) + i + 1, n);
        i += 1 + n;
    }

    // What a gateway with these replies must bring about.
    std::vector<std::pair<int, std::string>> expected;
    std::string expectedSent;
    std::string line;  // what the program has not yet read
    bool failed = false;
    for (size_t i = 0; i < blocks.size() && !failed; ++i) {
        expectedSent += ReadRequest(blocks[i]);
        if (i < replies.size()) line += replies[i];
        const size_t ack = line.find('\x06');
        failed = ack == std::string::npos || line.size() - ack - 1 < kReplyBytes;
        if (failed) break;
        const std::string reply = line.substr(ack + 1, kReplyBytes);
        line.erase(0, ack + 1 + kReplyBytes);
        failed = static_cast<unsigned char>(reply.back()) != Frames::Checksum8(reply, reply.size() - 1);
        if (!failed) expected.emplace_back(blocks[i], reply);
    }
    if (!failed) expectedSent += Frames::kEndOfBlocks;

    std::vector<size_t> requestLengths;
    for (int16_t b : blocks) requestLengths.push_back(ReadRequest(b).size());

    testing::ScriptedSeam seam;
    BlockScreen screen;
    fuzzing::PtyGateway& gateway = fuzzing::PtyGateway::Shared();
    gateway.Script(requestLengths, replies);
    ConfigMod::UploadBlocks(screen);
    const std::string& sent = gateway.Received();

    ZV_FUZZ_CHECK(screen.passed == expected, "RemoveData gets exactly the blocks the line brought whole");
    ZV_FUZZ_CHECK(screen.held == (failed ? BlockScreen::Blocks() : expected), "a failed upload changes nothing");
    ZV_FUZZ_CHECK(sent == expectedSent, "the requests, and the end of blocks only after every block");
    ZV_FUZZ_CHECK(screen.shown == (failed ? 0 : 1), "the blocks are shown exactly after every block came");
    ZV_FUZZ_CHECK(seam.messages.size() == (failed ? 1u : 0u), "a failed upload is reported once");
    ZV_FUZZ_CHECK(AppState().TransferFailed == (failed ? kTrue : kFalse), "TransferFailed tells a failed upload");
    return 0;
}
