#pragma once
// The frame every configuration wizard shares: the left-hand menu of page
// labels with the current page's label coloured, the welcome page with its
// open-file check box, the apply page with its three finishing options, the
// Upload, Back, Next/Finish and Cancel image buttons, the page number and
// last page, the COM-port rule for the download options, TimeOutTmr, the
// file dialogs and the Finish sequence (prompt, save, download, success
// message).
//
// A wizard derives from it, builds its own pages into PageArea() with
// AddPage() in page order, then calls StartWizard(). The frame adds the
// welcome page before and the apply page after the wizard's pages.
//
// While an upload or download (or the prompts and dialogs around it) runs,
// Upload, Next, Back and Cancel do nothing (greyed while the port is in
// use), and the window refuses to close. The screen deletes itself after it closes (deleteLater),
// never inside its own handler.
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "link/TransferScreen.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QTimer;

namespace zorvex {

class ClickLabel;
class ImageButton;

struct WizardMenuEntry {
    QString name;
    QString caption;
    std::vector<int> pages;  // the pages that light this label; empty for a heading
};

struct WizardDesign {
    QString screenName;                 // objectName of the window ("Configuration_TK210")
    int timeOutMs = 15000;              // TimeOutTmr's designed interval
    bool timerRunsFromStart = true;     // the TK wizards start TimeOutTmr when they open
    std::vector<WizardMenuEntry> menu;  // the labels below DeviceLbl, top to bottom
    bool optionLabelsSelect = true;     // clicking DownOptLbl ... selects the option beside it
    enum class Option { Download, DownloadAndSave, Save };
    std::vector<Option> optionOrder = {Option::Download, Option::DownloadAndSave, Option::Save};
};

class WizardFrame : public QWidget, public FileScreen {
    Q_OBJECT
public:
    ~WizardFrame() override;

    int16_t Page() const { return page_; }
    int16_t LastPage() const { return lastPage_; }
    QTimer* TimeOutTmr() override { return timeOutTmr_; }

    // The welcome and apply pages' controls.
    QCheckBox* OpenConfigChk() const { return openConfigChk_; }
    QRadioButton* DownOpt() const { return downOpt_; }
    QRadioButton* DownSaveOpt() const { return downSaveOpt_; }
    QRadioButton* SaveOpt() const { return saveOpt_; }

    // The four buttons' actions (also what their clicks run).
    void Next();
    void Back();
    void Upload();
    void Cancel();

    // True while an upload, a download or the Finish sequence runs.
    bool SequenceRunning() const { return sequenceDepth_ > 0; }

    // Frame layout, in twips, for the wizards' own pages.
    static constexpr int kPageWidth = 7320;
    static constexpr int kPageHeight = 5760;

protected:
    WizardFrame(const WizardDesign& design, QWidget* parent = nullptr);

    // Where the pages go: a frame added with AddPage is placed at (0, 0)
    // and sized kPageWidth x kPageHeight.
    QWidget* PageArea() const { return pageArea_; }
    // Adds the next page (called in page order, after the welcome page).
    void AddPage(QWidget* frame);
    // Adds the apply page, shows page 0, the model name, applies the COM-port
    // rule and starts TimeOutTmr when designed so.
    void StartWizard();

    // Shows `page`: its frame only, its menu label lit, the Next/Back faces.
    void ShowPage(int16_t page);

    // Page rules of the model: whether Next may leave `page` (validation,
    // after the open on page 0), and which page Next and Back go to.
    virtual bool MayLeavePage(int16_t page) {
        (void)page;
        return true;
    }
    virtual int16_t PageAfter(int16_t page) { return static_cast<int16_t>(page + 1); }
    virtual int16_t PageBefore(int16_t page) { return static_cast<int16_t>(page - 1); }
    // Called after a page has been shown.
    virtual void PageShown(int16_t page) { (void)page; }

    // Finish: writes the fixed words and builds what a download sends; false
    // (after telling the user) stops the Finish with nothing sent or saved.
    virtual bool BuildConfiguration() = 0;
    // The download of Finish; true on success (a failure has been reported).
    virtual bool DownloadConfiguration();
    // The upload of UploadCmd, after the Configure prompt.
    virtual void UploadConfiguration();

private:
    void BuildMenu(const WizardDesign& design);
    void BuildWelcomePage();
    void BuildApplyPage(const WizardDesign& design);
    void BuildButtons();
    void Finish();
    bool RunFinish();  // true when the screen is to close
    void CloseScreen();
    bool Blocked() const;
    void closeEvent(class QCloseEvent* event) override;

    class SequenceScope;

    bool timerRunsFromStart_;
    int16_t page_ = 0;
    int16_t lastPage_ = 0;
    int sequenceDepth_ = 0;
    std::vector<QWidget*> pages_;
    std::vector<std::pair<QLabel*, std::vector<int>>> pageLabels_;
    QWidget* pageArea_ = nullptr;
    QLabel* deviceLbl_ = nullptr;
    QCheckBox* openConfigChk_ = nullptr;
    QRadioButton* downOpt_ = nullptr;
    QRadioButton* downSaveOpt_ = nullptr;
    QRadioButton* saveOpt_ = nullptr;
    ClickLabel* downOptLbl_ = nullptr;
    ClickLabel* downSaveOptLbl_ = nullptr;
    QWidget* applyFrame_ = nullptr;
    ImageButton* uploadCmd_ = nullptr;
    ImageButton* backCmd_ = nullptr;
    ImageButton* nextCmd_ = nullptr;
    ImageButton* cancelCmd_ = nullptr;
    QTimer* timeOutTmr_ = nullptr;
};

}  // namespace zorvex
