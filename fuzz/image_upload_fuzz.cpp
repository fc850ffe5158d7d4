// The image upload against a gateway whose reply is the input: byte 0 picks
// a registered model that sends an image (the TK210 and TK230 send a 10-byte
// header, the others 12, as their facts say), the rest is the reply to the
// upload request. A reply is taken exactly when it
// starts with 54 52, holds the header and the length its bytes 2-3 give, and
// then only its data (without the two trailer bytes) reaches the image; any
// other reply leaves the image as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/ProductCatalogue.h"
#include "app/state/ScreenInterfaces.h"
#include "config/ParameterImage.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/PtyGateway.h"
#include "link/ConfigMod.h"
#include "link/Frames.h"
#include "models/registry/RegisterModels.h"
#include "tests/support/ScriptedSeam.h"

namespace zorvex {
namespace {

// The product buttons of the models that send an image, in the catalogue's
// order.
const std::vector<const CatalogueEntry*>& ImageModels() {
    static const std::vector<const CatalogueEntry*> models = [] {
        RegisterModels();
        std::vector<const CatalogueEntry*> found;
        for (const CatalogueEntry& entry : ProductCatalogue()) {
            const ModelFacts* facts = FindModelFacts(entry.modelName);
            if (entry.variant.empty() && facts && facts->imageWords > 0) found.push_back(&entry);
        }
        return found;
    }();
    return models;
}

class UploadScreen : public TransferScreen {
public:
    QTimer* TimeOutTmr() override { return nullptr; }  // the gateway ends the waits
    void Parameter_Setup_TK() override { ++shown; }
    int shown = 0;
};

// A recognisable image, so that a word the reply should not reach shows.
void FillImage() {
    for (int w = 0; w < kImageWords; ++w) {
        Word(w).low = (w * 7 + 3) & 0xFF;
        Word(w).high = (w * 13 + 5) & 0xFF;
    }
}

bool SameWords(const ParameterImageRecord& a, const ParameterImageRecord& b) {
    for (int w = 0; w < kImageWords; ++w)
        if (a.words[w].low != b.words[w].low || a.words[w].high != b.words[w].high) return false;
    return true;
}

}  // namespace
}  // namespace zorvex

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zorvex;
    if (size < 1 || size > 2048) return 0;

    ApplyCatalogueEntry(*ImageModels()[data[0] % ImageModels().size()]);
    const std::string reply(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t headerSize = static_cast<size_t>(CurrentModelFacts()->uploadHeaderBytes);

    // What a gateway with this reply must bring about.
    const bool validStart = reply.size() >= 4 && reply.compare(0, 2, Frames::kUploadReplyStart) == 0;
    const size_t length =
        validStart ? static_cast<unsigned char>(reply[2]) + 256u * static_cast<unsigned char>(reply[3]) : 0;
    const size_t restCount = length + 2 > headerSize ? length + 2 - headerSize : 0;
    const bool complete = validStart && reply.size() >= 4 + headerSize + restCount;

    FillImage();
    ParameterImageRecord expected = ParameterImage();
    if (complete) {
        std::string rest = reply.substr(4 + headerSize, restCount);
        rest.resize(rest.size() >= 2 ? rest.size() - 2 : 0);
        TextToImage(rest, 0);
        expected = ParameterImage();
        FillImage();
    }

    testing::ScriptedSeam seam;
    UploadScreen screen;
    fuzzing::PtyGateway& gateway = fuzzing::PtyGateway::Shared();
    gateway.Script({Frames::kUploadRequest.size(), 1}, {reply});
    ConfigMod::UploadImage(screen);
    const std::string& sent = gateway.Received();

    ZV_FUZZ_CHECK(SameWords(ParameterImage(), expected), "the image is not what the reply holds");
    ZV_FUZZ_CHECK(screen.shown == (complete ? 1 : 0), "the image is shown exactly after a whole reply");
    ZV_FUZZ_CHECK(seam.messages.size() == (complete ? 0u : 1u),
                  "every reply but a whole one is reported, once, and a whole one is not");
    ZV_FUZZ_CHECK(AppState().TransferFailed == (complete ? kFalse : kTrue),
                  "TransferFailed tells every reply but a whole one");
    const std::string expectedSent = Frames::kUploadRequest + (complete ? std::string(1, '\x06') : std::string());
    ZV_FUZZ_CHECK(sent == expectedSent, "the program sends the request, and the acknowledgement after a whole reply");
    return 0;
}
