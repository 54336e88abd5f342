/*
 * Splits a line of editor text into tagged byte ranges and rebuilds it from them in formatted
 * form. formatline passes its line to scanline, walks the segments in order and appends each to
 * the result, changing keyword spellings and the blanks before a BASIC comment on the way. Nothing
 * is kept between calls, so a line is judged without regard to its neighbours.
 */
#include "common/editor/editorlinerules.h"

#include <algorithm>

namespace kestrel {

namespace {

bool iswordchar(char c)
{
    // Explicit ranges keep the test free of the locale, and the bytes of a non-ASCII UTF-8
    // character count as code, whether char is signed or not.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// "ASM:" at the start of the line's first word.
bool isinlineasmline(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line.substr(first).starts_with("ASM:");
}

void addsegment(std::vector<linesegment> &segments, std::size_t begin, std::size_t end, linepart part)
{
    if (begin == end)
        return;
    if (!segments.empty() && segments.back().part == part && part == linepart::code && segments.back().end == begin)
        segments.back().end = end;
    else
        segments.push_back({begin, end, part});
}

// An odd number of double quotes outside the comment leaves a text open to
// the line end, and its blanks are the text's.
bool endsinopentext(std::string_view line, const std::vector<linesegment> &segments)
{
    // A closed text adds two quotes and an unclosed one adds one, so the parity tells them apart.
    std::size_t quotes = 0;
    for (const linesegment &segment : segments)
        if (segment.part != linepart::comment)
            quotes += static_cast<std::size_t>(std::count(line.begin() + segment.begin, line.begin() + segment.end, '"'));
    return quotes % 2 == 1;
}

} // namespace

std::string asciilower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return result;
}

std::vector<linesegment> scanline(std::string_view line, int32_t mode)
{
    const char commentsign = mode == basicmode ? '\'' : ';';
    const bool inlineasm = mode == basicmode && isinlineasmline(line);
    std::vector<linesegment> segments;
    std::size_t codestart = 0;
    std::size_t i = 0;
    // Cuts the pending bytes from codestart to end into alternating runs: "MOV A,B" gives word,
    // code, word, code, word. An ASM: line stays whole, so its words escape the keyword spelling.
    auto flushcode = [&](std::size_t end) {
        if (inlineasm) {
            addsegment(segments, codestart, end, linepart::inlineasm);
            return;
        }
        std::size_t j = codestart;
        while (j < end) {
            std::size_t k = j;
            const bool word = iswordchar(line[j]);
            while (k < end && iswordchar(line[k]) == word)
                ++k;
            addsegment(segments, j, k, word ? linepart::word : linepart::code);
            j = k;
        }
    };
    while (i < line.size()) {
        if (line[i] == '"') {
            flushcode(i);
            const std::size_t close = line.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close + 1;
            addsegment(segments, i, end, inlineasm ? linepart::inlineasm : linepart::text);
            // Both indexes move past the text; with codestart left behind, the next flush would
            // add the quoted bytes again.
            i = codestart = end;
        } else if (line[i] == commentsign) {
            flushcode(i);
            addsegment(segments, i, line.size(), linepart::comment);
            return segments;
        } else {
            ++i;
        }
    }
    flushcode(line.size());
    return segments;
}

std::string formatline(std::string_view line, const keywordspellings &keywords, const formatrules &rules)
{
    const std::vector<linesegment> segments = scanline(line, rules.mode);
    std::string result;
    for (const linesegment &segment : segments) {
        std::string_view piece = line.substr(segment.begin, segment.end - segment.begin);
        if (segment.part == linepart::comment && rules.mode == basicmode) {
            // With commentspace 2, "X = 1" and five blanks before the comment become "X = 1" and
            // two. If only blanks come before the comment, codeend is npos and the indentation
            // stays.
            const std::size_t codeend = result.find_last_not_of(" \t");
            if (codeend != std::string::npos) {
                result.erase(codeend + 1);
                // The clamp keeps a negative setting from turning into a huge unsigned count.
                result.append(static_cast<std::size_t>(std::clamp(rules.commentspace, 0, 100)), ' ');
            }
        }
        if (segment.part == linepart::word && rules.fixcase) {
            const auto found = keywords.find(asciilower(piece));
            if (found != keywords.end())
                piece = found->second;
        }
        result += piece;
    }
    if (!endsinopentext(line, segments)) {
        const std::size_t last = result.find_last_not_of(" \t");
        result.erase(last == std::string::npos ? 0 : last + 1);
    }
    return result;
}

} // namespace kestrel
