// Every value the program keeps in its settings store, with its kind and its
// default. Code reads and writes settings through these descriptors
// (getsetting(settings::clockfrequency), see settingsstore.h) so that each
// name and default is written down once.
//
// Kinds: a textsetting is read with getsetting and written with savesetting,
// a numbersetting with getsettingnum and savesettingnum; no name has both
// kinds. Several numbers are stored as text ("Clock Frequency", the window
// positions, the editor sizes and colours): their descriptors are
// textsettings, and the caller reads the number the text begins with.
// A textsettingname is a text value whose default only the caller knows
// (the data folder, a window's designed size).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace kestrel {

// A value name held in place, so that the names built for a window or slot
// number are constants just like the fixed ones.
class settingname {
public:
    static constexpr std::size_t capacity = 47;

    constexpr settingname(const char *text) { append(text); } // implicit: descriptors are written with literals

    constexpr settingname &append(std::string_view text)
    {
        for (const char c : text)
            push(c);
        return *this;
    }

    constexpr settingname &append(int number)
    {
        if (number < 0) {
            push('-');
            number = -number;
        }
        char digits[12] {};
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number > 0);
        while (count > 0)
            push(digits[--count]);
        return *this;
    }

    constexpr std::string_view view() const { return {text_, size_}; }
    constexpr const char *c_str() const { return text_; }
    constexpr std::size_t size() const { return size_; }

    friend constexpr bool operator==(const settingname &a, const settingname &b) { return a.view() == b.view(); }

private:
    constexpr void push(char c)
    {
        if (size_ < capacity)
            text_[size_++] = c;
    }

    char text_[capacity + 1] {};
    std::size_t size_ = 0;
};

struct textsetting {
    settingname name;
    const char *defaultvalue;
};

// A stored number is clamped to lowest..highest when it is read, whatever
// the settings file holds.
struct numbersetting {
    settingname name;
    int32_t defaultvalue;
    int32_t lowest = std::numeric_limits<int32_t>::min();
    int32_t highest = std::numeric_limits<int32_t>::max();
};

struct textsettingname {
    settingname name;
};

namespace settings {

// Main window options ("ON"/"OFF"; "Save Always On Top" is "1"/"0").
inline constexpr textsetting enablelogging{"Enable Logging", "OFF"};
inline constexpr textsetting haltstopssimulation{"HALT Stops Simulation", "ON"};
inline constexpr textsetting ffpowerondefaults{"FF Power On Defaults", "ON"};
inline constexpr textsetting refreshmemoryeditor{"Refresh Memory Editor", "ON"};
inline constexpr textsetting refreshbreakpointsmanager{"Refresh Breakpoints Manager", "ON"};
inline constexpr textsetting savepositions{"Save Positions", "ON"};
inline constexpr textsetting promptbeforein{"Prompt Before IN", "ON"};
inline constexpr textsetting loginandout{"Log IN And OUT", "OFF"};
inline constexpr textsetting showconfirmations{"Show Confirmations", "OFF"};
inline constexpr textsetting savealwaysontop{"Save Always On Top", "1"};

// Simulation parameters; all but the OBJ offset are numbers stored as text.
inline constexpr textsetting clockfrequency{"Clock Frequency", "4"};           // MHz, 0.01 to 120
inline constexpr textsetting startingaddress{"Starting Address", "0"};         // decimal, 0 to 65535
inline constexpr numbersetting objoffset{"Offset Address For OBJ Files Loading", 0};
inline constexpr textsetting simulationrate{"Simulation Rate", "4"};           // 1 Step By Step .. 6 Ultimate
inline constexpr textsetting ultimatetimer{"Ultimate Timer", "500"};           // ms, 1 to 2000

// "Tip 1" .. "Tip 3": 1 once the tip has been shown.
inline constexpr int tipcount = 3;
constexpr numbersetting tip(int n) { return {settingname("Tip ").append(n), 0}; }

// Paths and remembered files. "Last Path" defaults to the data folder,
// "Last Path 2" to the current last path; both end in "/".
inline constexpr textsettingname lastpath{"Last Path"};
inline constexpr textsettingname lastpath2{"Last Path 2"};
inline constexpr textsetting autostarthexfile{"Auto Start Hex File", ""};
inline constexpr textsetting autostartasmfile{"Auto Start Asm File", ""};
inline constexpr textsetting autostartbasfile{"Auto Start Bas File", ""};

// Common services. "Mouse Wheel Enabled" and the printer font are never
// written by the program.
inline constexpr numbersetting messagesduration{"Messages Duration", 2, 2, 10}; // seconds
inline constexpr numbersetting mousewheelenabled{"Mouse Wheel Enabled", 1};
inline constexpr textsetting viewerfontname{"Viewer Font Name", "Lucida Console"};
inline constexpr numbersetting viewerfontsize{"Viewer Font Size", 10};
inline constexpr textsetting printerfontname{"Printer Font Name", "Lucida Console"};
inline constexpr numbersetting printerfontsize{"Printer Font Size", 9};

// Colour theme.
inline constexpr textsetting colortheme{"Color Theme", "Original Lite"};
inline constexpr textsetting colorthemeborder{"Color Theme Border", "1"}; // 1 single line, 0 none

// Auto start ("1" on, "0" off): the nine windows opened at start-up, the
// three files reloaded, and whether the open windows are remembered at exit.
inline constexpr textsetting autostartprogram{"Auto Start Program", "0"};
inline constexpr textsetting autostartdevices{"Auto Start Devices", "0"};
inline constexpr textsetting autostartports{"Auto Start Ports", "0"};
inline constexpr textsetting autostartprogram2{"Auto Start Program 2", "0"};
inline constexpr textsetting autostartprogram3{"Auto Start Program 3", "0"};
inline constexpr textsetting autostartassembler{"Auto Start Assembler", "0"};
inline constexpr textsetting autostartcompiler{"Auto Start Compiler", "0"};
inline constexpr textsetting autostartinter{"Auto Start Inter", "0"};
inline constexpr textsetting autostartwatch{"Auto Start Watch", "0"};
inline constexpr textsetting autostarthex{"Auto Start Hex", "1"};
inline constexpr textsetting autostartbas{"Auto Start Bas", "1"};
inline constexpr textsetting autostartasm{"Auto Start Asm", "1"};
inline constexpr textsetting autostartremember{"Auto Start Remember", "1"};

// Shortcuts panel: the number of lines shown (0 to 3) and the item number
// in each slot, "Shortcut Frame Line1 0" .. "Shortcut Frame Line3 8".
inline constexpr int shortcutlines = 3;
inline constexpr int shortcutslots = 9;
inline constexpr numbersetting shortcutframelines{"Shortcut Frame Lines", 0};
constexpr numbersetting shortcutframeslot(int line, int slot)
{
    return {settingname("Shortcut Frame Line").append(line).append(" ").append(slot), 0};
}

// External modules: "External Module 1" .. "External Module 5", the
// ProgID in the slot or "OFF".
inline constexpr int externalmodulecount = 5;
constexpr textsetting externalmodule(int slot) { return {settingname("External Module ").append(slot), "OFF"}; }

// Window positions and sizes, in twips, stored as text: "Window", the window
// number and " Left", " Top", " Height" or " Width".
struct windowpositions {
    int window;
    const char *leftdefault;
    const char *topdefault;
    bool height;     // has a "WindowN Height" value
    bool width;      // has a "WindowN Width" value
    bool usedalways; // restored even when "Save Positions" is "OFF"
    bool repaired;   // Left and Top created and kept non-negative at each start of the main window
};

inline constexpr windowpositions windowtable[] = {
    {1, "2000", "1230", false, false, false, true}, // main window
    {2, "3000", "1850", false, false, false, true}, // "Memory Editor"
    {3, "3000", "1850", false, false, false, true}, // "Memory Editor 2"
    {4, "3000", "1850", false, false, false, true}, // "Memory Editor 3"
    {5, "3000", "1850", false, false, false, true}, // "Peripheral Devices"
    {6, "3000", "1850", true, true, false, true},   // assembler window
    {8, "3000", "1850", false, true, false, true},  // "Breakpoints Manager"
    {9, "3000", "1850", true, true, false, true},   // "Disassembler"
    {12, "3000", "1850", true, true, false, true},  // BASIC compiler window
    {16, "3000", "1850", false, false, false, true}, // "Simulation Log Viewer"
    {17, "3000", "1850", false, false, false, true}, // "Interactive Assembler Editor"
    {20, "3000", "1850", false, false, false, true}, // "I/O Ports Editor"
    {21, "3000", "1850", false, false, false, true}, // "External Modules"
    {39, "3000", "1850", true, true, false, true},  // "Watch Variables"
    {40, "4000", "4000", false, false, true, false}, // "Add New Variable"
    {41, "4000", "4000", false, false, true, false}, // "Change Variable Value"
    {63, "3000", "1850", true, true, false, true},  // text viewer "Viewer"
    {65, "3000", "1850", true, true, false, true},  // second BASIC editor window
    {66, "3000", "1850", true, true, true, true},   // "BASIC Compiler Warnings"
    {67, "3000", "1850", true, true, true, true},   // help viewer
};

// The row of the window, or nullptr for a window that keeps no position.
constexpr const windowpositions *findwindowpositions(int window)
{
    for (const windowpositions &row : windowtable)
        if (row.window == window)
            return &row;
    return nullptr;
}

constexpr settingname windowvalue(int window, std::string_view part)
{
    return settingname("Window").append(window).append(part);
}

constexpr textsetting windowleft(int window)
{
    const windowpositions *row = findwindowpositions(window);
    return {windowvalue(window, " Left"), row ? row->leftdefault : "3000"};
}

constexpr textsetting windowtop(int window)
{
    const windowpositions *row = findwindowpositions(window);
    return {windowvalue(window, " Top"), row ? row->topdefault : "1850"};
}

// Created with the window's designed size, which the window gives as default.
constexpr textsettingname windowheight(int window) { return {windowvalue(window, " Height")}; }
constexpr textsettingname windowwidth(int window) { return {windowvalue(window, " Width")}; }

// "On Top N": "1" or "0", the state of the window's "Always On Top" box.
struct ontopvalue {
    int window;
    const char *defaultvalue;
};

inline constexpr ontopvalue ontoptable[] = {
    {2, "0"}, {3, "0"}, {4, "0"}, {5, "0"}, {8, "0"}, {16, "0"}, {17, "0"}, {20, "0"}, {39, "0"}, {67, "1"},
};

constexpr textsetting ontop(int window)
{
    const char *defaultvalue = "0";
    for (const ontopvalue &row : ontoptable)
        if (row.window == window)
            defaultvalue = row.defaultvalue;
    return {settingname("On Top ").append(window), defaultvalue};
}

// Assembler and disassembler. The three numbers marked so are never
// written by the program.
inline constexpr textsetting generatehex{"Generate HEX File Also", "ON"};
inline constexpr numbersetting assemblerlineposition{"Assembler Line Position", 7000, 2500, 7500};
inline constexpr numbersetting assembleandloadstopssimulation{"Assemble and Load Stops Simulation", 1}; // never written
inline constexpr numbersetting assemblerlabel32characterslimit{"Assembler Label 32 Characters Limit", 1}; // never written
inline constexpr textsetting tasmpath{"TASM Path", "tasm"}; // a bare name is looked up on PATH
inline constexpr numbersetting tasmtimeout{"TASM time-out (unit 100ms)", 100}; // never written
inline constexpr textsetting listingwithoutopcodes{"Listing Without Opcodes", "OFF"};

// Code editors: every value is text; numbers and colours as decimal text,
// switches as "-1"/"0". The BASIC editor's names begin with "C ".
namespace basiceditor {
inline constexpr textsetting fontname{"C Font Name", "Courier New"};
inline constexpr textsetting fontsize{"C Font Size", "10"};
inline constexpr textsetting coloring{"C Coloring Enabled", "-1"};
inline constexpr textsetting backgroundcolor{"C Background Color", "16777215"};
inline constexpr textsetting textcolor{"C Text Color", "0"};
inline constexpr textsetting keywordcolor{"C Keyword Color", "9830400"};
inline constexpr textsetting stringcolor{"C String Color", "150"};
inline constexpr textsetting commentcolor{"C Comment Color", "38400"};
inline constexpr textsetting asmcolor{"C ASM Color", "9868800"};
inline constexpr textsetting errorcolor{"C Error Color", "255"};
inline constexpr textsetting linenumbersbackcolor{"C Line Numbers Background Color", "14483455"};
inline constexpr textsetting linenumberstextcolor{"C Line Numbers Text Color", "25680"};
inline constexpr textsetting linenumbers{"C Line Numbers Enabled", "-1"};
inline constexpr textsetting autoformat{"C Auto Format Text Enabled", "-1"};
inline constexpr textsetting autocase{"C Auto Case Control Enabled", "-1"};
inline constexpr textsetting commentspace{"C Comment Space", "2"};
inline constexpr textsetting tabsize{"C Tab Size", "3"};
inline constexpr textsetting separatorwidth{"C Procedure Separator Width", "50"};
inline constexpr textsetting wheelstep{"C Scroll Wheel Step", "5"};
inline constexpr textsetting undolevels{"C Undo Levels Number", "20"};
} // namespace basiceditor

// The assembler editor's names begin with "A "; it has 14 of the 20 items.
namespace asmeditor {
inline constexpr textsetting fontname{"A Font Name", "Courier New"};
inline constexpr textsetting fontsize{"A Font Size", "10"};
inline constexpr textsetting coloring{"A Coloring Enabled", "-1"};
inline constexpr textsetting backgroundcolor{"A Background Color", "16777215"};
inline constexpr textsetting textcolor{"A Text Color", "0"};
inline constexpr textsetting keywordcolor{"A Keyword Color", "9830400"};
inline constexpr textsetting commentcolor{"A Comment Color", "4210688"};
inline constexpr textsetting errorcolor{"A Error Color", "255"};
inline constexpr textsetting linenumbersbackcolor{"A Line Numbers Background Color", "14483455"};
inline constexpr textsetting linenumberstextcolor{"A Line Numbers Text Color", "25680"};
inline constexpr textsetting linenumbers{"A Line Numbers Enabled", "-1"};
inline constexpr textsetting tabsize{"A Tab Size", "8"};
inline constexpr textsetting wheelstep{"A Scroll Wheel Step", "10"};
inline constexpr textsetting undolevels{"A Undo Levels Number", "10"};
} // namespace asmeditor

// Peripheral devices 1..5 ("Device N", "ON"/"OFF"), whether LED panels 1..4
// work as input switches ("Device N Input"), and the port of each device
// ("Device N Port Number", decimal text).
inline constexpr int devicecount = 5;
inline constexpr int ledpanelcount = 4;
constexpr textsetting device(int n) { return {settingname("Device ").append(n), "OFF"}; }
constexpr textsetting deviceinput(int n) { return {settingname("Device ").append(n).append(" Input"), "OFF"}; }
constexpr textsetting deviceportnumber(int n) { return {settingname("Device ").append(n).append(" Port Number"), "0"}; }

// Debugging windows.
inline constexpr textsetting holdpcinfocus{"Hold PC In Focus", "1"};
inline constexpr textsetting keyboardsmallletters{"Keyboard Small Letters", "0"};
inline constexpr textsetting watchhexvalues{"Watch HEX Values", "OFF"};
inline constexpr textsetting watchconfirmdelete{"Watch Confirm Delete", "ON"};
inline constexpr textsetting watchvariableslastchange{"Watch Variables Last Change", ""};
inline constexpr numbersetting watchvariablessort{"Watch Variables Sort", 0}; // 0 to 7

// BASIC compiler window and options (1 on, 0 off). The two tab colours
// are never written by the program.
inline constexpr numbersetting showwarnings{"Show Warnings", 1};
inline constexpr numbersetting donotcompileunused{"Do Not Compile Unused", 0};
inline constexpr numbersetting initializevariables{"Initialize Variables", 0};
inline constexpr numbersetting optimizevariables{"Optimize Variables", 1};
inline constexpr numbersetting assistant{"Assistant", 1};
inline constexpr numbersetting sourceexplorervisible{"Source Explorer Visible", 1};
inline constexpr numbersetting sourceexplorerwidthpixels{"Source Explorer Width Pixels", 150}; // 100 to 250
inline constexpr numbersetting sourceexplorerfontsize{"Source Explorer Font Size", 7};         // 7 to 10
inline constexpr numbersetting sourceexplorersel{"Source Explorer Sel", 1};                    // tab 1 to 5
inline constexpr numbersetting sourceexplorersort{"Source Explorer Sort", 0};
inline constexpr numbersetting sourceexplorerselcolor{"Source Explorer Sel Color", 12632256};        // 192,192,192
inline constexpr numbersetting sourceexplorerselnotcolor{"Source Explorer Sel Not Color", 14737632}; // 224,224,224

// Help viewer.
inline constexpr numbersetting helplineposition{"Help Line Position", 3000}; // 2000 to 8000
inline constexpr numbersetting helpfontsize{"Help Font Size", 8};            // 7 to 14

} // namespace settings

} // namespace kestrel
