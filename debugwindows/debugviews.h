// What the engine's refresh calls ask of the debugging windows. Each window
// implements the interface of its kind and sets its slot in the table while
// it is open; the view router reads the table. A call only marks the window
// for repainting: the windows repaint on their own timers.
#pragma once

#include <QLatin1StringView>
#include <QString>

#include <array>
#include <cstdint>

namespace kestrel {

class memoryview {
public:
    virtual void memorijaprint() = 0;

protected:
    ~memoryview() = default;
};

class ioportsview {
public:
    virtual void ioprint() = 0;

protected:
    ~ioportsview() = default;
};

class breakpointsview {
public:
    virtual void drawlines() = 0;

protected:
    ~breakpointsview() = default;
};

class watchview {
public:
    virtual void refreshwatch() = 0;

protected:
    ~watchview() = default;
};

class logview {
public:
    virtual void logclean() = 0;
    virtual void logadd(QLatin1StringView record) = 0; // valid only for the call
    // False while logadd would drop the record: the live records are full or a file is shown.
    virtual bool logaccepts() const = 0;

protected:
    ~logview() = default;
};

class devicesview {
public:
    virtual void refreshdevice(int device) = 0; // 1..4 the LED panels, 5 the terminal

protected:
    ~devicesview() = default;
};

// The watch list itself, which a program load empties and refills whether
// its window is open or not.
class watchlistservice {
public:
    virtual void resetwatchlist() = 0;
    virtual void loadwatchlist(int32_t &sort) = 0;
    virtual bool watchlistleftout() const = 0;

protected:
    ~watchlistservice() = default;
};

// The open debugging windows; nullptr where none is open.
struct debugviewtable {
    std::array<memoryview *, 3> memoryeditors{}; // windows 2, 3 and 4
    ioportsview *ioportseditor = nullptr;
    breakpointsview *breakpointsmanager = nullptr;
    watchview *watchvariables = nullptr;
    logview *simulationlogviewer = nullptr;
    devicesview *peripheraldevices = nullptr;
    watchlistservice *watchlist = nullptr;
};

} // namespace kestrel
