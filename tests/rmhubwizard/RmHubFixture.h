#pragma once
// The RM-HUB wizard's tests: the application state as the product menu
// leaves it for a variant (RM-HUB, the sub-model, its block list, a COM
// port) and a fresh record, and the wizard's controls by name.
#include <QLineEdit>

#include "app/state/AppState.h"
#include "app/state/ProductCatalogue.h"
#include "models/rmhub/RmHubConfig.h"
#include "models/rmhub/ui/Configuration_RMHUB.h"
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
};

}  // namespace zorvex::testing
