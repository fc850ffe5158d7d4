#pragma once
// The firmware upgrade screen's fixture: the simulated RM-HUB on COM31 with
// --firmware-out, a scripted seam, a folder for the files, and the screen's
// controls by name.
#include <unistd.h>

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/helpers/Controls.h"
#include "app/state/AppState.h"
#include "link/modCOMM.h"
#include "maintenance/FirmwareInstall.h"
#include "maintenance/ui/Firmware.h"
#include "tests/maintenance/FirmwareFile.h"
#include "tests/support/Files.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/ScriptedSeam.h"
#include "tests/support/SimProcess.h"

namespace zorvex::testing {

constexpr int kCom = 31;

// The log's received lines ("A5 FB", "3A 31 ...").
inline std::vector<std::string> Received(const SimProcess& sim) {
    // Keeps what follows the first " rx " on a line, four characters on from where it is found;
    // lines without it are skipped and the log's order is kept.
    std::vector<std::string> rx;
    for (const std::string& line : sim.LogLines()) {
        const size_t at = line.find(" rx ");
        if (at != std::string::npos) rx.push_back(line.substr(at + 4));
    }
    return rx;
}

// The first standard speed at which `bytesPerSecond` (10 bits each) fit.
inline std::string SpeedCarrying(long bytesPerSecond) {
    for (long speed : {19200L, 38400L, 57600L, 115200L, 230400L, 460800L, 921600L})
        if (speed >= bytesPerSecond * 10) return std::to_string(speed);
    return "921600";
}

class FirmwareTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppStateRecord& s = AppState();
        s.ModelName = "RM-HUB";
        s.LinkSpeedText = "19200";
        s.ComPortNumber = kCom;
        // The process id keeps test programs that run at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("zv-firmware-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The QPointer is null if the screen was already deleted, so it is not deleted twice.
        if (screen) delete screen;
        int32_t port = kCom;
        modCOMM::CommClose(port);
        std::filesystem::remove_all(dir);
    }

    // A gateway that drains faster than the link speed (--drain-rate) stands
    // for a faster line: the port then runs at the first speed that carries
    // that rate, so that the installation's count of the stream's wire time
    // matches the line the simulator plays.
    bool StartSim(std::vector<std::string> args) {
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--drain-rate") AppState().LinkSpeedText = SpeedCarrying(std::stol(args[i + 1]));
        args.insert(args.begin(), {"--model", "RM-HUB", "--firmware-out", (dir / "out.rom").string()});
        sim = std::make_unique<SimProcess>(args, kCom);
        return sim->Start();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    void Open() {
        screen = new Firmware();
        screen->show();
    }
    template <typename T>
    T* Find(const char* name) {
        return screen->findChild<T*>(QString::fromLatin1(name));
    }
    ImageButton* Button(const char* name) { return Find<ImageButton>(name); }
    void ChooseFile(const std::string& path) { Find<QLineEdit>("FirmFileTxt")->setText(QString::fromStdString(path)); }
    // Page 0 with `path`, then Next on page 1 (the installation runs inside).
    void Install(const std::string& path) {
        ChooseFile(path);
        Button("NextCmd")->Click();
        ASSERT_EQ(screen->Page(), 1);
        Button("NextCmd")->Click();
    }
    std::string Info() { return Find<QLabel>("ProgressInfoLbl")->text().toStdString(); }
    int Bar() { return Find<QProgressBar>("ProgressBar")->value(); }
    std::string Output() { return ReadFileBytes((dir / "out.rom").string()); }

    ScriptedSeam seam;
    std::unique_ptr<SimProcess> sim;
    QPointer<Firmware> screen;
    std::filesystem::path dir;
};

}  // namespace zorvex::testing
