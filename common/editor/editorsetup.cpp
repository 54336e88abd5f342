/*
 * Keeps the settings of the BASIC and assembler editors in two records, driven by one table that
 * ties each record member to its store entries and control names. Defaults, loading and saving all
 * walk that table through foreachvalue and convert values with setitemtext and itemtext. Presets
 * and user answers change the records in memory, and of the functions here saveeditorsettings
 * alone writes to the store, so it has to run after them for a change to last.
 */
#include "common/editor/editorsetup.h"

#include "common/numbertext.h"
#include "common/settingsstore.h"

namespace kestrel {

namespace {

namespace basic = settings::basiceditor;
namespace assembler = settings::asmeditor;
using kind = editoritemkind;
using record = editorsettings;

// Each row sets the one member pointer that fits its kind: text, flag, or number for both numbers
// and colours. itemtext and setitemtext follow that pointer by kind without testing it, so a new
// row must keep the two in step. Every row needs a basic entry; a row without an assembler entry
// is a setting of the BASIC editor alone. The row order is also the order of loading and saving.
constexpr editoritem items[] = {
    {.rowname = "Font Name", .kind = kind::text, .text = &record::fontname, .basic = &basic::fontname, .assembler = &assembler::fontname,
     .basiccontrol = "cfontname", .asmcontrol = "afontname"},
    {.rowname = "Font Size", .kind = kind::number, .number = &record::fontsize, .basic = &basic::fontsize,
     .assembler = &assembler::fontsize, .basiccontrol = "cfontsize", .asmcontrol = "afontsize"},
    {.rowname = "Coloring Enabled", .kind = kind::boolean, .flag = &record::coloring, .basic = &basic::coloring,
     .assembler = &assembler::coloring, .basiccontrol = "ccolen", .asmcontrol = "acolen"},
    {.rowname = "Background Color", .kind = kind::color, .number = &record::backgroundcolor, .basic = &basic::backgroundcolor,
     .assembler = &assembler::backgroundcolor, .basiccontrol = "cbackcol", .asmcontrol = "abackcol"},
    {.rowname = "Text Color", .kind = kind::color, .number = &record::textcolor, .basic = &basic::textcolor,
     .assembler = &assembler::textcolor, .basiccontrol = "ctextcol", .asmcontrol = "atextcol"},
    {.rowname = "Keyword Color", .kind = kind::color, .number = &record::keywordcolor, .basic = &basic::keywordcolor,
     .assembler = &assembler::keywordcolor, .basiccontrol = "ckeycol", .asmcontrol = "akeycol"},
    {.rowname = "String Color", .kind = kind::color, .number = &record::stringcolor, .basic = &basic::stringcolor,
     .basiccontrol = "cstrcol"},
    {.rowname = "Comment Color", .kind = kind::color, .number = &record::commentcolor, .basic = &basic::commentcolor,
     .assembler = &assembler::commentcolor, .basiccontrol = "ccommcol", .asmcontrol = "acommcol"},
    {.rowname = "ASM Color", .kind = kind::color, .number = &record::asmcolor, .basic = &basic::asmcolor, .basiccontrol = "casmcol"},
    {.rowname = "Error Color", .kind = kind::color, .number = &record::errorcolor, .basic = &basic::errorcolor,
     .assembler = &assembler::errorcolor, .basiccontrol = "cerrcol", .asmcontrol = "aerrcol"},
    {.rowname = "Line Numbers Background Color", .kind = kind::color, .number = &record::linenumbersbackcolor,
     .basic = &basic::linenumbersbackcolor, .assembler = &assembler::linenumbersbackcolor,
     .basiccontrol = "clnbackcol", .asmcontrol = "alnbackcol"},
    {.rowname = "Line Numbers Text Color", .kind = kind::color, .number = &record::linenumberstextcolor,
     .basic = &basic::linenumberstextcolor, .assembler = &assembler::linenumberstextcolor,
     .basiccontrol = "clntextcol", .asmcontrol = "alntextcol"},
    {.rowname = "Line Numbers Enabled", .kind = kind::boolean, .flag = &record::linenumbers, .basic = &basic::linenumbers,
     .assembler = &assembler::linenumbers, .basiccontrol = "clnen", .asmcontrol = "alnen"},
    {.rowname = "Auto Format Text Enabled", .kind = kind::boolean, .flag = &record::autoformat, .basic = &basic::autoformat,
     .basiccontrol = "cautoformen"},
    {.rowname = "Auto Case Control Enabled", .kind = kind::boolean, .flag = &record::autocase, .basic = &basic::autocase,
     .basiccontrol = "cautocaseen"},
    {.rowname = "Comment Space", .kind = kind::number, .number = &record::commentspace, .basic = &basic::commentspace,
     .basiccontrol = "ccommspace", .low = 1, .high = 20, .prompt = "Enter new value [1-20]:"},
    {.rowname = "Tab Size", .kind = kind::number, .number = &record::tabsize, .basic = &basic::tabsize, .assembler = &assembler::tabsize,
     .basiccontrol = "ctabsize", .asmcontrol = "atabsize", .low = 2, .high = 8, .prompt = "Enter new value [2-8]:"},
    {.rowname = "Procedure Separator Width", .kind = kind::number, .number = &record::separatorwidth, .basic = &basic::separatorwidth,
     .basiccontrol = "cprocsep", .low = 1, .high = 100, .prompt = "Enter new value [1-100]:"},
    {.rowname = "Scroll Wheel Step", .kind = kind::number, .number = &record::wheelstep, .basic = &basic::wheelstep,
     .assembler = &assembler::wheelstep, .basiccontrol = "cwheelstep", .asmcontrol = "awheelstep", .low = 1,
     .high = 30, .prompt = "Enter new value [1-30]:"},
    {.rowname = "Undo Levels Number", .kind = kind::number, .number = &record::undolevels, .basic = &basic::undolevels,
     .assembler = &assembler::undolevels, .basiccontrol = "cundolev", .asmcontrol = "aundolev", .low = 0,
     .high = 50, .prompt = "Enter new value [0-50]:"},
};

// Red is the lowest byte and blue the highest of the three: rgb(0, 0, 150) is 150 * 65536 =
// 9830400. Each part must lie in 0 to 255, or it spills into the next.
constexpr int32_t rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// The rows of presets fill these fields by position, so a colour added or moved here must be added
// or moved at the same place in every row.
struct editorpreset {
    const char *name;
    int32_t background, text, keyword, string, comment, asmcomment, asmcolor, error, linenumbersback,
        linenumberstext;
};

// Preset 1 is each editor's own defaults, so its comment colour differs
// between the two editors.
constexpr editorpreset presets[editorpresetcount] = {
    {"1 - Quillbyte (Default)", rgb(255, 255, 255), rgb(0, 0, 0), rgb(0, 0, 150), rgb(150, 0, 0), rgb(0, 150, 0),
     rgb(0, 64, 64), rgb(0, 150, 150), rgb(255, 0, 0), rgb(255, 255, 220), rgb(80, 100, 0)},
    {"2 - PureBasic", rgb(255, 255, 223), rgb(0, 0, 0), rgb(0, 102, 102), rgb(255, 208, 0), rgb(0, 170, 170),
     rgb(0, 170, 170), rgb(146, 75, 114), rgb(255, 0, 0), rgb(255, 255, 215), rgb(128, 128, 128)},
    {"3 - Visual Studio", rgb(255, 255, 255), rgb(0, 0, 0), rgb(0, 0, 250), rgb(128, 0, 0), rgb(0, 128, 0),
     rgb(0, 128, 0), rgb(0, 0, 128), rgb(255, 0, 0), rgb(240, 240, 240), rgb(128, 128, 128)},
    {"4 - PHP Extended", rgb(255, 255, 255), rgb(0, 0, 160), rgb(0, 128, 0), rgb(255, 0, 0), rgb(255, 128, 0),
     rgb(255, 128, 0), rgb(146, 75, 114), rgb(255, 0, 0), rgb(240, 240, 240), rgb(0, 0, 0)},
    {"5 - Black Style", rgb(0, 0, 0), rgb(0, 128, 192), rgb(204, 204, 0), rgb(255, 255, 250), rgb(128, 128, 128),
     rgb(128, 128, 128), rgb(255, 255, 250), rgb(255, 0, 0), rgb(0, 0, 94), rgb(128, 128, 250)},
    {"6 - Blue Style", rgb(217, 234, 250), rgb(0, 0, 0), rgb(0, 0, 128), rgb(100, 100, 100), rgb(0, 100, 0),
     rgb(0, 100, 0), rgb(146, 75, 114), rgb(255, 0, 0), rgb(0, 64, 128), rgb(255, 255, 128)},
    {"7 - White Style", rgb(255, 255, 255), rgb(128, 128, 192), rgb(0, 0, 128), rgb(255, 128, 0), rgb(0, 128, 0),
     rgb(0, 128, 0), rgb(255, 0, 0), rgb(255, 0, 0), rgb(232, 232, 232), rgb(111, 111, 111)},
};

// Presets count from 1 and the array from 0, so 7 gives presets[6]. Numbers such as 0 or 8 give
// null, which the callers take as "change nothing".
const editorpreset *findpreset(int preset)
{
    return preset >= 1 && preset <= editorpresetcount ? &presets[preset - 1] : nullptr;
}

// Sets the colours that both editors have. The comment colour comes in separately because a preset
// holds one for each editor, and the string and ASM colours are left to basiceditorpreset.
void applypresetcolors(editorsettings &target, const editorpreset &preset, int32_t comment)
{
    target.backgroundcolor = preset.background;
    target.textcolor = preset.text;
    target.keywordcolor = preset.keyword;
    target.commentcolor = comment;
    target.errorcolor = preset.error;
    target.linenumbersbackcolor = preset.linenumbersback;
    target.linenumberstextcolor = preset.linenumberstext;
}

// Does no range check; each caller tests the result or passes it on to findpreset, which does.
int32_t roundedanswer(const QString &answer) { return roundhalfeven(leadingnumber(answer.toStdString())); }

// Both records in store order: every BASIC value, then every assembler value.
template <typename action>
void foreachvalue(action act)
{
    // Two passes rather than one keep all BASIC values ahead of the assembler ones. The second
    // pass must test the pointer, since rows such as "String Color" have no assembler entry.
    for (const editoritem &item : items)
        act(basiceditorsettings, item, *item.basic);
    for (const editoritem &item : items)
        if (item.assembler)
            act(asmeditorsettings, item, *item.assembler);
}

} // namespace

std::span<const editoritem> editoritems() { return items; }

QString itemtext(const editorsettings &record, const editoritem &item)
{
    switch (item.kind) {
    case kind::text:
        return record.*item.text;
    case kind::boolean:
        return QString::number(record.*item.flag);
    case kind::number:
    case kind::color:
        // Numbers and colours share the return after the switch, so a colour is written as one
        // decimal number, not as three parts.
        break;
    }
    return QString::number(record.*item.number);
}

void setitemtext(editorsettings &record, const editoritem &item, const QString &text)
{
    switch (item.kind) {
    case kind::text:
        record.*item.text = text;
        return;
    case kind::boolean:
        // Whatever the nonzero number, the flag gets the same value, so flags can be compared and
        // saved in one form.
        record.*item.flag = leadingnumber(text.toStdString()) != 0 ? -1 : 0;
        return;
    case kind::number:
    case kind::color:
        record.*item.number = roundedanswer(text);
        return;
    }
}

void defaulteditorsettings()
{
    // Defaults are texts like the stored values and take the same conversion, so both ways of
    // filling the records agree. The store itself is not touched.
    foreachvalue([](editorsettings &record, const editoritem &item, const textsetting &setting) {
        setitemtext(record, item, QString::fromLatin1(setting.defaultvalue));
    });
}

void loadeditorsettings()
{
    // Overwrites both records entry by entry, so changes not yet saved are lost.
    foreachvalue([](editorsettings &record, const editoritem &item, const textsetting &setting) {
        setitemtext(record, item, getsetting(setting));
    });
}

void saveeditorsettings()
{
    foreachvalue([](editorsettings &record, const editoritem &item, const textsetting &setting) {
        savesetting(setting, itemtext(record, item));
    });
}

void basiceditorpreset(int preset)
{
    // An unknown preset number leaves the record as it was. A known one replaces colours only; the
    // font, the sizes and the switches stay.
    if (const editorpreset *row = findpreset(preset)) {
        applypresetcolors(basiceditorsettings, *row, row->comment);
        basiceditorsettings.stringcolor = row->string;
        basiceditorsettings.asmcolor = row->asmcolor;
    }
}

void asmeditorpreset(int preset)
{
    // Takes asmcomment where the BASIC editor takes comment: in preset 1 that is rgb(0, 64, 64)
    // against rgb(0, 150, 0). The string and ASM colours are not set because the table has no
    // assembler entry for them.
    if (const editorpreset *row = findpreset(preset))
        applypresetcolors(asmeditorsettings, *row, row->asmcomment);
}

QString editorpresetprompt()
{
    // The range in this text is fixed while the list below follows the array, so a change in the
    // number of presets must be made here too.
    QString prompt = QStringLiteral("Select Predefined Color Theme [1-7]:\r\n");
    for (const editorpreset &preset : presets)
        prompt += QString::fromLatin1(preset.name) + "\r\n";
    return prompt;
}

void takenumberanswer(editorsettings &record, const editoritem &item, const QString &answer)
{
    const int32_t value = roundedanswer(answer);
    // Both limits are included: for "Tab Size" 2 and 8 are taken, while 9 leaves the old value
    // without a message. The pointer test turns away text and boolean items, which have no number
    // member.
    if (item.number && value >= item.low && value <= item.high)
        record.*item.number = value;
}

void takepresetanswer(bool assembler, const QString &answer)
{
    const int32_t preset = roundedanswer(answer);
    // Just one of the two calls runs, and a number outside the presets ends there without effect.
    assembler ? asmeditorpreset(preset) : basiceditorpreset(preset);
}

void takefontchoice(editorsettings &record, const QString &fontname, double pointsize)
{
    const QString name = fontname.trimmed();
    // A blank name keeps the current font, but the size is taken in either case.
    if (!name.isEmpty())
        record.fontname = name;
    record.fontsize = roundhalfeven(pointsize);
}

} // namespace kestrel
