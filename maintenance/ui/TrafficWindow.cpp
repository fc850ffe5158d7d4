/*
 * Shows the log of line units in a window that follows the newest rows. InstallTraffic makes the
 * one log and attaches it to the line's observer; the window's model reads that log in place and
 * holds only counts of what it has shown. A new unit reaches the screen through the log's changed
 * callback, which starts a one-shot timer that runs Refresh, which in turn calls Sync on the
 * model. Copying and saving refresh first. The log stays for the whole process, while a window is
 * deleted when closed and made afresh on the next call.
 */
#include "maintenance/ui/TrafficWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <fstream>

#include "app/state/UiSeam.h"
#include "link/LineObserver.h"
#include "maintenance/Capture.h"
#include "maintenance/Traffic.h"
#include "resources/Palette.h"

namespace zorvex {

namespace {

// How soon after a unit the window shows it: the rows are gathered and
// painted once per pass, never inside the exchange's own step.
constexpr int kRefreshMs = 50;

// A QPointer turns null by itself when the closed window is deleted, which is how
// ShowTrafficWindow knows to make a new one.
QPointer<TrafficWindow>& Window() {
    static QPointer<TrafficWindow> window;
    return window;
}

Traffic::Log*& TheLog() {
    static Traffic::Log* log = nullptr;
    return log;
}

// F12 from every screen, before the focused control sees it.
class TrafficKey : public QObject {
public:
    using QObject::QObject;
    // Installed on the application, so it sees a key press before the object it is meant for.
    // Returning true ends the delivery there, so the focused control never gets F12; other events
    // pass on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12) {
            ShowTrafficWindow();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The length is passed along, so a zero byte inside the text does not cut it short.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool IsFailureRow(const Traffic::Unit& u) {
    return u.kind == Traffic::Kind::TimeOut || u.kind == Traffic::Kind::HangUp || u.kind == Traffic::Kind::Cancel ||
           u.kind == Traffic::Kind::Failed;
}

}  // namespace

// Needs the QApplication to exist, since qApp owns the key filter. A second call returns at once,
// so the log and the filter are never doubled.
void InstallTraffic() {
    if (TheLog()) return;
    TheLog() = new Traffic::Log;  // lives as long as the process
    LineObserver::Attach(TheLog());
    qApp->installEventFilter(new TrafficKey(qApp));
}

Traffic::Log* TrafficLog() { return TheLog(); }

QWidget* ShowTrafficWindow() {
    if (!TheLog()) InstallTraffic();
    if (!Window()) Window() = new TrafficWindow(*TheLog());
    Window()->Refresh();
    Window()->show();
    Window()->raise();
    Window()->activateWindow();
    return Window();
}

TrafficModel::TrafficModel(Traffic::Log& log, QObject* parent) : QAbstractListModel(parent), log_(log) { Sync(); }

// A flat list: a valid parent is a row, and rows have no children.
int TrafficModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

// Reads the unit from the log at the time of painting. A row past shown_ answers empty, even if
// the log already holds it, until Sync has announced it to the view.
QVariant TrafficModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_) return {};
    const Traffic::Unit& u = log_.Units()[static_cast<size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return Utf8(Traffic::Row(u));
        case Qt::ForegroundRole:
            // The problem colour is tested first, so a unit that is a problem and also not on the
            // wire is not dimmed.
            if (u.problem) return Palette::kTrafficProblem;
            if (!Traffic::IsWire(u)) return Palette::kDimText;
            return {};
        case Qt::FontRole:
            if (IsFailureRow(u) || u.kind == Traffic::Kind::Open) {
                QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
                font.setBold(true);
                return font;
            }
            return {};
        default:
            return {};
    }
}

// Removes the dropped rows at the front before adding new ones at the end, so row numbers match
// the log's again. With 100 rows shown, 3 units dropped and 100 in the log now, rows 0 to 2 go,
// shown_ falls to 97, and rows 97 to 99 are inserted.
void TrafficModel::Sync() {
    const uint64_t dropped = log_.Dropped() - shownDropped_;
    if (dropped > 0) {
        // The rows the log let go from the front (all shown ones at most).
        const int gone = static_cast<int>(std::min<uint64_t>(dropped, static_cast<uint64_t>(shown_)));
        if (gone > 0) {
            beginRemoveRows(QModelIndex(), 0, gone - 1);
            shown_ -= gone;
            endRemoveRows();
        }
        // Noted even when no row was removed: a new model over a log that has already dropped 5
        // has nothing shown, so it only records the 5.
        shownDropped_ = log_.Dropped();
    }
    const int now = static_cast<int>(log_.Units().size());
    if (now > shown_) {
        beginInsertRows(QModelIndex(), shown_, now - 1);
        shown_ = now;
        endInsertRows();
    }
}

TrafficWindow::TrafficWindow(Traffic::Log& log) : QWidget(nullptr, Qt::Window), log_(log) {
    setObjectName(QStringLiteral("Traffic"));
    setWindowTitle(QStringLiteral("Traffic"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Not a screen of its own: the program still ends with its last screen.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1120, 520);

    model_ = new TrafficModel(log_, this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("TrafficLst"));
    list_->setModel(model_);
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Lets the view measure one row for all of them, which keeps a long list quick to lay out.
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("SummaryLbl"));
    auto* copy = new QPushButton(QStringLiteral("Copy"), this);
    copy->setObjectName(QStringLiteral("CopyCmd"));
    auto* saveText = new QPushButton(QStringLiteral("Save as Text..."), this);
    saveText->setObjectName(QStringLiteral("SaveTextCmd"));
    auto* savePcapng = new QPushButton(QStringLiteral("Save as pcapng..."), this);
    savePcapng->setObjectName(QStringLiteral("SavePcapngCmd"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseCmd"));
    connect(copy, &QPushButton::clicked, this, &TrafficWindow::Copy);
    connect(saveText, &QPushButton::clicked, this, &TrafficWindow::SaveText);
    connect(savePcapng, &QPushButton::clicked, this, &TrafficWindow::SavePcapng);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(copy);
    buttons->addWidget(saveText);
    buttons->addWidget(savePcapng);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    refresh_ = new QTimer(this);
    refresh_->setSingleShot(true);
    refresh_->setInterval(kRefreshMs);
    connect(refresh_, &QTimer::timeout, this, &TrafficWindow::Refresh);
    // A running timer is not restarted, so units that keep coming cannot put the refresh off;
    // those within the same 50 ms share one. The log has a single callback, so only one window may
    // use it at a time.
    log_.changed = [this] {
        if (!refresh_->isActive()) refresh_->start();
    };
    Refresh();
}

// The log outlives the window: it must not call a closed one.
TrafficWindow::~TrafficWindow() { log_.changed = nullptr; }

void TrafficWindow::Refresh() {
    QScrollBar* bar = list_->verticalScrollBar();
    // Taken before Sync, because new rows raise the maximum. A user who has scrolled up keeps
    // their place.
    const bool following = bar->value() >= bar->maximum();
    model_->Sync();
    if (following) list_->scrollToBottom();
    summary_->setText(Utf8(Traffic::SummaryText(log_.Counts())));
}

QString TrafficWindow::RowsText(bool selectedOnly) const {
    QStringList rows;
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    if (selectedOnly && !selected.isEmpty()) {
        // The selection comes in the order it was made, so it is sorted back into row order.
        QModelIndexList sorted = selected;
        std::sort(sorted.begin(), sorted.end());
        for (const QModelIndex& index : sorted) rows << index.data().toString();
    } else {
        // Also reached when selected rows were asked for but none is selected.
        for (int i = 0; i < model_->rowCount(); ++i) rows << model_->index(i).data().toString();
    }
    return rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TrafficWindow::Copy() {
    Refresh();
    QApplication::clipboard()->setText(RowsText(true));
}

void TrafficWindow::SaveText() {
    Refresh();
    const auto path =
        Seam::SaveFileDialog({"Save Traffic as Text", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*", "traffic.txt"});
    if (!path) return;
    std::ofstream out(*path, std::ios::binary);
    // The rows first, then the summary as the last line. The stream is binary, so line breaks stay
    // a single '\n' on every platform.
    const QByteArray text = (RowsText(false) + Utf8(Traffic::SummaryText(log_.Counts())) + QLatin1Char('\n')).toUtf8();
    out.write(text.constData(), text.size());
    // A failed open or write leaves the stream in a failed state, so this one test after the flush
    // covers them all.
    if (!out.flush()) Seam::Message("The traffic could not be saved to " + *path + ".", "", Seam::Icon::Critical);
}

void TrafficWindow::SavePcapng() {
    Refresh();
    const auto path = Seam::SaveFileDialog(
        {"Save Traffic as pcapng", "pcapng Captures (*.pcapng)|*.pcapng|All Files (*.*)|*.*", "traffic.pcapng"});
    if (!path) return;
    Capture::File file;
    bool written = file.Open(*path);
    // Takes the units themselves from the log, not the rows' text.
    for (const Traffic::Unit& unit : log_.Units()) file.Add(unit);
    // Close stands first so that it runs even when Open failed; the other way round, && would skip
    // it.
    written = file.Close() && written;
    if (!written) Seam::Message("The traffic could not be saved to " + *path + ".", "", Seam::Icon::Critical);
}

}  // namespace zorvex
