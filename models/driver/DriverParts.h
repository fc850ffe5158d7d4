#pragma once
// What several models' drivers share: the shown settings of a settings
// table, the Ethernet page's checks and text boxes, the refusal message,
// the image and block downloads, the facts of a model that sends its
// image, the copy of a model's data and its record. Plain code.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "config/ConfigurationCopy.h"
#include "config/SettingsTable.h"
#include "models/driver/ModelDriver.h"

namespace zorvex::DriverParts {

// Shows a refusal as the wizard's Finish does (critical icon, "Error!").
void Refuse(const std::string& message);
// The rows of a settings table with their shown values, in page order (the
// table's order within a page).
DriverSettings TableSettings(const SettingsTable& table);
// Orders settings by page, keeping the order within a page.
void SortByPage(DriverSettings& settings);
// The Ethernet page's check of its three addresses (with DHCP disabled).
bool EthernetAddressesPass(const std::string& ip, const std::string& subnet, const std::string& gateway);
// The Ethernet page's four text boxes.
void AddEthernetTexts(DriverSettings& settings, int page, const std::string& ip, const std::string& subnet,
                      const std::string& gateway, const std::string& socketTimeout);
// The facts of a model whose configuration is one image of `words` words
// after a 12-byte upload header, written without the downloading dialog,
// with the Offline Manager below Configure (text only, in chunks of 512);
// its wizard, type text and the rest are the model's to set.
ModelFacts ImageModelFacts(const std::string& linkSpeed, std::vector<std::string> leds, int32_t words);
bool ImageDownload(TransferScreen& screen, DownloadOption option);

// The copy of a model's data that a failed open or upload puts back: the
// image and the block store, and the model's record (`record()`).
template <typename Record, Record& (*record)()>
struct RecordCopy {
    ConfigurationCopy configuration;
    Record data;

    static std::any Take() { return RecordCopy{CopyConfiguration(), record()}; }
    static void PutBack(const std::any& copy) {
        if (const auto* c = std::any_cast<RecordCopy>(&copy)) {
            RestoreConfiguration(c->configuration);
            record() = c->data;
        }
    }
};
bool BlocksDownload(TransferScreen& screen, DownloadOption option);

}  // namespace zorvex::DriverParts
