/*
 * Builds the mapping table's widgets on three overlaid frames and keeps them in step with the TK
 * family's image. An edit goes from a box through TextChanged to TkFamilyMap::EncodeMapping, while
 * a click on a floating-point box goes straight to TkFamilyMap::EncodeFloat. ShowImage works the
 * other way, from decoded slots to the boxes, and raises showingImage_ so that the text changes it
 * causes are not encoded again. The constructor fills the widget arrays and buttons_, and the
 * other methods use them without checking for null.
 */
#include "models/tkfamily/ui/MappingPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/helpers/Screens.h"
#include "app/helpers/Subs.h"
#include "models/tkfamily/TkFamilyMap.h"
#include "models/wizard/WizardControls.h"

namespace zorvex {

using TkFamilyMap::MappingField;
using WizardControls::Indexed;
using WizardControls::Place;

namespace {

// The sum must equal TkFamilyMap::kSlotCount, because one running slot number indexes the arrays
// across the three frames. AppendTabOrder repeats the running sums 14 and 28 as literals, so a
// change here needs one there too.
constexpr int kSlotsPerFrame[3] = {14, 14, 12};

// The floating-point box: a stored byte above 1 shows it partly checked; a
// click then checks it (and stores 1), and clicks go on between checked and
// unchecked.
class FloatCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Qt calls this on a click, before it emits clicked, so the handler already gets the new
    // state. The old state has to be read before setTristate(false): a partly checked box counts
    // as checked underneath and would read as Checked afterwards, so the click would uncheck it.
    void nextCheckState() override {
        const bool wasChecked = checkState() == Qt::Checked;
        setTristate(false);
        setCheckState(wasChecked ? Qt::Unchecked : Qt::Checked);
    }
};

void Centred(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
}

}  // namespace

// The slot number runs on from frame to frame, while the row number starts again at 0 on each one.
MappingPage::MappingPage(int width, int height, QWidget* parent) : QWidget(parent) {
    int slot = 0;
    for (int k = 0; k < 3; ++k) {
        QFrame* frame = WizardControls::Frame(this, Indexed("MappingFrame", k), {0, 0, width, height});
        frames_[static_cast<size_t>(k)] = frame;
        WizardControls::Heading(frame, Indexed("MappingTitleLbl", k), QStringLiteral("Address Mapping"),
                                {240, 120, 6840, 360});
        WizardControls::Text(frame, Indexed("MappingLbl", k),
                             QStringLiteral("The following mapping table is used for mapping Modbus Registers and "
                                            "Coils to Allan-Bradley Datafiles."),
                             {240, 480, 6840, 480});
        Centred(WizardControls::Label(frame, Indexed("SlotLbl", k), QStringLiteral("Slot"), {240, 1140, 600, 255}));
        Centred(WizardControls::Label(frame, Indexed("ModStartLbl", k), QStringLiteral("Modbus Start Address"),
                                      {960, 1000, 1320, 480}));
        Centred(WizardControls::Label(frame, Indexed("ModEndLbl", k), QStringLiteral("Modbus End Address"),
                                      {2400, 1000, 1320, 480}));
        Centred(WizardControls::Label(frame, Indexed("ABDatafileLbl", k), QStringLiteral("Allan-Bradley Datafile"),
                                      {3840, 960, 2280, 255}));
        Centred(WizardControls::Label(frame, Indexed("ABFileLbl", k), QStringLiteral("File"), {3840, 1220, 1080, 255}));
        Centred(WizardControls::Label(frame, Indexed("ABWordLbl", k), QStringLiteral("Word"), {5040, 1220, 1080, 255}));
        QLabel* floatLbl = WizardControls::Label(frame, Indexed("FloatLbl", k),
                                                 Screens::Text(TkFamilyMap::kFloatCaption), {6180, 1000, 1020, 480});
        Centred(floatLbl);
        floatLbls_[static_cast<size_t>(k)] = floatLbl;

        for (int row = 0; row < kSlotsPerFrame[k]; ++row, ++slot) {
            // The last row of a 14-slot frame has its top at 1560 + 270 * 13 = 5070 and ends at
            // 5325, just above the sub-page buttons at 5400.
            const int top = 1560 + 270 * row;
            // Object names count from 0 and the shown number from 1: the first row of the second
            // frame is slot 14, shown as 15.
            QLabel* number = WizardControls::Label(frame, Indexed("SlotNumLbl", slot), QString::number(slot + 1),
                                                   {240, top, 600, 255});
            number->setAlignment(Qt::AlignCenter);
            // One place for each mapping field, under its heading. The index is the MappingField
            // value, so the order here must follow that enum, and a fifth field would need a fifth
            // place.
            const Place places[4] = {
                {960, top, 1320, 255}, {2400, top, 1320, 255}, {3840, top, 1080, 255}, {5040, top, 1080, 255}};
            for (int f = 0; f < TkFamilyMap::kMappingFieldCount; ++f) {
                const auto field = static_cast<MappingField>(f);
                QLineEdit* box = WizardControls::CentredText(
                    frame, QString::fromStdString(TkFamilyMap::MappingBoxName(slot, field)), places[f]);
                connect(box, &QLineEdit::textChanged, this, [this, slot, field] { TextChanged(slot, field); });
                boxes_[static_cast<size_t>(slot)][static_cast<size_t>(f)] = box;
            }
            auto* floatChk = new FloatCheckBox(frame);
            floatChk->setObjectName(Indexed("FloatChk", slot));
            Subs::PlaceTwips(floatChk, 6600, top, 255, 255);
            // Listens to clicked, not toggled: setting the state from code does not emit clicked,
            // so ShowImage stores nothing here. A click that turns partly checked into checked
            // would also emit no toggled, since Qt already counts the box as checked.
            connect(floatChk, &QCheckBox::clicked, this,
                    [slot](bool checked) { TkFamilyMap::EncodeFloat(slot, checked ? 1 : 0); });
            floatChks_[static_cast<size_t>(slot)] = floatChk;
        }
        // Back is added before Next on each frame, which gives buttons_ the order that
        // AppendTabOrder reads by position.
        if (k > 0) {
            auto* back = new QPushButton(QStringLiteral("<--- Previous 14 Slots"), frame);
            back->setObjectName(Indexed("BackMappingCmd", k));
            Subs::PlaceTwips(back, 240, 5400, 2280, 330);
            connect(back, &QPushButton::clicked, this, [this, k] { ShowFrame(k - 1); });
            buttons_.push_back(back);
        }
        if (k < 2) {
            auto* next = new QPushButton(
                k == 0 ? QStringLiteral("Next 14 Slots --->") : QStringLiteral("Next 12 Slots --->"), frame);
            next->setObjectName(Indexed("NextMappingCmd", k));
            Subs::PlaceTwips(next, 4800, 5400, 2280, 330);
            connect(next, &QPushButton::clicked, this, [this, k] { ShowFrame(k + 1); });
            buttons_.push_back(next);
        }
    }
    // Has to wait until the loops are done, since ShowFrame touches all three entries of frames_,
    // which are null until their frame is built.
    ShowFrame(0);
}

// An index outside 0-2 matches no frame and would hide them all.
void MappingPage::ShowFrame(int index) {
    for (int k = 0; k < 3; ++k) frames_[static_cast<size_t>(k)]->setVisible(k == index);
}

// Changes visibility only; the stored floating-point bytes stay as they are.
void MappingPage::ShowFloatColumn(bool show) {
    for (QLabel* label : floatLbls_) label->setVisible(show);
    for (QCheckBox* box : floatChks_) box->setVisible(show);
}

// Runs on every text change, typed or set from code. When the encoding fails, clear() emits
// textChanged again, so this method runs a second time, nested, with the empty text. It goes no
// deeper, as clearing an empty box emits nothing.
void MappingPage::TextChanged(int slot, MappingField field) {
    // While an image is being shown the words already hold what the boxes
    // show; they keep the stored value exactly.
    if (showingImage_) return;
    QLineEdit* box = boxes_[static_cast<size_t>(slot)][static_cast<size_t>(field)];
    // A number beyond 32 bits empties the box, which stores 0.
    if (!TkFamilyMap::EncodeMapping(slot, field, Screens::Bytes(box->text()))) box->clear();
}

void MappingPage::ShowImage(const TkFamilyMap::MappingDisplay& mapping) {
    // Must be set before the first setText, which emits textChanged before it returns and would
    // have the shown text encoded over the stored word.
    showingImage_ = true;
    for (int slot = 0; slot < TkFamilyMap::kSlotCount; ++slot) {
        const TkFamilyMap::SlotDisplay& shown = mapping[static_cast<size_t>(slot)];
        for (int f = 0; f < TkFamilyMap::kMappingFieldCount; ++f) {
            const auto& text = shown.fields[static_cast<size_t>(f)];
            // With no text for the field, the box keeps what it showed before, which may come from
            // an earlier image.
            if (text) boxes_[static_cast<size_t>(slot)][static_cast<size_t>(f)]->setText(Screens::Text(*text));
        }
        QCheckBox* box = floatChks_[static_cast<size_t>(slot)];
        if (shown.floatValue == 0 || shown.floatValue == 1) {
            // An earlier image may have left the box tristate, and while that is on it could still
            // show as partly checked.
            box->setTristate(false);
            box->setChecked(shown.floatValue == 1);
        } else {
            // A stored byte no box state shows; the image keeps it until a click.
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        }
    }
    showingImage_ = false;
}

// Takes buttons_[0] before slot 14, [1] and [2] before slot 28 and [3] after the last slot, so
// each frame's buttons follow its own rows.
void MappingPage::AppendTabOrder(std::vector<QWidget*>& order) const {
    size_t button = 0;
    for (int slot = 0; slot < TkFamilyMap::kSlotCount; ++slot) {
        if (slot == 14) order.push_back(buttons_[button++]);  // NextMappingCmd(0)
        if (slot == 28) {
            order.push_back(buttons_[button++]);  // BackMappingCmd(1)
            order.push_back(buttons_[button++]);  // NextMappingCmd(1)
        }
        const auto& boxes = boxes_[static_cast<size_t>(slot)];
        order.insert(order.end(), boxes.begin(), boxes.end());
        order.push_back(floatChks_[static_cast<size_t>(slot)]);
    }
    // Here `button` is 3, the last of the four entries.
    order.push_back(buttons_[button]);  // BackMappingCmd(2)
}

}  // namespace zorvex
