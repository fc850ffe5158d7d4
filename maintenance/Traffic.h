#pragma once
// Traffic: what went over the configuration line, cut into the protocol's
// units and named. Plain code beneath the Traffic window and zorvex-cli's
// --trace; it reads the line's observer (link/LineObserver) and never
// changes an exchange.
//
// Principles of operation
// -----------------------
// * Units. Decoder takes the observer's events in order and gives units:
//   each write is one unit, named by its bytes (upload request, image
//   download, block read and write, end of blocks, 0x73, 0x06, ESC probe,
//   device information request and next record, firmware install and its
//   stream, Xmodem block and EOT, a key); what arrives is cut by what the
//   last write asks for (0x06 and 0x15, the upload reply, the 66-byte block
//   reply, the five device information records, menu text, Xmodem's ACK,
//   NAK, 'C' and CAN), and anything else is an unexpected unit. The line
//   events (open, settings, purge, drain, close, hang-up) and the waits'
//   starts are units too, as is every wait that failed.
// * Verdicts. Where the protocol has one: "checksum ok" or "checksum wrong"
//   (image download, block write, block reply, Xmodem block), "cut after N
//   of M bytes" (a reply the exchange moved on from before it was whole).
// * Exchanges. Each opening of a port (CommOpen other than "Port in use.")
//   begins one; a unit carries its number and its time since that opening.
// * The frame tables are the program's own: link/Frames, the device
//   information records, the Xmodem and firmware constants.
// * Failures explained. A wait that failed adds a row that says what went
//   wrong: "no reply within 3000 ms", "reply 54 52 … cut after 212 of 462
//   bytes", "answered 0x15, no 0x06 within 3000 ms"; an exchange that closes
//   right after a unit that was a problem (a wrong checksum, unexpected
//   bytes) ends with a row that names it: "ended after block-reply 01 02 …:
//   checksum wrong".
//
// Functions
// ---------
// Decoder(sink)        calls sink with each unit, as soon as it is whole.
// Decoder::Feed(e)     one event of the observer.
// Decoder::Finish()    gives the unit still being gathered (cut when short).
// KindToken(kind)      the unit kind's name ("block-read"), as the capture's
//                      dissector names it.
// IsWire(unit)         a unit of bytes on the line (not a line event).
// Row(unit)            the unit as one line of text: exchange, time, dir,
//                      kind, hex (the first 16 bytes), detail, verdict.
// Log                  an observer that decodes and keeps the last 10 000
//                      units, with the summary counts since it was made.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "link/LineObserver.h"

namespace zorvex::Traffic {

// The values are a capture's packet direction flags (1 inbound, 2 outbound).
enum class Direction : uint8_t { Line = 0, In = 1, Out = 2 };

// The values are written into captures: never renumber.
enum class Kind : uint8_t {
    Open = 1,
    Close,
    Settings,
    Purge,
    Drain,
    HangUp,
    Wait,
    TimeOut,
    Cancel,
    Failed,  // an exchange closed right after a unit that was a problem
    UploadRequest = 20,
    ImageDownload,
    BlockRead,
    BlockWrite,
    EndOfBlocks,
    Command73,
    Ack,
    Nak,
    EscProbe,
    InfoRequest,
    NextRecord,
    FirmwareInstall,
    FirmwareStream,
    XmodemBlock,
    XmodemEot,
    Key,
    Data,
    UploadReply = 50,
    BlockReply,
    IdentityRecord,
    NetworkRecord,
    ProductModelRecord,
    FirmwareVersionRecord,
    FirmwareDateRecord,
    MenuText,
    XmodemCrcRequest,
    XmodemCancel,
    Unexpected,
};

struct Unit {
    uint32_t exchange = 0;
    LineObserver::Clock::time_point time;
    int64_t sinceStartUs = 0;
    int32_t port = 0;
    Direction direction = Direction::Line;
    Kind kind = Kind::Unexpected;
    std::string bytes;
    std::string detail;
    std::string verdict;
    bool problem = false;  // a NAK, a time-out, a wrong checksum, a cut reply, unexpected bytes, a hang-up
};

const char* KindToken(Kind kind);
bool IsWire(const Unit& unit);
std::string Hex(const std::string& bytes, size_t most = std::string::npos);
std::string Row(const Unit& unit);

class Decoder {
public:
    using Sink = std::function<void(const Unit&)>;
    explicit Decoder(Sink sink);
    void Feed(const LineObserver::LineEvent& event);
    void Finish();

private:
    enum class Context { None, Upload, BlockRead, Ack, Info, Menu, Firmware, Xmodem };
    struct Pending {
        Kind kind = Kind::Unexpected;
        std::string bytes;
        size_t target = 0;  // 0: ends at a boundary
        LineObserver::Clock::time_point time;
        std::string detail;
    };
    struct PortState {
        uint32_t exchange = 0;
        LineObserver::Clock::time_point start;
        std::string model;
        Context context = Context::None;
        bool awaitingAck = false;
        int record = -1;
        uint64_t streamed = 0;
        bool flowControl = false;
        bool pending = false;
        Pending unit;
        // The waits under way, innermost last (a write the gateway holds
        // waits inside the firmware stream's wait): what came during each.
        struct Wait {
            std::string awaited;
            int32_t limitMs = 0;
            std::string came;
            bool onlyNaks = true;
        };
        std::vector<Wait> waits;
        std::string cut;  // the row of a unit a wait's end cut
        // The last unit on the wire, when it was a problem that no failure
        // row has explained yet.
        std::string unexplained;
    };

    void Emit(PortState& state, int32_t port, Direction direction, Kind kind, const std::string& bytes,
              LineObserver::Clock::time_point time, std::string detail = {}, std::string verdict = {},
              bool problem = false);
    void In(PortState& state, int32_t port, const std::string& bytes, LineObserver::Clock::time_point time);
    void Out(PortState& state, int32_t port, const std::string& bytes, LineObserver::Clock::time_point time);
    void StartPending(PortState& state, Kind kind, size_t target, LineObserver::Clock::time_point time,
                      std::string detail = {});
    void CompletePending(PortState& state, int32_t port);
    // Ends the unit being gathered; a short one with a known size is cut.
    void FlushPending(PortState& state, int32_t port);
    void WaitEnd(PortState& state, const LineObserver::LineEvent& event);

    Sink sink_;
    std::map<int32_t, PortState> ports_;
    uint32_t exchanges_ = 0;
};

struct Summary {
    uint64_t frames = 0;  // units of bytes on the line
    uint64_t bytes = 0;
    uint64_t naks = 0;
    uint64_t timeOuts = 0;
    uint64_t checksumErrors = 0;
};
std::string SummaryText(const Summary& summary);

// The observer the Traffic window reads: it decodes every event, keeps the
// last kMaxFrames units and counts since it was made. `changed` is called
// after each unit (no yield, no drawing: a screen gathers and paints later).
class Log : public LineObserver::Observer {
public:
    static constexpr size_t kMaxFrames = 10000;
    Log();
    void Observe(const LineObserver::LineEvent& event) override;
    const std::deque<Unit>& Units() const { return units_; }
    const Summary& Counts() const { return summary_; }
    // Units dropped from the front since the start (to keep the last 10 000).
    uint64_t Dropped() const { return dropped_; }
    std::function<void()> changed;

private:
    void Add(const Unit& unit);
    Decoder decoder_;
    std::deque<Unit> units_;
    Summary summary_;
    uint64_t dropped_ = 0;
};

// Counts a unit into a summary.
void Count(Summary& summary, const Unit& unit);

}  // namespace zorvex::Traffic
