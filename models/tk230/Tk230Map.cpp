#include "models/tk230/Tk230Map.h"

#include "config/ParameterImage.h"
#include "config/SerialChannel.h"

namespace zorvex::Tk230Map {

namespace {

// The order of the rows is the order in which the wizard sets its controls, so a new row's
// position matters.
SettingsTable BuildTable() {
    SettingsTable table;
    auto& rows = table.rows;
    rows.push_back(MakeSettingRow({"ModDeviceTypeLst"}, "ModDeviceTypeLbl", "Modbus Device Type", kModbusPage,
                                  "ModSettingsFrame", TkFamilyMap::DeviceTypeCoding()));
    const char* const slave = "ModSlaveFrame";
    rows.push_back(MakeSettingRow({"PLCTypeLst"}, "PLCTypeLbl", "Allen Bradley PLC Type", kModbusPage, slave,
                                  TkFamilyMap::PlcTypeCoding()));
    rows.push_back(MakeSettingRow({"BroadcastLst"}, "BroadcastLbl", "Broadcast Messages", kModbusPage, slave,
                                  TkFamilyMap::BroadcastCoding()));
    rows.push_back(MakeSettingRow({"BroadStartLst"}, "BroadStartLbl", "Start Address", kModbusPage, slave,
                                  TkFamilyMap::BroadcastStartCoding()));
    // back() is the row just added, so the units must be set before the next push_back.
    rows.back().unitsLabel = "BroadStartUnitsLbl";
    rows.back().units = "Octal";
    rows.push_back(MakeSettingRow({"BroadEndLst"}, "BroadEndLbl", "End Address", kModbusPage, slave,
                                  TkFamilyMap::BroadcastEndCoding()));
    rows.back().unitsLabel = "BroadSEndUnitsLbl";
    rows.back().units = "Octal";
    // One row binds three option buttons to a single setting, whose value is 0, 1 or 2.
    rows.push_back(MakeSettingRow({"NXYYZOpt", "NXYZZOpt", "NYXZZOpt"}, "ModMasterDDTALbl",
                                  "Destination Data Table Address Decoding", kModbusPage, "ModMasterFrame",
                                  TkFamilyMap::DecodingOptionCoding()));
    return table;
}

}  // namespace

const SettingsTable& Table() {
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid.
    static const SettingsTable table = BuildTable();
    return table;
}

const SettingDefaults& Defaults() {
    static const SettingDefaults defaults = [] {
        std::vector<SettingDefaultCode> d = {{"ModDeviceTypeLst", TkFamilyMap::kSlave}};
        const std::vector<SettingDefaultCode> slave =
            TkFamilyMap::SlavePanelDefaults({"PLCTypeLst", "BroadcastLst", "BroadStartLst", "BroadEndLst"});
        d.insert(d.end(), slave.begin(), slave.end());
        return Table().ShownDefaults(d);
    }();
    return defaults;
}

void SetFixedWords() {
    TkFamilyMap::SetSharedFixedWords();
    Word(7).low = 1;
    Word(8).low = SerialChannel::kSpeed9600;
    Word(9).low = SerialChannel::kSpeed9600;
}

}  // namespace zorvex::Tk230Map
