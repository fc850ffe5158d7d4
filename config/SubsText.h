#pragma once
// Helpers that compute only, shared by the screens.
#include <cstdint>
#include <string>

namespace zorvex::Subs {

// 1 when the text is not a valid dotted address, 0 when it is.
int16_t IsBadDottedQuad(const std::string& text);

// Two upper-case hexadecimal digits: 10 -> "0A".
std::string ByteToHex(int32_t b);

// The Ethernet page's text boxes (the RM350's and the RM-HUB's), by their
// objectNames, with their captions.
struct EthernetTextBox {
    const char* box;
    const char* caption;
};
inline constexpr EthernetTextBox kIpAddressBox{"EthIPTxt", "IP Address"};
inline constexpr EthernetTextBox kSubnetMaskBox{"EthSubTxt", "Subnet Mask"};
inline constexpr EthernetTextBox kGatewayBox{"EthGateTxt", "Default Gateway"};
inline constexpr EthernetTextBox kSocketTimeoutBox{"SocketTimeOutTxt", "Socket Timeout"};

// The Ethernet page's refusals of its address texts.
inline const char* const kBadIpMessage = "An Invalid IP Address has been Entered.";
inline const char* const kBadSubnetMessage = "An Invalid Subnet Mask has been Entered.";
inline const char* const kBadGatewayMessage = "An Invalid Gateway IP Address has been Entered.";
// The first refusal of the three address texts (the IP address and subnet
// mask must be dotted addresses, the gateway when it is not empty); nullptr
// when they pass.
const char* BadAddressMessage(const std::string& ip, const std::string& subnet, const std::string& gateway);

// The text of the prompt to press the gateway's Configure button, with the
// LED pattern of AppState's model: the same words in every front end.
std::string ConfigurePromptText();

}  // namespace zorvex::Subs
