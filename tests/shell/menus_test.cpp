// The splash, the product menu's two views, About, the web links, the Exit
// buttons and the busy rule, on real widgets.
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "app/state/Busy.h"
#include "app/state/ProductCatalogue.h"
#include "app/ui/MainMenu.h"
#include "app/ui/ProductMenu.h"
#include "app/ui/Splash.h"
#include "tests/shell/ShellFixture.h"

namespace zorvex::testing {
namespace {

// Expected to show only in the products view; the array below holds those for the models view.
// expectView checks both arrays in either view, so a button left over from the other view is
// caught.
const char* const kProductButtons[] = {"RM350Cmd", "RMHUBCmd", "TK230Cmd", "TK210Cmd", "TKCARDCmd"};
const char* const kSubModelButtons[] = {"ABEthAsciiDf1ModelCmd", "ABEthModbusModelCmd"};

// A missing label gives a null QString, which is unequal to the non-empty texts expected here, so
// the check fails without a null pointer being used.
QString LabelText(QWidget* screen, const char* name) {
    auto* label = Child<QLabel>(screen, name);
    return label ? label->text() : QString();
}

using MenusTest = ShellTest;

TEST_F(MenusTest, SplashTimerClosesItAndShowsTheHiddenProductMenu) {
    // A port other than "None" is set first, so that the check after show() proves that bringing
    // up the splash resets the choice.
    AppState().ComPortSelection = "COM3";
    auto* splash = new Splash;
    splash->show();
    EXPECT_EQ(AppState().ComPortSelection, "None");
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(LabelText(splash, "VersionLbl"), QString::fromStdString(VersionText()));
    // The menu already exists while the splash is up, only hidden. The pointer is kept to compare
    // with the menu that appears after the tick.
    QWidget* menu = FindScreen("MainMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());

    auto* timer = Child<QTimer>(splash, "SplashTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1800);
    EXPECT_TRUE(timer->isActive());
    // Changing the interval of a running QTimer restarts it with the new value, so the 1800 ms
    // checked above shrink to 1 ms while the timer's own connection still does the closing.
    timer->setInterval(1);  // the tick itself, without the wait
    QElapsedTimer waited;   // a busy machine may take a while to run the tick
    waited.start();
    // Ends as soon as the splash can't be found any more, or after five seconds. In the second
    // case the check after the loop reports the failure instead of the test hanging.
    while (FindScreen("Splash") && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        Settle();
    }
    EXPECT_EQ(FindScreen("Splash"), nullptr);
    // The same pointer as before the tick: the hidden menu is shown, not replaced by a second one.
    ASSERT_EQ(FindScreen("MainMenu"), menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->windowTitle(), "Zorvex Confguration Software");
}

TEST_F(MenusTest, ClickOnTheSplashBackgroundButNotOnItsLabelClosesIt) {
    auto* splash = new Splash;
    splash->show();
    // The event goes straight to the given widget, so the caller decides whether label or
    // background is hit, whatever lies at that point on the screen. Only a press is sent, so
    // closing must not depend on a release.
    auto press = [](QWidget* w, QPoint at) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
        Settle();
    };
    QWidget* label = Child<QWidget>(splash, "VersionLbl");
    // Qt hands a mouse press that a widget ignores on to its parent. A press on the label must
    // therefore not close the splash by that route either.
    press(label, label->rect().center());
    EXPECT_EQ(FindScreen("Splash"), splash);
    press(splash, QPoint(5, 5));
    EXPECT_EQ(FindScreen("Splash"), nullptr);
    ASSERT_NE(FindScreen("MainMenu"), nullptr);
    EXPECT_TRUE(FindScreen("MainMenu")->isVisible());
}

TEST_F(MenusTest, ProductsAndModelsViews) {
    auto* menu = new MainMenu;
    menu->show();
    // One flag drives both sets of widgets. With models true, ReturnCmd and the sub-model buttons
    // must show while AboutCmd and the product buttons are hidden; with false it is the reverse.
    // ExitCmd must show in both views. The trace names the view, since several calls share these
    // lines.
    auto expectView = [&](bool models) {
        SCOPED_TRACE(models ? "models view" : "products view");
        EXPECT_EQ(LabelText(menu, "ProductModelLbl"), models ? "Models" : "Products");
        EXPECT_EQ(LabelText(menu, "SelectLbl"),
                  models ? "Select a model from the menu on the left." : "Select a product from the menu on the left.");
        EXPECT_EQ(Shown(menu, "AboutCmd"), !models);
        EXPECT_EQ(Shown(menu, "ReturnCmd"), models);
        for (const char* b : kProductButtons) EXPECT_EQ(Shown(menu, b), !models) << b;
        for (const char* b : kSubModelButtons) EXPECT_EQ(Shown(menu, b), models) << b;
        EXPECT_TRUE(Shown(menu, "ExitCmd"));
    };
    expectView(false);
    // RM-HUB has sub-models, so this click stores the model name and switches the view in place,
    // where a product without them opens its device menu at once.
    Click(menu, "RMHUBCmd");
    EXPECT_EQ(AppState().ModelName, "RM-HUB");
    EXPECT_EQ(FindScreen("MainMenu"), menu);  // the menu stays
    expectView(true);
    Click(menu, "ReturnCmd");
    expectView(false);
    EXPECT_EQ(AppState().ModelName, "RM-HUB");  // until another product is chosen
}

TEST_F(MenusTest, ProductChoiceReplacesTheMenuByTheDeviceMainMenu) {
    auto* menu = new MainMenu;
    menu->show();
    // TK210 has no models view: one click closes this menu, opens the device menu and sets the
    // link speed.
    Click(menu, "TK210Cmd");
    EXPECT_EQ(FindScreen("MainMenu"), nullptr);
    QWidget* productMenu = FindScreen("ProductMenu");
    ASSERT_NE(productMenu, nullptr);
    EXPECT_TRUE(productMenu->isVisible());
    EXPECT_EQ(productMenu->windowTitle(), "TK210 Main Menu");
    EXPECT_EQ(AppState().LinkSpeedText, "9600");

    // ReturnCmd makes the product menu anew, in its products view.
    Click(productMenu, "ReturnCmd");
    EXPECT_EQ(FindScreen("ProductMenu"), nullptr);
    QWidget* again = FindScreen("MainMenu");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(LabelText(again, "ProductModelLbl"), "Products");

    // The longer path takes two clicks. The first only switches to the models view; the second
    // sets the sub-model, after which the block list is filled and the device menu is open under
    // the product's name, not the sub-model's.
    Click(again, "RMHUBCmd");
    Click(again, "ABEthModbusModelCmd");
    EXPECT_EQ(AppState().SubModelName, "AB Ethernet, Modbus");
    ASSERT_EQ(AppState().BlockList.size(), 26u);
    QWidget* hubMenu = FindScreen("ProductMenu");
    ASSERT_NE(hubMenu, nullptr);
    EXPECT_EQ(hubMenu->windowTitle(), "RM-HUB Main Menu");
}

TEST_F(MenusTest, WebLinksOpenTheMakersSiteAndColourWhilePressed) {
    auto* menu = new MainMenu;
    menu->show();
    // About is opened first because the loop below runs the same link checks on both screens,
    // which use the same label name but different resting colours.
    Click(menu, "AboutCmd");
    QWidget* about = FindScreen("About");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_EQ(LabelText(about, "TitleLbl"), "Zorvex Configuration Software");
    EXPECT_EQ(FindScreen("MainMenu"), menu);  // not modal, the menu stays

    struct Case {
        QWidget* screen;
        QColor rest;
    };
    for (const Case& c : {Case{menu, QColor(0x86, 0x8D, 0x83)}, Case{about, QColor(0x9D, 0xAD, 0x07)}}) {
        SCOPED_TRACE(c.screen->objectName().toStdString());
        auto* link = Child<ClickLabel>(c.screen, "WebsiteLbl");
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), c.rest);
        const QPointF centre = QRectF(link->rect()).center();
        // The press lists the left button as held, while the release below lists no button as
        // held, as Qt reports a real click. The colour is read between the two, since it lasts
        // only while the button is down.
        QMouseEvent press(QEvent::MouseButtonPress, centre, link->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(link, &press);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0xAC, 0x24, 0x24));
        QMouseEvent release(QEvent::MouseButtonRelease, centre, link->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(link, &release);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), c.rest);
    }
    // One entry for each screen in the loop, so a press and release together open the site once,
    // not twice.
    EXPECT_EQ(seam.urls, (std::vector<std::string>{"https://www.varnholt.example", "https://www.varnholt.example"}));

    Click(about, "CloseCmd");
    EXPECT_EQ(FindScreen("About"), nullptr);
}

TEST_F(MenusTest, ExitButtonsEndTheProgramAtOnce) {
    auto* menu = new MainMenu;
    menu->show();
    // The test goes on using the menu after this click, so here the end of the program is counted
    // and the process keeps running.
    Click(menu, "ExitCmd");
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(seam.messages.empty());  // no question asked
    Click(menu, "TKCARDCmd");
    Click(FindScreen("ProductMenu"), "ExitCmd");
    EXPECT_EQ(programEnds, 2);
}

// While a transfer waits, nothing that would leave, exit, change the port
// or start another transfer reacts, and the menus refuse to close.
TEST_F(MenusTest, BusyMenusIgnoreTheirButtonsAndCloseRequests) {
    // Set directly because this menu is not reached through a product button. It also serves as
    // the value that the ignored product clicks below must not overwrite.
    AppState().ModelName = "TK210";
    auto* productMenu = new ProductMenu;
    productMenu->show();
    auto* mainMenu = new MainMenu;
    mainMenu->show();
    {
        // The busy state lasts as long as this object. The inner braces end it, and the checks
        // after them rely on that.
        Busy::TransferScope transfer;
        EXPECT_FALSE(Child<QWidget>(productMenu, "ExitCmd")->isEnabled());  // greyed meanwhile
        EXPECT_FALSE(Child<QWidget>(productMenu, "COMCbo")->isEnabled());
        Click(productMenu, "ExitCmd");
        Click(productMenu, "ReturnCmd");
        Click(mainMenu, "ExitCmd");
        Click(mainMenu, "TK230Cmd");
        Click(mainMenu, "RMHUBCmd");
        // QWidget::close returns false when the widget refuses the close event, so this proves a
        // refusal and not just a delay.
        EXPECT_FALSE(productMenu->close());
        EXPECT_FALSE(mainMenu->close());
        Settle();
        EXPECT_EQ(programEnds, 0);
        EXPECT_EQ(FindScreen("ProductMenu"), productMenu);
        EXPECT_EQ(FindScreen("MainMenu"), mainMenu);
        EXPECT_EQ(AppState().ModelName, "TK210");
        // The click on RMHUBCmd would have switched this label to "Models", and either product
        // click would have changed the model name checked above.
        EXPECT_EQ(LabelText(mainMenu, "ProductModelLbl"), "Products");
    }
    // Afterwards they work again.
    EXPECT_TRUE(Child<QWidget>(productMenu, "ExitCmd")->isEnabled());
    EXPECT_TRUE(Child<QWidget>(productMenu, "COMCbo")->isEnabled());
    Click(productMenu, "ExitCmd");
    // Exactly one: the exit clicks made during the transfer were dropped, not saved up and carried
    // out later.
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(mainMenu->close());
}

}  // namespace
}  // namespace zorvex::testing
