#pragma once
// WizardFixture<Screen>: what a wizard's tests share. Before each test the
// application state holds the gateway (model, link speed, COM port) as the
// device main menu leaves it; a scripted message seam answers every box and
// dialog. Open() makes a fresh wizard and shows it; the helpers find its
// controls by name and drive them as the user does.
//
//     class Tk230WizardTest : public WizardFixture<Configuration_TK230> {
//     protected:
//         Tk230WizardTest() : WizardFixture("TK230", "9600", 28) {}
//     };
#include <gtest/gtest.h>

#include <QPointer>
#include <QRadioButton>
#include <QString>
#include <QTimer>
#include <string>

#include "app/helpers/Controls.h"
#include "app/state/AppState.h"
#include "link/ui/DownloadingMsg.h"
#include "tests/support/ScriptedSeam.h"

namespace zorvex::testing {

template <typename Screen>
class WizardFixture : public ::testing::Test {
protected:
    WizardFixture(std::string model, std::string linkSpeed, int comNumber)
        : model_(std::move(model)), linkSpeed_(std::move(linkSpeed)), com_(comNumber) {}

    void SetUp() override {
        ResetAppState();
        AppState().ModelName = model_;
        AppState().LinkSpeedText = linkSpeed_;
        AppState().ComPortNumber = com_;
        AppState().ComPortSelection = "COM" + std::to_string(com_);
    }
    void TearDown() override { delete wizard.data(); }

    // The COM port number of the gateway (a simulator is started on it).
    int Com() const { return com_; }

    // Deletes the wizard that is open and shows a fresh one.
    void Open() {
        delete wizard.data();
        wizard = new Screen;
        wizard->show();
    }

    // The wizard's control `name` (a failure when there is none).
    template <typename T>
    T* Find(const QString& name) {
        T* w = wizard->template findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // "Name(i)", a control array element's name.
    static QString Indexed(const char* name, int i) { return QString("%1(%2)").arg(name).arg(i); }
    DropDownList* List(const char* name) { return Find<DropDownList>(name); }
    // What the list shows ("" with no selection), and its items.
    QString ListText(const char* list) { return List(list)->Text(); }
    QStringList Items(const char* list) {
        QStringList items;
        DropDownList* l = List(list);
        for (int i = 0; i < l->count(); ++i) items << l->itemText(i);
        return items;
    }
    // A choice made as the user makes it.
    void Choose(const char* list, const char* text) {
        DropDownList* l = List(list);
        const int index = l->findText(text);
        ASSERT_GE(index, 0) << list << " " << text;
        l->setCurrentIndex(index);
        emit l->activated(index);
    }
    // A click on the image button `button` as the user makes it.
    void Click(const char* button) { Find<ImageButton>(button)->Click(); }
    // A click on the option button `option` as the user makes it.
    void ClickOption(const char* option) { Find<QRadioButton>(option)->click(); }
    // Next until the last page; every Next must move on.
    void GoToLastPage() {
        while (wizard->Page() < wizard->LastPage()) {
            const int before = wizard->Page();
            Click("NextCmd");
            ASSERT_GT(wizard->Page(), before) << "Next stayed on page " << before;
        }
    }

    // What FinishAgainstSilentGateway saw.
    struct SilentFinish {
        int interval = 0;                // TimeOutTmr's interval while the wait ran
        bool dialogShown = false;        // the downloading dialog while the wait ran
        bool blocked = false;            // Upload, Back, Next and Cancel greyed while it ran
        bool dialogUpAtFailure = false;  // the downloading dialog still up under the failure message
    };
    // Finish on the last page against a silent gateway. Once the wait runs,
    // the screen is looked at, Cancel, Next and the close box are tried
    // (they must do nothing), and the time-out is brought forward instead of
    // being sat out.
    SilentFinish FinishAgainstSilentGateway() {
        SilentFinish seen;
        seam.onMessage = [this, &seen](const ShownMessage& m) {
            if (m.text.find("Press the Configure button") == std::string::npos) {
                seen.dialogUpAtFailure = DownloadingMsg::Current() != nullptr;
                return;
            }
            QTimer::singleShot(300, wizard, [this, &seen] {
                QTimer* timer = Find<QTimer>("TimeOutTmr");
                seen.interval = timer->interval();
                seen.dialogShown = DownloadingMsg::Current() != nullptr;
                seen.blocked = !Find<QWidget>("NextCmd")->isEnabled() && !Find<QWidget>("CancelCmd")->isEnabled() &&
                               !Find<QWidget>("BackCmd")->isEnabled() && !Find<QWidget>("UploadCmd")->isEnabled();
                Click("CancelCmd");
                Click("NextCmd");
                wizard->close();
                timer->setInterval(1);
            });
        };
        Click("NextCmd");
        seam.onMessage = nullptr;
        return seen;
    }

    ScriptedSeam seam;
    QPointer<Screen> wizard;

private:
    std::string model_;
    std::string linkSpeed_;
    int com_;
};

}  // namespace zorvex::testing
