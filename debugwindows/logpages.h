// The simulation log viewer without its window: the records of the current
// run (live mode, at most 450,000) or of a saved ".log" file (file mode),
// the paging rule that keeps the scroll bar within 16 bits (one step per
// record up to 30,000 records, pages of 15 above), the twelve column slices
// of a record, and the ".log" file itself.
//
// A record is the engine's 64-character log line; from the 10,000,000th
// instruction on its count field is wider, and every column after the count
// moves right by the extra digits. Records are kept as Latin-1 bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kestrel {

constexpr int logrows = 15;
constexpr int logcolumns = 12;
constexpr int32_t liverecordlimit = 450000;
constexpr int32_t recordsteplimit = 30000; // above, the scroll bar counts pages
constexpr int32_t filerecordlimit = 32767 * logrows;

// The header line above the columns.
inline constexpr char logviewheader[] = "No.    PC    Instruction     A  SZ_A_P_C  B  C  D  E  H  L  SP  ";

// Whether the line is a record: 64 characters, or more with a count field
// of digits only that has grown by the extra characters.
bool islogrecord(const QByteArray &line);

// The twelve slices the view shows: count, PC, instruction, A, flags, B, C,
// D, E, H, L, SP.
std::array<QString, logcolumns> logslices(const QByteArray &record);

struct logscrollbar {
    int32_t value = 1;
    int32_t maximum = 1;
    bool enabled = false;
};

class logpages {
public:
    // Live mode: appends the record unless a file is shown or the limit is reached.
    void logadd(QLatin1StringView record);
    void logadd(const QString &record) { logadd(QLatin1StringView(record.toLatin1())); }
    // Whether logadd keeps a record: live mode below the limit.
    bool logaccepts() const { return !fileviewed && logcount() < liverecordlimit; }
    // Live mode: empties the records; ignored while a file is shown.
    void logclean();

    int32_t logcount() const { return static_cast<int32_t>(starts.size()); }
    // Record n from 1.
    QByteArray record(int32_t n) const;

    bool logfileviewed() const { return fileviewed; }
    const QString &logfilename() const { return filename; }

    // The scroll bar after drawing, and the record shown in each row (0 for
    // an empty row). resetyield: the bar was reset to 1 and disabled.
    struct page {
        logscrollbar bar;
        std::array<int32_t, logrows> rows{};
        bool reset = false;
    };
    page drawlogpage(logscrollbar bar, bool keeplastrecord) const;

    enum class readresult { read, unreadable, corrupted, toolarge };
    // File mode with the file's records; on any failure back to live mode
    // with no records. yield runs now and then while a long file is read.
    readresult openlogfile(const QString &path, const std::function<void()> &yield = {});
    // Back to live mode, empty.
    void closelogfile();
    // Every record, one line each with CR LF, written through a file beside
    // the target that replaces it only when complete.
    bool savelogfile(const QString &path) const;

private:
    void storelogline(QByteArrayView line);

    QByteArray blob;              // the records one after the other
    std::vector<uint32_t> starts; // where each record begins in blob
    bool fileviewed = false;
    QString filename;
};

} // namespace kestrel
