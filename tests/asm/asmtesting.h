// Helpers of the assembler tests. Every test executable that links them
// keeps its settings in a private folder for the whole run.
#pragma once

#include "asm/assembler.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::testing {

// The lines joined with CR LF, none after the last.
QByteArray sourcetext(std::initializer_list<std::string_view> lines);

// "3E 05", as the listing shows object bytes.
std::string bytestext(const std::vector<uint8_t> &bytes);

// An assembler that has assembled the lines (UTF-8).
struct assembled : assembler {
    explicit assembled(std::initializer_list<std::string_view> lines);

    // Line number from 1.
    const asmline &line(size_t number) const { return asmlinetable().at(number - 1); }
    std::string bytes(size_t number) const { return bytestext(line(number).objectbytes); }
    std::string error(size_t number) const { return line(number).errortext.toStdString(); }
    // The value of the label, or invalidvalue when there is none.
    int32_t label(std::u32string_view name) const;
    // The listing's lines without their CR LF.
    std::vector<std::string> listinglines() const;
};

// A progress view that records each showing ("stage|line") and counts the yields.
class recordingprogress : public assemblyprogress {
public:
    QStringList shown;
    int yields = 0;
    void showprogress(const QString &stage, const QString &line) override { shown << stage + "|" + line; }
    void yieldevents() override { ++yields; }
};

QByteArray readfile(const QString &path);
void writefile(const QString &path, const QByteArray &bytes);

} // namespace kestrel::testing
