// The folders the file dialogs remember, in a temporary XDG_CONFIG_HOME:
// latest first, once each, at most ten, never a name with a line break,
// folders that have gone left out.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/FolderHistory.h"
#include "tests/support/Files.h"

namespace zorvex {
namespace {

class FolderHistoryTest : public ::testing::Test {
protected:
    // The folder is really made, since Folders leaves out those that do not exist.
    std::string Folder(const std::string& name) {
        std::filesystem::create_directories(dir_ + "/" + name);
        return dir_ + "/" + name;
    }
    // The raw text of the store, to check its format apart from what Folders makes of it; empty
    // when there is no file.
    std::string Store() {
        std::ifstream in(dir_ + "/config/zorvex/folders");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    testing::TempConfigHome home_;
    // Must stay below home_: members are initialised in the order they are declared, and this one
    // reads home_.
    const std::string dir_ = home_.dir();
};

TEST_F(FolderHistoryTest, LatestFirstOnceEach) {
    EXPECT_EQ(FolderHistory::StorePath(), dir_ + "/config/zorvex/folders");
    EXPECT_TRUE(FolderHistory::Folders().empty());
    const std::string a = Folder("a"), b = Folder("b");
    FolderHistory::Remember(a);
    FolderHistory::Remember(b);
    // Remembering a folder again moves it to the front and adds no second entry.
    FolderHistory::Remember(a);
    EXPECT_EQ(FolderHistory::Folders(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(Store(), a + "\n" + b + "\n");
}

TEST_F(FolderHistoryTest, KeepsTenAndLeavesOutWhatCannotBeKeptOrHasGone) {
    std::vector<std::string> made;
    // Twelve folders, f0 to f11, are two more than the list keeps, so f0 and f1 drop out and f2
    // becomes the last.
    for (int i = 0; i < 12; ++i) {
        made.push_back(Folder("f" + std::to_string(i)));
        FolderHistory::Remember(made.back());
    }
    std::vector<std::string> folders = FolderHistory::Folders();
    ASSERT_EQ(folders.size(), FolderHistory::kKept);
    EXPECT_EQ(folders.front(), made[11]);
    EXPECT_EQ(folders.back(), made[2]);
    // This folder exists, but the store holds one path per line and could not give the name back.
    FolderHistory::Remember(Folder("line\nbreak"));
    FolderHistory::Remember("relative/folder");
    FolderHistory::Remember("");
    std::filesystem::remove_all(made[11]);
    folders = FolderHistory::Folders();
    // Ten less the removed f11: none of the three names above got in, and f10 moves up to the
    // front.
    ASSERT_EQ(folders.size(), FolderHistory::kKept - 1);
    EXPECT_EQ(folders.front(), made[10]);
}

TEST(FolderOfTest, TheChosenFilesFolder) {
    EXPECT_EQ(FolderHistory::FolderOf("/home/u/a.cfg"), "/home/u");
    // A file directly under the root keeps the slash as its folder, while a bare name has no
    // folder at all.
    EXPECT_EQ(FolderHistory::FolderOf("/a.cfg"), "/");
    EXPECT_EQ(FolderHistory::FolderOf("a.cfg"), "");
}

}  // namespace
}  // namespace zorvex
