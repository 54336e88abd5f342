// The per-user data folder: log.txt, io.txt, watch.dat, the manuals and the
// developer logs lie there.
#pragma once

#include <QString>

namespace kestrel {

// "<user data>/Quillbyte/<apptitle>/", normally
// "~/.local/share/Quillbyte/8085 Kestrel/".
QString userdatafolder();

// Chooses the data folder for a program in programfolder (without a
// trailing "/") and returns it, ending in "/". A program folder holding
// "kestrel.devfolder" (a build folder) is its own data folder. Otherwise the
// data folder is target, created when missing, and every file of the
// program's "data" folder (subfolders included) that target does not hold
// yet is copied there; the program folder is never changed.
QString setupdatafolder(const QString &programfolder, const QString &target);

} // namespace kestrel
