#include "app/ui/StartUp.h"

#include <QGuiApplication>
#include <optional>

#include "app/state/AppState.h"
#include "app/state/ProductCatalogue.h"
#include "app/ui/MainMenu.h"
#include "app/ui/Openers.h"
#include "app/ui/ProductMenu.h"
#include "app/ui/Splash.h"
#include "config/OpenSave.h"

namespace zorvex {

namespace {

// The product button of the model, then (for a model with variants) the
// button of its variant: what the user would have clicked.
void ChooseProducts(const OpenSave::FileModel& file) {
    for (const std::string& variant : {std::string(), file.subModelName}) {
        for (const CatalogueEntry& entry : ProductCatalogue())
            if (entry.modelName == file.modelName && entry.variant == variant) ApplyCatalogueEntry(entry);
        if (file.subModelName.empty()) break;
    }
}

}  // namespace

void StartOnSplash() { (new Splash)->show(); }

void StartWithFile(const std::string& path) {
    // As the splash's load would have done.
    AppState().ComPortSelection = "None";
    // A message about the file is shown before any screen: its closing must
    // not end the program as the closing of the last window does.
    const bool quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const std::optional<OpenSave::FileModel> file = OpenSave::ModelOfConfigFile(path, HasConfigurationWizard);
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);
    if (!file) {
        (new MainMenu)->show();
        return;
    }
    ChooseProducts(*file);
    auto* productMenu = new ProductMenu;
    productMenu->ConfigureWithFile(path);
    productMenu->show();
}

}  // namespace zorvex
