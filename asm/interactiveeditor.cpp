/*
 * Runs the editor as a small state machine in which choices that do not fit the present step are
 * ignored. A group leads to a template, the builder fills in its operands, and the finished text
 * reaches the listing through append, or through startaction followed by clickrow. The instruction
 * stays in the builder until it is stored or discarded.
 */
#include "asm/interactiveeditor.h"

#include "asm/instructiontemplates.h"

namespace kestrel {

void interactiveeditor::clearlisting()
{
    lines.clearlisting();
    building.clear();
    waiting = lineaction::none;
    // Back to idle: also Delete Line and Insert Line, which a group shown
    // before the clearing had disabled.
    state = {};
}

void interactiveeditor::choosegroup(int index)
{
    if (!state.grouplistenabled || index < 0 || index > static_cast<int>(templategroups().size()))
        return;
    state.grouplist = index;
    // Entry 0 changes grouplist alone: after a group was shown, Cancel stays visible and both line
    // buttons stay disabled until cancel() restores them.
    if (index > 0) {
        state.cancelvisible = true;
        state.deleteenabled = false;
        state.insertenabled = false;
    }
}

void interactiveeditor::choosetemplate(int index)
{
    const auto templates = instructiontemplates();
    if (state.grouplist == 0 || index < 0 || index >= static_cast<int>(templates.size()))
        return;
    // With the list at 0 and disabled, the check above refuses a second template until this
    // instruction is stored or cancelled.
    state.grouplist = 0;
    state.grouplistenabled = false;
    const std::string_view caption = templates[index].caption;
    building.start(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
    // A caption without operands, such as "NOP", has nothing left to fill, so completion is tested
    // here too.
    aftereachstep();
}

void interactiveeditor::choosecell(int cell)
{
    if (building.choose(cell))
        aftereachstep();
}

void interactiveeditor::presskey(int button)
{
    if (building.step() != builderstep::keypad)
        return;
    if (button != keypad::accept)
        building.press(button);
    else if (building.accept(lines))
        aftereachstep();
}

void interactiveeditor::aftereachstep()
{
    if (building.step() != builderstep::complete)
        return;
    state.appendvisible = true;
    state.updatevisible = lines.linecount() >= 1;
}

void interactiveeditor::append()
{
    if (!state.appendvisible)
        return;
    const int last = lines.lastinstructionline();
    if (last == lines.linecount())
        lines.appendlistingline(building.instruction());
    else
        lines.setinstruction(last + 1, building.instruction());
    state.cancelvisible = state.appendvisible = state.updatevisible = false;
    state.deleteenabled = state.insertenabled = state.grouplistenabled = true;
    building.clear();
}

void interactiveeditor::cancel()
{
    state.cancelvisible = state.appendvisible = state.updatevisible = false;
    state.deleteenabled = state.insertenabled = state.grouplistenabled = true;
    // A group may still be shown here, unlike in append, where choosetemplate has already set the
    // list to 0.
    state.grouplist = 0;
    building.clear();
}

void interactiveeditor::enablelineactions(bool enabled)
{
    state.grouplistenabled = state.deleteenabled = state.insertenabled = enabled;
    state.clearenabled = state.saveenabled = state.addenabled = enabled;
}

void interactiveeditor::startaction(lineaction action)
{
    const bool allowed = action == lineaction::updateline ? state.updatevisible
                                                          : action == lineaction::deleteline ? state.deleteenabled
                                                                                             : state.insertenabled;
    if (action == lineaction::none || waiting != lineaction::none || !allowed)
        return;
    // The builder is not cleared here, because clickrow still needs its instruction.
    if (action == lineaction::updateline)
        state.cancelvisible = state.appendvisible = state.updatevisible = false;
    enablelineactions(false);
    waiting = action;
}

bool interactiveeditor::clickrow(int row)
{
    if (waiting == lineaction::none)
        return false;
    const int number = lines.rowline(row);
    if (number == 0)
        return false;
    // After an update this also brings back Delete Line and Insert Line, which choosegroup had
    // disabled.
    enablelineactions(true);
    const lineaction action = waiting;
    waiting = lineaction::none;
    switch (action) {
    case lineaction::deleteline:
        lines.deleteline(number);
        break;
    case lineaction::insertline:
        lines.insertline(number);
        break;
    case lineaction::updateline:
        lines.setinstruction(number, building.instruction());
        building.clear();
        break;
    case lineaction::none:
        break;
    }
    return true;
}

} // namespace kestrel
