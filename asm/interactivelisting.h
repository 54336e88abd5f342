// The listing of the interactive assembler editor: numbered lines, each
// with an automatic label, an instruction ("" for an empty line) and a mark
// that an instruction took the label as its address operand; the 20-row
// view over it with its scroll value; and the assembler source it saves.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace kestrel {

struct interactiveline {
    QString label;
    QString instruction;
    bool labelused = false;
};

class interactivelisting {
public:
    static constexpr int rows = 20;        // rows of the view
    static constexpr int freshlines = 30;  // lines of a cleared listing
    static constexpr int addedlines = 10;  // lines added by "Add Lines"
    static constexpr int wheellines = 3;   // lines scrolled by a wheel notch

    interactivelisting() { clearlisting(); }

    // Lines are numbered from 1.
    int linecount() const { return static_cast<int>(lines.size()); }
    const interactiveline &line(int number) const { return lines.at(number - 1); }

    // 30 empty lines L001 to L030, the label counter started again, the
    // view at the top.
    void clearlisting();
    // Ten more empty lines with new labels.
    void addlines();
    // One more line with a new label and the instruction; the view scrolls
    // to the end.
    void appendlistingline(const QString &instruction);

    // With fewer than 2 lines the line only loses its instruction; otherwise
    // the line and its label go and the lines below move up.
    void deleteline(int number);
    // A new empty line with a new label before the line.
    void insertline(int number);
    void setinstruction(int number, const QString &instruction);

    // The last line whose instruction is not empty, 0 when there is none.
    int lastinstructionline() const;
    // The first line whose label is exactly the text, 0 when there is none.
    int findlabel(const QString &label) const;
    void marklabelused(int number) { lines.at(number - 1).labelused = true; }

    // The view. The scroll value is the line shown in the first row; the
    // scroll bar is enabled only with more lines than rows.
    int scrollvalue() const { return scroll; }
    int scrollmaximum() const { return linecount() > rows ? linecount() - (rows - 1) : 1; }
    bool scrollenabled() const { return linecount() > rows; }
    void setscrollvalue(int value);
    // A wheel turn towards the user (rotation < 0) scrolls down three lines,
    // any other turn up.
    void wheel(int rotation);
    // The line shown in the row (0 to 19), 0 for a blank row.
    int rowline(int row) const;

    // The assembler source: up to the last instruction, each line that has
    // an instruction or a used label, as label ":" TAB instruction when the
    // label is used, else TAB instruction; then TAB ".END" unless the last
    // instruction is ".END"; every line ended by CR LF. Empty without
    // instructions.
    QByteArray sourcetext() const;

private:
    // "L" and the label counter in at least three digits: L001 ... L999,
    // L1000 ...; a label is never given twice.
    QString newlabelname();
    void appendempty(int count);

    std::vector<interactiveline> lines;
    int labelcounter = 0;
    int scroll = 1;
};

} // namespace kestrel
