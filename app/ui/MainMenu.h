#pragma once
// MainMenu: the product menu. Its products view offers the five products
// and About; RMHUBCmd switches it to the models view with the RM-HUB's two
// sub-models and ReturnCmd. A product (or sub-model) choice fills the
// application state from the catalogue, shows the device main menu and
// closes this menu.
#include <QString>
#include <QWidget>

class QLabel;

namespace zorvex {

class ImageButton;

class MainMenu : public QWidget {
    Q_OBJECT
public:
    MainMenu();

    void ShowProductsView();
    void ShowModelsView();

private:
    void ShowView(const QString& heading, const QString& prompt, bool models);
    void ChooseProduct(const QString& button);
    void OpenAbout();

    QLabel* productModelLbl_;
    QLabel* selectLbl_;
    ImageButton* aboutCmd_;
    ImageButton* returnCmd_;
    QList<ImageButton*> productCmds_;
    QList<ImageButton*> subModelCmds_;
};

}  // namespace zorvex
