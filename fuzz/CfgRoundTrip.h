#pragma once
// The .cfg reader with each model's body, through the program's own open
// and save: the bytes are the file the user opens, offered to every
// registered model's wizard in turn (once for each of its variants). A file
// that opens must save, and the saved file must open again to the same data
// and save to the same bytes; a file that does not open is reported with one
// message and leaves the data as it was. The cfg fuzz harness runs it on its
// input, the tests on the files a model saves.
#include <string>
#include <vector>

namespace zorvex::CfgRoundTrip {

struct Outcome {
    std::string model;
    std::string variant;  // empty for a model without variants
    bool opened;          // the model's wizard took the file
    std::string broken;   // the first rule the body broke; empty when it kept them all
};

// One outcome for each registered model (and variant), in the registry's
// order. The models' data (image, blocks, records) is left as the last
// body's round trip leaves it.
std::vector<Outcome> Run(const std::string& bytes);

}  // namespace zorvex::CfgRoundTrip
