#include "fuzz/CfgRoundTrip.h"

#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/ScreenInterfaces.h"
#include "config/CfgFile.h"
#include "config/ConfigurationCopy.h"
#include "config/OpenSave.h"
#include "config/ParameterImage.h"
#include "models/driver/ModelDriver.h"
#include "models/rm350/Rm350Map.h"
#include "models/rmhub/RmHubConfig.h"
#include "tests/support/ScriptedSeam.h"

namespace zorvex::CfgRoundTrip {
namespace {

// Each registered model's file body, once for each of its variants.
struct CfgBody {
    std::string model;
    std::string variant;  // the RM-HUB's; empty for the others
    bool (*open)(std::string& modelName, std::string& typeText, CfgReader& file);
    bool (*save)(const std::string& modelName, const std::string& typeText, CfgWriter& file);
};
std::vector<CfgBody> Bodies() {
    std::vector<CfgBody> all;
    for (const ModelDriver& driver : ModelRegistry::Drivers()) {
        const ModelFacts* facts = FindModelFacts(driver.modelName);
        if (!facts || facts->variants.empty()) {
            all.push_back({driver.modelName, "", driver.openFile, driver.saveFile});
            continue;
        }
        for (const VariantFacts& variant : facts->variants)
            all.push_back({driver.modelName, variant.name, driver.openFile, driver.saveFile});
    }
    return all;
}

// Every body's save of the data, in the registry's order.
std::string Written() {
    CfgWriter writer;
    // Every body, whatever each says: the bytes are what is compared.
    for (const CfgBody& body : Bodies()) (void)body.save(body.model, TypeText(body.model, body.variant), writer);
    return writer.Bytes();
}

// Everything a body may read into: the image, the block store, and each
// model's record (the copy of its driver's copyData), with what every body
// writes of them.
struct Held {
    ConfigurationCopy shared;
    std::vector<std::any> records;
    std::string written;
};
Held Current() {
    Held held{CopyConfiguration(), {}, Written()};
    for (const ModelDriver& driver : ModelRegistry::Drivers())
        if (driver.copyData) held.records.push_back(driver.copyData());
    return held;
}
void Restore(const Held& held) {
    RestoreConfiguration(held.shared);
    size_t next = 0;
    for (const ModelDriver& driver : ModelRegistry::Drivers())
        if (driver.copyData && driver.restoreData && next < held.records.size())
            driver.restoreData(held.records[next++]);
}

bool Same(const Held& a, const Held& b) {
    for (int w = 0; w < kImageWords; ++w)
        if (a.shared.image.words[w].low != b.shared.image.words[w].low ||
            a.shared.image.words[w].high != b.shared.image.words[w].high)
            return false;
    return a.shared.blockStore == b.shared.blockStore && a.written == b.written;
}

// Data a partly read file would show through.
void FillData() {
    for (int w = 0; w < kImageWords; ++w) {
        Word(w).low = (w * 7 + 3) & 0xFF;
        Word(w).high = (w * 13 + 5) & 0xFF;
    }
    for (size_t b = 0; b < AppState().BlockStore.size(); ++b) AppState().BlockStore[b] = std::string(64, char(b));
    RmHubConfig() = NewRmHubConfig("AB Ethernet, ASCII, DF1");
    RmHubConfig().ipAddress = "10.20.30.40";
    RmHubConfig().routeCount = 1;
    Rm350Settings() = Rm350SettingsRecord();
    Rm350Settings().ipAddress = "10.9.8.7";
    Rm350Settings().socketTimeout = 77;
}

// A wizard's file interface with nothing but the body; it keeps a copy of
// everything a body may read into.
class BodyScreen : public FileScreen {
public:
    explicit BodyScreen(const CfgBody& body) : body_(body) {}
    QTimer* TimeOutTmr() override { return nullptr; }
    void Parameter_Setup_TK() override { ++shown; }
    void Parameter_Setup_RM() override { ++shown; }
    bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) override {
        return body_.save(modelName, typeText, file);
    }
    bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) override {
        return body_.open(modelName, typeText, file);
    }
    std::any CopyData() const override { return Current(); }
    void RestoreData(const std::any& copy) override { Restore(std::any_cast<const Held&>(copy)); }
    int shown = 0;

private:
    const CfgBody& body_;
};

// Files live in memory where the system has a memory file system; the
// folder goes when the process ends.
struct TempFolder {
    TempFolder() {
        std::string pattern =
            (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/zv-fuzz-cfg-XXXXXX");
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};
const std::string& Folder() {
    static const TempFolder folder;
    return folder.path;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opens `path` as the user would; -1 when it opened.
int16_t Open(BodyScreen& screen, testing::ScriptedSeam& seam, const CfgBody& body, const std::string& path) {
    seam.paths.push_back(path);
    return OpenSave::OpenConfigFile(screen, body.model, TypeText(body.model, body.variant));
}

// The first rule the body breaks with `opened` as the file; empty when it
// keeps them all.
#define ZV_RULE(condition, what)   \
    do {                           \
        if (!(condition)) {        \
            outcome.broken = what; \
            return outcome;        \
        }                          \
    } while (0)

Outcome RoundTrip(const CfgBody& body, const std::string& opened, const std::string& saved) {
    Outcome outcome{body.model, body.variant, false, std::string()};
    AppState().ModelName = body.model;
    AppState().SubModelName = body.variant;
    FillData();
    const Held before = Current();
    testing::ScriptedSeam seam;
    BodyScreen screen(body);
    if (Open(screen, seam, body, opened) != kTrue) {
        ZV_RULE(seam.messages.size() == 1 && screen.shown == 0, "a refused file gives one message");
        ZV_RULE(Same(Current(), before), "a refused file changes nothing");
        return outcome;
    }
    outcome.opened = true;
    ZV_RULE(seam.messages.empty() && screen.shown > 0, "an opened file is shown without a message");
    const Held read = Current();

    seam.paths.push_back(saved);
    ZV_RULE(OpenSave::SaveConfigFile(screen, body.model, TypeText(body.model, body.variant)) == kTrue,
            "an opened file saves");
    ZV_RULE(Same(Current(), read), "saving changes nothing");
    const std::string first = ReadFile(saved);

    FillData();
    ZV_RULE(Open(screen, seam, body, saved) == kTrue, "a saved file opens again");
    ZV_RULE(Same(Current(), read), "a saved file reads back to the same data");
    seam.paths.push_back(saved);
    ZV_RULE(OpenSave::SaveConfigFile(screen, body.model, TypeText(body.model, body.variant)) == kTrue,
            "it saves again");
    ZV_RULE(ReadFile(saved) == first, "and to the same bytes");
    ZV_RULE(seam.messages.empty(), "no message on the way");
    return outcome;
}

#undef ZV_RULE

}  // namespace

std::vector<Outcome> Run(const std::string& bytes) {
    std::vector<Outcome> outcomes;
    if (Folder().empty()) {
        outcomes.push_back({std::string(), std::string(), false, "no temporary folder"});
        return outcomes;
    }
    const std::string opened = Folder() + "/opened.cfg";
    const std::string saved = Folder() + "/saved.cfg";
    WriteFile(opened, bytes);
    for (const CfgBody& body : Bodies()) outcomes.push_back(RoundTrip(body, opened, saved));
    return outcomes;
}

}  // namespace zorvex::CfgRoundTrip
