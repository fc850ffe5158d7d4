/*
 * Provides the clock, checksum, hex and logging helpers for the line's bytes. The log stamps its
 * lines from the same clock that times the queues, so logged times and due times can be compared
 * directly.
 */
#include "Wire.h"

#include <chrono>

namespace gwsim {

double Now() {
    // Set by the first call, which therefore defines time zero; main calls Now before anything
    // else for this reason.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::uint8_t Checksum8(const std::string& bytes, std::size_t first, std::size_t count) {
    unsigned sum = 0;
    // A range that runs past the end is cut off there. The cast keeps bytes from 0x80 up from
    // being added as negative numbers.
    for (std::size_t i = first; i < first + count && i < bytes.size(); ++i) sum += static_cast<unsigned char>(bytes[i]);
    // For a5 ce 06 the sum is 0x179, its low byte 0x79, and 256 - 121 gives 0x87. The outer mask
    // turns 256 into 0 when the low byte is 0.
    return static_cast<std::uint8_t>((256 - (sum & 0xFF)) & 0xFF);
}

std::uint16_t Sum16(const std::string& bytes, std::size_t first, std::size_t count) {
    unsigned long sum = 0;
    for (std::size_t i = first; i < first + count && i < bytes.size(); ++i) sum += static_cast<unsigned char>(bytes[i]);
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

std::string ToHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool FromHex(const std::string& text, std::string& bytes) {
    bytes.clear();
    // Holds the first digit of a pair, or -1 between pairs; one left over at the end means an odd
    // count.
    int high = -1;
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c == ' ' || c == '\t' || c == '\r')
            continue;
        else
            return false;
        if (high < 0) {
            high = v;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    return high < 0;
}

bool FrameLog::Open(const std::string& path) {
    // Mode "w" empties a log left by an earlier run.
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void FrameLog::Line(const char* direction, const std::string& bytes) { Line(direction, bytes, Now()); }

void FrameLog::Note(const std::string& text) {
    if (!file_) return;
    std::fprintf(file_, "%.6f pc %s\n", Now(), text.c_str());
    std::fflush(file_);
}

void FrameLog::Line(const char* direction, const std::string& bytes, double at) {
    if (!file_) return;
    static const char digits[] = "0123456789ABCDEF";
    std::string line;
    line.reserve(bytes.size() * 3 + 24);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.6f %s", at, direction);
    line += stamp;
    for (unsigned char c : bytes) {
        line += ' ';
        line += digits[c >> 4];
        line += digits[c & 15];
    }
    line += '\n';
    // The line is built whole and written with one call, then flushed, so it can be read while the
    // simulator runs.
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

FrameLog::~FrameLog() {
    if (file_) std::fclose(file_);
}

}  // namespace gwsim
