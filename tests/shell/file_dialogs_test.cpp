// The file dialogs as the program runs them (app/helpers/QtUiSeam), in a
// temporary XDG_CONFIG_HOME: opened in the home folder with no name, the
// folders used before in the sidebar and history, a cancel remembering
// nothing, and no column cut.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/helpers/QtUiSeam.h"
#include "tests/support/Files.h"
#include "tests/support/PumpUntil.h"

namespace zorvex {
namespace {

// The filter is in the classic form: label and pattern alternate between bars, here two pairs.
const Seam::FileDialogRequest kOpen{"Select Configuration File",
                                    "TK210 Configuration Files (*.cfg)|*.cfg|All Files (*.*)|*.*", ""};

class FileDialogsTest : public ::testing::Test {
protected:
    // Makes the folder if needed, so a test can name a new one, and returns the full path. The
    // stream is a temporary, so the file is flushed and closed before the path is used.
    std::string File(const std::string& folder, const std::string& name) {
        std::filesystem::create_directories(dir_ + "/" + folder);
        const std::string path = dir_ + "/" + folder + "/" + name;
        std::ofstream(path) << "\"TK210\"\r\n";
        return path;
    }
    // Runs the seam's dialog; `act` sees the shown dialog and ends it.
    std::optional<std::string> Run(const std::function<void(QFileDialog*)>& act, bool save = false) {
        // The dialog call blocks in its own event loop, so the action has to be queued before it.
        // The zero timer fires once that loop runs. Capturing by reference holds because Run does
        // not return until the dialog has ended.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
        return save ? seam_.saveFileDialog(kOpen) : seam_.openFileDialog(kOpen);
    }
    static void Choose(QFileDialog* dialog, const std::string& path) {
        // accept is protected in QFileDialog, so it is invoked by name as a slot.
        dialog->selectFile(QString::fromStdString(path));
        QMetaObject::invokeMethod(dialog, "accept");
    }

    QtUiSeam seam_;
    testing::TempConfigHome home_;
    // Initialised from home_, so it has to stay declared after it: members are built in order of
    // declaration.
    const std::string dir_ = home_.dir();
};

TEST_F(FileDialogsTest, OpenAtHomeWithNoNameAndOfferTheFoldersUsedBefore) {
    const std::string a = File("a", "one.cfg");
    const std::string b = File("b", "two.cfg");
    // This choice puts folder a in the store. The save that follows puts b in front of it, giving
    // the order b, a that the third dialog and the file are checked for.
    EXPECT_EQ(Run([&](QFileDialog* d) {
                  EXPECT_EQ(d->directory().absolutePath(), QDir::homePath());
                  Choose(d, a);
              }),
              a);
    const std::string saved = dir_ + "/b/saved.cfg";
    EXPECT_EQ(Run([&](QFileDialog* d) { Choose(d, saved); }, true), saved);
    EXPECT_FALSE(
        Run([&](QFileDialog* d) {
            // Still the home folder and no name; both folders offered,
            // the latest first.
            EXPECT_EQ(d->directory().absolutePath(), QDir::homePath());
            EXPECT_TRUE(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text().isEmpty());
            const QStringList folders{QString::fromStdString(dir_ + "/b"), QString::fromStdString(dir_ + "/a")};
            // Only the first two entries are compared, so whatever the dialog adds to its history
            // after them does not matter.
            EXPECT_EQ(d->history().mid(0, 2), folders);
            const QList<QUrl> places = d->sidebarUrls();
            for (const QString& folder : folders) EXPECT_TRUE(places.contains(QUrl::fromLocalFile(folder)));
            EXPECT_TRUE(places.contains(QUrl::fromLocalFile(QDir::homePath())));
            QMetaObject::invokeMethod(d, "reject");
        }).has_value());
    // The store holds one folder to a line, latest first. The third getline has to fail: the
    // cancelled dialog stood in the home folder, and a line for it would show here.
    std::ifstream store(dir_ + "/config/zorvex/folders");
    std::string first, second, more;
    std::getline(store, first);
    std::getline(store, second);
    EXPECT_EQ(first, dir_ + "/b");
    EXPECT_EQ(second, dir_ + "/a");
    EXPECT_FALSE(std::getline(store, more));
}

TEST_F(FileDialogsTest, NoColumnIsCut) {
    // The long name makes the name column need more than its heading's width.
    File("c", "a-configuration-file.cfg");
    QFileDialog* dialog = QtUiSeam::MakeFileDialog(kOpen, false, nullptr);
    dialog->setDirectory(QString::fromStdString(dir_ + "/c"));
    dialog->show();
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    // The dialog's file model lists a folder in the background, so the rows are awaited. Measuring
    // an empty view would prove nothing about the contents.
    ASSERT_TRUE(testing::PumpUntil([&] { return view->model()->rowCount(view->rootIndex()) > 0; }, 5000));
    QApplication::processEvents();
    QHeaderView* header = view->header();
    int total = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column)) continue;
        SCOPED_TRACE(column);
        // QTreeView makes sizeHintForColumn protected while its base class has it public. The cast
        // only gets past the access check; the call is virtual and still runs the tree view's own
        // version.
        EXPECT_GE(header->sectionSize(column), static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column));
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
        total += header->sectionSize(column);
    }
    // Wide enough columns are not sufficient: together they must also fit the viewport, or the
    // last one would be cut at its edge.
    EXPECT_LE(total, view->viewport()->width());
    delete dialog;
}

}  // namespace
}  // namespace zorvex
