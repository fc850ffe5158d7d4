// The .cfg reader with each registered model's body, through the program's
// own open and save (fuzz/CfgRoundTrip.h): the input is the file the user
// opens, offered to every model's wizard in turn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/CfgRoundTrip.h"
#include "fuzz/FuzzCheck.h"
#include "models/registry/RegisterModels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zorvex;
    static const bool registered = (RegisterModels(), true);
    (void)registered;
    for (const CfgRoundTrip::Outcome& outcome :
         CfgRoundTrip::Run(std::string(reinterpret_cast<const char*>(data), size))) {
        if (outcome.broken.empty()) continue;
        const std::string what = outcome.model + " " + outcome.variant + ": " + outcome.broken;
        ZV_FUZZ_CHECK(outcome.broken.empty(), what.c_str());
    }
    return 0;
}
