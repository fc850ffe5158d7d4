#pragma once
// The address mapping page of the TK wizards: 40 slots on the three frames
// MappingFrame(0) (slots 1-14), (1) (15-28) and (2) (29-40), each slot a row
// of SlotNumLbl(i), ModStartTxt(i), ModEndTxt(i), ABFileTxt(i), ABWordTxt(i)
// and FloatChk(i), with the sub-page buttons NextMappingCmd(k) and
// BackMappingCmd(k). Every change of a box goes into the image at once (the
// TK family's mapping coding, models/tkfamily/TkFamilyMap.h). The page's
// check is the driver's, over the boxes' texts
// (TkFamilyDriver::MappingPasses).
#include <QWidget>
#include <array>
#include <vector>

#include "models/tkfamily/TkFamilyMap.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zorvex {

class MappingPage : public QWidget {
    Q_OBJECT
public:
    explicit MappingPage(int width, int height, QWidget* parent = nullptr);

    // Shows the sub-page `index` (0-2) and hides the other two.
    void ShowFrame(int index);
    // Shows or hides the "Floating Point" headings and the 40 boxes.
    void ShowFloatColumn(bool show);
    // Shows the slots of the image by the decoding rule; a box the rule
    // leaves alone keeps its text, and every word keeps its stored value.
    void ShowImage(const TkFamilyMap::MappingDisplay& mapping);
    // Appends the slots' boxes and the sub-page buttons in tab order.
    void AppendTabOrder(std::vector<QWidget*>& order) const;

private:
    void TextChanged(int slot, TkFamilyMap::MappingField field);

    std::array<QWidget*, 3> frames_{};
    std::array<QLabel*, 3> floatLbls_{};
    std::array<std::array<QLineEdit*, TkFamilyMap::kMappingFieldCount>, TkFamilyMap::kSlotCount> boxes_{};
    std::array<QCheckBox*, TkFamilyMap::kSlotCount> floatChks_{};
    std::vector<QWidget*> buttons_;  // NextMappingCmd(0), BackMappingCmd(1), NextMappingCmd(1), BackMappingCmd(2)
    bool showingImage_ = false;
};

}  // namespace zorvex
