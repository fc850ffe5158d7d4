#pragma once
// PagedScreen: what every screen with pages shares (the configuration
// wizards and the firmware upgrade): the pages and the page / last-page
// numbers, the Back, Next/Finish and Cancel image buttons with their faces,
// TimeOutTmr, the blocking while a sequence or a transfer runs, and the
// close that deletes the screen later.
//
// A screen derives from it, adds its pages into PageArea() with AddPage() in
// page order and calls StartPages(). Navigation belongs to the base; a
// screen's page rules are its overrides of MayLeavePage (the check before
// Next leaves a page), PageAfter / PageBefore (where Next and Back go) and
// PageShown (a page's set-up when it is shown); Next on the last page runs
// Finish().
//
// While a sequence runs (SequenceScope) or a transfer uses the port
// (BusyGuard, which also greys the guarded buttons), Back, Next and Cancel
// do nothing and the window refuses to close. The screen closes with
// CloseScreen(), which stops TimeOutTmr; with WA_DeleteOnClose it is deleted
// later from the event loop, never inside its own handler. A screen may make
// its window's close box act as Cancel (CloseBoxActsAsCancel): the user's
// close request then runs Cancel() even while blocked, and closes nothing
// itself.
#include <QWidget>
#include <cstdint>
#include <vector>

class QTimer;

namespace zorvex {

class BusyGuard;
class ImageButton;

class PagedScreen : public QWidget {
    Q_OBJECT
public:
    ~PagedScreen() override;

    int16_t Page() const { return page_; }
    int16_t LastPage() const { return lastPage_; }
    QTimer* TimeOutTmr() const { return timeOutTmr_; }

    // The buttons' actions (also what their clicks run).
    void Next();
    void Back();
    // Closes the screen unless blocked; a screen that lets the user cancel
    // what runs overrides it.
    virtual void Cancel();

    // True while a sequence of the screen runs (SequenceScope).
    bool SequenceRunning() const { return sequenceDepth_ > 0; }

    // Layout, in twips: the screen, where the pages go, the buttons' row.
    static constexpr int kScreenWidth = 10800;
    static constexpr int kScreenHeight = 6960;
    static constexpr int kPageLeft = 3360;
    static constexpr int kPageTop = 120;
    static constexpr int kPageWidth = 7320;
    static constexpr int kPageHeight = 5760;
    static constexpr int kButtonTop = 6120;

protected:
    // `timeOutTmr` (RMComSubs::MakeTimeOutTimer) becomes the screen's.
    PagedScreen(const QString& screenName, QTimer* timeOutTmr, QWidget* parent = nullptr);

    // Marks a sequence (prompts, dialogs and transfers) for its lifetime:
    // the buttons' handlers do nothing and the window refuses to close.
    class SequenceScope {
    public:
        explicit SequenceScope(PagedScreen& screen) : screen_(screen) { ++screen_.sequenceDepth_; }
        ~SequenceScope() { --screen_.sequenceDepth_; }
        SequenceScope(const SequenceScope&) = delete;
        SequenceScope& operator=(const SequenceScope&) = delete;

    private:
        PagedScreen& screen_;
    };

    // Where the pages go: a frame added with AddPage is placed at (0, 0)
    // and sized kPageWidth x kPageHeight.
    QWidget* PageArea() const { return pageArea_; }
    // Adds the next page (called in page order); a page built in PageArea()
    // keeps its place in the tab order, another joins it at the end.
    void AddPage(QWidget* frame);
    // The frame of `page` (nullptr outside 0 - LastPage()).
    QWidget* PageAt(int16_t page) const;
    // Fixes the last page and shows page 0.
    void StartPages();
    // Shows `page`: its frame only, then MarkPage, the Next/Back faces and
    // PageShown.
    void ShowPage(int16_t page);
    // True while a sequence runs or a transfer uses the port.
    bool Blocked() const;
    // Stops TimeOutTmr and closes (the screen is deleted later).
    void CloseScreen();
    // From now on the window's close box (a close request from the user)
    // runs Cancel() instead of closing, also while the screen is blocked.
    void CloseBoxActsAsCancel();

    ImageButton* BackCmd() const { return backCmd_; }
    ImageButton* NextCmd() const { return nextCmd_; }
    ImageButton* CancelCmd() const { return cancelCmd_; }
    // The guard of the buttons; a screen adds its own transfer buttons.
    BusyGuard* Guard() const { return guard_; }

    // Before the page rules when Next leaves `page`; false stays on it.
    virtual bool BeforeLeavingPage(int16_t page) {
        (void)page;
        return true;
    }
    // Page rules of the screen: whether Next may leave `page`, and which
    // page Next and Back go to.
    virtual bool MayLeavePage(int16_t page) {
        (void)page;
        return true;
    }
    virtual int16_t PageAfter(int16_t page) { return static_cast<int16_t>(page + 1); }
    virtual int16_t PageBefore(int16_t page) { return static_cast<int16_t>(page - 1); }
    // While `page` is being shown, before the buttons' faces are set.
    virtual void MarkPage(int16_t page) { (void)page; }
    // Called after a page has been shown.
    virtual void PageShown(int16_t page) { (void)page; }
    // Next on the last page.
    virtual void Finish() = 0;

private:
    void closeEvent(class QCloseEvent* event) override;

    int16_t page_ = 0;
    int16_t lastPage_ = 0;
    int sequenceDepth_ = 0;
    bool closeBoxCancels_ = false;
    std::vector<QWidget*> pages_;
    QWidget* pageArea_ = nullptr;
    ImageButton* backCmd_ = nullptr;
    ImageButton* nextCmd_ = nullptr;
    ImageButton* cancelCmd_ = nullptr;
    QTimer* timeOutTmr_ = nullptr;
    BusyGuard* guard_ = nullptr;
};

}  // namespace zorvex
