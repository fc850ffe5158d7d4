#pragma once
// Configuration_RMHUB: the RM-HUB's configuration wizard for both variants,
// over RmHubConfig. "AB Ethernet, ASCII, DF1": welcome, serial settings,
// Ethernet settings, Channel A and Channel B protocols, Ethernet protocol,
// routing table, EtherNet/IP clients, conversion, apply (pages 0-9).
// "AB Ethernet, Modbus": the same to the Ethernet protocol, then the node
// IP table, the mapping table and apply (pages 0-8).
//
// List choices store their codes at once; the text fields, the routes and
// the EtherNet/IP rows are taken into the record on Finish (the node IP
// rows, routes and EtherNet/IP rows also when their page is left or passed
// over). Finish refuses a value the blocks cannot hold before anything is
// sent or saved. An upload or an opened file writes the record and
// Parameter_Setup_RM shows it; a failed one puts the record back.
#include <memory>
#include <string>

#include "config/SettingsTable.h"
#include "models/rmhub/RmHubSettings.h"
#include "models/wizard/WizardFrame.h"

namespace zorvex {

class ConversionPage;
class EipClientPage;
class EthernetPage;
class MappingTablePage;
class NodeIpPage;
class RmHubChannelPage;
class RmHubEthProtoPage;
class RmHubSerialPage;
class SettingBindings;
class RoutingPage;

class Configuration_RMHUB : public WizardFrame {
    Q_OBJECT
public:
    explicit Configuration_RMHUB(QWidget* parent = nullptr);
    ~Configuration_RMHUB() override;

    void Parameter_Setup_RM() override;

protected:
    bool MayLeavePage(int16_t page) override;
    int16_t PageAfter(int16_t page) override;
    int16_t PageBefore(int16_t page) override;
    void PageShown(int16_t page) override;
    bool BuildConfiguration() override;

private:
    void SelectDefaults();
    // Sets a row's list or box to the value (a list's handlers run).
    void ShowRow(const RmHubSettings::ShownRow& shown);
    // The boxes' texts as Finish takes them.
    RmHubSettings::FieldTexts PageTexts() const;
    bool ChannelBEnabledShown() const;
    bool MasterShown() const;
    // The text field checks of the page Next leaves.
    bool FieldsOfPageFit(int16_t page);
    void CollectRoutesAndClients();
    void UpdateConversion();
    bool CollectNodeIps();
    bool GatewayFits();

    std::string variant_;
    bool modbus_;
    SettingsTable table_;
    std::unique_ptr<SettingBindings> lists_;
    RmHubSerialPage* serialPage_ = nullptr;
    EthernetPage* ethernetPage_ = nullptr;
    RmHubChannelPage* channelPages_[2] = {};
    RmHubEthProtoPage* ethProtoPage_ = nullptr;
    RoutingPage* routingPage_ = nullptr;
    EipClientPage* eipPage_ = nullptr;
    ConversionPage* conversionPage_ = nullptr;
    NodeIpPage* nodeIpPage_ = nullptr;
    MappingTablePage* mappingPage_ = nullptr;
    int16_t nextPage_ = 0;
};

}  // namespace zorvex
