// Golden-file tests of the translators. A cases folder holds, for each case,
// a source NAME.EXT and the outputs expected of it, NAME.* beside it. The
// runner of a translator translates each source into a scratch folder and
// hands that folder here: every file the translator wrote must equal the
// expected file of the same name, and every expected file must have been
// written. Adding a case is adding its files.
//
// With KESTREL_UPDATE_GOLDEN=1 in the environment the written files replace
// the expected ones instead (and stale expected outputs are removed), so
// that a deliberate change of output is one run and one review of the diff.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace kestreltest {

// The base names of the sources with that extension ("asm"), sorted.
std::vector<std::string> goldencases(const QString &casesfolder, const QString &sourceextension);

// Compares (or, when updating, stores) the outputs of one case; reports
// each difference as a test failure that names the file and the first
// differing line or byte.
void expectgoldenoutputs(const QString &casesfolder, const std::string &name, const QString &sourceextension,
                         const QString &outputfolder);

} // namespace kestreltest
