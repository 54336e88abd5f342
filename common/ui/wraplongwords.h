// Breaks over-long words of a message (paths, mostly) so that the message
// box can wrap them.
#pragma once

#include <QString>

namespace kestrel {

// Drops one final CR LF; every word of more than 55 characters is broken
// once with a CR LF after its last "\" (else its last "_") among its first
// 55 characters. Lines are CR LF separated, words single-blank separated.
QString wraplongwords(const QString &text);

} // namespace kestrel
