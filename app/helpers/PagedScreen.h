#pragma once
// PagedScreen: what every screen with pages shares (the configuration
// wizards and the firmware upgrade): the pages and the page / last-page
// numbers, the Back, Next/Finish and Cancel image buttons with their faces,
// TimeOutTmr, the blocking while a sequence or a transfer runs, and the
// close that deletes the screen later.
//
// A screen derives from it, adds its pages into PageArea() with AddPage() in
// page order, each with its PageRules, and calls StartPages(). Navigation
// belongs to the base and the page rules say where it goes: a page says
// whether it is shown with the current data, and Next goes to the first
// shown page after the current one, Back to the first shown page before it
// (page 0 and the last page are always shown). Nothing of where to go is
// stored: Back asks the same rules again, so it passes over the pages Next
// passed over as long as the data that decided it stands. Next first runs
// the current page's check, then what the page takes in as Next leaves it,
// and what each page it passes over takes in, before the page after that
// is asked. Next on the last page runs the check, then Finish(). PageShown
// is a page's set-up when it is shown.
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
#include <functional>
#include <vector>

class QTimer;

namespace zorvex {

class BusyGuard;
class ImageButton;

// A page's rules, given with AddPage. An empty rule is the plain page's:
// always shown, no check, nothing taken in.
struct PageRules {
    // Whether Next and Back stop at the page, asked from the current data
    // each time they reach it; false passes over it.
    std::function<bool()> shown;
    // The check before Next leaves the page: false (after telling the user)
    // stays on it.
    std::function<bool()> check;
    // What Next takes in as it leaves the page, or passes over it (the
    // page's rows into the record): false (after telling the user) stays on
    // the page that is shown.
    std::function<bool()> leaving;
};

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
    // Adds the next page (called in page order) with its rules; a page built
    // in PageArea() keeps its place in the tab order, another joins it at
    // the end.
    void AddPage(QWidget* frame, PageRules rules = {});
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

    // While `page` is being shown, before the buttons' faces are set.
    virtual void MarkPage(int16_t page) { (void)page; }
    // Called after a page has been shown.
    virtual void PageShown(int16_t page) { (void)page; }
    // Next on the last page.
    virtual void Finish() = 0;

private:
    void closeEvent(class QCloseEvent* event) override;
    // Whether Next and Back stop at `page` now (its rule).
    bool PageIsShown(int16_t page) const;
    // Where Back goes from `page` (> 0): the first shown page before it.
    int16_t PageBefore(int16_t page) const;

    int16_t page_ = 0;
    int16_t lastPage_ = 0;
    int sequenceDepth_ = 0;
    bool closeBoxCancels_ = false;
    std::vector<QWidget*> pages_;
    std::vector<PageRules> rules_;  // pages_'s rules
    QWidget* pageArea_ = nullptr;
    ImageButton* backCmd_ = nullptr;
    ImageButton* nextCmd_ = nullptr;
    ImageButton* cancelCmd_ = nullptr;
    QTimer* timeOutTmr_ = nullptr;
    BusyGuard* guard_ = nullptr;
};

}  // namespace zorvex
