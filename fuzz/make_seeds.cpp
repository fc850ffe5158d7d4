// Writes the harnesses' seeds into the folder given (fuzz/seeds): .cfg files
// as the program saves them, and the replies zorvex-gwsim sends to image and
// block uploads, in each harness's input layout.
//     fuzz_make_seeds fuzz/seeds
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/ProductCatalogue.h"
#include "config/CfgFile.h"
#include "config/OpenSave.h"
#include "config/ParameterImage.h"
#include "link/Frames.h"
#include "link/modCOMM.h"
#include "models/registry/RegisterModels.h"
#include "models/rm350/Rm350Map.h"
#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/RmHubFile.h"
#include "models/tk210/Tk210Map.h"
#include "models/tk230/Tk230Map.h"
#include "models/tkcard/TkcardMap.h"
#include "models/tkfamily/TkFamilyMap.h"
#include "tests/support/SimProcess.h"

namespace {

using namespace zorvex;
namespace fs = std::filesystem;

// Creates the missing parent folders first, so the seed folder need not exist beforehand.
// Truncating lets a rerun replace an old seed even when the new one is shorter, and binary mode
// keeps reply bytes such as 0x0A unaltered.
void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
}

// What the simulator sends after `request`, until it has been quiet for 300 ms.
std::string Exchange(int32_t port, const std::string& request) {
    modCOMM::CommWrite(port, request);
    std::string reply;
    auto quietSince = std::chrono::steady_clock::now();
    // The 300 ms count from the last bytes received, not from the request, so a long reply is
    // never cut by a total limit. A simulator that says nothing gives an empty string after 300
    // ms.
    while (std::chrono::steady_clock::now() - quietSince < std::chrono::milliseconds(300)) {
        std::string data;
        if (modCOMM::CommRead(port, data, 1024) > 0) {
            reply += data;
            quietSince = std::chrono::steady_clock::now();
        }
        // Gives up the processor between reads, so that polling an idle port does not spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return reply;
}

// Fills port only once the simulator has started, because the number comes from it. False means
// either that the simulator did not start or that the port did not open. The caller keeps sim
// alive while it uses the port and closes the port itself.
bool OpenSim(testing::SimProcess& sim, int32_t& port) {
    if (!sim.Start()) return false;
    port = sim.comNumber();
    return modCOMM::CommOpen(port, modCOMM::PortName(port), modCOMM::SettingsText(AppState().LinkSpeedText)) == 0;
}

// The file the program saves for `model` from its data as it stands.
std::string SavedFile(const std::string& model, bool (*save)(const std::string&, const std::string&, CfgWriter&),
                      const std::string& variant = "") {
    // The save function reads the model's shared data, so the caller must have set that up first;
    // variant only goes into the type text.
    CfgWriter writer;
    save(model, TypeText(model, variant), writer);
    return writer.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
    zorvex::RegisterModels();
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds SEED-FOLDER\n");
        return 2;
    }
    const fs::path seeds(argv[1]);

    // Files: each model's defaults, and the TK210's with mapping slots filled.
    Tk210Map::LoadDefaultImage();
    Tk210Map::SetFixedWords();
    Write(seeds / "cfg" / "tk210-default.cfg", SavedFile("TK210", &TkFamilyMap::SaveFile));
    // Works on the default image still in place from the file above. Slot 0 gets 1 to 50 in file
    // 7, slot 1 gets 101 to 150 in file 8, slot 2 gets 201 to 250 in file 9; only slot 1 has the
    // float flag set.
    for (int slot = 0; slot < 3; ++slot) {
        TkFamilyMap::EncodeMapping(slot, TkFamilyMap::MappingField::Start, std::to_string(100 * slot + 1));
        TkFamilyMap::EncodeMapping(slot, TkFamilyMap::MappingField::End, std::to_string(100 * slot + 50));
        TkFamilyMap::EncodeMapping(slot, TkFamilyMap::MappingField::File, std::to_string(7 + slot));
        TkFamilyMap::EncodeMapping(slot, TkFamilyMap::MappingField::Word, "0");
        TkFamilyMap::EncodeFloat(slot, slot % 2);
    }
    Write(seeds / "cfg" / "tk210-mapped.cfg", SavedFile("TK210", &TkFamilyMap::SaveFile));
    // The models share one image, so without this the TK210 mappings would carry over into the
    // TK230 file.
    ClearImage();  // every TK230 default is 0
    Tk230Map::SetFixedWords();
    Write(seeds / "cfg" / "tk230-default.cfg", SavedFile("TK230", &TkFamilyMap::SaveFile));
    ClearImage();
    TkcardMap::StoreOpeningBytes();
    TkcardMap::SetFixedWords();
    Write(seeds / "cfg" / "tkcard-default.cfg", SavedFile("TKCARD", &TkcardMap::SaveFile));
    ClearImage();
    Rm350Map::SetFixedWords();
    // A fresh record leaves the address and mask below as the only settings that differ from its
    // defaults.
    Rm350Settings() = Rm350SettingsRecord();
    Rm350Settings().ipAddress = "192.168.1.10";
    Rm350Settings().subnetMask = "255.255.255.0";
    Write(seeds / "cfg" / "rm350-ethernet.cfg", SavedFile("RM350", &Rm350Map::SaveFile));
    const std::pair<const char*, const char*> variants[] = {{"AB Ethernet, ASCII, DF1", "rmhub-df1-new.cfg"},
                                                            {"AB Ethernet, Modbus", "rmhub-modbus-new.cfg"}};
    for (const auto& [variant, name] : variants) {
        // Replaces the whole configuration, so nothing from the first variant reaches the second
        // one's file.
        RmHubConfig() = NewRmHubConfig(variant);
        Write(seeds / "cfg" / name, SavedFile("RM-HUB", &RmHubFile::SaveFile, variant));
    }

    // Numbers as the boxes and files hold them.
    const std::vector<std::string> numbers = {"0",         "255",        "-32768",      "65535.5",     "2.5",
                                              "1.5E3",     "2.5D-1",     "&HFFFF",      "&o777",       " 1 2 3",
                                              "1e400",     "4294967295", "-2147483648", "-2147483649", "192.168.0.1",
                                              " 10.0.0.1", "1.2.3.4.5",  "254.6.0.1.5"};
    // The position in the list names the file: "0" goes to number-0.txt and "254.6.0.1.5" to
    // number-17.txt, so inserting a value shifts the names after it. No newline is added, as it
    // would become part of the input.
    for (size_t i = 0; i < numbers.size(); ++i)
        Write(seeds / "numbers" / ("number-" + std::to_string(i) + ".txt"), numbers[i]);

    // Image uploads: byte 0 is the model's place in the harness's list.
    const std::vector<std::pair<std::string, std::string>> imageModels = {
        {"TK210Cmd", "TK210"}, {"TK230Cmd", "TK230"}, {"TKCARDCmd", "TKCARD"}, {"RM350Cmd", "RM350"}};
    // The index becomes byte 0 of the seed, so the order of imageModels must match the harness's
    // list.
    for (size_t i = 0; i < imageModels.size(); ++i) {
        ApplyCatalogueEntry(*FindCatalogueEntry(imageModels[i].first));
        testing::SimProcess sim({"--model", imageModels[i].second});
        int32_t port = 0;
        if (!OpenSim(sim, port)) return 1;
        const std::string reply = Exchange(port, Frames::kUploadRequest);
        // Acknowledges after the whole reply has been read, as UploadImage does.
        modCOMM::CommWrite(port, std::string(1, static_cast<char>(Frames::kAck)));
        modCOMM::CommClose(port);
        // For TK230 the seed is byte 1 followed by the reply exactly as received, with its start,
        // length, header and trailer.
        Write(seeds / "image_upload" / (imageModels[i].second + ".bin"), std::string(1, static_cast<char>(i)) + reply);
    }

    // Block uploads: byte 0 picks the list, then a length byte and the reply
    // for each block.
    struct BlockModel {
        // Catalogue entries to apply, in order: the RM-HUB ones name the model, then the variant.
        // They must agree with args, which start the simulator as the same model.
        std::vector<std::string> entries;
        std::vector<std::string> args;
        std::string name;
    };
    const std::vector<BlockModel> blockModels = {{{"RM350Cmd"}, {"--model", "RM350"}, "RM350"},
                                                 {{"RMHUBCmd", "ABEthAsciiDf1ModelCmd"},
                                                  {"--model", "RM-HUB", "--variant", "AB Ethernet, ASCII, DF1"},
                                                  "RMHUB-DF1"},
                                                 {{"RMHUBCmd", "ABEthModbusModelCmd"},
                                                  {"--model", "RM-HUB", "--variant", "AB Ethernet, Modbus"},
                                                  "RMHUB-Modbus"}};
    for (size_t i = 0; i < blockModels.size(); ++i) {
        for (const std::string& entry : blockModels[i].entries) ApplyCatalogueEntry(*FindCatalogueEntry(entry));
        testing::SimProcess sim(blockModels[i].args);
        int32_t port = 0;
        if (!OpenSim(sim, port)) return 1;
        std::string input(1, static_cast<char>(i));
        AppStateRecord& s = AppState();
        // BlockList[0] is the count, so the block numbers start at index 1.
        for (size_t b = 1; b <= static_cast<size_t>(s.BlockList[0]); ++b) {
            s.BlockPrefixByte = 0;
            s.BlockSuffixByte = 0;
            // BuildDeviceFrame takes the block's fields from AppState, so they must be set before
            // each request.
            s.BlockNumber = s.BlockList[b];
            s.BlockLength = 64;
            // Collects the acknowledgement together with the block: 1 + 66 = 67 bytes for a block
            // that is read normally.
            const std::string reply = Exchange(port, Frames::BuildDeviceFrame(Frames::kCmdBlockRead));
            // One byte holds lengths up to 255. A silent block is stored as a 0 with nothing after
            // it, which keeps the later blocks in step.
            input += static_cast<char>(reply.size());
            input += reply;
        }
        // Sent once after the last block, closing the exchange as UploadBlocks does.
        modCOMM::CommWrite(port, Frames::kEndOfBlocks);
        modCOMM::CommClose(port);
        Write(seeds / "block_upload" / (blockModels[i].name + ".bin"), input);
    }
    return 0;
}
