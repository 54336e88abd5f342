/*
 * Copies a record of editor settings into the control through a table of small setter functions,
 * one row per property. Both entry points refresh the shared records, then hand their own record
 * to the same loop, and a flag decides whether the rows meant for BASIC alone run as well.
 */
#include "common/editor/editorsetupapply.h"

#include "common/editor/editorsetup.h"
#include "common/editor/edittextboxpro.h"

namespace kestrel {

namespace {

using control = edittextboxpro;
using record = editorsettings;

// The control's properties in the order they are written; the assembler
// editor skips the ones it has no value for.
constexpr struct {
    // True when the assembler editor takes the value too; the BASIC editor runs the rows of both
    // sorts.
    bool assembler;
    void (*write)(control &, const record &);
} steps[] = {
    {true, [](control &c, const record &r) { c.setfontname(r.fontname); }},
    {true, [](control &c, const record &r) { c.setfontsize(r.fontsize); }},
    {true, [](control &c, const record &r) { c.setcoloring(r.coloring != 0); }},
    {true, [](control &c, const record &r) { c.setbackgroundcolor(r.backgroundcolor); }},
    {true, [](control &c, const record &r) { c.settextcolor(r.textcolor); }},
    {true, [](control &c, const record &r) { c.setkeywordcolor(r.keywordcolor); }},
    {false, [](control &c, const record &r) { c.setstringcolor(r.stringcolor); }},
    {true, [](control &c, const record &r) { c.setcommentcolor(r.commentcolor); }},
    {false, [](control &c, const record &r) { c.setasmcolor(r.asmcolor); }},
    {true, [](control &c, const record &r) { c.seterrorcolor(r.errorcolor); }},
    {true, [](control &c, const record &r) { c.setlinenumbersbackcolor(r.linenumbersbackcolor); }},
    {true, [](control &c, const record &r) { c.setlinenumberstextcolor(r.linenumberstextcolor); }},
    {true, [](control &c, const record &r) { c.setlinenumbers(r.linenumbers != 0); }},
    {false, [](control &c, const record &r) { c.setautoformat(r.autoformat != 0); }},
    {false, [](control &c, const record &r) { c.setautocase(r.autocase != 0); }},
    {false, [](control &c, const record &r) { c.setcommentspace(r.commentspace); }},
    {true, [](control &c, const record &r) { c.settabsize(r.tabsize); }},
    {false, [](control &c, const record &r) { c.setseparatorwidth(r.separatorwidth); }},
    {true, [](control &c, const record &r) { c.setwheelstep(r.wheelstep); }},
    {true, [](control &c, const record &r) { c.setundolevels(r.undolevels); }},
};

void apply(control &target, const record &settings, bool assembler)
{
    // For the assembler editor the six rows marked false are left out, so the control keeps what
    // it had for them, such as its string colour.
    for (const auto &step : steps)
        if (step.assembler || !assembler)
            step.write(target, settings);
}

} // namespace

void applybasiceditorsettings(edittextboxpro &control)
{
    // Loading must come before apply: the record is a shared global and may still hold a dialog
    // edit that was not saved.
    loadeditorsettings();
    apply(control, basiceditorsettings, false);
}

void applyasmeditorsettings(edittextboxpro &control)
{
    loadeditorsettings();
    apply(control, asmeditorsettings, true);
}

} // namespace kestrel
