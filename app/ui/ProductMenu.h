#pragma once
// ProductMenu: the device main menu of the chosen model. It offers the COM
// port list (COMCbo) and proves a chosen port by opening and closing it
// once; its buttons open the model's wizard and maintenance screens on top
// of it, go back to the product menu, or end the program.
#include <QString>
#include <QWidget>
#include <string>

class QLabel;

namespace zorvex {

class DropDownList;
class ImageButton;

class ProductMenu : public QWidget {
    Q_OBJECT
public:
    ProductMenu();

    // The next ConfigureCmd opens `path` in the wizard, as if the user had
    // chosen it on the welcome page; OpenFileLbl names the file until then.
    void ConfigureWithFile(const std::string& path);

private:
    void ArrangeButtons();
    void OnComChoice(const QString& text);
    void ProvePort();
    void ReturnToProducts();

    DropDownList* comCbo_;
    ImageButton* configureCmd_;
    ImageButton* upgradeCmd_;
    ImageButton* deviceInfoCmd_;
    ImageButton* offlineCmd_;
    QLabel* openFileLbl_;
    std::string fileToOpen_;
};

}  // namespace zorvex
