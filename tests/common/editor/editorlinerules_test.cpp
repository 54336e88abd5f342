/*
 * Runs tables of single source lines through scanline, which cuts a line into segments by kind,
 * and formatline, which returns the line tidied. Each case names the language mode, the input and
 * the exact text expected back. For the scanner, render turns the segments into one string, so
 * kinds, borders and order are compared together. A case depends on nothing but its own row, so
 * rows can be added or moved freely.
 */
#include "common/editor/editorlinerules.h"

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// The segments as kind[text] ... : c code, w word, t text, m comment, a inline assembler.
std::string render(std::string_view line, int32_t mode)
{
    std::string result;
    for (const linesegment &segment : scanline(line, mode)) {
        // The enumerator's value is the index into these letters, so they must stay in the order
        // in which the segment kinds are declared.
        result += "cwtma"[static_cast<int>(segment.part)];
        result += '[';
        // end is exclusive. The pieces are joined as they come, so a skipped or repeated character
        // shows up in the result.
        result += line.substr(segment.begin, segment.end - segment.begin);
        result += ']';
    }
    return result;
}

struct scancase {
    int32_t mode;
    const char *line;
    const char *expected;
};

TEST(EditorLineRules, ScanFollowsTheTranslatorsCommentAndQuoteRules)
{
    const scancase cases[] = {
        {assemblermode, "MVI A,\";\" ; load", "w[MVI]c[ ]w[A]c[,]t[\";\"]c[ ]m[; load]"},
        // Single quotes do not protect a ";" from the assembler.
        {assemblermode, "MVI A,';'", "w[MVI]c[ ]w[A]c[,']m[;']"},
        {assemblermode, "MVI A,'a' ' no comment", "w[MVI]c[ ]w[A]c[,']w[a]c[' ' ]w[no]c[ ]w[comment]"},
        {assemblermode, "DB \"open", "w[DB]c[ ]t[\"open]"},
        {assemblermode, "loop_1:\tJMP loop_1", "w[loop_1]c[:\t]w[JMP]c[ ]w[loop_1]"},
        {assemblermode, "", ""},
        {basicmode, "Print \"it's\" ' note", "w[Print]c[ ]t[\"it's\"]c[ ]m[' note]"},
        {basicmode, "x = 1 ' \"q", "w[x]c[ = ]w[1]c[ ]m[' \"q]"},
        {basicmode, "\tASM: MVI A,5 ' x", "a[\tASM: MVI A,5 ]m[' x]"},
        {basicmode, "ASM:loop: DB \"'\"", "a[ASM:loop: DB ]a[\"'\"]"},
        // "ASM:" counts only at the start of the first word, in capitals.
        {basicmode, "asm: x", "w[asm]c[: ]w[x]"},
    };
    for (const scancase &c : cases)
        EXPECT_EQ(render(c.line, c.mode), c.expected) << c.line;
}

struct formatcase {
    int32_t mode;
    bool fixcase;
    // The number of blanks wanted between BASIC code and its comment; the assembler rows keep
    // their own spacing.
    int32_t commentspace;
    const char *line;
    const char *expected;
};

TEST(EditorLineRules, FormatTrimsLineEndsFixesKeywordCaseAndSpacesComments)
{
    // The keys are in lower case and the values give the spelling to be written, as with "dim" and
    // "Dim".
    const keywordspellings keywords = {{"mov", "MOV"}, {"db", "DB"}, {"dim", "Dim"}, {"as", "As"},
                                       {"integer", "Integer"}, {"asm", "ASM"}};
    // With 2, the four blanks before 'count shrink to two; with 0 the comment joins the code, and
    // with 3 blanks are added where there were none. A line that is only a comment keeps its
    // indentation, and words inside texts and comments keep their case.
    const formatcase cases[] = {
        {assemblermode, true, 2, "mov a,b   \t", "MOV a,b"},
        {assemblermode, true, 2, "\tmov a,b\t; mov it  ", "\tMOV a,b\t; mov it"},
        {assemblermode, true, 2, "  db \"mov  \"", "  DB \"mov  \""},
        // The blanks at the end of an unclosed text are the text's.
        {assemblermode, true, 2, "DB \"ab  ", "DB \"ab  "},
        {assemblermode, false, 2, "mov a,b ", "mov a,b"},
        {basicmode, true, 2, "dim x as integer    'count ", "Dim x As Integer  'count"},
        {basicmode, true, 0, "x = 1 'c", "x = 1'c"},
        {basicmode, true, 3, "x = 1'c", "x = 1   'c"},
        {basicmode, true, 2, "    ' only a comment   ", "    ' only a comment"},
        {basicmode, true, 2, "ASM: mov a,b  ", "ASM: mov a,b"},
        {basicmode, true, 2, "Print \"dim\" ' dim", "Print \"dim\"  ' dim"},
        {basicmode, true, 2, "   ", ""},
    };
    for (const formatcase &c : cases) {
        const formatrules rules{c.mode, c.fixcase, c.commentspace};
        EXPECT_EQ(formatline(c.line, keywords, rules), c.expected) << c.line;
    }
}

} // namespace
