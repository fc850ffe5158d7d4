#pragma once
// Configuration_TK210: the TK210's configuration wizard, five pages over the
// TK210 map of the ParameterImage: welcome / open, serial settings, protocol
// settings, address mapping (40 slots on three sub-pages), apply. Every
// control change is written into the image at once; an upload or an opened
// file writes the image and Parameter_Setup_TK shows it on the controls.
#include <array>

#include "models/tk210/Tk210Map.h"
#include "models/wizard/WizardFrame.h"

class QCheckBox;
class QRadioButton;

namespace zorvex {

class DropDownList;
class MappingPage;

class Configuration_TK210 : public WizardFrame {
    Q_OBJECT
public:
    explicit Configuration_TK210(QWidget* parent = nullptr);

    void Parameter_Setup_TK() override;
    bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) override;
    bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) override;

protected:
    bool MayLeavePage(int16_t page) override;
    int16_t PageAfter(int16_t page) override;
    int16_t PageBefore(int16_t page) override;
    void PageShown(int16_t page) override;
    bool BuildConfiguration() override;

private:
    QWidget* BuildSerialPage();
    QWidget* BuildProtocolPage();
    QWidget* BuildSlavePanel(QWidget* parent);
    QWidget* BuildMasterPanel(QWidget* parent);
    void SetTabOrder();
    void SelectDefaults();

    void DeviceTypeSelected(const QString& text);
    void PlcTypeSelected(const QString& text);
    void BroadcastSelected(const QString& text);
    void SpecificAddressClicked(bool checked);
    bool IsMaster() const;

    std::array<DropDownList*, 6> chaLists_{};
    std::array<DropDownList*, 6> chbLists_{};
    DropDownList* stationAddrLst_ = nullptr;
    DropDownList* errorModeLst_ = nullptr;
    DropDownList* deviceTypeLst_ = nullptr;
    DropDownList* protocolLst_ = nullptr;
    DropDownList* plcTypeLst_ = nullptr;
    DropDownList* broadcastEnableLst_ = nullptr;
    DropDownList* broadcastStartLst_ = nullptr;
    DropDownList* broadcastEndLst_ = nullptr;
    QCheckBox* specificAddrChk_ = nullptr;
    DropDownList* specificAddrLst_ = nullptr;
    std::array<QRadioButton*, 3> decodingOpts_{};
    QWidget* modSlaveFrame_ = nullptr;
    QWidget* modMasterFrame_ = nullptr;
    std::vector<QWidget*> broadcastRangeControls_;
    MappingPage* mappingPage_ = nullptr;
};

}  // namespace zorvex
