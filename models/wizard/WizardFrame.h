#pragma once
// The frame every configuration wizard shares, on the paged-screen base
// (app/helpers/PagedScreen: pages, Back / Next / Cancel, TimeOutTmr,
// blocking, the deferred delete): the left-hand menu of page labels with the
// current page's label coloured, the welcome page with its open-file check
// box, the apply page with its three finishing options, the Upload button,
// the COM-port rule for the download options, the file dialogs and the
// Finish sequence (prompt, save, download, success message).
//
// A wizard derives from it, builds its own pages into PageArea() with
// AddPage() in page order, then calls StartWizard(). The frame adds the
// welcome page before and the apply page after the wizard's pages.
//
// While an upload or download (or the prompts and dialogs around it) runs,
// Upload, Next, Back and Cancel do nothing (greyed while the port is in
// use), and the window refuses to close.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/helpers/PagedScreen.h"
#include "app/state/ScreenInterfaces.h"
#include "models/driver/ModelDriver.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QTimer;

namespace zorvex {

class ClickLabel;
class ImageButton;
class WizardPage;

struct WizardMenuEntry {
    QString name;
    QString caption;
    std::vector<int> pages;  // the pages that light this label; empty for a heading
};

struct WizardDesign {
    // objectName of the window ("Configuration_TK210"); empty: the driver's
    // facts name it (wizardScreen).
    QString screenName;
    int timeOutMs = 15000;              // TimeOutTmr's designed interval
    bool timerRunsFromStart = true;     // the TK wizards start TimeOutTmr when they open
    std::vector<WizardMenuEntry> menu;  // the labels below DeviceLbl, top to bottom
    // The menu of a wizard: "Welcome Screen" and "Welcome / Open
    // Configuration" (page 0), the model's own labels, then "Finalize
    // Settings" and "Apply Settings" (lighting `applyPage`).
    static std::vector<WizardMenuEntry> Menu(std::vector<WizardMenuEntry> modelLabels, int applyPage);
    enum class Option { Download, DownloadAndSave, Save };
    // The apply page's options, top to bottom.
    std::vector<Option> optionOrder = {Option::Download, Option::DownloadAndSave, Option::Save};
    // The options whose label (DownOptLbl ...) selects the option when clicked.
    std::set<Option> labelsSelect = {Option::Download, Option::DownloadAndSave, Option::Save};
    // Whether Upload, Back, Next and Cancel show their pressed faces on mouse down.
    bool buttonsShowPressed = true;
    // Whether the window's title bar offers a minimise box.
    bool minimizeBox = true;
    // With COM port "None": SaveOpt is selected (else the design's DownOpt stays).
    bool noPortSelectsSave = false;
    // The model's driver (models/driver/ModelDriver.h), which the frame
    // calls for the opening defaults, the page checks, the build, the
    // .cfg body and the transfers; a wizard without one overrides them.
    ModelDriver (*driver)() = nullptr;
};

class WizardFrame : public PagedScreen, public FileScreen {
    Q_OBJECT
public:
    ~WizardFrame() override;

    QTimer* TimeOutTmr() override { return PagedScreen::TimeOutTmr(); }

    // The driver's copy of the model's data, else the image and the block
    // store (a wizard with a record of its own and no driver overrides both
    // and adds it).
    std::any CopyData() const override;
    void RestoreData(const std::any& copy) override;

    // The welcome and apply pages' controls.
    QCheckBox* OpenConfigChk() const { return openConfigChk_; }
    QRadioButton* DownOpt() const { return downOpt_; }
    QRadioButton* DownSaveOpt() const { return downSaveOpt_; }
    QRadioButton* SaveOpt() const { return saveOpt_; }

    // The .cfg body and an uploaded block: the driver's.
    bool SaveFile(const std::string& modelName, const std::string& typeText, CfgWriter& file) override;
    bool OpenFile(std::string& modelName, std::string& typeText, CfgReader& file) override;
    void RemoveData(std::string& reply) override;

    // What UploadCmd's click runs: the Configure prompt, then the upload.
    void Upload();

    // Opens `path` as the welcome page's open path does once the user has
    // chosen it: OpenConfigChk is checked and Next runs, with `path` in place
    // of the file dialog's answer. Called on page 0 just after the wizard has
    // been shown (a file opened from the desktop).
    void OpenChosenFile(const std::string& path);

protected:
    WizardFrame(const WizardDesign& design, QWidget* parent = nullptr);

    // Adds the apply page, shows page 0, the model name, applies the COM-port
    // rule and starts TimeOutTmr when designed so.
    void StartWizard();

    // Opening: the driver's open, then each of its defaults selected in its
    // list (found by objectName), which runs the list's handler as a user's
    // choice would.
    void LoadDefaults();
    // What the screen's text boxes show, by objectName.
    BoxTexts ShownBoxTexts() const;
    // The driver's check of `page` over the boxes' texts (true without one).
    bool DriverPassesPage(int16_t page) const;
    // The tab order over the pages: the open-file check box, `pageControls`
    // in their order, then the apply page's options.
    void SetPagesTabOrder(const std::vector<QWidget*>& pageControls);

    // Adds the wizard's next page: Next leaves it when the page's own
    // Check() and then the rules' check pass.
    void AddPage(WizardPage* page, PageRules rules = {});
    using PagedScreen::AddPage;

    // Finish: writes the fixed words and builds what a download sends (the
    // driver's build over the boxes' texts); false (after telling the user)
    // stops the Finish with nothing sent or saved.
    virtual bool BuildConfiguration();
    // The download of Finish (the driver's); true on success (a failure has
    // been reported).
    virtual bool DownloadConfiguration();
    // The upload of UploadCmd, after the Configure prompt (the driver's).
    virtual void UploadConfiguration();

private:
    void BuildMenu(const WizardDesign& design);
    void BuildWelcomePage();
    void BuildApplyPage(const WizardDesign& design);
    // The welcome page's check: the open when OpenConfigChk is checked.
    bool OpenOnLeavingWelcome();
    void MarkPage(int16_t page) override;
    void Finish() override;
    bool RunFinish();  // true when the screen is to close

    const ModelDriver driver_;
    bool timerRunsFromStart_;
    bool noPortSelectsSave_;
    std::vector<std::pair<QLabel*, std::vector<int>>> pageLabels_;
    QLabel* deviceLbl_ = nullptr;
    QCheckBox* openConfigChk_ = nullptr;
    QRadioButton* downOpt_ = nullptr;
    QRadioButton* downSaveOpt_ = nullptr;
    QRadioButton* saveOpt_ = nullptr;
    ClickLabel* downOptLbl_ = nullptr;
    ClickLabel* downSaveOptLbl_ = nullptr;
    QWidget* applyFrame_ = nullptr;
    ImageButton* uploadCmd_ = nullptr;
    std::string chosenFile_;  // OpenChosenFile's path until the open takes it
};

}  // namespace zorvex
