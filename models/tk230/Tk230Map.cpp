#include "models/tk230/Tk230Map.h"

#include "config/ParameterImage.h"

namespace zorvex::Tk230Map {

Settings Decode() {
    Settings s;
    s.deviceType = TkFamilyMap::DecodeDeviceType();
    s.plcType = TkFamilyMap::DecodePlcType();
    s.broadcast = TkFamilyMap::DecodeBroadcast();
    s.broadcastStart = TkFamilyMap::DecodeBroadcastStart();
    s.broadcastEnd = TkFamilyMap::DecodeBroadcastEnd();
    s.decodingOption = TkFamilyMap::DecodeDecodingOption();
    s.mapping = TkFamilyMap::DecodeMapping();
    return s;
}

void SetFixedWords() {
    TkFamilyMap::SetSharedFixedWords();
    Word(7).low = 1;
    Word(8).low = 8;  // the speed code of "9600"
    Word(9).low = 8;
}

void LoadDefaultImage() { ClearImage(); }

}  // namespace zorvex::Tk230Map
