#!/usr/bin/env bash
# scripts/check-includes against one-file trees: each case is a file, the
# room include it holds, and whether the check must pass.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-includes"
failures=0

expect() {
    local verdict="$1" file="$2" include="$3"
    local tree
    tree="$(mktemp -d)"
    mkdir -p "$tree/$(dirname "$file")"
    printf '#include "%s"\n' "$include" >"$tree/$file"
    local got=pass
    "$check" "$tree" 2>/dev/null || got=fail
    rm -rf "$tree"
    if [ "$got" != "$verdict" ]; then
        echo "FAILED: $file including $include should $verdict, did $got" >&2
        failures=$((failures + 1))
    fi
}

# Down the table, and within a room.
expect pass config/OpenSave.cpp app/state/ScreenInterfaces.h
expect pass link/ConfigMod.cpp config/ParameterImage.h
expect pass link/Frames.cpp link/Frames.h
expect pass models/tk230/Tk230Map.cpp models/tkfamily/TkFamilyMap.h
expect pass models/tk230/ui/Configuration_TK230.cpp models/wizard/WizardFrame.h
expect pass app/ui/Openers.cpp models/tk210/ui/Configuration_TK210.h
expect pass app/main.cpp link/ui/DownloadingMsg.h
expect pass cli/CliModels.cpp models/rmhub/RmHubFile.h
expect fail cli/CliModels.cpp models/tk210/ui/Configuration_TK210.h
expect fail cli/Console.cpp app/helpers/Subs.h
expect pass maintenance/ui/OfflineMngr.cpp config/OpenSave.h
# A ui/ folder may use the screen toolkit.
expect pass link/ui/DownloadingMsg.cpp app/helpers/Subs.h
expect pass maintenance/ui/OfflineMngr.cpp resources/Palette.h
# Includes without a room (generated, or the simulator's own) are not rooms.
expect pass app/state/ProductCatalogue.cpp Version.h
expect pass sim/main.cpp Wire.h
# Upward, sideways and into a screen.
expect fail config/OpenSave.cpp link/ConfigMod.h
expect fail app/state/AppState.cpp config/ParameterImage.h
expect fail link/ConfigMod.cpp models/wizard/WizardFrame.h
expect fail models/wizard/MappingPage.h models/tk210/Tk210Map.h
expect fail models/tk230/Tk230Map.cpp models/tk210/Tk210Map.h
expect fail models/tk230/ui/Configuration_TK230.cpp models/tk210/ui/Configuration_TK210.h
expect fail maintenance/Xmodem.cpp models/tkfamily/TkFamilyMap.h
expect fail models/tk210/Tk210Map.cpp models/wizard/WizardControls.h
expect fail link/RMComSubs.cpp app/helpers/Subs.h
expect fail app/helpers/Screens.cpp link/modCOMM.h
expect fail sim/Gateway.cpp link/Frames.h

[ "$failures" -eq 0 ] && echo "check-includes: all cases as expected"
exit "$((failures > 0))"
