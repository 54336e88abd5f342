// The appearance and behaviour settings of the two code editors: the BASIC
// editor (20 values, stored as "C " + row name) and the assembler editor
// (14 values, "A " + row name). Every value is kept as text. The records
// hold what was last loaded, defaulted or edited in the Editor Setup
// dialog; each use reloads them from the store first.
#pragma once

#include "common/settingscatalogue.h"

#include <QString>

#include <cstdint>
#include <span>

namespace kestrel {

struct editorsettings {
    QString fontname;
    int32_t fontsize = 0;
    int16_t coloring = 0; // booleans are -1 (true) or 0
    int32_t backgroundcolor = 0; // colours are red + 256 * green + 65536 * blue
    int32_t textcolor = 0;
    int32_t keywordcolor = 0;
    int32_t stringcolor = 0;
    int32_t commentcolor = 0;
    int32_t asmcolor = 0;
    int32_t errorcolor = 0;
    int32_t linenumbersbackcolor = 0;
    int32_t linenumberstextcolor = 0;
    int16_t linenumbers = 0;
    int16_t autoformat = 0;
    int16_t autocase = 0;
    int32_t commentspace = 0;
    int32_t tabsize = 0;
    int32_t separatorwidth = 0;
    int32_t wheelstep = 0;
    int32_t undolevels = 0;
};

inline editorsettings basiceditorsettings;
inline editorsettings asmeditorsettings; // uses the 14 members that have an "A " value

enum class editoritemkind { text, number, boolean, color };

// One member of the records, in record order. Exactly one of text, number
// and flag is set, after the kind (number for numbers and colours).
struct editoritem {
    const char *rowname; // the name after "C " / "A ", and the caption of the dialog's row
    editoritemkind kind;
    QString editorsettings::*text = nullptr;
    int32_t editorsettings::*number = nullptr;
    int16_t editorsettings::*flag = nullptr;
    const textsetting *basic = nullptr;
    const textsetting *assembler = nullptr; // nullptr: the assembler editor has no such value
    const char *basiccontrol = nullptr;     // the dialog's value labels
    const char *asmcontrol = nullptr;
    int32_t low = 0; // the range a number prompt accepts
    int32_t high = 0;
    const char *prompt = nullptr;
};

std::span<const editoritem> editoritems();

// The member as stored, and the member set from a stored text: the font
// name as it is; a number or colour as the leading number of the text,
// rounded half to even; a boolean -1 when that number is not 0, else 0.
QString itemtext(const editorsettings &record, const editoritem &item);
void setitemtext(editorsettings &record, const editoritem &item, const QString &text);

void defaulteditorsettings();
void loadeditorsettings();
void saveeditorsettings();

// The seven colour presets; any other number changes nothing.
inline constexpr int editorpresetcount = 7;
void basiceditorpreset(int preset);
void asmeditorpreset(int preset);
// "Select Predefined Color Theme [1-7]:" and the preset names, each line
// ended by CR LF.
QString editorpresetprompt();

// The dialog's answers. A prompt answer's rounded leading number replaces
// the member when it lies in the range; a font chosen in the font dialog
// replaces the font name unless its name is blank, and the size rounded
// half to even.
void takenumberanswer(editorsettings &record, const editoritem &item, const QString &answer);
void takepresetanswer(bool assembler, const QString &answer);
void takefontchoice(editorsettings &record, const QString &fontname, double pointsize);

} // namespace kestrel
