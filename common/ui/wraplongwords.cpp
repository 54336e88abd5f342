/*
 * Splits a word over 55 characters in two where its first 55 hold a backslash, or else an
 * underscore.
 */
#include "common/ui/wraplongwords.h"

#include <QStringList>

namespace kestrel {

namespace {

constexpr qsizetype longestword = 55;

QString breakword(const QString &word)
{
    if (word.size() <= longestword)
        return word;
    const QString head = word.left(longestword);
    qsizetype cut = head.lastIndexOf('\\');
    if (cut < 0)
        cut = head.lastIndexOf('_');
    if (cut < 0)
        return word;
    // With the last backslash at index 19, a 60-character word becomes 20 characters, backslash
    // included, and 40 on the next line.
    return word.left(cut + 1) + "\r\n" + word.mid(cut + 1);
}

} // namespace

QString wraplongwords(const QString &text)
{
    QString body = text;
    if (body.endsWith("\r\n"))
        body.chop(2);
    QStringList lines = body.split("\r\n");
    for (QString &line : lines) {
        QStringList words = line.split(' ');
        for (QString &word : words)
            word = breakword(word);
        line = words.join(' ');
    }
    return lines.join("\r\n");
}

} // namespace kestrel
