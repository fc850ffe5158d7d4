#pragma once
// The routing table's dialogs and the four buttons of its page.
//
// Route ("Add New Route") adds a route at a slot or edits the route of a
// slot; DelRoute ("Delete Route") removes one. Both are modal, edit the
// page's rows through RouteTableHost and close themselves (deleted on
// close). The buttons: AddRoute, EditRoute and DeleteRoute open their
// dialog, or tell the user that the table is full or empty (error icon,
// no title of their own) and return nothing; ClearRoutes empties the table
// without a question.
#include <QDialog>

#include "models/rmhub/RmHubTableEdit.h"
#include "models/rmhub/ui/RmHubTableHosts.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorvex {

class DropDownList;

class Route : public QDialog {
    Q_OBJECT
public:
    Route(RouteTableHost& host, RmHubTableEdit::RouteMode mode, QWidget* parent = nullptr);

private:
    void SlotChosen();
    void DestinationChosen();
    void Perform();

    RouteTableHost& host_;
    RmHubTableEdit::RouteMode mode_;
    DropDownList* slotLst_;
    DropDownList* sourceLst_;
    QLineEdit* lowTxt_;
    QLineEdit* highTxt_;
    DropDownList* destinationLst_;
    QLabel* ipAddressLbl_;
    QLineEdit* ipAddressTxt_;
};

class DelRoute : public QDialog {
    Q_OBJECT
public:
    explicit DelRoute(RouteTableHost& host, QWidget* parent = nullptr);

private:
    void SlotChosen();
    void Delete();

    RouteTableHost& host_;
    DropDownList* slotLst_;
    QLabel* shown_[5];  // source, low, high, destination, IP address
};

namespace RoutingCommands {
Route* AddRoute(RouteTableHost& host, QWidget* parent);        // AddRouteCmd
Route* EditRoute(RouteTableHost& host, QWidget* parent);       // EditRouteCmd
DelRoute* DeleteRoute(RouteTableHost& host, QWidget* parent);  // DelRouteCmd
void ClearRoutes(RouteTableHost& host);                        // ClrTableCmd
}  // namespace RoutingCommands

}  // namespace zorvex
