#pragma once
// What the transfer sequences, the file operations and the Xmodem sender
// call on the screen that started them. Screens implement the interfaces of
// the sequences they use; the sequences never look anything up by name.
#include <any>
#include <cstdint>
#include <string>

class QTimer;

namespace zorvex {

class CfgReader;
class CfgWriter;

// A screen that talks to a gateway owns a precise QTimer named "TimeOutTmr"
// whose timeout sets AppState().TimedOut to -1. The waits start it (which
// restarts its count) and stop it.
class TimedScreen {
public:
    virtual ~TimedScreen() = default;
    virtual QTimer* TimeOutTmr() = 0;
};

// The screen of a sequence that moves a configuration.
class TransferScreen : public TimedScreen {
public:
    // Shows the ParameterImage on the controls (image upload, file open).
    virtual void Parameter_Setup_TK() {}
    // Shows the block data on the controls (block upload, file open).
    virtual void Parameter_Setup_RM() {}
    // Takes the 66-byte reply of block AppState().BlockNumber and keeps its data.
    virtual void RemoveData(std::string& reply) { (void)reply; }

    // What the screen holds of a configuration (the parameter image, the
    // block store, a model's record, fields of its own), copied before an
    // operation that may fail part-way (a block upload, opening a file) and
    // put back when it fails, so that the screen's data changes only when
    // the operation succeeds. The wizards copy the image and the block store;
    // a wizard with a record of its own adds it.
    virtual std::any CopyData() const { return {}; }
    virtual void RestoreData(const std::any& copy) { (void)copy; }
};

// The screen of a file operation (a wizard): writes or reads the records of
// the model's .cfg file, header first, and shows what was read.
class FileScreen : public TransferScreen {
public:
    // true when everything was written.
    virtual bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) = 0;
    // Reads the header into the two outputs, then the body into the screen's
    // data. true when everything was read.
    virtual bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) = 0;
};

// The screen that starts an Xmodem transfer.
class OfflineProgressTarget {
public:
    virtual ~OfflineProgressTarget() = default;
    virtual void StartOfflineProgressBar() = 0;
    virtual void UpdateOfflineProgressBar(int32_t lProgressCompleted, int32_t lTotalProgress) = 0;
    virtual void FinishOfflineProgressBar() = 0;
};

}  // namespace zorvex
