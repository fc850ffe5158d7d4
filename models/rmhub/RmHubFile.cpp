/*
 * Saves and loads the configuration body through a single field walk, so the written and the read
 * order cannot drift apart. Body hides the direction: it holds either a writer or a reader, and
 * each of its calls passes one value or one line between the file and the shared record. WalkBody
 * picks the fields by variant and hands over to the table functions, whose counts must come before
 * their rows. A failed read ends the walk at once, with the earlier fields already overwritten.
 */
#include "models/rmhub/RmHubFile.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "config/CfgFile.h"
#include "models/rmhub/RmHubConfig.h"

namespace zorvex::RmHubFile {

namespace {

using namespace RmHub;
using Item = CfgWriter::Item;

constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// One walk over the body serves both directions: a writer writes each value
// and a reader reads it into the record, in the same order.
class Body {
public:
    // The constructor chosen fixes the direction: exactly one of the two pointers is set, and
    // every method tests writer_ first. Body owns neither object, so both must outlive it.
    explicit Body(CfgWriter& w) : writer_(&w) {}
    explicit Body(CfgReader& r) : reader_(&r) {}

    // A 16-bit value (or one of the given range) on a line of its own.
    bool Number(int32_t& v, int32_t min = -32768, int32_t max = 32767) {
        // The range is applied only when reading; a write puts the value out as it stands and
        // reports success.
        if (writer_) {
            writer_->WriteNumber(v);
            return true;
        }
        return reader_->ReadInteger(v, min, max);
    }
    bool Text(std::string& t) {
        if (writer_) {
            writer_->WriteText(t);
            return true;
        }
        return reader_->ReadText(t);
    }
    // A count: it is read only when it lies in 0 to `size`.
    bool Count(int32_t& v, int32_t size) { return Number(v, 0, size); }

    // One line of several values: numbers then an optional trailing text.
    bool Line(std::initializer_list<int32_t*> numbers, std::string* text) {
        if (writer_) {
            std::vector<Item> items;
            for (int32_t* n : numbers) items.push_back(Item::Number(*n));
            if (text) items.push_back(Item::Text(*text));
            writer_->WriteRecord(items);
            return true;
        }
        // Reading takes the values one by one in the order of the list, which is therefore the
        // column order of the line. A null text means the line ends with its numbers.
        for (int32_t* n : numbers)
            if (!reader_->ReadInteger(*n)) return false;
        return !text || reader_->ReadText(*text);
    }
    // One line: a text and then numbers.
    bool TextLine(std::string& text, std::initializer_list<int32_t*> numbers) {
        if (writer_) {
            std::vector<Item> items{Item::Text(text)};
            for (int32_t* n : numbers) items.push_back(Item::Number(*n));
            writer_->WriteRecord(items);
            return true;
        }
        if (!reader_->ReadText(text)) return false;
        for (int32_t* n : numbers)
            if (!reader_->ReadInteger(*n)) return false;
        return true;
    }

private:
    CfgWriter* writer_ = nullptr;
    CfgReader* reader_ = nullptr;
};

bool Channel(Body& b, RmHubChannel& ch) {
    // The baud rate needs the full 32-bit range: 115200 would be refused by the default upper
    // limit of 32767.
    return b.Number(ch.baudRate, kInt32Min, kInt32Max) && b.Number(ch.dataBits) && b.Number(ch.stopBits) &&
           b.Number(ch.parityCode) && b.Number(ch.handshake);
}

bool Conversion(Body& b, ConversionEntry& e) {
    return b.Number(e.node) && b.Number(e.file) && b.Number(e.element) && b.Number(e.fileType) && b.Number(e.function);
}

bool AsciiTables(Body& b, RmHubConfigRecord& r) {
    for (size_t i = 0; i < 2; ++i) {
        EipClientEntry& e = r.eipClient[i];
        if (!b.TextLine(e.ipAddress, {&e.routingRequired, &e.controllerSlot})) return false;
    }
    // The count has to be in the record before the loop below uses it, and the message timeout
    // sits between the count and the first route.
    if (!b.Count(r.routeCount, kMaxRoutes) || !b.Number(r.messageTimeout)) return false;
    // Count checks its range only when reading, so the min keeps a save inside the array if the
    // record holds a larger count.
    for (int i = 1; i <= std::min(r.routeCount, kMaxRoutes); ++i) {
        RouteEntry& e = r.route[static_cast<size_t>(i)];
        if (!b.Line({&e.srcProtocol, &e.srcPort, &e.dstLow, &e.dstHigh, &e.dstProtocol, &e.dstPort}, &e.ipAddress))
            return false;
    }
    return Conversion(b, r.conversion[0]) && Conversion(b, r.conversion[1]);
}

bool ModbusTables(Body& b, RmHubConfigRecord& r) {
    if (!b.Count(r.mapCount, kMaxMaps)) return false;
    for (int i = 1; i <= std::min(r.mapCount, kMaxMaps); ++i) {
        MapEntry& m = r.map[static_cast<size_t>(i)];
        if (!b.Line({&m.lowAddress, &m.highAddress, &m.modbusReference, &m.modbusStart, &m.abFile, &m.abWord,
                     &m.abFunction, &m.dataPoints, &m.dataType},
                    nullptr))
            return false;
    }
    if (!b.Count(r.nodeIpCount, kMaxNodeIps)) return false;
    for (int i = 1; i <= std::min(r.nodeIpCount, kMaxNodeIps); ++i) {
        NodeIpEntry& e = r.nodeIp[static_cast<size_t>(i)];
        if (!b.Line({&e.slaveId}, &e.ipAddress)) return false;
    }
    return true;
}

// A variant text that is neither of the two known ones still passes through the common fields:
// Channel A with its protocol, then the Ethernet settings.
bool WalkBody(Body& b, const std::string& variant) {
    RmHubConfigRecord& r = RmHubConfig();
    const bool ascii = IsAsciiVariant(variant);
    const bool modbus = IsModbusVariant(variant);
    if (!Channel(b, r.channel[0]) || !b.Number(r.protocol[0])) return false;
    if (ascii && !b.Number(r.df1Flags[0])) return false;
    if (modbus && !(b.Number(r.modbusProtocol) && b.Number(r.modbusMode) && b.Number(r.modbusTimeout))) return false;
    if (ascii && !(Channel(b, r.channel[1]) && b.Number(r.channelBEnabled) && b.Number(r.protocol[1]) &&
                   b.Number(r.df1Flags[1])))
        return false;
    if (!(b.Text(r.ipAddress) && b.Text(r.subnetMask) && b.Text(r.gateway) && b.Number(r.ethernetSpeed) &&
          b.Number(r.dhcp) && b.Number(r.socketTimeout) && b.Number(r.ethernetProtocol, 0, 255)))
        return false;
    if (ascii) return AsciiTables(b, r);
    if (modbus) return ModbusTables(b, r);
    return true;
}

}  // namespace

bool SaveFile(const std::string& modelName, const std::string& variant, CfgWriter& file) {
    file.WriteText(modelName);
    file.WriteText(variant);
    Body body(file);
    return WalkBody(body, variant);
}

bool OpenFile(std::string& modelName, std::string& variant, CfgReader& file) {
    if (!file.ReadText(modelName) || !file.ReadText(variant)) return false;
    // The walk follows the variant just read from the header, not whatever the caller passed in.
    Body body(file);
    return WalkBody(body, variant);
}

}  // namespace zorvex::RmHubFile
