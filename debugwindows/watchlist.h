// The watch list: the named memory variables that the watch window shows and
// changes. After every program load it is rebuilt from the address comments
// that a compiled BASIC program's listing repeats, followed by the user's own
// variables of that program, which the watch file "watch.dat" in the data
// folder keeps. It sorts itself in six orders, the file order and its
// reverse, and removes entries; the add and change dialogs check and apply
// their entries here.
#pragma once

#include "debugwindows/debugviews.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrel {

class programfiles;
class simulator;
class views;

enum watchtype : int32_t { watchinteger = 1, watchshort = 2, watchboolean = 3 };

struct watchvariable {
    QString name;
    int32_t type = 0;     // a watchtype
    int32_t address = 0;  // 0 to FFFFH, the first byte
    int32_t reserved = 0; // carried through the file and the sorts

    friend bool operator==(const watchvariable &, const watchvariable &) = default;
};

using memorycells = std::array<uint8_t, 65536>;

// The entries that one listing line declares when it is an address comment
// (";", seven blanks, "The address of '"); none for any other line.
std::vector<watchvariable> addresscommententries(const QString &line);

// Whether the listing at the path was made from source that this version of
// the program generated.
bool islistingcurrent(const QString &path);

// The value of the variable as the window shows it, in decimal or in hex;
// an address past FFFFH wraps to 0000H. "" for an unknown type.
QString watchvalue(const memorycells &memory, const watchvariable &variable, bool hex);

// One line per entry from the entry numbered first (counted from 1) to the
// last: name, " (", the address in four hex digits, ") = ", TAB, the value,
// CR LF.
QString watchlines(const std::vector<watchvariable> &entries, int first, const memorycells &memory, bool hex);

// What the add dialog refuses, and which of its boxes gets the focus.
enum class addfield { name, type, address };
struct addrefusal {
    QString message;
    addfield focus;
};

// The change dialog's outcomes.
enum class changeresult { unknownname, noentry, twoentries, outofrange, written };

class watchlistmodel : public watchlistservice {
public:
    watchlistmodel(simulator &sim, const programfiles &programs, views &view);

    const std::vector<watchvariable> &watchlist() const { return entries; }
    const std::vector<watchvariable> &uservariables() const { return users; }
    int watchcount() const { return static_cast<int>(entries.size()); }
    const memorycells &memory() const;
    const QString &programfile() const;
    QString watchfilepath() const;

    void resetwatchlist() override;
    void loadwatchlist(int32_t &nosort) override;
    bool watchlistleftout() const override { return leftout; }
    void sortwatchlist();
    // Entries counted from 1.
    void swapwatchitems(int i, int j);
    void readwatchfile();
    // False when the file could not be written (the old one is then kept).
    bool writewatchfile();
    // False when the watch file had to be written and could not be.
    bool removewatchvariable(const QString &name);

    // The add dialog: checks the three boxes in turn; when they pass,
    // appends the variable to both lists and writes the watch file (false
    // in written when that failed).
    std::optional<addrefusal> addvariable(const QString &name, const QString &typetext, const QString &addresstext,
                                          bool &written);

    // The change dialog: writes the value typed in hex or in decimal into
    // the memory of the last entry of that name.
    changeresult changevalue(const QString &name, const QString &hextext, const QString &dectext);

    // The watch window, when it is open.
    void refreshwatchwindow();

private:
    void readlisting(const QString &path);
    const watchvariable *lastentry(const QString &name) const;

    simulator &sim;
    const programfiles &programs;
    views &view;
    void append(const std::vector<watchvariable> &more);

    std::vector<watchvariable> entries;
    bool leftout = false; // the last load had more variables than the list holds
    std::vector<watchvariable> users;
};

} // namespace kestrel
