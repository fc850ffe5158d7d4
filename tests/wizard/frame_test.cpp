// The shared wizard pieces on a sketch of a wizard (one page of its own)
// and of a paged screen without welcome or apply page: the design's choices
// (which option labels select, the options' order, buttons without pressed
// faces) and the base's navigation and blocking.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

#include "app/helpers/Controls.h"
#include "app/helpers/PagedScreen.h"
#include "link/RMComSubs.h"
#include "models/wizard/WizardFrame.h"
#include "models/wizard/WizardPage.h"
#include "tests/support/WizardFixture.h"

using namespace zorvex;

namespace {

// The design the next SketchWizard is built with.
WizardDesign& NextDesign() {
    static WizardDesign design;
    return design;
}

class SketchWizard : public WizardFrame {
public:
    SketchWizard() : WizardFrame(NextDesign()) {
        AddPage(new WizardPage(QStringLiteral("OwnFrame")));
        StartWizard();
    }
    void Parameter_Setup_TK() override {}
    bool SaveFile(const std::string&, const std::string&, CfgWriter&) override { return true; }
    bool OpenFile(std::string&, std::string&, CfgReader&) override { return true; }

protected:
    bool BuildConfiguration() override { return true; }
};

class WizardFrameTest : public zorvex::testing::WizardFixture<SketchWizard> {
protected:
    WizardFrameTest() : WizardFixture("RM350", "9600", 30) {}
    void SetUp() override {
        WizardFixture::SetUp();
        NextDesign() = WizardDesign{};
        NextDesign().screenName = QStringLiteral("Configuration_Sketch");
    }
    void Label(const char* name) { emit Find<ClickLabel>(name)->clicked(); }
    bool Checked(const char* name) { return Find<QRadioButton>(name)->isChecked(); }
};

void Mouse(QWidget* w, QEvent::Type type) {
    const QPointF at = QRectF(w->rect()).center();
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

TEST_F(WizardFrameTest, OnlyTheDesignatedOptionLabelsSelectAndTheOptionsStandInTheDesignedOrder) {
    using Option = WizardDesign::Option;
    NextDesign().optionOrder = {Option::Save, Option::Download, Option::DownloadAndSave};
    NextDesign().labelsSelect = {Option::DownloadAndSave};
    Open();
    GoToLastPage();
    EXPECT_LT(Find<QWidget>("SaveOpt")->y(), Find<QWidget>("DownOpt")->y());
    EXPECT_LT(Find<QWidget>("DownOpt")->y(), Find<QWidget>("DownSaveOpt")->y());
    EXPECT_LT(Find<QWidget>("SaveOptLbl")->y(), Find<QWidget>("DownOptLbl")->y());

    Label("SaveOptLbl");
    EXPECT_TRUE(Checked("DownOpt"));
    Label("DownSaveOptLbl");
    EXPECT_TRUE(Checked("DownSaveOpt"));
    Label("DownOptLbl");
    EXPECT_TRUE(Checked("DownSaveOpt"));

    // No label selects anything.
    NextDesign().labelsSelect = {};
    Open();
    GoToLastPage();
    for (const char* label : {"SaveOptLbl", "DownSaveOptLbl", "DownOptLbl"}) Label(label);
    EXPECT_TRUE(Checked("DownOpt"));
    EXPECT_FALSE(Checked("SaveOpt"));
}

TEST_F(WizardFrameTest, ButtonsShowPressedFacesUnlessDesignedNotTo) {
    for (bool pressedFaces : {true, false}) {
        SCOPED_TRACE(pressedFaces);
        NextDesign().buttonsShowPressed = pressedFaces;
        Open();
        for (const char* name : {"UploadCmd", "NextCmd", "CancelCmd"}) {
            auto* button = Find<ImageButton>(name);
            Mouse(button, QEvent::MouseButtonPress);
            EXPECT_EQ(button->ShowingPressed(), pressedFaces) << name;
            button->setEnabled(false);  // forgets the press: no click
            button->setEnabled(true);
        }
        auto* next = Find<ImageButton>("NextCmd");
        Mouse(next, QEvent::MouseButtonPress);
        Mouse(next, QEvent::MouseButtonRelease);
        EXPECT_EQ(wizard->Page(), 1);  // the click acts either way
    }
}

// A paged screen of its own (as the firmware upgrade will be): pages only,
// Finish on the last page's Next.
class SketchPages : public PagedScreen {
public:
    SketchPages() : PagedScreen(QStringLiteral("Sketch"), RMComSubs::MakeTimeOutTimer(nullptr, 1000)) {
        for (const char* name : {"FirstFrame", "SecondFrame", "ThirdFrame"}) AddPage(new WizardPage(name));
        StartPages();
    }
    int finishes = 0;
    bool refuseLeaving = false;
    using PagedScreen::SequenceScope;

protected:
    bool MayLeavePage(int16_t) override { return !refuseLeaving; }
    int16_t PageAfter(int16_t page) override { return page == 0 ? 2 : static_cast<int16_t>(page + 1); }
    void Finish() override { ++finishes; }
};

TEST(PagedScreenTest, NavigatesByItsPageRulesAndFinishesOnTheLastPage) {
    auto* screen = new SketchPages;
    QPointer<SketchPages> alive(screen);
    screen->show();
    auto* back = screen->findChild<ImageButton*>("BackCmd");
    auto* next = screen->findChild<ImageButton*>("NextCmd");
    ASSERT_TRUE(back && next && screen->findChild<QTimer*>("TimeOutTmr"));
    EXPECT_EQ(screen->LastPage(), 2);
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(next->ReleasedFace(), 111);

    screen->refuseLeaving = true;
    next->Click();
    EXPECT_EQ(screen->Page(), 0);
    screen->refuseLeaving = false;
    next->Click();
    EXPECT_EQ(screen->Page(), 2);  // its PageAfter skips page 1
    EXPECT_EQ(next->ReleasedFace(), 117);
    EXPECT_TRUE(back->isVisible());
    EXPECT_TRUE(screen->findChild<QWidget*>("ThirdFrame")->isVisible());
    EXPECT_FALSE(screen->findChild<QWidget*>("FirstFrame")->isVisible());
    next->Click();
    EXPECT_EQ(screen->finishes, 1);
    back->Click();
    EXPECT_EQ(screen->Page(), 1);

    {
        // While a sequence runs the buttons do nothing and the window stays.
        SketchPages::SequenceScope scope(*screen);
        back->Click();
        screen->findChild<ImageButton*>("CancelCmd")->Click();
        EXPECT_FALSE(screen->close());
        EXPECT_EQ(screen->Page(), 1);
        EXPECT_TRUE(screen->isVisible());
    }
    screen->findChild<ImageButton*>("CancelCmd")->Click();
    EXPECT_FALSE(screen->isVisible());
    ASSERT_FALSE(alive.isNull());  // deleted later, not inside the click
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

}  // namespace
