#include "maintenance/Xmodem.h"

#include "app/state/AppState.h"
#include "app/state/EventHook.h"
#include "app/state/ScreenInterfaces.h"
#include "link/RMComSubs.h"
#include "link/modCOMM.h"

// Basic checksum Xmodem, sender side. The gateway (receiver) starts the
// transfer by sending NAK; we answer with 132-byte blocks
//   SOH, n mod 256, 255 - (n mod 256), 128 data bytes (0x00 fill), sum
// and resend a block for each NAK. After the last block we send EOT and the
// gateway answers ACK.
//
// The waits are bounded by a one-shot deadline on the monotonic clock that
// is tested between one-byte reads (RMComSubs::Wait); a read that finds
// nothing sleeps in the event loop until the port is readable or the
// deadline falls due, so a wait never spins the CPU and a byte is still
// seen at once. Each deadline counts from when what was written has crossed
// the line. A line that has hung up ends the wait at once, as the deadline
// would.

namespace zorvex::Xmodem {
namespace {

constexpr int32_t kStartTimeoutMs = 60000;
constexpr int32_t kAnswerTimeoutMs = 5000;
// A receiver that rejects the same block this many times in a row will not
// take it: the transfer fails instead of resending for ever.
constexpr int kMaxNaksPerBlock = 10;

// Time-out flag of the current wait (a 16-bit flag: 0 false, -1 true).
int16_t g_timedOut = kFalse;

std::string BlockFrame(const std::string& data, size_t offset, uint32_t blockCount) {
    std::string payload = data.substr(offset, kBlockSize);
    payload.resize(kBlockSize, '\0');
    const uint8_t number = static_cast<uint8_t>(blockCount % 256);
    std::string frame;
    frame.reserve(kFrameBytes);
    frame.push_back(static_cast<char>(kSoh));
    frame.push_back(static_cast<char>(number));
    frame.push_back(static_cast<char>(255 - number));
    frame += payload;
    frame.push_back(static_cast<char>(BlockChecksum(payload)));
    return frame;
}

// Every failure before the EOT closes the port.
SendResult Fail() {
    int32_t port = AppState().ComPortNumber;
    modCOMM::CommClose(port);
    return SendResult{-1, true};
}

}  // namespace

uint8_t BlockChecksum(const std::string& bytes) {
    unsigned sum = 0;
    for (unsigned char c : bytes) sum += c;
    return static_cast<uint8_t>(sum % 256);
}

uint8_t WaitForByte(int32_t timeoutMs) {
    uint8_t byte = 255;
    RMComSubs::PortWait wait;
    wait.name = "WaitForByte";
    wait.limitMs = timeoutMs;
    wait.deadline = true;
    // The count starts once the block (or EOT) just written has crossed the
    // line: an adapter's queue may still hold it when the write returns.
    wait.countFromLineIdle = true;
    wait.limitWins = true;  // the time-out wins even over a byte read in the same pass
    wait.wanted = [] { return 1; };
    wait.take = [&byte](const std::string& data) {
        byte = static_cast<uint8_t>(data[0]);
        return true;
    };
    const bool answered = RMComSubs::Wait(wait) == RMComSubs::WaitEnd::Satisfied;
    g_timedOut = answered ? kFalse : kTrue;
    return answered ? byte : 255;
}

SendResult Send(const std::string& data, OfflineProgressTarget& target) {
    target.StartOfflineProgressBar();
    const size_t total = data.size();
    size_t remaining = total;

    int32_t port = AppState().ComPortNumber;
    // Under the Offline Manager the port is already open: the port-in-use
    // result is ignored and the open port is used.
    modCOMM::CommOpen(port, modCOMM::PortName(port), modCOMM::SettingsText(AppState().LinkSpeedText));
    modCOMM::CommReset();
    modCOMM::CommFlush(port);

    // The receiver asks for the checksum variant with NAK; anything else
    // (a time-out, or 0x43 asking for the CRC variant) is a failure.
    if (WaitForByte(kStartTimeoutMs) != kNak) return Fail();

    for (uint32_t blockCount = 1;; ++blockCount) {
        if (remaining == 0) {
            modCOMM::CommWrite(port, std::string(1, static_cast<char>(kEot)));
            // Acknowledged or not, the port stays open.
            const int16_t result = WaitForByte(kAnswerTimeoutMs) == kAck ? 0 : -1;
            target.FinishOfflineProgressBar();
            return SendResult{result, false};
        }
        const size_t offset = total - remaining;
        const std::string frame = BlockFrame(data, offset, blockCount);
        remaining -= remaining < static_cast<size_t>(kBlockSize) ? remaining : kBlockSize;

        uint8_t answer = 0;
        for (int naks = 0;;) {
            modCOMM::CommWrite(port, frame);
            answer = WaitForByte(kAnswerTimeoutMs);
            if (answer != kNak) break;
            if (++naks >= kMaxNaksPerBlock) break;
        }
        if (answer != kAck) return Fail();
        target.UpdateOfflineProgressBar(static_cast<int32_t>(total - remaining), static_cast<int32_t>(total));
    }
}

}  // namespace zorvex::Xmodem
