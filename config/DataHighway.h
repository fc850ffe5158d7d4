#pragma once
// The Data Highway node address as the DH+ / DH-485 gateways (TKCARD, RM350)
// show and store it: DH+ nodes 0-63 in octal ("0" .. "77"; a chosen text t
// stores tens x 8 + units, "17" stores 15), DH-485 nodes 0-31 in decimal.
#include <cstdint>
#include <string>
#include <vector>

#include "config/SettingsTable.h"

namespace zorvex::DataHighway {

// The node codes (the node numbers) with the texts the lists show: DH+
// 0-63 as octal texts, DH-485 0-31 as decimal texts.
const SettingCodes& NodeCodes(bool octal);

const std::vector<std::string>& OctalNodeTexts();    // "0" .. "77" (NodeCodes(true)'s texts)
const std::vector<std::string>& DecimalNodeTexts();  // "0" .. "31" (NodeCodes(false)'s texts)

// The text a stored node shows, and the value a chosen text stores
// (nothing readable stores 0).
std::string NodeText(bool octal, int32_t value);
int32_t NodeValue(bool octal, const std::string& text);

}  // namespace zorvex::DataHighway
