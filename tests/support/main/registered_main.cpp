// main() of the plain tests: every model's driver registered, as each
// program's start registers them, then the tests.
#include <gtest/gtest.h>

#include "models/registry/RegisterModels.h"

int main(int argc, char** argv) {
    zorvex::RegisterModels();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
