#pragma once
// modCOMM: the serial port driver (POSIX termios).
//
// DRAFT HEADER: the helper who implements the driver owns this file and
// rewrites this comment into the principles of operation and a one-line
// summary of every function with exactly how it fails. The declarations
// below are the contract the rest of the program codes against; keep them.
#include <cstdint>
#include <string>

namespace zorvex::modCOMM {

int32_t CommOpen(int32_t& port, const std::string& portName, const std::string& settings);
int32_t CommSet(int32_t& port, const std::string& settings);
int32_t CommSetNOXON(int32_t& port, const std::string& settings);
int32_t CommClose(int32_t& port);
int32_t CommFlush(int32_t& port);
// Bytes (0-255) in `data`; never waits for bytes that have not arrived.
int32_t CommRead(int32_t& port, std::string& data, int32_t wanted);
int32_t CommWrite(int32_t& port, const std::string& data);
int32_t CommErrorText(std::string& errorText);
// CommSet, CommFlush, one yield, CommSetNOXON on AppState's port and speed.
void CommReset();

// "baud=" + speed + " parity=N data=8 stop=1"
std::string SettingsText(const std::string& speedText);
// "COM" + n
std::string PortName(int32_t port);

// Called by a wait whose last poll found nothing: lets the process sleep
// until the port is readable, at most `maxMs` milliseconds, then returns.
// A port that is not open, or that has shown a hang-up or error, is not
// watched: the call then just sleeps `maxMs`.
void CommWaitReadable(int32_t port, int maxMs = 2);

// The device file a port name opens on this system ("COM17" ->
// "/dev/ttyUSB0", or the entry of $ZORVEX_PORT_DIR named COMn when there is
// one). Empty for a name that maps to nothing.
std::string DevicePathForPortName(const std::string& portName);

// The file descriptor of an open port, or -1 (tests and benchmarks only).
int PortDescriptor(int32_t port);

}  // namespace zorvex::modCOMM
