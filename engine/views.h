// The windows that the engine refreshes and asks. The engine calls a view
// only while its window is open (formopen); every call is a notification that
// returns at once, except the IN value dialog and the file dialogs.
#pragma once

#include <QLatin1StringView>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace kestrel {

// The most entries the watch list holds.
inline constexpr size_t maximumwatchcount = 65536;

// Window numbers.
enum windownumbers : int {
    memoryeditor1 = 2, memoryeditor2 = 3, memoryeditor3 = 4, peripheraldeviceswindow = 5,
    breakpointsmanager = 8, simulationlogviewer = 16, ioportseditor = 20, watchvariables = 39,
    windowcount = 101,
};

struct savefilechoice {
    QString path;       // "" after Cancel
    bool hex = false;   // the "Intel HEX files" filter was chosen
};

class views {
public:
    virtual ~views() = default;

    // The debugging windows.
    virtual void memorijaprint(int /*window*/) {}
    virtual void ioprint() {}
    virtual void drawlines() {}
    virtual void refreshwatch() {}
    virtual void logclean() {}
    // The record stays valid only for the call: the engine writes the next one over it.
    virtual void logadd(QLatin1StringView /*record*/) {}
    // False while the log viewer would drop what logadd hands it (its live
    // records are full, or it shows a saved log): no record is built for it.
    virtual bool logaccepts() { return true; }
    virtual void refreshdevice(int /*device 1..5*/) {}
    virtual void closewindow(int /*window*/) {}
    virtual void resetwatchlist() {}
    virtual void loadwatchlist(int32_t & /*sort*/) {}
    // Whether the last loadwatchlist left variables out: the list holds at
    // most maximumwatchcount, as many as there are addresses.
    virtual bool watchlistleftout() const { return false; }

    // The IN value dialog: shown modally with its two labels; returns the
    // byte entered. Its check box toggles steprequest.
    virtual uint8_t invaluedialog(const QString &label1, const QString &label2, bool &steprequest) = 0;

    // The main window: the register display, the run commands and buttons,
    // the rate check marks and the program label.
    virtual void ekran() {}
    virtual void controlschanged() {}
    virtual void ratechanged() {}
    virtual void programfilechanged() {}

    // File dialogs of the main window; "" after Cancel.
    virtual QString openprogramdialog(const QString & /*folder*/) { return {}; }
    virtual savefilechoice saveprogramdialog(const QString & /*folder*/) { return {}; }
};

} // namespace kestrel
