#pragma once
// What the TK210 wizard tests share: a TK210 on COM27 in the application
// state, a scripted seam, the wizard, and finding and driving its controls.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include "app/helpers/Controls.h"
#include "app/state/AppState.h"
#include "models/tk210/ui/Configuration_TK210.h"
#include "tests/support/ScriptedSeam.h"

namespace zorvex::testing {

class Tk210Fixture : public ::testing::Test {
protected:
    static constexpr int kCom = 27;

    void SetUp() override {
        ResetAppState();
        AppState().ModelName = "TK210";
        AppState().LinkSpeedText = "9600";
        AppState().ComPortNumber = kCom;
        AppState().ComPortSelection = "COM" + std::to_string(kCom);
    }
    void TearDown() override { delete wizard.data(); }

    void Open() {
        delete wizard.data();
        wizard = new Configuration_TK210;
        wizard->show();
    }
    template <typename T>
    T* Find(const QString& name) {
        T* w = wizard->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static QString Indexed(const char* name, int i) { return QString("%1(%2)").arg(name).arg(i); }
    DropDownList* List(const char* name) { return Find<DropDownList>(name); }
    // A choice made as the user makes it.
    void Choose(const char* list, const char* text) {
        DropDownList* l = List(list);
        const int index = l->findText(text);
        ASSERT_GE(index, 0) << list << " " << text;
        l->setCurrentIndex(index);
        emit l->activated(index);
    }
    void Click(const char* button) { Find<ImageButton>(button)->Click(); }

    ScriptedSeam seam;
    QPointer<Configuration_TK210> wizard;
};

}  // namespace zorvex::testing
