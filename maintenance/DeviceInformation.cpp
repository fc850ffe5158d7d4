/*
 * Fetches a gateway's identity, network and firmware records over the serial port and turns them
 * into text for display. Exchange does the link work on AppState's port: open, request,
 * acknowledgement, five records in a fixed order, close. Decode needs no link and works on
 * whatever arrived, leaving a field empty when its bytes are missing. FieldRows ties each decoded
 * field to the names and captions that show it.
 */
#include "maintenance/DeviceInformation.h"

#include <QTimer>

#include "app/state/AppState.h"
#include "app/state/Busy.h"
#include "app/state/ScreenInterfaces.h"
#include "config/DottedAddress.h"
#include "config/NumberConversion.h"
#include "config/SubsText.h"
#include "link/ConfigMod.h"
#include "link/RMComSubs.h"
#include "link/modCOMM.h"

namespace zorvex::DeviceInformation {

namespace {

constexpr int32_t kAckWaitMs = 2000;
constexpr int32_t kRecordWaitMs = 50;

// Positions count from 1, so 0 is not allowed, and the caller checks Arrived first. The cast keeps
// bytes from 0x80 up from turning negative.
int32_t At(const std::string& record, size_t position) { return static_cast<unsigned char>(record[position - 1]); }

// Whether bytes first..last (counted from 1) arrived.
bool Arrived(const std::string& record, size_t last) { return record.size() >= last; }

// Four bytes counted from 1, last octet first, as a dotted address.
std::string ReversedAddress(const std::string& record, size_t first) {
    if (!Arrived(record, first + 3)) return std::string();
    return DottedAddress::Text(At(record, first + 3), At(record, first + 2), At(record, first + 1), At(record, first));
}

// Without a NUL, find returns npos and the whole text is kept.
std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace

std::string BrandText(int32_t code) {
    static const char* const brands[] = {"Varnholt",           "Tarnwell", "Sallow Link", "Maritech Solutions",
                                         "Halvorn Automation", "KPF",      "Obelan"};
    // The 7 is the length of the table above and has to change with it; other codes give an empty
    // text.
    return code >= 0 && code < 7 ? brands[code] : "";
}

Fields Decode(const Records& records) {
    Fields f;
    const std::string& id = records.identity;
    // Low byte first: 57, 48, 1 gives 57 + 12288 + 65536 = 77881.
    if (Arrived(id, 3)) f.serial = std::to_string(At(id, 1) + 256 * At(id, 2) + 65536 * At(id, 3));
    // Bytes 2, 44, 1 give "2-300": the first stands alone, the other two form a number, low byte
    // first.
    if (Arrived(id, 6)) f.hardware = std::to_string(At(id, 4)) + "-" + std::to_string(At(id, 5) + 256 * At(id, 6));
    if (Arrived(id, 10)) f.distributor = BrandText(At(id, 10));
    if (Arrived(id, 16)) {
        for (size_t i = 11; i <= 16; ++i) f.emac += (i > 11 ? "-" : "") + Subs::ByteToHex(At(id, i));
    }
    // Each address is tested separately, so a network record of 8 bytes still gives the first two
    // and leaves the gateway empty.
    f.ipAddress = ReversedAddress(records.network, 1);
    f.subnetMask = ReversedAddress(records.network, 5);
    f.gateway = ReversedAddress(records.network, 9);
    f.productModel = UpToNul(records.productModel);
    f.firmwareVersion = UpToNul(records.firmwareVersion);
    f.firmwareDate = UpToNul(records.firmwareDate);
    return f;
}

// Allows 10 bits a byte on the line, rounded up, plus a fixed 50 ms: 100 bytes at 9600 take 105
// ms, so 155. A speed that is not a positive number gets the 50 ms alone, which also avoids
// dividing by zero. The product is 64-bit because 32 bits would overflow above 214748 bytes.
int32_t ReadTimeMs(int32_t bytes, const std::string& linkSpeedText) {
    const int32_t speed = NumberConversion::ToInt32(linkSpeedText).value_or(0);
    if (speed <= 0) return kRecordWaitMs;
    const int64_t bitMs = static_cast<int64_t>(bytes) * 10 * 1000;
    return kRecordWaitMs + static_cast<int32_t>((bitMs + speed - 1) / speed);
}

// True means that the gateway acknowledged the request, not that every record is complete.
// TransferFailed is cleared at the start and set on both failure paths.
bool Exchange(TimedScreen& screen, Records& records) {
    Busy::TransferScope busy;
    AppStateRecord& s = AppState();
    s.TransferFailed = kFalse;
    QTimer* timer = screen.TimeOutTmr();
    // Stopped first so that a run left from an earlier wait cannot fire into this exchange.
    timer->stop();
    timer->setInterval(kAckWaitMs);

    auto fail = [&s] {
        ConfigMod::ShowTransferFailure();
        s.TransferFailed = kTrue;
        return false;
    };
    if (const ConfigMod::Opening opening = ConfigMod::OpenForExchange(); opening != ConfigMod::Opening::Opened) {
        ConfigMod::ShowOpeningFailure(opening);
        s.TransferFailed = kTrue;
        return false;
    }
    modCOMM::CommWrite(s.ComPortNumber, kRequest);
    // The write's result is not looked at, so a request that did not go out shows up here as a
    // missing acknowledgement. The port is open by now, so this path has to close it.
    if (RMComSubs::WaitForAck(screen) != 0) {
        fail();
        modCOMM::CommClose(s.ComPortNumber);
        return false;
    }
    struct Read {
        std::string* record;
        int32_t bytes;
    };
    // The order is that of the conversation: nothing in a record is checked to tell which one it
    // is, so moving a row would put bytes under the wrong name.
    const Read reads[] = {{&records.identity, kIdentityBytes},
                          {&records.network, kNetworkBytes},
                          {&records.productModel, kProductModelBytes},
                          {&records.firmwareVersion, kFirmwareVersionBytes},
                          {&records.firmwareDate, kFirmwareDateBytes}};
    for (const Read& read : reads) {
        // The identity record follows the acknowledgement unasked; each later one is sent for with
        // kNextRecord.
        if (read.record != &records.identity) modCOMM::CommWrite(s.ComPortNumber, std::string(1, kNextRecord));
        timer->setInterval(ReadTimeMs(read.bytes, s.LinkSpeedText));
        // Emptied first so that bytes of an earlier exchange cannot pass for new ones when little
        // or nothing arrives.
        read.record->clear();
        RMComSubs::ReadBytes(*read.record, read.bytes, screen);
    }
    modCOMM::CommClose(s.ComPortNumber);
    return true;
}

const std::vector<FieldRow>& FieldRows() {
    // Built on the first call and kept, so the returned reference stays valid. A row with two
    // leading nullptrs belongs to the heading above it, so the order of rows matters. The member
    // pointer picks the row's text out of any Fields.
    static const std::vector<FieldRow> rows = {
        {"IdentityLbl", "Device", "SerialLbl", "Serial Number", "SerialTxt", &Fields::serial},
        {nullptr, nullptr, "HardwareLbl", "Hardware Model", "HardwareTxt", &Fields::hardware},
        {nullptr, nullptr, "DistributorLbl", "Distributor", "DistributorTxt", &Fields::distributor},
        {"EthernetLbl", "Ethernet", "EMACLbl", "EMAC Address", "EMACTxt", &Fields::emac},
        {nullptr, nullptr, "IPAddrLbl", "IP Address", "IPAddrTxt", &Fields::ipAddress},
        {nullptr, nullptr, "SubnetLbl", "Subnet Mask", "SubnetTxt", &Fields::subnetMask},
        {nullptr, nullptr, "GatewayLbl", "Default Gateway", "GatewayTxt", &Fields::gateway},
        {"FirmwareLbl", "Firmware", "ProductModelLbl", "Product Model", "ProductModelTxt", &Fields::productModel},
        {nullptr, nullptr, "ProductFirmwareVerLbl", "Version", "ProductFirmwareVerTxt", &Fields::firmwareVersion},
        {nullptr, nullptr, "ProductFirmwareDateLbl", "Date", "ProductFirmwareDateTxt", &Fields::firmwareDate},
    };
    return rows;
}

}  // namespace zorvex::DeviceInformation
