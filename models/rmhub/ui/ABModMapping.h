#pragma once
// The Allen-Bradley/Modbus mapping dialog ("Add New Mapping") and the four
// buttons of the mapping page. Its mode (add, edit, delete) comes from the
// button that opens it; it is modal, edits the page's rows and the
// records together through MapTableHost, and deletes itself on close.
// ProcessAddMapCmd, ProcessEditMapCmd and ProcessDelMapCmd open it, or
// tell the user that the table is full or empty (error icon, no title of
// their own) and return nothing; ProcessClrMapTableCmd empties rows and
// records without a question.
#include <QDialog>

#include "models/rmhub/RmHubTableEdit.h"
#include "models/rmhub/ui/RmHubTableHosts.h"

class QComboBox;
class QLineEdit;

namespace zorvex {

class DropDownList;

class ABModMapping : public QDialog {
    Q_OBJECT
public:
    ABModMapping(MapTableHost& host, RmHubTableEdit::MapMode mode, QWidget* parent = nullptr);

    static ABModMapping* ProcessAddMapCmd(MapTableHost& host, QWidget* parent);
    static ABModMapping* ProcessEditMapCmd(MapTableHost& host, QWidget* parent);
    static ABModMapping* ProcessDelMapCmd(MapTableHost& host, QWidget* parent);
    static void ProcessClrMapTableCmd(MapTableHost& host);

private:
    void SlotChosen();
    void Perform();

    MapTableHost& host_;
    RmHubTableEdit::MapMode mode_;
    DropDownList* slotLst_;
    QLineEdit* lowAddrLst_;
    QLineEdit* highAddrLst_;
    QComboBox* modRefLst_;
    QLineEdit* modStartTxt_;
    QLineEdit* abFileTxt_;
    QLineEdit* abWordTxt_;
    QLineEdit* dataPointsTxt_;
    QComboBox* abFncLst_;
    QComboBox* dataTypeLst_;
};

}  // namespace zorvex
