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
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zorvex {

class DropDownList;

class Configuration_TK210 : public WizardFrame {
    Q_OBJECT
public:
    explicit Configuration_TK210(QWidget* parent = nullptr);

    void Parameter_Setup_TK() override;
    bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) override;
    bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) override;

    // Shows one of the three mapping sub-pages (what NextMappingCmd(k) and
    // BackMappingCmd(k) do).
    void ShowMappingFrame(int index);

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
    QWidget* BuildMappingPage();
    void SetTabOrder();
    void SelectDefaults();

    void DeviceTypeSelected(const QString& text);
    void PlcTypeSelected(const QString& text);
    void BroadcastSelected(const QString& text);
    void SpecificAddressClicked(bool checked);
    void MappingTextChanged(int slot, Tk210Map::MappingField field);
    void ShowFloatColumn(bool show);
    bool IsMaster() const;
    void ShowSlot(int slot, const Tk210Map::SlotDisplay& shown);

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
    std::array<QWidget*, 3> mappingFrames_{};
    std::array<QLabel*, 3> floatLbls_{};
    std::array<std::array<QLineEdit*, Tk210Map::kMappingFieldCount>, Tk210Map::kSlotCount> slotTexts_{};
    std::array<QCheckBox*, Tk210Map::kSlotCount> floatChks_{};
    std::vector<QWidget*> mappingButtons_;  // NextMappingCmd(0), BackMappingCmd(1), NextMappingCmd(1), BackMappingCmd(2)
    bool showingImage_ = false;
};

}  // namespace zorvex
