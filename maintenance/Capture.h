#pragma once
// Capture: the traffic's units as a pcapng file that Wireshark reads, with
// the dissector shipped in the package (packaging/zorvex.lua).
//
// Principles of operation
// -----------------------
// * The file. A section header, one interface of link type USER0 (147),
//   microsecond time stamps, then one enhanced packet per unit, stamped
//   with the time the unit began (the wall clock, as the monotonic clock
//   moved since the capture was made). The packet's flags hold its
//   direction (1 inbound: the gateway's bytes, 2 outbound: the program's;
//   0 for a line event), which Wireshark shows as frame.packet_flags_direction.
// * A packet's data: version (1), the program's kind of the unit (its
//   Traffic::Kind), port (16 bits), exchange (32 bits), flags (bit 0: the
//   program took it for a problem), direction, the length of a text (16
//   bits) and the text (a line event's detail, a failure's explanation),
//   the length of the program's verdict (8 bits) and the verdict, then the
//   unit's bytes as they were on the line. Numbers big-endian.
//   The dissector names wire units from their bytes by itself; it takes a
//   line event's kind from the packet.
// * Nothing is written unless the user asks for the file.
//
// Functions
// ---------
// File::Open(path)     creates (truncates) the file and writes its header;
//                      false when it cannot be written.
// File::Add(unit)      one packet.
// File::Close()        false when any write failed.
// Payload(unit)        a packet's data.
// ReadPackets(path)    the packets of a file this program wrote (tests):
//                      direction flags and data; empty for another file.
// ParsePayload(data)   a packet's data back into a unit (kind, direction,
//                      port, exchange, problem, detail, verdict, bytes); false when
//                      it is not one.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "maintenance/Traffic.h"

namespace zorvex::Capture {

constexpr uint32_t kLinkTypeUser0 = 147;

class File {
public:
    File();
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool Open(const std::string& path);
    void Add(const Traffic::Unit& unit);
    bool Close();

private:
    void Put(const std::string& bytes);
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    LineObserver::Clock::time_point steadyOrigin_;
    int64_t wallOriginUs_ = 0;
};

std::string Payload(const Traffic::Unit& unit);

struct Packet {
    uint32_t flags = 0;
    uint64_t timeUs = 0;
    std::string data;
};
std::vector<Packet> ReadPackets(const std::string& path);
bool ParsePayload(const std::string& data, Traffic::Unit& unit);

}  // namespace zorvex::Capture
