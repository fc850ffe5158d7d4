#pragma once
// What the command line knows of each model it configures, one entry a
// model: everything is taken from the model's map (its settings table, its
// decoders, its .cfg body, its fixed words and Finish refusals), so that the
// command line and the wizard show, save and send the same. Adding a model
// is adding its entry to Models(). Plain code: no widgets.
#include <string>
#include <vector>

namespace zorvex {
class CfgReader;
class CfgWriter;
class TransferScreen;

namespace Cli {

// One setting as the wizard shows it: the page it is on, its name (the
// objectName of its control, or of the control's caption where it has none
// of its own), the caption the page shows beside it, and its shown value
// (empty when the control shows nothing).
struct Setting {
    int page = 0;
    std::string name;
    std::string caption;
    std::string value;
};
using Settings = std::vector<Setting>;

struct ModelEntry {
    std::string modelName;
    // The model's data as its wizard holds it when it opens, before an
    // upload or a file fills it.
    void (*prepare)(const std::string& variant);
    // Every setting of the data as the wizard's pages show it, in page order.
    Settings (*shown)(const std::string& variant);
    // What showing the data on the pages writes back into it (an upload
    // and an opened file are shown before they are saved or sent).
    void (*writeShown)(const std::string& variant);
    // The .cfg records, as the wizard's SaveFile and OpenFile.
    bool (*saveFile)(const std::string& modelName, const std::string& typeText, CfgWriter& file);
    bool (*openFile)(std::string& modelName, std::string& typeText, CfgReader& file);
    // The checks of the pages the wizard passes and of its Finish, then the
    // build of what a download sends; false after telling the user (through
    // the message seam) with nothing built.
    bool (*finish)(const std::string& variant);
    // Takes one uploaded block's reply into the model's record (a model
    // whose configuration travels in blocks); nullptr for the others.
    void (*removeData)(int blockNumber, const std::string& reply);
    // The wizard's upload and the download of its Finish (true when the
    // gateway took it; a failure has been reported).
    void (*upload)(TransferScreen& screen);
    bool (*download)(TransferScreen& screen);
};

// The models the command line configures.
const std::vector<ModelEntry>& Models();
// The entry of a model by its exact name; nullptr for any other.
const ModelEntry* FindModel(const std::string& modelName);
bool Configurable(const std::string& modelName);

}  // namespace Cli
}  // namespace zorvex
