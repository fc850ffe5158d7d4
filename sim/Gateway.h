#pragma once
// The gateway's side of every exchange on the configuration line.
//
// How configuration frames and menu keys share the line. Outside a firmware
// receive, frames come first: a byte that can start a frame (0x54 upload
// request, 0x4E image download, 0xA5 block frame or end of blocks) is held
// until the following bytes show whether a known frame starts (54 45 45,
// 4E 45 45, A5 CE, A5 A5, and the maintenance commands A5 DD, A5 FB). If
// they do not, or nothing follows within 100 ms,
// the held bytes are keys. Once a frame has started it is collected to its
// length; a frame cut off by 1 s of silence is answered 0x15 (image download
// and block frames). Every other byte is a key: ESC (0x1B) prints the menu
// and opens a menu session, in which "1" shows the gateway's status and "2"
// starts "Write New Firmware"; every other key is echoed (CR as CR LF). A
// lone 0x06 (the program's acceptance of an upload reply) is taken silently,
// and a lone 0x73 is the single command (taken silently) unless a menu
// session is open, where it is the key "s". Any configuration frame ends the
// menu session. While the menu waits for Y/N, and while a firmware file is
// received, every byte belongs to that dialogue and no frame is recognised.
//
// Replies. An image download frame is checked (start, length field, the
// fixed bytes 00 00 00 01 00 x 8, the 16-bit sum of its body) and answered
// 0x06, or 0x15 when anything is wrong. The upload request gets 54 52, L,
// a header (00 01 and zeros), the image and a 2-byte trailer (the 16-bit sum
// of header and image, low byte first). A block read (LEN 6, length 0x40)
// gets 0x06 and the 66-byte reply: the block number, 64 data bytes (the held
// block, zero-filled) and the Checksum8 of those 65 bytes. A block write is
// checked (LEN = length + 6, checksum) and held; prefix and suffix bytes
// must be 0, and a block the gateway does not hold is answered 0x15, as is
// an RM350 block 3 of other than 21 bytes. The
// RM-HUB has no image: it ignores the upload request and answers an image
// download 0x15; the TK models answer block frames 0x15.
//
// Maintenance exchanges: A5 DD (RM350) is answered 0x06 and the identity
// record, and each following 0xDD by the next record (network, product
// model, firmware version, firmware date; DeviceInfo.cpp). A5 FB (RM-HUB)
// erases: 0x06 after one second, a second 0x06 at once, then the file is
// taken as a raw stream (XON/XOFF as in Firmware.cpp); bytes before the
// second 0x06 are logged and dropped. Once the end-of-file record
// :00000001FF has arrived and been processed (the buffer has drained
// through it), the final 0x06 goes out, however long that takes; a pause in
// the stream never ends it.
//
// Faults: --silent parses and logs but never sends nor stores anything;
// --nak answers 0x15 (and stores nothing) where an image download, block
// read or block write would get 0x06; --reply-delay holds the first byte of
// each reply (configuration replies, device information records and the
// erase acknowledgements of A5 FB; not the menu, echoes or firmware receive
// bytes, so that a late erase can be rehearsed behind a probe that works);
// --bad-checksum-block N spoils the checksum of block N's
// reply; --cut-reply N sends only the first N bytes of upload and block
// replies (N = 4 + header stops an upload reply after its header);
// --wrong-start begins the upload reply 54 53. Firmware install:
// --no-erase-ack takes A5 FB and never answers it (the menu still answers);
// --xoff-after N sends XOFF after the N-th file byte and never XON;
// --final-nak answers the end of the file 0x15 instead of 0x06.
#include <string>

#include "Configuration.h"
#include "Options.h"
#include "Port.h"

namespace gwsim {

class Gateway {
public:
    Gateway(const Options& options, Configuration& config, Output& out, FrameLog& log);
    // Bytes as read from the line, in order.
    void Receive(const std::string& bytes, double now);
    // Runs what is due at `now` (frame gaps, firmware receive timers).
    void Tick(double now);
    // The next time Tick has something to do; negative when nothing waits.
    double NextDeadline() const;
    // Writes the state file once what answers the change has gone out, so
    // that the file's writing never holds a reply back.
    void WriteStateWhenIdle();

private:
    enum class Mode { Config, AskErase, FirmwareWait, Xmodem, Raw };
    enum class Scan { Incomplete, Complete, Invalid };

    // Configuration frames and keys.
    void ConfigByte(unsigned char b, double now);
    void LoneByte(unsigned char b);
    Scan ScanPending() const;
    bool PendingConfirmed() const;
    void ExpirePending();
    void HandleFrame(const std::string& frame);
    void HandleDownload(const std::string& frame);
    void HandleBlock(const std::string& frame);
    void SendUploadReply();
    void Reply(const std::string& bytes);
    std::string Cut(const std::string& reply) const;
    void Ack(bool good);
    void Echo(const std::string& bytes);
    void Key(unsigned char b);
    void SaveState();  // marks the state file to be written

    // The gateway's own menu and firmware receive (Firmware.cpp).
    std::string MenuText() const;
    std::string StatusText() const;
    void AskEraseKey(unsigned char b);
    void StartFirmwareWait(double now);
    void FirmwareWaitByte(unsigned char b, double now);
    void XmodemByte(unsigned char b, double now);
    void XmodemBlock();
    void RawByte(unsigned char b, double now);
    void FlushRawLog();
    void FirmwareTick(double now);
    void FinishFirmware(const std::string& note);
    void StartInstall(double now);
    void InstallByte(unsigned char b, double now);

    // Device information (DeviceInfo.cpp).
    void StartDeviceInfo();
    bool NextDeviceInfoRecord();

    const Options& options_;
    Configuration& config_;
    Output& out_;
    FrameLog& log_;
    double replyDelay_;
    double byteTime_;  // with --line-rate, the time a byte takes on the line

    Mode mode_ = Mode::Config;
    bool menuSession_ = false;
    std::string pending_;
    double pendingLast_ = 0;

    // Firmware receive.
    std::string firmware_;   // what was received (Xmodem: data blocks with fill)
    std::string block_;      // Xmodem block being collected
    std::string rawChunk_;   // raw stream bytes not yet logged
    unsigned expected_ = 1;  // next Xmodem block count
    int acceptedBlocks_ = 0;
    int nakedUpTo_ = 0;       // blocks 1..nakedUpTo_ have had their fault NAK
    double nextRequest_ = 0;  // next NAK (or 'C') while waiting for the file
    double lastRx_ = 0;
    double buffered_ = 0;  // raw stream bytes not yet drained
    double lastDrain_ = 0;
    double resumedAt_ = 0;
    bool xoff_ = false;
    bool installing_ = false;   // the raw stream follows the install command A5 FB
    double installFrom_ = 0;    // file bytes count from here (the second 0x06)
    std::string tail_;          // the last bytes of an installed file, for its end record
    bool fileEnded_ = false;    // the end-of-file record :00000001FF has arrived
    bool xoffForever_ = false;  // --xoff-after has held XOFF
    bool statePending_ = false;
    int infoRecord_ = 0;  // next device information record sent on 0xDD (1-4), 0: none
};

}  // namespace gwsim
