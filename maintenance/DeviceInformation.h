#pragma once
// DeviceInformation: the RM350's answer to "who are you" and the exchange
// that asks it. Plain code; the screen maintenance/ui/DeviceInfo shows the
// fields.
//
// Principles of operation
// -----------------------
// * The exchange. A5 DD asks; the gateway acknowledges with 0x06 within
//   2000 ms and sends the identity record; each 0xDD that follows brings
//   the next record (network, product model, firmware version, firmware
//   date). Each record is read for 50 ms plus its own wire time at
//   LinkSpeedText (10 bits a byte, rounded up to the millisecond: 59, 57,
//   184, 59 and 67 ms at 19200 bit/s), so that the 256-byte model text
//   never spills into the records after it. A read ends with the bytes that
//   arrived; its result is not examined.
// * One opening: ConfigMod::OpenForExchange (CommOpen and CommReset). A port
//   another screen holds (the Offline Manager's) is not touched at all; the
//   exchange fails at once with the time-out's message. A port that does not
//   open fails at once with the port message and the driver's error text.
// * Busy: the whole exchange is one transfer (Busy::TransferScope).
//
// Functions
// ---------
// Exchange(screen, records)
//     TransferFailed := 0; TimeOutTmr 2000 ms; opens, writes A5 DD, waits
//     for 0x06, then reads the five records (0xDD before each of the last
//     four) and closes.
//       acknowledged                 true; the records hold what arrived
//       no 0x06 within 2000 ms       false; "A timeout or error has occured
//                                    while communicating to the " +
//                                    ModelName, "Error!"; TransferFailed -1;
//                                    port closed
//       port held                    false; the same message and flag; the
//                                    port untouched
// Decode(records)
//     The shown fields; a field whose bytes did not all arrive is empty;
//     texts end at their first NUL.
#include <cstdint>
#include <string>
#include <vector>

namespace zorvex {
class TimedScreen;

namespace DeviceInformation {

// The request, and the byte that asks for each record after the first.
inline const std::string kRequest = "\xA5\xDD";
constexpr char kNextRecord = '\xDD';

// The records' sizes, in the order they are read.
constexpr int32_t kIdentityBytes = 16;
constexpr int32_t kNetworkBytes = 12;
constexpr int32_t kProductModelBytes = 256;
constexpr int32_t kFirmwareVersionBytes = 16;
constexpr int32_t kFirmwareDateBytes = 32;

struct Records {
    std::string identity;
    std::string network;
    std::string productModel;
    std::string firmwareVersion;
    std::string firmwareDate;
};

// What the screen shows, in the order it is filled.
struct Fields {
    std::string serial;        // bytes 1-3, least significant first, decimal
    std::string hardware;      // byte 4 "-" bytes 5-6 (least significant first)
    std::string distributor;   // byte 10's brand
    std::string emac;          // bytes 11-16, "00-0A-1B-2C-3D-4E"
    std::string ipAddress;     // network bytes 4.3.2.1
    std::string subnetMask;    // 8.7.6.5
    std::string gateway;       // 12.11.10.9
    std::string productModel;  // the texts up to their first NUL (8-bit)
    std::string firmwareVersion;
    std::string firmwareDate;
};

// The distributor brand of a code: 0 "Varnholt" ... 6 "Obelan"; empty for
// any other code.
std::string BrandText(int32_t code);

Fields Decode(const Records& records);

// How the fields are shown, in order: each row's label (objectName and
// caption), its box's objectName and its field; a row that begins a group
// names the group's heading label and caption (the others leave them null).
struct FieldRow {
    const char* headingLabel;
    const char* heading;
    const char* label;
    const char* caption;
    const char* box;
    std::string Fields::*field;
};
const std::vector<FieldRow>& FieldRows();

// 50 ms plus the wire time of `bytes` at `linkSpeedText` bit/s (10 bits a
// byte, rounded up); 50 ms for a speed that reads as none.
int32_t ReadTimeMs(int32_t bytes, const std::string& linkSpeedText);

[[nodiscard]] bool Exchange(TimedScreen& screen, Records& records);

}  // namespace DeviceInformation
}  // namespace zorvex
