// The decoder over recorded byte streams: each exchange kind, good and
// faulty (cut, bad checksum, NAK, noise, silent). A stream is a list of
// steps as the line's observer reports them; the table says which units
// the decoder names, with their verdicts, and the failure rows it adds.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/state/AppState.h"
#include "link/LineObserver.h"
#include "maintenance/Traffic.h"
#include "tests/support/SimProcess.h"

using namespace zorvex;
using LineObserver::Event;
using LineObserver::LineEvent;
using LineObserver::WaitOutcome;
using zorvex::testing::Bytes;

namespace {

// One step: '>' the program wrote, '<' it read, 'w' a wait starts (text,
// limit), 'b' / 't' / 'h' / 'x' it ended (byte, time-out, hang-up,
// cancel; the innermost wait), 'o' open,
// 'c' close.
struct Step {
    char what;
    std::string bytes;  // hex for '>' and '<'; what is awaited for 'w'
    int limitMs = 3000;
};

struct Case {
    const char* name;
    const char* model;
    std::vector<Step> steps;
    // "kind" or "kind [verdict]" or "kind: detail" for the failure rows.
    std::vector<std::string> units;
};

std::string Repeat(const std::string& hexByte, int n) {
    std::string hex;
    for (int i = 0; i < n; ++i) hex += hexByte + " ";
    return hex;
}

// A block reply: a leading 00, 64 bytes 0x11 (sum 0x440) and the checksum C0.
const std::string kBlockReply = "00 " + Repeat("11", 64) + "C0";
const std::string kBadBlockReply = "00 " + Repeat("11", 64) + "C1";
const std::string kBlockRead3 = "A5 CE 06 F5 00 03 00 40 C8";
const std::string kBlockWrite1 = "A5 CE 0A FA 00 01 00 04 01 02 03 04 F7";
// The TK230's upload reply: 54 52, L = 458 (CA 01), 10 header bytes, 448
// image bytes, 2 trailer bytes: 464 bytes.
const std::string kUploadReplyStart = "54 52 CA 01 " + Repeat("00", 10);
const std::string kUploadReplyImage = Repeat("01", 448);
// Two words 0x0102 and 0x0008, body sum 12.
const std::string kImageDownload = "4E 45 45 0E 00 00 00 00 01 00 00 00 00 00 00 00 00 02 01 08 00 0C 00";
// Xmodem block 1 of 128 bytes 0x41 (sum 0x2080: 0x80).
const std::string kXmodemBlock1 = "01 01 FE " + Repeat("41", 128) + "80";

std::vector<std::string> Decode(const Case& c) {
    std::vector<std::string> got;
    Traffic::Decoder decoder([&got](const Traffic::Unit& u) {
        std::string row = Traffic::KindToken(u.kind);
        if (u.kind == Traffic::Kind::TimeOut || u.kind == Traffic::Kind::HangUp || u.kind == Traffic::Kind::Failed ||
            u.kind == Traffic::Kind::Cancel)
            row += ": " + u.detail;
        if (!u.verdict.empty()) row += " [" + u.verdict + "]";
        if (u.kind != Traffic::Kind::Wait && u.kind != Traffic::Kind::Settings && u.kind != Traffic::Kind::Purge)
            got.push_back(row);
    });
    auto now = LineObserver::Clock::now();
    for (const Step& s : c.steps) {
        LineEvent e;
        e.time = now += std::chrono::milliseconds(1);
        e.port = 27;
        switch (s.what) {
            case 'o':
                e.event = Event::Open;
                e.model = c.model;
                e.text = "/dev/ttyACM2";
                break;
            case 'c':
                e.event = Event::Close;
                break;
            case '>':
            case '<':
                e.event = s.what == '>' ? Event::Write : Event::Read;
                e.bytes = Bytes(s.bytes);
                break;
            case 'w':
                e.event = Event::WaitStart;
                e.text = s.bytes;
                e.limitMs = s.limitMs;
                break;
            default:
                e.event = Event::WaitEnd;
                e.outcome = s.what == 'b'   ? WaitOutcome::Byte
                            : s.what == 't' ? WaitOutcome::TimeOut
                            : s.what == 'x' ? WaitOutcome::Cancel
                                            : WaitOutcome::HangUp;
                break;
        }
        decoder.Feed(e);
    }
    decoder.Finish();
    return got;
}

class DecoderTable : public ::testing::TestWithParam<Case> {};

TEST_P(DecoderTable, NamesEveryUnitWithItsVerdict) { EXPECT_EQ(Decode(GetParam()), GetParam().units); }

const Case kCases[] = {
    {"BlockUpload",
     "RM-HUB",
     {{'o', ""},
      {'>', kBlockRead3},
      {'w', "0x06"},
      {'<', "06"},
      {'b', ""},
      {'w', "66 bytes"},
      {'<', kBlockReply.substr(0, 120)},
      {'<', kBlockReply.substr(120)},
      {'b', ""},
      {'>', "A5 A5"},
      {'c', ""}},
     {"open", "block-read [checksum ok]", "ack", "block-reply [checksum ok]", "end-of-blocks", "close"}},
    {"BlockReplyWithAWrongChecksum",
     "RM-HUB",
     {{'o', ""}, {'>', kBlockRead3}, {'<', "06"}, {'<', kBadBlockReply}, {'c', ""}},
     {"open", "block-read [checksum ok]", "ack", "block-reply [checksum wrong]",
      "failed: ended after block-reply 00 11 \xE2\x80\xA6: checksum wrong", "close"}},
    {"BlockReplyCut",
     "RM-HUB",
     {{'o', ""}, {'>', kBlockRead3}, {'<', "06"}, {'w', "66 bytes"}, {'<', Repeat("11", 40)}, {'t', ""}, {'c', ""}},
     {"open", "block-read [checksum ok]", "ack", "block-reply [cut after 40 of 66 bytes]",
      "time-out: block-reply 11 11 \xE2\x80\xA6 cut after 40 of 66 bytes", "close"}},
    {"SilentGateway",
     "RM-HUB",
     {{'o', ""}, {'>', kBlockRead3}, {'w', "0x06"}, {'t', ""}, {'c', ""}},
     {"open", "block-read [checksum ok]", "time-out: no reply within 3000 ms", "close"}},
    {"NakedBlockWrite",
     "RM-HUB",
     {{'o', ""}, {'>', kBlockWrite1}, {'w', "0x06"}, {'<', "15"}, {'t', ""}, {'c', ""}},
     {"open", "block-write [checksum ok]", "nak", "time-out: answered 0x15, no 0x06 within 3000 ms", "close"}},
    {"NoiseBeforeTheAcknowledgement",
     "RM-HUB",
     {{'o', ""}, {'>', kBlockWrite1}, {'w', "0x06"}, {'<', "41 42"}, {'<', "15 06"}, {'b', ""}, {'>', "A5 A5"}},
     {"open", "block-write [checksum ok]", "unexpected", "nak", "ack", "end-of-blocks"}},
    {"ImageUploadInPieces",
     "TK230",
     {{'o', ""},
      {'>', "54 45 45"},
      {'w', "4 bytes"},
      {'<', "54 52"},
      {'<', "CA 01"},
      {'b', ""},
      {'<', kUploadReplyStart.substr(12)},
      {'<', kUploadReplyImage},
      {'<', "00 00"},
      {'>', "06"},
      {'c', ""}},
     {"open", "upload-request", "upload-reply", "ack", "close"}},
    {"ImageUploadCut",
     "TK230",
     {{'o', ""}, {'>', "54 45 45"}, {'<', kUploadReplyStart + Repeat("01", 198)}, {'w', "450 bytes"}, {'t', ""}},
     {"open", "upload-request", "upload-reply [cut after 212 of 464 bytes]",
      "time-out: upload-reply 54 52 \xE2\x80\xA6 cut after 212 of 464 bytes"}},
    {"ImageUploadWrongStart",
     "TK210",
     {{'o', ""}, {'>', "54 45 45"}, {'<', "12 34 56 78 9A"}, {'c', ""}},
     {"open", "upload-request", "unexpected", "failed: ended after unexpected 12 34 \xE2\x80\xA6", "close"}},
    {"ImageDownloadNakThenAck",
     "TKCARD",
     {{'o', ""}, {'>', kImageDownload}, {'<', "15 06"}, {'c', ""}},
     {"open", "image-download [checksum ok]", "nak", "ack", "close"}},
    {"ImageDownloadWithAWrongSum",
     "TKCARD",
     {{'>', kImageDownload.substr(0, kImageDownload.size() - 5) + "0D 00"}},
     {"image-download [checksum wrong]"}},
    {"DeviceInformation",
     "RM350",
     {{'o', ""},
      {'>', "A5 DD"},
      {'<', "06"},
      {'<', Repeat("01", 16)},
      {'>', "DD"},
      {'<', Repeat("02", 12)},
      {'>', "DD"},
      {'<', Repeat("41", 256)},
      {'>', "DD"},
      {'<', Repeat("33", 16)},
      {'>', "DD"},
      {'w', "32 bytes", 67},
      {'<', Repeat("34", 20)},
      {'t', ""},
      {'c', ""}},
     {"open", "info-request", "ack", "identity-record", "next-record", "network-record", "next-record",
      "product-model-record", "next-record", "firmware-version-record", "next-record",
      "firmware-date-record [cut after 20 of 32 bytes]",
      "time-out: firmware-date-record 34 34 \xE2\x80\xA6 cut after 20 of 32 bytes", "close"}},
    {"EscProbeAndMenuText",
     "RM-HUB",
     {{'o', ""}, {'>', "1B"}, {'<', "4F 66 66 0D 0A 31 29"}, {'<', "20 58 0D 0A"}, {'>', "31"}},
     {"open", "esc-probe", "menu-text", "menu-text", "key"}},
    {"FirmwareInstall",
     "RM-HUB",
     {{'o', ""},
      {'>', "A5 FB"},
      {'<', "06"},
      {'<', "06"},
      {'>', "3A 31 30"},
      {'>', "3A 30 30"},
      {'<', "06"},
      {'>', "A5 A5"},
      {'c', ""}},
     {"open", "firmware-install", "ack", "ack", "firmware-stream", "firmware-stream", "ack", "end-of-blocks", "close"}},
    {"FirmwareFinalNak",
     "RM-HUB",
     {{'>', "A5 FB"}, {'<', "06 06"}, {'>', "3A 30 30"}, {'w', "0x06", 6000}, {'<', "15"}, {'t', ""}},
     {"firmware-install", "ack", "ack", "firmware-stream", "nak", "time-out: answered 0x15, no 0x06 within 6000 ms"}},
    {"FirmwareStreamCancelledWhileTheGatewayHoldsIt",
     "RM-HUB",
     {{'>', "A5 FB"},
      {'<', "06 06"},
      {'w', "the gateway to take the file", 15000},
      {'>', "3A 31 30"},
      {'w', "the gateway to take the write", 15000},
      {'x', ""},
      {'x', ""}},
     {"firmware-install", "ack", "ack", "firmware-stream",
      "cancel: cancelled while waiting for the gateway to take the file"}},
    {"FirmwareStreamStalled",
     "RM-HUB",
     {{'>', "A5 FB"},
      {'<', "06 06"},
      {'w', "the gateway to take the file", 15000},
      {'w', "the gateway to take the write", 15000},
      {'t', ""},
      {'t', ""}},
     {"firmware-install", "ack", "ack", "time-out: the gateway took no byte within 15000 ms"}},
    {"Xmodem",
     "RM-HUB",
     {{'w', "Xmodem answer", 60000},
      {'<', "15"},
      {'b', ""},
      {'>', kXmodemBlock1},
      {'<', "15"},
      {'>', kXmodemBlock1},
      {'<', "06"},
      {'>', "04"},
      {'<', "06"}},
     {"nak", "xmodem-block [checksum ok]", "nak", "xmodem-block [checksum ok]", "ack", "xmodem-eot", "ack"}},
    {"XmodemCrcAskedAndCancelled",
     "RM-HUB",
     {{'w', "Xmodem answer", 60000}, {'<', "43"}, {'<', "18 99"}},
     {"xmodem-crc-request", "xmodem-cancel", "unexpected"}},
    {"XmodemBlockWithAWrongSum",
     "RM-HUB",
     {{'w', "Xmodem answer", 60000}, {'>', kXmodemBlock1.substr(0, kXmodemBlock1.size() - 2) + "81"}},
     {"xmodem-block [checksum wrong]"}},
    {"SingleCommandAndHangUp",
     "RM350",
     {{'o', ""}, {'>', "73"}, {'c', ""}, {'o', ""}, {'>', "A5 CE 06 F5 00 03 00 40 C8"}, {'w', "0x06"}, {'h', ""}},
     {"open", "command-73", "close", "open", "block-read [checksum ok]",
      "hang-up: the line hung up while waiting for 0x06"}},
};

INSTANTIATE_TEST_SUITE_P(Streams, DecoderTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(TrafficDecoder, APortThatWouldNotOpenSaysWhy) {
    std::vector<Traffic::Unit> units;
    Traffic::Decoder decoder([&units](const Traffic::Unit& u) { units.push_back(u); });
    LineEvent open;
    open.event = Event::Open;
    open.port = 31;
    open.model = "RM-HUB";
    open.text = "/dev/ttyACM6";
    open.result = EBUSY;
    decoder.Feed(open);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].detail, "COM31, RM-HUB, /dev/ttyACM6, error 16 (Device or resource busy)");
    EXPECT_TRUE(units[0].problem);
}

TEST(TrafficLog, KeepsTheLastTenThousandUnitsAndCountsSinceItWasMade) {
    Traffic::Log log;
    LineEvent e;
    e.port = 27;
    e.event = Event::Write;
    e.bytes = Bytes(kBlockWrite1);
    LineEvent nak;
    nak.port = 27;
    nak.event = Event::Read;
    nak.bytes = Bytes("15");
    for (int i = 0; i < 6000; ++i) {
        log.Observe(e);
        log.Observe(nak);
    }
    EXPECT_EQ(log.Units().size(), Traffic::Log::kMaxFrames);
    EXPECT_EQ(log.Dropped(), 2000u);
    EXPECT_EQ(log.Counts().frames, 12000u);
    EXPECT_EQ(log.Counts().naks, 6000u);
    EXPECT_EQ(log.Counts().bytes, 6000u * 14);
    EXPECT_EQ(Traffic::SummaryText(log.Counts()),
              "12000 frames, 84000 bytes, 6000 NAKs, 0 time-outs, 0 checksum errors");
}

TEST(TrafficRow, ShowsExchangeTimeDirectionKindHexAndVerdict) {
    Traffic::Unit u;
    u.exchange = 3;
    u.sinceStartUs = 12345;
    u.direction = Traffic::Direction::Out;
    u.kind = Traffic::Kind::BlockRead;
    u.bytes = Bytes(kBlockRead3);
    u.detail = "block 3";
    u.verdict = "checksum ok";
    EXPECT_EQ(
        Traffic::Row(u),
        "#3       +12.345 ms  ->  block-read               A5 CE 06 F5 00 03 00 40 C8 (9)  block 3  [checksum ok]");
}

}  // namespace
