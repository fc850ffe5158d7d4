#pragma once
// Configuration_RMHUB: the RM-HUB's configuration wizard, over RmHubConfig.
// Each variant is a page list over the shared page classes of RmHubPages:
// "AB Ethernet, ASCII, DF1": welcome, serial settings, Ethernet settings,
// Channel A and Channel B protocols, Ethernet protocol, routing table,
// EtherNet/IP clients, conversion, apply (pages 0-9). "AB Ethernet, Modbus":
// the same to the Ethernet protocol (Channel A's serial settings only), then
// the node IP table, the mapping table and apply (pages 0-8). Each listed
// page brings its rules: when it is shown (Channel B's page while
// EnableCHBLst shows "True", the node IP page unless Channel A is a Modbus
// master, the EtherNet/IP client page while a route makes a client, the
// conversion page while a channel needs one), its check when Next leaves it
// and what Next takes in from it, also when it passes over it.
//
// List choices store their codes at once; the text fields, the routes and
// the EtherNet/IP rows are taken into the record on Finish (the node IP
// rows, routes and EtherNet/IP rows also when their page is left or passed
// over). Finish refuses a value the blocks cannot hold before anything is
// sent or saved. An upload or an opened file writes the record and
// Parameter_Setup_RM shows it; a failed one puts the record back.
#include <memory>
#include <string>
#include <vector>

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

    // The pages a variant lists (one page class each; the serial page has
    // its variant's forms).
    enum class PageKind {
        Serial,            // SerComFrame with Channel B's lists
        SerialChannelA,    // SerComFrame with Channel A's lists only
        Ethernet,          // EthComFrame
        ChannelA,          // SerProtoFrame(0)
        ChannelB,          // SerProtoFrame(1)
        EthernetProtocol,  // EthProtoFrame
        Routing,           // RoutingFrame
        EipClients,        // EIPClientSetupFrame
        Conversion,        // ConversionFrame
        NodeIps,           // NodeIpFrame
        Mapping,           // AbModMappingFrame
    };
    struct ListedPage {
        PageKind page;
        const char* menuLabel;  // the left-hand menu label the page lights
    };
    using PageList = std::vector<ListedPage>;

protected:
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
    // Builds the listed page and adds it as page `number` with its rules.
    void AddListedPage(PageKind page, int16_t number);
    // The text field checks of the page Next leaves.
    bool FieldsOfPageFit(int16_t page);
    // The Ethernet page's check: the addresses (DHCP disabled), the
    // gateway, then its boxes.
    bool EthernetFieldsPass(int16_t page);
    void CollectRoutesAndClients();
    void UpdateConversion();
    // Leaving or passing over the EtherNet/IP client page: the conversion
    // flags, and the conversion page's frames when one is needed.
    void ReckonConversion();
    bool CollectNodeIps();
    bool GatewayFits();

    std::string variant_;
    bool modbus_;
    const PageList& pages_;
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
};

}  // namespace zorvex
