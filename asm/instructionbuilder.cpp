/*
 * Builds one instruction by replacing the lower-case placeholders of a caption with operands that
 * are picked or typed. nextplaceholder finds the first one left and prepares its choices or the
 * keypad, step() derives from that what to ask for, and choose or accept passes the operand to
 * fill, which looks for the next. The text itself carries the progress, so a lower-case letter in
 * a mnemonic or an operand would be taken for a placeholder.
 */
#include "asm/instructionbuilder.h"

#include "asm/interactivelisting.h"
#include "common/numbertext.h"
#include "engine/cpu/mnemonics.h"

#include <cstdint>
#include <span>

namespace kestrel {

namespace {

using choicecells = instructionbuilder::choicecells;

// Cells beyond the names stay empty, which choose refuses; names beyond the eighth are dropped.
choicecells cellsof(std::span<const std::string_view> names)
{
    choicecells result;
    for (size_t index = 0; index < names.size() && index < result.size(); ++index)
        result[index] = QString::fromLatin1(names[index].data(), static_cast<qsizetype>(names[index].size()));
    return result;
}

choicecells restartnumbers()
{
    choicecells result;
    for (int number = 0; number < 8; ++number)
        result[number] = QString::number(number);
    return result;
}

// The chooser's cells for a register placeholder; all empty for any other.
choicecells choicesfor(const QString &placeholder)
{
    using namespace mnemonics;
    if (placeholder == QLatin1String("r") || placeholder == QLatin1String("p"))
        return cellsof(registers);
    if (placeholder == QLatin1String("m"))
        return restartnumbers();
    if (placeholder == QLatin1String("ss"))
        return cellsof(pairs);
    if (placeholder == QLatin1String("qq"))
        return cellsof(std::span(pairs).first(2));
    if (placeholder == QLatin1String("pp"))
        return cellsof(stackpairs);
    return {};
}

bool isnumberplaceholder(const QString &placeholder)
{
    return placeholder == QLatin1String("n") || placeholder == QLatin1String("nn");
}

// A decimal text that is the decimal form of its own value within 0 to
// highest: no sign, no leading zero, nothing after the digits.
bool isdecimal(const QString &text, int32_t highest)
{
    // Comparing the printed value with the text rejects forms such as 007, and empty text as well.
    // The range test comes before the cast, so the value fits the integer.
    const double value = leadingnumber(text.toStdString());
    if (value < 0 || value > highest)
        return false;
    return QString::number(static_cast<int32_t>(value)) == text;
}

// The hex value of the text padded with zeros to the width, or -1.
int32_t hexvalue(const QString &text, int width)
{
    // Padding lets short input through: 1F at width 4 is read as 001F. Longer text is not cut and
    // reaches the parser as it is.
    const std::string padded = text.rightJustified(width, '0').toStdString();
    return width == 2 ? parsehex2(padded) : parsehex4(padded);
}

} // namespace

void instructionbuilder::start(const QString &caption)
{
    lininst = caption;
    nextplaceholder();
}

void instructionbuilder::clear()
{
    lininst.clear();
    current.clear();
    cells = {};
    arg3.clear();
    keypadmode_ = hexmode;
}

builderstep instructionbuilder::step() const
{
    // This test must come first, because current is empty too when nothing is being built.
    if (lininst.isEmpty())
        return builderstep::idle;
    if (current.isEmpty())
        return builderstep::complete;
    if (isnumberplaceholder(current))
        return builderstep::keypad;
    return cells[0].isEmpty() ? builderstep::idle : builderstep::chooser;
}

// The first placeholder is the first run of lower-case letters between
// commas, reading only the letters and commas of the instruction.
void instructionbuilder::nextplaceholder()
{
    // MVI r,n leaves "r,n" and so gives r. Once B is filled in, ",n" remains, and its leading
    // comma must go before n can be found. With no comma left, indexOf gives -1 and left() returns
    // the whole rest.
    QString letters;
    for (const QChar c : lininst)
        if ((c >= 'a' && c <= 'z') || c == ',')
            letters += c;
    if (letters.startsWith(','))
        letters.remove(0, 1);
    current = letters.left(letters.indexOf(','));
    cells = choicesfor(current);
    if (isnumberplaceholder(current)) {
        arg3.clear();
        keypadmode_ = hexmode;
    }
}

void instructionbuilder::fill(const QString &text)
{
    // Every occurrence is replaced at once, so two independent registers need different
    // placeholders; r and p offer the same choices. current must not be empty here, which the
    // step() tests in choose and accept ensure.
    lininst.replace(current, text, Qt::CaseSensitive);
    nextplaceholder();
}

bool instructionbuilder::choose(int cell)
{
    if (step() != builderstep::chooser || cell < 0 || cell >= static_cast<int>(cells.size()) || cells[cell].isEmpty())
        return false;
    fill(cells[cell]);
    return true;
}

void instructionbuilder::press(int button)
{
    const bool room = arg3.size() < keypad::maxlength;
    if (button >= 0 && button <= 9) {
        if (room)
            arg3 += QChar('0' + button);
    } else if (button >= keypad::digitA && button <= keypad::digitF) {
        // A hex digit turns a label back into a number. Removing the L may free a place, so the
        // length is measured again: L1234 and then A gives 1234A.
        if (arg3.startsWith('L'))
            arg3.remove(0, 1);
        if (arg3.size() < keypad::maxlength)
            arg3 += QChar('A' + button - keypad::digitA);
        keypadmode_ = hexmode;
    } else if (button == keypad::label) {
        if (arg3.startsWith('L')) {
            arg3.remove(0, 1);
            keypadmode_ = hexmode;
        } else {
            // The L goes in front of what was typed, whatever its length; a second press takes it
            // off again.
            arg3.prepend('L');
            keypadmode_ = labmode;
        }
    } else if (button == keypad::hex) {
        // The mode buttons leave the typed value alone; it is judged only on accept.
        keypadmode_ = hexmode;
    } else if (button == keypad::dec) {
        keypadmode_ = decmode;
    } else if (button == keypad::lab) {
        keypadmode_ = labmode;
    } else if (button == keypad::clr) {
        arg3.clear();
    }
}

QString instructionbuilder::keypadoperand(const interactivelisting &listing) const
{
    const bool byte = current == QLatin1String("n");
    switch (keypadmode_) {
    case hexmode: {
        const int32_t value = hexvalue(arg3, byte ? 2 : 4);
        if (value < 0)
            return {};
        return QString::fromStdString(byte ? asmhex2(value) : asmhex4(value)) + 'H';
    }
    case decmode:
        return isdecimal(arg3, byte ? 0xFF : 0xFFFF) ? arg3 : QString();
    case labmode:
        // A label stands for an address, so it is refused where a single byte is wanted.
        return !byte && listing.findlabel(arg3) != 0 ? arg3 : QString();
    }
    return {};
}

bool instructionbuilder::accept(interactivelisting &listing)
{
    // Empty input must be stopped here, since hexvalue would pad it to zeros and take it as 0.
    if (step() != builderstep::keypad || arg3.isEmpty())
        return false;
    const QString operand = keypadoperand(listing);
    if (operand.isEmpty())
        return false;
    // Has to happen before fill, which sets the mode back to hex when another number placeholder
    // follows.
    if (keypadmode_ == labmode)
        listing.marklabelused(listing.findlabel(operand));
    fill(operand);
    return true;
}

} // namespace kestrel
