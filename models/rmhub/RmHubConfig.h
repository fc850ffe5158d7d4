#pragma once
// The RM-HUB's configuration record: one for the whole run, shared by both
// variants, every opening of the wizard and its table pages. Plain data; the
// blocks are built from it and taken apart into it by RmHubBlocks.h, its
// .cfg body is RmHubFile.h, and the wizard's lists, text fields and tables
// are coded by RmHubSettings.h and RmHubTables.h.
//
// Numbers are held as 32-bit integers so that a value a hand-edited file or
// a gateway gives stays in the record as it is until the user changes it;
// Finish refuses a value that does not fit its block bytes
// (RmHubBlocks::OutOfRangeMessage). Tables are numbered as their slots:
// route[1..20], map[1..20], nodeIp[1..10], peer[1..10] (element 0 unused).
#include <array>
#include <cstdint>
#include <string>

namespace zorvex {

// The two variant texts (AppState's SubModelName, the files' type text).
inline const char* const kRmHubAsciiVariant = "AB Ethernet, ASCII, DF1";
inline const char* const kRmHubModbusVariant = "AB Ethernet, Modbus";

namespace RmHub {

constexpr int kMaxRoutes = 20;
constexpr int kMaxMaps = 20;
constexpr int kMaxNodeIps = 10;
constexpr int kMaxPeers = 10;
constexpr int kEipClients = 3;  // only entries 0 and 1 travel and are saved
constexpr int32_t kPeerPort = 2222;

// Port codes of a route.
constexpr int32_t kPortChannelA = 255;
constexpr int32_t kPortChannelB = 254;
constexpr int32_t kPortEthernet = 0;
// Protocol codes of a channel and of a route.
constexpr int32_t kProtocolDf1 = 0;
constexpr int32_t kProtocolModbus = 1;
constexpr int32_t kProtocolAscii = 3;
constexpr int32_t kProtocolAbEthernet = 4;
constexpr int32_t kProtocolEthernetIp = 5;

// The DF1 flag bits.
constexpr int32_t kDf1HalfDuplexBit = 1;
constexpr int32_t kDf1CrcBit = 2;

// Block 10 holds each channel's conversion half in 16 bytes (channel A's
// first), d0 of a half its node.
constexpr int kConversionHalfBytes = 16;

bool IsModbusVariant(const std::string& variant);
bool IsAsciiVariant(const std::string& variant);

}  // namespace RmHub

struct RmHubChannel {
    int32_t baudRate = 9600;
    int32_t dataBits = 8;
    int32_t stopBits = 1;
    int32_t parityCode = 2;  // 0 Even, 1 Odd, 2 None
    int32_t handshake = 0;   // 0 No, 1 Yes (Channel B's is carried unchanged)
};

struct EipClientEntry {
    std::string ipAddress;
    int32_t routingRequired = 0;  // 1: through a module in a chassis slot
    int32_t controllerSlot = 0;   // meaningful only when routingRequired is 1
};

struct RouteEntry {
    int32_t srcProtocol = 0;
    int32_t srcPort = 0;
    int32_t dstLow = 0;
    int32_t dstHigh = 0;
    int32_t dstProtocol = 0;
    int32_t dstPort = 0;
    std::string ipAddress;  // empty unless the destination is Ethernet
};

struct ConversionEntry {
    int32_t node = 0;
    int32_t file = 0;
    int32_t element = 0;
    int32_t fileType = 3;  // 0 Integer, 3 String
    int32_t function = 0;  // 0 Typed Write, 1 Protected Typed Logical Write
};

struct MapEntry {
    int32_t lowAddress = 0;
    int32_t highAddress = 0;
    int32_t modbusReference = 0;  // 0 0X, 1 1X, 3 3X, 4 4X
    int32_t modbusStart = 0;      // zero-based within the reference
    int32_t abFile = 0;
    int32_t abWord = 0;
    int32_t abFunction = 0;  // 0 Prot Typed R/W, 1 Typed R/W, 2 Word Range R/W
    int32_t dataPoints = 0;
    int32_t dataType = 0;  // 0 Integer, 1 Binary, 3 Floating Pt
};

struct NodeIpEntry {
    int32_t slaveId = 0;
    std::string ipAddress;
};

struct PeerEntry {
    std::string ipAddress;
    int32_t port = RmHub::kPeerPort;
};

struct RmHubConfigRecord {
    std::array<RmHubChannel, 2> channel{};  // 0 Channel A, 1 Channel B
    int32_t channelBEnabled = 0;
    std::array<int32_t, 2> protocol{};  // 0 DF1, 1 Modbus, 3 ASCII
    std::array<int32_t, 2> df1Flags{};  // bit 1 half duplex, bit 2 CRC
    int32_t modbusProtocol = 1;         // 1 RTU, 2 ASCII
    int32_t modbusMode = 1;             // 0 Master, 1 Slave
    int32_t modbusTimeout = 3000;       // ms
    std::string ipAddress;
    std::string subnetMask;
    std::string gateway;
    int32_t ethernetSpeed = 0;  // 0 Auto Detect, 10, 100
    int32_t dhcp = 0;
    int32_t socketTimeout = 30;    // s
    int32_t ethernetProtocol = 4;  // 4 AB Ethernet, 5 Ethernet/IP
    std::array<EipClientEntry, RmHub::kEipClients> eipClient{};
    int32_t messageTimeout = 10000;  // ms
    int32_t routeCount = 0;
    std::array<RouteEntry, RmHub::kMaxRoutes + 1> route{};
    int32_t conversionA = 0;
    int32_t conversionB = 0;
    int32_t conversionNeeded = 0;  // -1 when either of the two is 1
    std::array<ConversionEntry, 2> conversion{};
    int32_t mapCount = 0;
    std::array<MapEntry, RmHub::kMaxMaps + 1> map{};
    int32_t nodeIpCount = 0;
    std::array<NodeIpEntry, RmHub::kMaxNodeIps + 1> nodeIp{};
    int32_t peerCount = 0;
    std::array<PeerEntry, RmHub::kMaxPeers + 1> peer{};
};

// The one record of the process.
RmHubConfigRecord& RmHubConfig();

// A new configuration of a variant: every field at its starting value
// (Channel A runs Modbus in the "AB Ethernet, Modbus" variant, DF1 in any
// other).
RmHubConfigRecord NewRmHubConfig(const std::string& variant);

}  // namespace zorvex
