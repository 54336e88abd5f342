// The code editor's colouring: keywords, comments, quoted texts and the
// assembler lines of BASIC, after the line rules of the editor's mode.
#pragma once

#include "common/editor/editorlinerules.h"

#include <Qsci/qscilexercustom.h>

namespace kestrel {

class edittextboxprolexer : public QsciLexerCustom {
public:
    enum style { plainstyle = 0, keywordstyle = 1, commentstyle = 2, textstyle = 3, inlineasmstyle = 4 };
    static constexpr int stylecount = 5;

    edittextboxprolexer(const keywordspellings &keywords, QObject *parent);

    void setmode(int32_t mode) { mode_ = mode; }
    void setcoloring(bool on) { coloring_ = on; }

    const char *language() const override;
    QString description(int style) const override;
    void styleText(int start, int end) override;

private:
    int styleof(const linesegment &segment, std::string_view line) const;

    const keywordspellings &keywords_;
    int32_t mode_ = assemblermode;
    bool coloring_ = true;
};

} // namespace kestrel
