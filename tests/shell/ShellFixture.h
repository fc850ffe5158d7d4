#pragma once
// What the shell's screen tests share: a scripted seam, a fresh application
// state, the program's end recorded instead of done, and no screen left
// over from the test before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>

#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/state/AppState.h"
#include "tests/support/ScriptedSeam.h"

namespace zorvex::testing {

// Runs the deleteLater()s and whatever else is pending.
inline void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The one top-level screen with this objectName (nullptr when none, and a
// failure when there are several).
inline QWidget* FindScreen(const char* name) {
    QWidget* found = nullptr;
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name)) {
            found = w;
            ++count;
        }
    EXPECT_LE(count, 1) << "more than one " << name;
    return found;
}

template <class T = QWidget>
T* Child(QWidget* screen, const char* name) {
    T* child = screen ? screen->findChild<T*>(QLatin1String(name)) : nullptr;
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Shown as part of its screen (whether or not the screen itself is).
inline bool Shown(QWidget* screen, const char* name) {
    auto* w = Child<QWidget>(screen, name);
    return w && w->isVisibleTo(screen);
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppState();
        AppState().ComPortSelection = "None";
        Screens::SetEndProgramHandler([this] { ++programEnds; });
    }
    void TearDown() override {
        Screens::SetEndProgramHandler({});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget()) w->deleteLater();
        Settle();
    }
    void Click(QWidget* screen, const char* button) {
        auto* b = Child<ImageButton>(screen, button);
        if (b) b->Click();
        Settle();
    }

    ScriptedSeam seam;
    int programEnds = 0;
};

}  // namespace zorvex::testing
