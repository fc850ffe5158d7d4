/*
 * Builds the window where the user picks a product and, for a model that comes in variants, one of
 * its sub-models. The constructor makes the buttons of both views once, from the registered looks
 * that have a catalogue entry, and ShowView then only switches texts and visibility. A choice goes
 * through the catalogue entry into the application state, which the models view and the device
 * main menu read back, so the entry must be applied before either is shown.
 */
#include "app/ui/MainMenu.h"

#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "app/helpers/BusyGuard.h"
#include "app/helpers/Controls.h"
#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "app/state/AppState.h"
#include "app/state/ModelFacts.h"
#include "app/state/ProductCatalogue.h"
#include "app/ui/About.h"
#include "app/ui/ProductMenu.h"
#include "models/wizard/ModelScreens.h"
#include "resources/Palette.h"

namespace zorvex {

namespace {
// The buttons of the registered models (models/wizard/ModelScreens.h), by
// their places from the top: the products' own, or their variants' (the
// models view).
std::vector<ProductButtonLook> Buttons(bool variants) {
    std::vector<ProductButtonLook> buttons;
    for (const ProductButtonLook& look : ProductButtonLooks()) {
        const CatalogueEntry* entry = FindCatalogueEntry(look.button);
        // A look without a catalogue entry gets no button. With variants false, an entry whose
        // variant is empty gives true != false and is kept; with variants true, only entries
        // naming a variant pass.
        if (entry && entry->variant.empty() != variants) buttons.push_back(look);
    }
    // Stable, so looks with the same topTwips keep their registration order.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const ProductButtonLook& a, const ProductButtonLook& b) { return a.topTwips < b.topTwips; });
    return buttons;
}
}  // namespace

MainMenu::MainMenu() : QWidget(nullptr, Screens::FixedWindowFlags(true)) {
    setObjectName(QStringLiteral("MainMenu"));
    // Closing the menu deletes it, so it must be created with new, and a pointer kept beyond
    // close() has to be a guarded one, as the splash's QPointer is.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zorvex Confguration Software"));
    Subs::FixSizeTwips(this, 9885, 6600);
    Screens::SetBackground(this);

    productModelLbl_ =
        Screens::AddLabel(this, QStringLiteral("ProductModelLbl"), QString(), 240, 1920, 2415, 495, Qt::AlignCenter);
    Screens::SetUnderlined(productModelLbl_);
    Screens::SetLargeFont(productModelLbl_);
    selectLbl_ = Screens::AddLabel(this, QStringLiteral("SelectLbl"), QString(), 5760, 3360, 3015, 855);
    Screens::AddLabel(this, QStringLiteral("VersionLbl"), Screens::Text(VersionText()), 5880, 1920, 2895, 375);

    for (const ProductButtonLook& product : Buttons(false)) {
        const QString name = Screens::Text(product.button);
        auto* button = Screens::AddImageButton(this, name, product.face.released, 240, product.topTwips, 2430, 525);
        productCmds_ << button;
        const CatalogueEntry* entry = FindCatalogueEntry(product.button);
        // The handler keeps the bare entry pointer, so the catalogue's entries must stay in place
        // for as long as this menu lives.
        if (entry && !entry->opensProductMenu) {
            // RMHUBCmd: the models view of the same menu.
            connect(button, &ImageButton::clicked, this, [this, entry] {
                // Applied first, because ShowView reads the current model's facts to decide
                // whether the sub-model buttons appear.
                ApplyCatalogueEntry(*entry);
                ShowModelsView();
            });
        } else {
            connect(button, &ImageButton::clicked, this, [this, name] { ChooseProduct(name); });
        }
    }
    for (const ProductButtonLook& subModel : Buttons(true)) {
        const QString name = Screens::Text(subModel.button);
        auto* button = Screens::AddImageButton(this, name, subModel.face.released, 240, subModel.topTwips, 2430, 525);
        subModelCmds_ << button;
        connect(button, &ImageButton::clicked, this, [this, name] { ChooseProduct(name); });
    }
    returnCmd_ =
        Screens::AddImageButton(this, QStringLiteral("ReturnCmd"), Faces::ReturnToProductsFace, 4440, 6000, 3480, 450);
    connect(returnCmd_, &ImageButton::clicked, this, &MainMenu::ShowProductsView);
    aboutCmd_ = Screens::AddImageButton(this, QStringLiteral("AboutCmd"), Faces::AboutFace, 6480, 6000, 1425, 450);
    connect(aboutCmd_, &ImageButton::clicked, this, &MainMenu::OpenAbout);
    auto* exitCmd = Screens::AddImageButton(this, QStringLiteral("ExitCmd"), Faces::ExitFace, 8280, 6000, 1425, 450);
    connect(exitCmd, &ImageButton::clicked, this, [] { Screens::EndProgram(); });

    Screens::AddWebsiteLabel(this, Palette::kLabel, 240, 6000, 2535, 375, Qt::AlignCenter);

    auto* guard = new BusyGuard(this);
    // findChildren sees only the buttons that exist now, so a button added below this loop would
    // go unguarded.
    for (auto* button : findChildren<ImageButton*>()) guard->Guard(button);

    // Comes after all the widgets are made: ShowView uses both labels, AboutCmd, ReturnCmd and the
    // two button lists without checking them.
    ShowProductsView();
    Screens::CentreOnScreen(this);
}

// Changes only what is shown; the model applied by an earlier click stays in the application state
// until another choice replaces it.
void MainMenu::ShowProductsView() {
    ShowView(QStringLiteral("Products"), QStringLiteral("Select a product from the menu on the left."), false);
}

void MainMenu::ShowModelsView() {
    ShowView(QStringLiteral("Models"), QStringLiteral("Select a model from the menu on the left."), true);
}

void MainMenu::ShowView(const QString& heading, const QString& prompt, bool models) {
    productModelLbl_->setText(heading);
    selectLbl_->setText(prompt);
    // AboutCmd and ReturnCmd share the bottom row and overlap: ReturnCmd spans 4440 to 7920 twips,
    // AboutCmd 6480 to 7905. Showing exactly one of them keeps them from covering each other.
    aboutCmd_->setVisible(!models);
    returnCmd_->setVisible(models);
    for (auto* button : productCmds_) button->setVisible(!models);
    // The sub-model buttons are those of a model that comes in variants.
    const ModelFacts* facts = CurrentModelFacts();
    // With no current model, facts is null and the sub-model buttons stay hidden.
    const bool variants = facts && !facts->variants.empty();
    for (auto* button : subModelCmds_) button->setVisible(models && variants);
}

void MainMenu::ChooseProduct(const QString& button) {
    const CatalogueEntry* entry = FindCatalogueEntry(Screens::Bytes(button));
    if (!entry) return;
    // Must precede the new ProductMenu, whose constructor takes its title, port selection and
    // button layout from the application state.
    ApplyCatalogueEntry(*entry);
    // Only one menu at a time: the device main menu is shown first, so the
    // program always has a window, then this menu closes (and is deleted
    // later, never inside its own handler).
    auto* productMenu = new ProductMenu;
    productMenu->show();
    close();
}

void MainMenu::OpenAbout() {
    // One About screen at a time; a second click brings it to the front.
    static QPointer<About> about;
    // The QPointer turns null once the screen is deleted, so the next click makes a new one; while
    // it exists, hidden or not, the same one is shown again.
    if (!about) about = new About;
    about->show();
    about->raise();
    about->activateWindow();
}

}  // namespace zorvex
