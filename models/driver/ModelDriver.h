#pragma once
// ModelDriver: one gateway model as plain data and functions, so that every
// front end (the command line, the fuzz harness, the tests) shows, checks,
// saves and sends it the same way. Each model's driver lives in its own
// folder (models/tk210/Tk210Driver.h ...); the registry holds them, filled
// by one explicit call at each program's start (models/registry), never by
// static self-registration. Plain code: no widgets.
#include <any>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/state/ModelFacts.h"

#include "config/SettingsTable.h"

namespace zorvex {
class CfgReader;
class CfgWriter;
class TransferScreen;

// One setting as the wizard shows it: the page it is on, its name (the
// objectName of its control, or of the control's caption where it has none
// of its own), the caption the page shows beside it, and its shown value
// (empty when the control shows nothing).
struct DriverSetting {
    int page = 0;
    std::string name;
    std::string caption;
    std::string value;
};
using DriverSettings = std::vector<DriverSetting>;

// What the wizard's text boxes show, by objectName: the checks read the
// texts as typed (the command line gives the texts the pages would show
// for the data).
using BoxTexts = std::map<std::string, std::string>;

// The finishing option a download runs under.
enum class DownloadOption { Download, DownloadAndSave };

struct ModelDriver {
    std::string modelName;
    // The model's data as its wizard holds it when it opens, before an
    // upload or a file fills it: open, then the defaults written.
    void (*prepare)(const std::string& variant);
    // Every setting of the data as the wizard's pages show it, in page order.
    DriverSettings (*shown)(const std::string& variant);
    // What showing the data on the pages writes back into it (an upload
    // and an opened file are shown before they are saved or sent).
    void (*writeShown)(const std::string& variant);
    // The .cfg records, as the wizard's SaveFile and OpenFile.
    bool (*saveFile)(const std::string& modelName, const std::string& typeText, CfgWriter& file);
    bool (*openFile)(std::string& modelName, std::string& typeText, CfgReader& file);
    // The checks of the pages the wizard passes and of its Finish, then the
    // build of what a download sends, over the data's texts (leavePage for
    // each page passed, then build); false after telling the user (through
    // the message seam) with nothing built.
    bool (*finish)(const std::string& variant);
    // Takes one uploaded block's reply into the model's record (a model
    // whose configuration travels in blocks); nullptr for the others.
    void (*removeData)(int blockNumber, const std::string& reply);
    // The wizard's upload and the download of its Finish (true when the
    // gateway took it; a failure has been reported).
    void (*upload)(TransferScreen& screen);
    bool (*download)(TransferScreen& screen, DownloadOption option);

    // What the wizard calls as it goes (the command line reaches them
    // through prepare and finish); nullptr where a model's wizard does not.
    // Opening, before the defaults: the data cleared, or kept when it is
    // the model's own.
    void (*open)(const std::string& variant) = nullptr;
    // The opening defaults: the item each list selects, in the order the
    // wizard selects them; each writes what its row writes.
    const SettingDefaults& (*defaults)(const std::string& variant) = nullptr;
    // The check Next runs on leaving `page`, over what the boxes show:
    // false after telling the user, and the wizard stays on the page.
    bool (*leavePage)(const std::string& variant, int page, const BoxTexts& texts) = nullptr;
    // Finish's build over what the boxes show: the fixed words, what a
    // download sends; false after telling the user, with nothing built.
    bool (*build)(const std::string& variant, const BoxTexts& texts) = nullptr;
    // A copy of the model's data (the image and the block store, and a
    // record of its own) taken before an open or upload that may fail
    // part-way, and put back when it fails; nullptr for a model without a
    // record (the wizard copies the image and the block store).
    std::any (*copyData)() = nullptr;
    void (*restoreData)(const std::any& copy) = nullptr;
    // The model's facts (app/state/ModelFacts.h): how its configuration
    // travels, its .cfg type text, its LEDs, its menu buttons ... Their
    // modelName is the driver's.
    ModelFacts facts{};
};

namespace ModelRegistry {

// Adds a driver and enters its facts (RegisterModelFacts), under the
// driver's modelName; one already registered under the same name is replaced.
void Register(ModelDriver driver);
// The registered drivers, in the order they were first registered. A driver
// stays where it is for as long as the program runs.
const std::deque<ModelDriver>& Drivers();
// The driver of a model by its exact name; nullptr for any other.
const ModelDriver* Find(const std::string& modelName);

}  // namespace ModelRegistry
}  // namespace zorvex
