#pragma once
// The Traffic window: every unit on the configuration line since the
// program started (the last 10 000), each exchange's units after its
// opening, in a fixed font and following the newest; problems in red and,
// after a failed exchange, the rows that say what went wrong. A summary
// line counts frames, bytes, NAKs, time-outs and checksum errors. Copy
// (the selected rows, or all), "Save as Text" and "Save as pcapng" (through
// the file-dialog seam). It only reads the line's observer: it never
// changes what an exchange does or shows.
//
// InstallTraffic() (start-up): attaches the program's Traffic::Log to the
// line's observer and makes F12 open the window from every screen (F12
// sends nothing to a gateway, not even in the Offline Manager's terminal).
// ShowTrafficWindow(): opens it, or raises the one that is open.
#include <QAbstractListModel>
#include <QWidget>

class QLabel;
class QListView;
class QTimer;

namespace zorvex {
namespace Traffic {
class Log;
}

// Attaches the log and installs F12; once per process.
void InstallTraffic();
// The program's log (InstallTraffic made it); nullptr before.
Traffic::Log* TrafficLog();
// The window (made on first call), shown and raised.
QWidget* ShowTrafficWindow();

// The log's units as rows (the window's list).
class TrafficModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TrafficModel(Traffic::Log& log, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Takes in what the log gained and lost since the last call.
    void Sync();

private:
    Traffic::Log& log_;
    uint64_t shownDropped_ = 0;
    int shown_ = 0;
};

class TrafficWindow : public QWidget {
    Q_OBJECT
public:
    explicit TrafficWindow(Traffic::Log& log);
    ~TrafficWindow() override;
    // The rows as text: the selected ones, or every one when none is.
    QString RowsText(bool selectedOnly) const;
    void Copy();
    void SaveText();
    void SavePcapng();
    // Brings the list and summary up to the log now (a timer does it soon
    // after each unit).
    void Refresh();

private:
    Traffic::Log& log_;
    TrafficModel* model_;
    QListView* list_;
    QLabel* summary_;
    QTimer* refresh_;
};

}  // namespace zorvex
