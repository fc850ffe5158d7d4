#pragma once
// modCOMM: the serial port driver, a small layer of plain procedures over
// the port table's transports: a local device through POSIX termios, or a
// serial device server over the network (link/Transport.h). All other code
// talks to a gateway only through it.
//
// Principles of operation
// -----------------------
// * Port table. The driver keeps 32 ports, numbered 1 to 32. Each entry
//   holds the transport of the open line (DeviceTransport, or
//   NetworkTransport for a URL), an open flag and the line settings last
//   applied. Port numbers are passed by reference and never
//   changed. A number outside 1..32 is refused by every operation.
//
// * Results and the last-error record. Every operation returns a number:
//   0 (or a byte count for CommRead and CommWrite) on success, otherwise an
//   error number: -1 for "port already open", 9 for a port number outside
//   1..32, else the errno of the failing system step (CommRead and CommWrite
//   return -1 and keep the errno in the record). A failing operation
//   overwrites the one last-error record of the driver (number, source,
//   description); a successful one leaves it alone. CommErrorText turns the
//   record into the text the user sees:
//       "Error (" number "): " source " - " description
//   The source names the operation and, in brackets, the failing step:
//       CommOpen (CreateFile)      open(2) + exclusive flock(2) of the device
//       CommOpen (SetupComm)       queue sizes (the kernel's; never fails)
//       CommOpen (PurgeComm)       tcflush(TCIOFLUSH)
//       CommOpen (SetCommTimeouts) time-outs (kept by the driver; never fails)
//       CommXxx (GetCommState)     tcgetattr(3)
//       CommXxx (BuildCommDCB)     parsing the settings text (EINVAL)
//       CommXxx (SetCommState)     cfsetispeed/cfsetospeed/tcsetattr(3)
//       CommClose (CloseHandle)    close(2)
//       CommFlush (PurgeComm)      tcflush(TCIOFLUSH)
//       CommRead (ClearCommError)  ioctl(FIONREAD) / a hang-up seen by poll
//       CommRead (ReadFile)        read(2), or a read that reports a hang-up
//       CommWrite (WriteFile)      write(2), a write time-out, a busy port
//   A network port names its steps with the server's address instead:
//       CommOpen (connect HOST:PORT)  connect, and the server's refusal
//                                     ("Port already in use": EBUSY)
//       CommXxx (SetCommState HOST:PORT), CommXxx (PurgeComm HOST:PORT)
//                                     sending the COM-PORT-OPTION commands
//       CommRead (recv HOST:PORT)     the connection closed or reset
//       CommWrite (send HOST:PORT)    send(2)
//   and a URL that does not parse is EINVAL under "CommOpen (connect URL)".
//   The bare operation name ("CommOpen", "CommSet", ...) is the source for
//   error 9 and -1. The description is strerror(3)'s text, trimmed; for
//   read and write failures it is followed by "  COMM Error Flags = " and
//   the line's error flags in upper-case hex (see below).
//
// * Opening. The device is opened O_RDWR|O_NOCTTY|O_NONBLOCK and locked
//   with a non-blocking exclusive flock(2): a second opener that also locks
//   (a second Zorvex, or another port number mapped onto the same device)
//   gets EBUSY "Device or resource busy". TIOCEXCL is not used (on a
//   pseudo-terminal it outlives the close and would lock out the next
//   non-root open). The line is put in raw mode with CLOCAL and CREAD set
//   and CRTSCTS, IXANY and IXOFF cleared, VMIN = VTIME = 0, whatever an
//   earlier program left. DTR and RTS are left as the kernel raises them.
//   A failure after the open itself (PurgeComm .. SetCommState) leaves the
//   port open and marked open; the caller closes it with CommClose, and
//   until then CommOpen of that port returns -1 "Port in use.".
//
// * Settings text. "baud=9600 parity=N data=8 stop=1": space-separated
//   key=value pairs, keys and values in any letter case, each key optional.
//   baud: a speed termios knows (50 .. 4000000); parity: N, E, O (M, S where
//   the system has CMSPAR); data: 5 to 8; stop: 1 or 2. Anything else
//   (unknown key, missing "=", other values) records EINVAL under
//   "(BuildCommDCB)" and applies nothing.
//
// * Flow control. CommSet switches output XON/XOFF on (IXON, VSTART 0x11,
//   VSTOP 0x13); CommSetNOXON switches it off. Neither touches input flow
//   control (IXOFF stays off) or the hardware handshake (CRTSCTS stays off).
//
// * Reading never waits. CommRead takes what FIONREAD says is waiting, at
//   most 1024 bytes a call, and returns 0 when nothing waits. A port that
//   has hung up (poll shows POLLHUP/POLLERR, read returns 0 or EIO) is a
//   read failure (-1), never an empty or a data result.
//
// * Writing is whole and contiguous. CommWrite sends every byte before it
//   returns. When the device takes only part (a full buffer, or the gateway
//   holding XOFF) it sleeps in the event loop (EventHook::Sleep) until the
//   device is writable, the user acts or the stall limit falls due, and
//   yields after each wake, so screens keep painting and nothing spins. No other
//   CommWrite to the same port may interleave: a CommWrite on a port whose
//   write is still in progress (re-entered from a yield) is refused at once
//   with -1, EBUSY recorded under "CommWrite (WriteFile)", and sends nothing.
//   Write time-out: 1000 ms per byte, read as "each byte gets 1000 ms": the
//   write gives up with ETIMEDOUT under "CommWrite (WriteFile)" and returns
//   -1 when 1000 ms pass without the device taking any byte. Bytes it took
//   before that have gone out. A port closed from a yield during the wait
//   ends the write with EBADF. A caller that streams to a gateway pacing it
//   for seconds (the firmware install) passes WriteLimits: its own stall
//   limit, and a stop test asked between the waits that ends the write at
//   once with ECANCELED. Every other write keeps the 1000 ms.
//
// * Yields. CommRead yields once (EventHook::Yield) before it polls;
//   CommWrite yields once after writing and ten more times after success.
//   Timers and repaints run inside those yields; that is what lets a wait's
//   TimeOutTmr fire while a caller polls.
//
// * Idle waiting. CommWaitReadable lets a wait whose last poll found nothing
//   sleep in the event loop (EventHook::Sleep) until the port is readable,
//   a timer falls due or the user acts, at most maxMs. Once the descriptor
//   has shown POLLHUP, POLLERR or POLLNVAL the driver stops watching it (it
//   would report ready for ever) and sleeps on the timers alone, until the
//   port is closed and opened again.
//
// * The line's count. The driver counts the wire time of every byte the
//   device takes (10 bits a byte at 8N1 and the port's speed), from when the
//   line was last idle: a write that finds the line busy adds its bytes
//   behind what is still crossing. CommLineBusyMs says how long until that
//   count has passed and, after it, whether the device's output queue
//   (TIOCOUTQ) still holds bytes; the queue is asked for at most the wire
//   time of the bytes written since the line was idle, plus 1 s. A USB
//   adapter can hold many kilobytes after write(2) has returned; a
//   pseudo-terminal reports 0 queued bytes (and tcdrain returns at once),
//   so there the wire time is what counts. A network port counts the same
//   wire time (the server's line runs at the speed sent to it) and asks its
//   socket for what it has not sent. CommFlush and CommOpen start the count
//   afresh.
//
// * Hang-ups. A line that has hung up (POLLHUP/POLLERR/POLLNVAL, a read of
//   0 bytes or EIO: a removed USB adapter, a closed pseudo-terminal) can
//   bring nothing more. CommHungUp tells so, and the waits (RMComSubs,
//   Xmodem) end at once on a failed read of such a port, as their time-out
//   would. Bytes that arrived before the hang-up are still read first.
//
// * COMM Error Flags. From the line's TIOCGICOUNT counters, where the device
//   keeps them, the errors since the port was opened or last reported:
//   0x1 buffer overrun, 0x2 overrun, 0x4 parity, 0x8 framing, 0x10 break.
//   A device without counters (a pseudo-terminal) gives 0.
//
// * Port names. "COMn" names a device file or a URL (DevicePathForPortName,
//   see link/PortNames.h): what the command line assigned to it, the entry
//   COMn of $ZORVEX_PORT_DIR (a regular file there holds a URL), a line of
//   the ports file, otherwise COM1-COM16 are /dev/ttyS0-15, COM17-COM24
//   /dev/ttyUSB0-7 and COM25-COM32 /dev/ttyACM0-7. A user outside the
//   dialout group gets the system's EACCES text like any other open
//   failure.
//
// * Network ports. rfc2217://HOST:PORT and tcp://HOST:PORT reach a serial
//   device server (link/NetworkTransport.h): the settings, XON/XOFF and
//   purge go to the server over RFC 2217; a raw stream keeps the server's
//   settings. A connection refused, timed out (3 s) or dropped fails at
//   once with the system's text; a drop is a hang-up. CommClose keeps a
//   network port's connection 250 ms (closed from the event loop) for the
//   next CommOpen of the same URL, which takes it over: the server lets its
//   tty go only some 10 ms after a connection ends.
//
// * The observer. Every operation reports to link/LineObserver (when one is
//   attached): the bytes read and written, open, close, settings (output
//   XON/XOFF on or off), purge, drain, a write held by the device, a
//   hang-up. With none attached that is one pointer test per operation.
//
// * One thread. Everything runs on the GUI thread; nothing is locked.
//
// Functions
// ---------
// CommOpen(port, name, settings)
//     Opens the device of `name` as port `port` and applies `settings`.
//     0; 9 (port outside 1..32); -1 (already open, "Port in use."); errno of
//     the open or lock (ENOENT, EACCES, EBUSY ...) with the port left closed;
//     errno of a later step with the port left open and marked open.
// CommSet(port, settings)
//     Reads the line settings, parses `settings` over them, output XON/XOFF
//     on with 0x11/0x13, applies. 0; 9; errno (EBADF when not open, EINVAL
//     for a bad text, or tcsetattr's).
// CommSetNOXON(port, settings)
//     The same with output XON/XOFF off.
// CommClose(port)
//     Closes the port. 0 (also for a port not open); 9; errno of close(2).
//     After a failed close(2) the descriptor is gone (POSIX releases it), so
//     the entry is marked closed all the same.
// CommFlush(port)
//     Discards both queues (tcflush TCIOFLUSH). 0; 9; errno (EBADF when the
//     port is not open: it does not look at the open flag).
// CommRead(port, data, wanted)
//     Sets `data` to at most min(wanted, 1024) bytes that have already
//     arrived. The count (0 when none wait); -1 for a port outside 1..32,
//     a port not open (EBADF), FIONREAD failing, a hang-up or a failed read.
// CommWrite(port, data)
//     Sends all of `data`. Its length (0 for empty data); -1 for a port
//     outside 1..32, a port not open, a write already in progress on the
//     port, a write error or the write time-out.
// CommWrite(port, data, limits)
//     The same with `limits.stallMs` in place of the 1000 ms, and -1 with
//     ECANCELED as soon as `limits.stop` (when set) answers true while the
//     write waits for the device. What went out before stays out.
// CommIsOpen(port)
//     Whether the port is open in the table (opened by any screen).
// CommErrorText(errorText)
//     Sets `errorText` from the last-error record; returns its number (0
//     and "Error (0):  - " before any failure).
// CommReset()
//     CommSet, CommFlush, one yield, CommSetNOXON on AppState's ComPortNumber
//     with the settings of its LinkSpeedText; results ignored (failures only
//     update the last-error record).
// SettingsText(speed)      "baud=" + speed + " parity=N data=8 stop=1".
// PortName(n)              "COM" + n.
// CommWaitReadable(port, maxMs)
//     Sleeps until the port is readable or maxMs passed; a port not open,
//     out of range or hung up just sleeps maxMs. Never fails.
// CommLineBusyMs(port)
//     0 once every byte written has crossed the line by the driver's count
//     (see The line's count); otherwise how long to sleep before asking
//     again. 0 for a port that is not open or out of range. Never fails.
// CommWaitLineIdle(port)
//     Sleeps in the event loop (timers and the user keep working) until
//     CommLineBusyMs is 0. Reads nothing. Never fails; returns at once for a
//     port that is not open, or once it is closed from a yield.
// CommOutputQueued(port)
//     The bytes the line still holds for output: the device's (TIOCOUTQ),
//     or what a network port's socket has not sent yet; -1 for a port not
//     open, out of range, or a device that cannot say.
// CommHungUp(port)
//     true when the open port has shown a hang-up (see Hang-ups), or when
//     its last CommOpen failed (nothing can arrive: a server that refused,
//     a device that is not there); false for a port never opened, closed,
//     or out of range. CommClose clears it.
// CommInputHeld(port)
//     Whether bytes taken off the line wait in the driver (a network port
//     decodes Telnet as it reads); a sleep on the descriptor would miss
//     them. false for a device, a port not open or out of range.
// CommDrain(port, maxMs)
//     Waits until the output queue is empty: a device with tcdrain(3), a
//     network port at most maxMs. Nothing for a port not open or hung up.
// DevicePathForPortName(name)
//     The device file or URL `name` opens, or empty for a name that is not
//     COM1 .. COM32.
// PortDescriptor(port)
//     The open port's file descriptor (a network port's socket), or -1: what
//     a wait sleeps on.
#include <cstdint>
#include <functional>
#include <string>

namespace zorvex::modCOMM {

// What CommOpen returns for a port that is already open ("Port in use.").
constexpr int32_t kPortInUse = -1;

int32_t CommOpen(int32_t& port, const std::string& portName, const std::string& settings);
int32_t CommSet(int32_t& port, const std::string& settings);
int32_t CommSetNOXON(int32_t& port, const std::string& settings);
int32_t CommClose(int32_t& port);
int32_t CommFlush(int32_t& port);
// Bytes (0-255) in `data`; never waits for bytes that have not arrived.
int32_t CommRead(int32_t& port, std::string& data, int32_t wanted);
int32_t CommWrite(int32_t& port, const std::string& data);

// What a long write may wait for: how long without the device taking a
// byte, and a test asked while it waits that ends it early.
struct WriteLimits {
    int stallMs = 1000;
    std::function<bool()> stop;
};
int32_t CommWrite(int32_t& port, const std::string& data, const WriteLimits& limits);
bool CommIsOpen(int32_t port);
int32_t CommErrorText(std::string& errorText);
// CommSet, CommFlush, one yield, CommSetNOXON on AppState's port and speed.
void CommReset();

// "baud=" + speed + " parity=N data=8 stop=1"
std::string SettingsText(const std::string& speedText);
// "COM" + n
std::string PortName(int32_t port);

// Called by a wait whose last poll found nothing: sleeps in the event loop
// until the port is readable, a timer falls due or the user acts, at most
// `maxMs` milliseconds, then returns. A port that is not open, or that has
// shown a hang-up or error, is not watched: only the timers and the user
// end the sleep then.
void CommWaitReadable(int32_t port, int maxMs);

// 0 once every byte written has crossed the line (its wire time passed and
// the output queue reads empty); else the milliseconds to sleep before
// asking again.
int CommLineBusyMs(int32_t port);

// Sleeps (in the event loop) until CommLineBusyMs is 0.
void CommWaitLineIdle(int32_t port);

// Bytes the line still holds for output (TIOCOUTQ; a network port's
// unsent bytes), or -1.
int32_t CommOutputQueued(int32_t port);

// true when the driver already holds bytes (or a hang-up) taken off the
// open port's line that its descriptor no longer shows: a network port's.
// A wait that sleeps on PortDescriptor (poll, a QSocketNotifier) asks this
// first and reads instead.
bool CommInputHeld(int32_t port);

// true when the open port has shown a hang-up, or its last CommOpen
// failed: nothing more can arrive.
bool CommHungUp(int32_t port);

// Lets the last bytes written leave (a network port: at most maxMs).
void CommDrain(int32_t port, int maxMs);

// The device file or URL a port name opens on this system ("COM17" ->
// "/dev/ttyUSB0", or what $ZORVEX_PORT_DIR or the ports file name for
// COMn). Empty for a name that maps to nothing.
std::string DevicePathForPortName(const std::string& portName);

// The descriptor of an open port (a socket for a network port), or -1.
int PortDescriptor(int32_t port);

}  // namespace zorvex::modCOMM
