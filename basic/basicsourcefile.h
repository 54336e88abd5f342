// The rules of the BASIC source windows that need no window: the caption
// that carries the file name, the name Save As gives, the indentation of a
// new line, and the line a warning names.
#pragma once

#include <QString>
#include <QStringList>

namespace kestrel {

// "BASIC Compiler - " and the file name, or "UNTITLED" when there is none.
QString basiccaption(const QString &name);
// The file name in the caption: its text after "BASIC Compiler - ".
QString nameincaption(const QString &caption);
// A caption ending in "UNTITLED" names no file.
bool isunnamed(const QString &caption);

// The name Save As gives a chosen file name: cut before its first "." and
// ".bas" appended ("prog.old.txt" gives "prog.bas").
QString basicsaveasname(const QString &chosenname);
// The name less a last ".bas" in any case: the base of the generated files.
QString basicbase(const QString &name);

// What a new line begins with after the line just ended: "ASM:" after a
// line that begins with "ASM:", the leading tabs after one that begins with
// a tab, else nothing.
QString basicnewlinestart(const QString &endedline);

// The four searches of Definition for the word: its label, then its
// Symbol, Const and Dim lines.
QStringList definitionsearches(const QString &word);

// The line number of a warning line ("Line 12: ..."); 0 for a line that is
// not one.
int warningline(const QString &line);

} // namespace kestrel
