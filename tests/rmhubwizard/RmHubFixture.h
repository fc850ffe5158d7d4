#pragma once
// The RM-HUB wizard's tests: the application state as the product menu
// leaves it for a variant (RM-HUB, the sub-model, its block list, a COM
// port) and a fresh record, and the wizard's controls by name.
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <map>
#include <sstream>
#include <string>

#include "app/state/AppState.h"
#include "app/state/ProductCatalogue.h"
#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/ui/Configuration_RMHUB.h"
#include "tests/support/SimProcess.h"
#include "tests/support/WizardFixture.h"

namespace zorvex::testing {

class RmHubFixture : public WizardFixture<Configuration_RMHUB> {
protected:
    RmHubFixture() : WizardFixture("RM-HUB", "19200", 31) {}
    // Chooses the variant as the product menu does and opens a wizard.
    void OpenVariant(const std::string& variant, const std::string& port = "COM31") {
        ApplyCatalogueEntry(*FindCatalogueEntry("RMHUBCmd"));
        ApplyCatalogueEntry(
            *FindCatalogueEntry(variant == kRmHubModbusVariant ? "ABEthModbusModelCmd" : "ABEthAsciiDf1ModelCmd"));
        AppState().ComPortSelection = port;
        RmHubConfig() = NewRmHubConfig(variant);
        Open();
    }
    QLineEdit* Box(const QString& name) { return Find<QLineEdit>(name); }
    QString Shown(const QString& list) { return Find<DropDownList>(list)->Text(); }
    void SetAddresses() {
        Box("EthIPTxt")->setText("192.168.1.10");
        Box("EthSubTxt")->setText("255.255.255.0");
    }
    std::string Label(const QString& name) { return Find<QLabel>(name)->text().toStdString(); }
    // The dialog a table button opened, shown (dialogs closed before are
    // deleted first).
    QDialog* Dialog(const char* name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* dialog = wizard->findChild<QDialog*>(QString::fromLatin1(name));
        EXPECT_NE(dialog, nullptr) << name;
        EXPECT_TRUE(dialog && dialog->isVisible()) << name;
        return dialog;
    }
    // Next until the wizard stands on `page` or beyond; every Next must move on.
    void NextUntil(int page) {
        while (wizard->Page() < page) {
            const int before = wizard->Page();
            Click("NextCmd");
            ASSERT_GT(wizard->Page(), before) << "Next stayed on page " << before;
        }
    }

    // Finish with the option selected; true when the success message came.
    bool FinishWith(const char* option, const std::string& path = {}) {
        GoToLastPage();
        Find<QRadioButton>(option)->setChecked(true);
        if (!path.empty()) seam.paths.push_back(path);
        seam.messages.clear();
        Click("NextCmd");
        return !seam.messages.empty() && seam.messages.back().text == "Configuration has been downloaded to the RM-HUB";
    }

    // A simulator state file's blocks by number (hex).
    static std::map<int, std::string> StateBlocks(const std::string& state) {
        std::map<int, std::string> blocks;
        std::istringstream in(state);
        std::string kind, hex;
        int number = 0;
        while (in >> kind) {
            if (kind != "block") {
                std::getline(in, hex);
                continue;
            }
            in >> number;
            std::getline(in, hex);
            blocks[number] = hex.empty() ? hex : hex.substr(1);
        }
        return blocks;
    }
    // The blocks of the variant's list as the simulator holds them.
    std::map<int, std::string> HeldBlocks(const SimProcess& sim) {
        std::map<int, std::string> all = StateBlocks(sim.ReadState()), listed;
        const std::vector<int16_t>& list = AppState().BlockList;
        for (size_t i = 1; i < list.size(); ++i) listed[list[i]] = all[list[i]];
        return listed;
    }
};

}  // namespace zorvex::testing
