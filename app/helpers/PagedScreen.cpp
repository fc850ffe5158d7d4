/*
 * Runs a screen as a row of stacked frames of which ShowPage() leaves one visible. The frames and
 * their rules sit in two vectors with the page number as index, and page_ changes only in
 * ShowPage(). Next() and Back() work out a target from the rules and hand it over. Blocked()
 * stands in front of the button actions and of closing, so a nested event loop cannot move or
 * close the screen in mid-sequence.
 */
#include "app/helpers/PagedScreen.h"

#include <QCloseEvent>
#include <QTimer>
#include <utility>

#include "app/helpers/BusyGuard.h"
#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "resources/Faces.h"

namespace zorvex {

PagedScreen::PagedScreen(const QString& screenName, QTimer* timeOutTmr, QWidget* parent)
    : QWidget(parent), timeOutTmr_(timeOutTmr) {
    setObjectName(screenName);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    Subs::FixSizeTwips(this, kScreenWidth, kScreenHeight);
    Screens::CentreOnScreen(this);
    timeOutTmr_->setParent(this);

    pageArea_ = new QWidget(this);
    Subs::PlaceTwips(pageArea_, kPageLeft, kPageTop, kPageWidth, kPageHeight);

    backCmd_ = new ImageButton(this, QStringLiteral("BackCmd"), Faces::BackFace);
    // The row ends flush with the page area: 3360 + 7320 - 1140 puts Cancel at 9540, Next at 8340
    // and Back at 7200.
    const int cancelLeft = kPageLeft + kPageWidth - 1140;
    Subs::PlaceTwips(backCmd_, cancelLeft - 2340, kButtonTop, 1050, 390);
    nextCmd_ = new ImageButton(this, QStringLiteral("NextCmd"), Faces::NextFace);
    Subs::PlaceTwips(nextCmd_, cancelLeft - 1200, kButtonTop, 1050, 390);
    cancelCmd_ = new ImageButton(this, QStringLiteral("CancelCmd"), Faces::CancelFace);
    Subs::PlaceTwips(cancelCmd_, cancelLeft, kButtonTop, 1140, 390);
    connect(backCmd_, &ImageButton::clicked, this, &PagedScreen::Back);
    connect(nextCmd_, &ImageButton::clicked, this, &PagedScreen::Next);
    connect(cancelCmd_, &ImageButton::clicked, this, &PagedScreen::Cancel);

    guard_ = new BusyGuard(this);
    guard_->Guard({backCmd_, nextCmd_, cancelCmd_});
    Screens::SetBackground(this);
}

PagedScreen::~PagedScreen() = default;

void PagedScreen::AddPage(QWidget* frame, PageRules rules) {
    if (frame->parentWidget() != pageArea_) frame->setParent(pageArea_);
    Subs::PlaceTwips(frame, 0, 0, kPageWidth, kPageHeight);
    // Both vectors grow together, since the rules are looked up by the page's index.
    pages_.push_back(frame);
    rules_.push_back(std::move(rules));
}

void PagedScreen::StartPages() {
    // With 4 pages the last is 3. A page added after this call lies beyond lastPage_, where Next
    // does not go.
    lastPage_ = static_cast<int16_t>(pages_.size() - 1);
    ShowPage(0);
}

void PagedScreen::ShowPage(int16_t page) {
    // Set first, so that Page() already gives the new page inside MarkPage and PageShown.
    page_ = page;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (static_cast<int>(i) != page) pages_[i]->hide();
    if (page >= 0 && static_cast<size_t>(page) < pages_.size()) pages_[static_cast<size_t>(page)]->show();
    MarkPage(page);
    Subs::SetWizardButtons(this, page_, lastPage_);
    PageShown(page);
}

bool PagedScreen::Blocked() const { return SequenceRunning() || BusyGuard::Blocked(); }

namespace {
// An empty rule passes.
bool Passes(const std::function<bool()>& rule) { return !rule || rule(); }
}  // namespace

bool PagedScreen::PageIsShown(int16_t page) const {
    // The two ends pass without their rules being asked. This stops the search in PageBefore at
    // page 0 and the one in Next at the last page, and keeps the index within rules_.
    return page == 0 || page == lastPage_ || Passes(rules_[static_cast<size_t>(page)].shown);
}

int16_t PagedScreen::PageBefore(int16_t page) const {
    // From page 4, with pages 3 and 2 not shown, this steps through 3 and 2 and returns 1.
    auto before = static_cast<int16_t>(page - 1);
    while (!PageIsShown(before)) --before;
    return before;
}

void PagedScreen::Next() {
    if (Blocked()) return;
    if (!Passes(rules_[static_cast<size_t>(page_)].check)) return;
    if (page_ == lastPage_) {
        // The last page's leaving rule is not run here, so Finish() has to take in that page's
        // data.
        Finish();
        return;
    }
    // Each page left or passed over takes its data in before the page
    // after it is asked whether it is shown.
    int16_t next = page_;
    // From page 1, with page 2 not shown, the leaving rules of 1 and 2 run and page 3 is shown. If
    // the rule of 2 fails, page 1 stays up, but what it took in is kept.
    do {
        if (!Passes(rules_[static_cast<size_t>(next)].leaving)) return;
        ++next;
    } while (!PageIsShown(next));
    ShowPage(next);
}

void PagedScreen::Back() {
    if (Blocked()) return;
    if (page_ > 0) {
        ShowPage(PageBefore(page_));
        return;
    }
    Subs::SetWizardButtons(this, page_, lastPage_);
}

void PagedScreen::Cancel() {
    if (Blocked()) return;
    CloseScreen();
}

void PagedScreen::CloseScreen() {
    // Deletion comes later, so a running timer could still fire on the closed screen. The close
    // below passes through closeEvent, which refuses it while Blocked(), so any SequenceScope must
    // have ended before this call.
    if (timeOutTmr_) timeOutTmr_->stop();
    // With WA_DeleteOnClose the screen is deleted later from the event loop,
    // never inside the handler that closes it.
    close();
}

void PagedScreen::CloseBoxActsAsCancel() {
    closeBoxCancels_ = true;
    // Otherwise the guard would refuse the close request during a transfer and closeEvent could
    // not turn it into Cancel().
    guard_->LetCloseThrough();
}

void PagedScreen::closeEvent(QCloseEvent* event) {
    // The user's close request is spontaneous; CloseScreen's is not.
    if (closeBoxCancels_ && event->spontaneous()) {
        // Cancel() may close the window itself through CloseScreen(); that second, non-spontaneous
        // event skips this branch and meets the Blocked() test below.
        event->ignore();
        Cancel();
        return;
    }
    if (Blocked()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace zorvex
