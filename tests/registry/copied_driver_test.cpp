// A copy of a model's driver registered under another name opens the
// image as that model: it holds the image under its own name, and a model
// that keeps its own image (an earlier upload or file) keeps the copy's and
// clears the original model's.
#include <gtest/gtest.h>

#include <string>

#include "app/state/AppState.h"
#include "config/ParameterImage.h"
#include "models/driver/ModelDriver.h"
#include "models/rm350/Rm350Driver.h"
#include "models/tk210/Tk210Driver.h"
#include "models/tkcard/TkcardDriver.h"

namespace zorvex {
namespace {

// A word no model's opening defaults write.
constexpr int kUntouchedWord = 200;

TEST(CopiedDriver, OpensTheImageAsTheModelItIsRegisteredAs) {
    const struct {
        ModelDriver (*driver)();
        bool keepsItsOwnImage;
    } cases[] = {{Tk210Driver::Driver, false}, {TkcardDriver::Driver, true}, {Rm350Driver::Driver, true}};
    for (const auto& c : cases) {
        ModelDriver copy = c.driver();
        const std::string original = copy.modelName;
        copy.modelName = "COPY";
        AppState().ModelName = copy.modelName;
        for (const std::string& owner : {copy.modelName, original}) {
            ClearImage();
            Word(kUntouchedWord).low = 42;
            MarkImageOwner(owner);
            copy.prepare("");
            EXPECT_EQ(ParameterImage().ownerModel, "COPY") << original << " over " << owner << "'s image";
            const bool kept = c.keepsItsOwnImage && owner == copy.modelName;
            EXPECT_EQ(Word(kUntouchedWord).low, kept ? 42 : 0) << original << " over " << owner << "'s image";
        }
    }
}

}  // namespace
}  // namespace zorvex
