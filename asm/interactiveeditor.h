// The interactive assembler editor without its window: the listing, the
// instruction being built, the pending line action and the state of the
// window's controls. The window hands every click to one of these
// operations and then shows the state.
//
// Idle: group list and line buttons enabled. Choosing a group shows its
// templates (Cancel shown, Delete Line and Insert Line disabled); a template
// starts an instruction (group list disabled), each placeholder is filled
// from the chooser or the keypad, and a complete instruction shows Append
// and Update. Delete Line, Insert Line and Update wait for a click on a row
// of the listing, with the group list and the line buttons disabled.
#pragma once

#include "asm/instructionbuilder.h"
#include "asm/interactivelisting.h"

namespace kestrel {

enum class lineaction { none, deleteline, insertline, updateline };

struct editorcontrols {
    int grouplist = 0; // 0 "Select Group", 1 to 7 the groups, whose panel is shown
    bool grouplistenabled = true;
    bool cancelvisible = false;
    bool appendvisible = false;
    bool updatevisible = false;
    bool deleteenabled = true;
    bool insertenabled = true;
    bool clearenabled = true;
    bool saveenabled = true;
    bool addenabled = true;

    friend bool operator==(const editorcontrols &, const editorcontrols &) = default;
};

class interactiveeditor {
public:
    interactiveeditor() { clearlisting(); }

    const interactivelisting &listing() const { return lines; }
    interactivelisting &listing() { return lines; }
    const instructionbuilder &builder() const { return building; }
    const editorcontrols &controls() const { return state; }
    lineaction pending() const { return waiting; }
    // The prompt to click a line shows while a line action waits.
    bool promptvisible() const { return waiting != lineaction::none; }

    // "Clear Listing": a fresh listing, nothing built, nothing pending.
    void clearlisting();
    // "Add Lines".
    void addlines() { lines.addlines(); }

    // A choice in the group list (0 "Select Group", 1 to 7 a group).
    void choosegroup(int index);
    // A click on a template, by its index among all templates.
    void choosetemplate(int index);
    // A click on a chooser cell (0 to 7).
    void choosecell(int cell);
    // A press of a keypad button (its index, ACCEPT included).
    void presskey(int button);

    void append();
    void cancel();
    // "Delete Line", "Insert Line" and "Update": wait for a row click.
    void startaction(lineaction action);
    // A click on the label or instruction of a view row (0 to 19). Carries
    // out the pending action on the line shown there; does nothing without
    // one, and keeps it pending when the row shows no line. Returns whether
    // the action was carried out.
    bool clickrow(int row);

private:
    void aftereachstep();
    void enablelineactions(bool enabled);

    interactivelisting lines;
    instructionbuilder building;
    editorcontrols state;
    lineaction waiting = lineaction::none;
};

} // namespace kestrel
