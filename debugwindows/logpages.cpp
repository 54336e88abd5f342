/*
 * Stores log records end to end in one byte array, with a second list of where each begins, and
 * works out which of them a scroll position shows. Records come from a running simulation through
 * logadd or from a file through openlogfile, never from both at once: fileviewed shuts out logadd
 * and logclean while a file is shown. drawlogpage only calculates; it hands back the corrected
 * scroll bar and record numbers, whose text record and logslices then supply.
 */
#include "debugwindows/logpages.h"

#include "common/filehelpers.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kestrel {

namespace {

constexpr int recordlength = 64;
constexpr int countwidth = 7;
// The longest record a ".log" line may hold: a count of 20 digits.
constexpr int longestrecord = recordlength + 20 - countwidth;

struct slice {
    int first; // column from 1
    int count;
};
// Count, PC, instruction, A, flags, B, C, D, E, H, L, SP.
constexpr std::array<slice, logcolumns> slices = {
    {{1, 6}, {8, 5}, {14, 15}, {30, 2}, {33, 9}, {43, 2}, {46, 2}, {49, 2}, {52, 2}, {55, 2}, {58, 2}, {61, 4}}};

} // namespace

bool islogrecord(const QByteArray &line)
{
    // A line of the normal length passes whatever it contains; only longer ones have their count
    // field checked.
    if (line.size() == recordlength)
        return true;
    if (line.size() < recordlength || line.size() > longestrecord)
        return false;
    // A line of 66 characters has grown by 2, so its first 9 must all be digits.
    const qsizetype count = countwidth + line.size() - recordlength;
    return std::all_of(line.begin(), line.begin() + count, [](char c) { return c >= '0' && c <= '9'; });
}

std::array<QString, logcolumns> logslices(const QByteArray &record)
{
    const int wider = static_cast<int>(std::max<qsizetype>(0, record.size() - recordlength));
    std::array<QString, logcolumns> texts;
    for (size_t i = 0; i < slices.size(); ++i) {
        // Columns are numbered from 1, hence the - 1. In a record of 65 characters PC moves from
        // index 7 to index 8.
        const int first = i == 0 ? 0 : slices[i].first - 1 + wider;
        const int count = i == 0 ? slices[i].count + wider : slices[i].count;
        texts[i] = QString::fromLatin1(record.mid(first, count));
    }
    return texts;
}

void logpages::storelogline(QByteArrayView line)
{
    // The offset must be taken before the append, while the blob's size is still the new record's
    // beginning.
    starts.push_back(static_cast<uint32_t>(blob.size()));
    blob.append(line);
}

void logpages::logadd(QLatin1StringView record)
{
    if (!logaccepts())
        return;
    storelogline(QByteArrayView(record.data(), record.size()));
}

void logpages::logclean()
{
    if (fileviewed)
        return;
    blob.clear();
    starts.clear();
}

QByteArray logpages::record(int32_t n) const
{
    const auto index = static_cast<size_t>(n - 1);
    const qsizetype begin = starts.at(index);
    // A record has no stored length: it ends where the next begins, the last one at the end of the
    // blob.
    const qsizetype end = index + 1 < starts.size() ? starts[index + 1] : blob.size();
    return blob.mid(begin, end - begin);
}

logpages::page logpages::drawlogpage(logscrollbar bar, bool keeplastrecord) const
{
    page drawn;
    const int32_t n = logcount();
    // Too few records to scroll, yet the bar has moved off 1: it goes back, and reset tells the
    // caller.
    if (n <= logrows && bar.enabled && bar.maximum != 1 && bar.value != 1) {
        bar = {1, 1, false};
        drawn.reset = true;
    }
    if (n > logrows) {
        bar.enabled = true;
        if (n <= recordsteplimit) {
            // The last position shows the last 15 records: 100 records give 86, for rows 86 to
            // 100.
            bar.maximum = n - (logrows - 1);
        } else {
            // Rounded up so that a part page counts: 30001 records give 2001 pages, the last
            // holding one record. At filerecordlimit this comes to 32767.
            const int32_t pages = (n + logrows - 1) / logrows;
            bar.maximum = pages;
        }
        bar.value = std::clamp(bar.value, 1, bar.maximum);
        if (keeplastrecord)
            bar.value = bar.maximum;
    }
    drawn.bar = bar;
    for (int r = 1; r <= logrows; ++r) {
        int32_t shown = 0;
        if (n <= logrows)
            shown = r <= n ? r : 0;
        else if (n <= recordsteplimit)
            shown = bar.value + r - 1;
        else if (const int32_t number = (bar.value - 1) * logrows + r; number <= n)
            shown = number;
        drawn.rows[static_cast<size_t>(r - 1)] = shown;
    }
    return drawn;
}

void logpages::closelogfile()
{
    // Must come before logclean, which does nothing while a file is shown.
    fileviewed = false;
    filename.clear();
    logclean();
}

logpages::readresult logpages::openlogfile(const QString &path, const std::function<void()> &yield)
{
    closelogfile();
    // Set before reading, so that records logged during yield are dropped and cannot mix with the
    // file's.
    fileviewed = true;
    filename = QFileInfo(path).fileName();

    QFile file(path);
    readresult result = readresult::read;
    if (!file.open(QIODevice::ReadOnly))
        result = readresult::unreadable;
    else if (file.size() > static_cast<qint64>(filerecordlimit) * (longestrecord + 2))
        result = readresult::toolarge; // refused before reading a line
    while (result == readresult::read && !file.atEnd()) {
        // The longest valid line is 77 characters plus CR LF, 79 bytes. Reading up to 80 is enough
        // for a longer line to be recognised and refused without loading all of it.
        QByteArray line = file.readLine(longestrecord + 3);
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!islogrecord(line))
            result = readresult::corrupted;
        else if (logcount() >= filerecordlimit)
            result = readresult::toolarge;
        else
            storelogline(line);
        if (yield && logcount() % 1024 == 0)
            yield();
    }
    // A read error can also end the loop, and the records read so far must not pass for the whole
    // file.
    if (result == readresult::read && file.error() != QFileDevice::NoError)
        result = readresult::unreadable;
    if (result != readresult::read)
        closelogfile();
    return result;
}

bool logpages::savelogfile(const QString &path) const
{
    QByteArray bytes;
    for (int32_t n = 1; n <= logcount(); ++n)
        bytes += record(n) + "\r\n";
    return replacefile(path, bytes);
}

} // namespace kestrel
