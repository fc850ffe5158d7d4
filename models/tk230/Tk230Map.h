#pragma once
// The TK230's map of the ParameterImage. The TK230 has the TK210's Modbus
// slave and master settings (words 20-22) and its 40-slot mapping table
// (words 24-223) with the same codings, page check and .cfg body: those are
// the TK family's (models/tkfamily/TkFamilyMap.h). It has no serial, DF1,
// Modbus protocol or specific-address settings: words 7-9 are forced with
// the fixed words, word 20 low and the word 20 high bits other than 2 and 4
// are never read or written. Plain code: it works on the one ParameterImage
// of the process and knows nothing of screens.
#include "config/SettingsTable.h"
#include "models/tkfamily/TkFamilyMap.h"

namespace zorvex::Tk230Map {

// The wizard's pages (0 is the welcome page).
constexpr int kModbusPage = 1;
constexpr int kMappingPage = 2;
constexpr int kApplyPage = 3;

// The TK230's settings as data (config/SettingsTable.h), in the order in
// which the wizard sets its controls when it shows an image, all on page 1:
// the device type (ModSettingsFrame); the PLC type, broadcast messages,
// start and end address with their "Octal" units (ModSlaveFrame); the
// decoding option (ModMasterFrame, three option buttons). The codings are
// the TK family's; the mapping slots are not rows (TkFamilyMap, MappingPage).
const SettingsTable& Table();

// The opening defaults, in the order the wizard selects them (written as
// codes, given as the texts the lists select): device type kSlave "Slave",
// then the slave panel's (TkFamilyMap::SlavePanelDefaults). Every one
// writes 0: the cleared image is the default image.
const SettingDefaults& Defaults();

// A choice is written as its code by the TK family's encoders
// (TkFamilyMap::EncodeDeviceType, EncodeBroadcast, EncodeBroadcastStart,
// EncodeBroadcastEnd, EncodePlcType, EncodeDecodingOption), a mapping box by
// EncodeMapping and EncodeFloat.

// The fixed words, written before every download and every save: the TK
// family's, and word 7 low 1, words 8 and 9 low 8, the speed code of "9600"
// (the high bytes of words 6-11 and 13 are never written).
void SetFixedWords();

}  // namespace zorvex::Tk230Map
