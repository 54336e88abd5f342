// The instruction being built in the interactive assembler editor: a
// template's caption whose placeholders are filled one after the other,
// registers and restart numbers from a chooser of eight cells, numbers and
// labels from a keypad.
#pragma once

#include <QString>

#include <array>

namespace kestrel {

class interactivelisting;

// The keypad's buttons by their index: 0 to 9 the digits, 10 to 15 A to F,
// then L, HEX, DEC, LAB, CLR and ACCEPT (there is no button 16).
namespace keypad {
inline constexpr int digitA = 10;
inline constexpr int digitF = 15;
inline constexpr int label = 17;
inline constexpr int hex = 18;
inline constexpr int dec = 19;
inline constexpr int lab = 20;
inline constexpr int clr = 21;
inline constexpr int accept = 22;
inline constexpr int buttons = 23;
inline constexpr int maxlength = 5; // keys add characters while the value is shorter
} // namespace keypad

enum keypadmode : int { hexmode = 0, decmode = 1, labmode = 2 };

// What the builder asks for next.
enum class builderstep { idle, chooser, keypad, complete };

class instructionbuilder {
public:
    using choicecells = std::array<QString, 8>;

    // Starts building from the template's caption.
    void start(const QString &caption);
    // Drops the instruction; the keypad mode goes back to HEX.
    void clear();

    // lininst: the instruction so far, "" when nothing is being built.
    const QString &instruction() const { return lininst; }
    builderstep step() const;
    // The first unfilled placeholder, "" when none is left.
    const QString &placeholder() const { return current; }

    // The chooser's cells for the placeholder; empty cells are "".
    const choicecells &choices() const { return cells; }
    // Fills the placeholder from the cell; an empty cell does nothing.
    // Returns whether the placeholder was filled.
    bool choose(int cell);

    // The keypad: the value being typed and the number mode.
    const QString &keypadvalue() const { return arg3; }
    keypadmode mode() const { return keypadmode_; }
    // Any button but ACCEPT.
    void press(int button);
    // ACCEPT: fills the placeholder when the value is valid for it in the
    // current mode (a label must be on the listing, and is marked used).
    // Returns whether it was filled.
    bool accept(interactivelisting &listing);

private:
    void nextplaceholder();
    void fill(const QString &text);
    // The operand text of the keypad's value, "" when it is not valid.
    QString keypadoperand(const interactivelisting &listing) const;

    QString lininst;
    QString current;
    choicecells cells;
    QString arg3;
    keypadmode keypadmode_ = hexmode;
};

} // namespace kestrel
