#pragma once
// The RM-HUB wizard's own pages. Each builds its named controls; its lists
// are bound to the RM-HUB settings table through the wizard's
// SettingBindings (a choice stores its code at once, the wizard shows them); the table pages show RmHubConfig's rows
// and give their texts back for collecting (models/rmhub/RmHubTables.h).
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "models/rmhub/RmHubTables.h"
#include "models/rmhub/ui/RmHubTableHosts.h"
#include "models/wizard/WizardControls.h"
#include "models/wizard/WizardPage.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace zorvex {

class DropDownList;
class SettingBindings;

// SerComFrame: Channel A's five lists, Channel B's enable list and four lists.
class RmHubSerialPage : public WizardPage {
    Q_OBJECT
public:
    // Without `channelBOffered` EnableCHBLst, its label and the Channel B
    // heading are hidden.
    RmHubSerialPage(SettingBindings& lists, bool channelBOffered);
    // Channel B's four lists and labels, shown unless EnableCHBLst shows "False".
    void ShowChannelBFields();

private:
    DropDownList* enableChbLst_ = nullptr;
    std::vector<QWidget*> channelBFields_;
};

// SerProtoFrame(i): one channel's protocol with its DF1, ASCII and Modbus
// frames; the two channel pages are this one class with their names.
struct ChannelPageNames {
    int index;               // 0 Channel A, 1 Channel B
    QString titleLbl;        // "CHASerProtoTitleLbl(0)"
    QString channelLbl;      // "CHAProtoSettingsLbl(1)"
    QString channelCaption;  // "Channel A"
};
class RmHubChannelPage : public WizardPage {
    Q_OBJECT
public:
    RmHubChannelPage(SettingBindings& lists, const ChannelPageNames& names);
    QLineEdit* ModbusTimeoutText() const { return modbusTimeoutTxt_; }
    // The frame of the protocol the list shows; none for no selection.
    void ShowProtocolFrame(const QString& protocol);

private:
    void ShowTimeoutRow(const QString& mode);

    QFrame* df1Frame_ = nullptr;
    QFrame* asciiFrame_ = nullptr;
    QFrame* modbusFrame_ = nullptr;
    QLineEdit* modbusTimeoutTxt_ = nullptr;
    std::vector<QWidget*> timeoutRow_;
};

// EthProtoFrame.
class RmHubEthProtoPage : public WizardPage {
    Q_OBJECT
public:
    explicit RmHubEthProtoPage(SettingBindings& lists);
};

// Rows in a viewport of five, moved by a vertical scroll bar (480 twips a row).
class ScrollingRows {
public:
    ScrollingRows(QWidget* page, const QString& viewport, const QString& rows, const QString& scrollBar, int rowCount,
                  WizardControls::Place place);
    QWidget* Rows() const { return rows_; }
    // Small change 480, large change 2400, maximum n x 480 - 2400 above five rows, else 0.
    void AdjustScrollBar(int rowsInUse);
    QScrollBar* ScrollBar() const { return scroll_; }

private:
    QWidget* rows_ = nullptr;
    QScrollBar* scroll_ = nullptr;
};

// RoutingFrame ("AB Ethernet, ASCII, DF1", page 6): the routing table's
// twenty rows, edited by the Route and DelRoute dialogs (AddRouteCmd,
// EditRouteCmd, DelRouteCmd, ClrTableCmd), and the message timeout.
class RoutingPage : public WizardPage, public RouteTableHost {
    Q_OBJECT
public:
    // `channelBEnabled`: whether EnableCHBLst shows "True".
    explicit RoutingPage(std::function<bool()> channelBEnabled);
    ~RoutingPage() override;
    // Rows 1 to n from the record's routes, the others empty and not in use;
    // then the scroll range and MsgTimeOutTxt.
    void ShowRoutes();
    // The texts of the rows in use, slot order.
    std::vector<RmHubTables::RouteRow> RowsInUse() const;
    // ClrTableCmd: every row empty and not in use.
    void ClearTable();
    QLineEdit* MessageTimeoutText() const { return msgTimeOutTxt_; }

    RmHubTableEdit::RouteTable& RouteRows() override { return table_; }
    bool ChannelBEnabled() const override;
    // The rows' labels from the working copy, then the scroll range.
    void RouteRowsChanged() override;

private:
    std::function<bool()> channelBEnabled_;
    RmHubTableEdit::RouteTable table_;
    std::array<std::array<QLabel*, 6>, 21> rows_{};
    std::unique_ptr<ScrollingRows> scrolling_;
    QLineEdit* msgTimeOutTxt_ = nullptr;
};

// EIPClientSetupFrame ("AB Ethernet, ASCII, DF1", page 7).
class EipClientPage : public WizardPage {
    Q_OBJECT
public:
    EipClientPage();
    // The rows as they stand (address shown, box, slot text).
    std::array<RmHubTables::EipRow, 2> Rows() const;
    // CollectEipClients' rows: a row with an address is shown with it, its
    // box and slot; an empty one is hidden, unchecked, its slot "0".
    void ShowRows(const std::array<RmHubTables::EipRow, 2>& rows);
    // From the record (Parameter_Setup_RM): a client whose address is
    // neither empty nor 0.0.0.0 writes its row; which rows are visible is
    // left to the next CollectEipClients.
    void ShowClients();
    QLineEdit* SlotText(int i) const { return slotTxt_[static_cast<size_t>(i)]; }

private:
    void RoutingClicked(int i, bool checked);

    std::array<QLabel*, 2> addrLbl_{};
    std::array<QLabel*, 2> addrValLbl_{};
    std::array<QCheckBox*, 2> routingChk_{};
    std::array<QLabel*, 2> slotLbl_{};
    std::array<QLineEdit*, 2> slotTxt_{};
};

// ConversionFrame ("AB Ethernet, ASCII, DF1", page 8).
class ConversionPage : public WizardPage {
    Q_OBJECT
public:
    explicit ConversionPage(SettingBindings& lists);
    // ShowConversionFrames: the channels that need the conversion, Channel
    // A's (or the only one) in the upper place.
    void ShowFrames(bool channelA, bool channelB);
    QLineEdit* FileText(int i) const { return fileTxt_[static_cast<size_t>(i)]; }
    QLineEdit* ElementText(int i) const { return wordTxt_[static_cast<size_t>(i)]; }

private:
    std::array<QFrame*, 2> frames_{};
    std::array<QLineEdit*, 2> fileTxt_{};
    std::array<QLineEdit*, 2> wordTxt_{};
};

// NodeIpFrame ("AB Ethernet, Modbus", page 6): ten editable rows.
class NodeIpPage : public WizardPage {
    Q_OBJECT
public:
    NodeIpPage();
    std::vector<RmHubTables::NodeIpRow> Rows() const;
    // Rows 1 to nodeIpCount from the record, the others empty.
    void ShowRows();
    // NodeIpClrTablCmd: every box empty.
    void ClearTable();

private:
    std::array<QLineEdit*, 11> nodeTxt_{};
    std::array<QLineEdit*, 11> ipTxt_{};
};

// AbModMappingFrame ("AB Ethernet, Modbus", page 7): the mapping table's
// twenty rows of seven labels, edited by the ABModMapping dialog (AddMapCmd,
// EditMapCmd, DelMapCmd, ClrMapTableCmd).
class MappingTablePage : public WizardPage, public MapTableHost {
    Q_OBJECT
public:
    MappingTablePage();
    ~MappingTablePage() override;
    // UpdateAbModMapTableFromData: rows 1 to mapCount, the others empty,
    // then the scroll range.
    void ShowRows();
    // ClrMapTableCmd: every row empty, the records cleared, mapCount 0.
    void ClearTable();

    RmHubTableEdit::MapTable& MapRows() override { return table_; }
    // The rows' labels from the working copy, then the scroll range.
    void MapRowsChanged() override;

private:
    RmHubTableEdit::MapTable table_;
    std::array<std::array<QLabel*, 7>, 21> rows_{};
    std::unique_ptr<ScrollingRows> scrolling_;
};

}  // namespace zorvex
