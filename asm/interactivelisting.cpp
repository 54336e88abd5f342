/*
 * Keeps the editor's lines in a vector and addresses them by position: line n is element n-1, and
 * the view is a window of rows that starts at line scroll. Deleting and inserting clamp scroll
 * again so that the window start stays valid. Labels come from a counter and travel with their
 * line, whatever its number becomes.
 */
#include "asm/interactivelisting.h"

#include <algorithm>

namespace kestrel {

QString interactivelisting::newlabelname()
{
    ++labelcounter;
    return QStringLiteral("L%1").arg(labelcounter, 3, 10, QLatin1Char('0'));
}

void interactivelisting::appendempty(int count)
{
    for (int added = 0; added < count; ++added)
        lines.push_back({newlabelname(), {}, false});
}

void interactivelisting::clearlisting()
{
    lines.clear();
    // Has to come before appendempty, which draws its labels from the counter.
    labelcounter = 0;
    appendempty(freshlines);
    scroll = 1;
}

void interactivelisting::addlines()
{
    appendempty(addedlines);
    setscrollvalue(scroll);
}

void interactivelisting::appendlistingline(const QString &instruction)
{
    lines.push_back({newlabelname(), instruction, false});
    scroll = scrollmaximum();
}

void interactivelisting::deleteline(int number)
{
    if (linecount() < 2) {
        lines.at(number - 1).instruction.clear();
        return;
    }
    lines.erase(lines.begin() + (number - 1));
    // From 30 lines with scroll 11, the maximum drops to 10 and the view moves up by one line.
    setscrollvalue(scroll);
}

void interactivelisting::insertline(int number)
{
    lines.insert(lines.begin() + (number - 1), {newlabelname(), {}, false});
    setscrollvalue(scroll);
}

void interactivelisting::setinstruction(int number, const QString &instruction)
{
    lines.at(number - 1).instruction = instruction;
}

int interactivelisting::lastinstructionline() const
{
    const auto last = std::find_if(lines.rbegin(), lines.rend(),
                                   [](const interactiveline &line) { return !line.instruction.isEmpty(); });
    return static_cast<int>(lines.rend() - last);
}

int interactivelisting::findlabel(const QString &label) const
{
    const auto found =
        std::find_if(lines.begin(), lines.end(), [&label](const interactiveline &line) { return line.label == label; });
    return found == lines.end() ? 0 : static_cast<int>(found - lines.begin()) + 1;
}

void interactivelisting::setscrollvalue(int value) { scroll = std::clamp(value, 1, scrollmaximum()); }

void interactivelisting::wheel(int rotation) { setscrollvalue(scroll + (rotation < 0 ? wheellines : -wheellines)); }

int interactivelisting::rowline(int row) const
{
    const int number = scroll + row;
    return row >= 0 && row < rows && number <= linecount() ? number : 0;
}

QByteArray interactivelisting::sourcetext() const
{
    const int last = lastinstructionline();
    QByteArray text;
    for (int number = 1; number <= last; ++number) {
        const interactiveline &entry = line(number);
        // A used label is written even without an instruction, since the operand naming it needs
        // the definition.
        if (entry.labelused)
            text += entry.label.toUtf8() + ':';
        else if (entry.instruction.isEmpty())
            continue;
        text += '\t' + entry.instruction.toUtf8() + "\r\n";
    }
    if (last > 0 && line(last).instruction != QLatin1String(".END"))
        text += "\t.END\r\n";
    return text;
}

} // namespace kestrel
