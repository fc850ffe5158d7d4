/*
 * Keeps the process-wide configuration record and builds fresh ones by value; making a new one
 * leaves the shared record alone until a caller assigns the result to it.
 */
#include "models/rmhub/RmHubConfig.h"

namespace zorvex {

namespace RmHub {

bool IsModbusVariant(const std::string& variant) { return variant == kRmHubModbusVariant; }
bool IsAsciiVariant(const std::string& variant) { return variant == kRmHubAsciiVariant; }

}  // namespace RmHub

RmHubConfigRecord& RmHubConfig() {
    static RmHubConfigRecord record;
    return record;
}

RmHubConfigRecord NewRmHubConfig(const std::string& variant) {
    RmHubConfigRecord record;
    if (RmHub::IsModbusVariant(variant)) record.protocol[0] = RmHub::kProtocolModbus;
    return record;
}

}  // namespace zorvex
