/*
 * Builds the list of watched variables, turns it into the window's text and writes changed values
 * into the simulator's memory. loadwatchlist fills entries from the address comments of a current
 * listing and then from the watch file, whose variables are also kept in users. entries is what is
 * shown, sorted and searched, while users is what writewatchfile saves, so adding or removing a
 * user variable has to touch both. Loading, adding and changing a value call refreshwatchwindow;
 * removing an entry and sorting by name, address or type leave the redraw to the caller.
 */
#include "debugwindows/watchlist.h"

#include "common/apptitle.h"
#include "common/appversion.h"
#include "common/filehelpers.h"
#include "common/numbertext.h"
#include "common/settingsstore.h"
#include "engine/programfiles.h"
#include "engine/simulator.h"
#include "engine/views.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>

namespace kestrel {

namespace {

const QString addressmarker = QStringLiteral(";       The address of '");
const QString filetag = QStringLiteral("file1|");
constexpr int highestarraylength = 65536; // more elements than memory cells make no sense

struct typeword {
    const char *word; // in the listing's address comments
    const char *caption; // in the add dialog's type box
    watchtype type;
};
// The words must agree with the alternatives in the pattern of addresscommententries, which uses
// the entry it finds here without checking that there is one.
constexpr typeword typenames[] = {
    {"integer", "Integer", watchinteger},
    {"short", "Short", watchshort},
    {"boolean", "Boolean", watchboolean},
};

bool fileexists(const QString &path) { return QFileInfo(path).isFile(); }

// The cast wraps the address to 16 bits, so the second byte of an integer at FFFF is read from
// 0000.
uint8_t cell(const memorycells &memory, int32_t address) { return memory[static_cast<uint16_t>(address)]; }

// The whole-number value of the leading number of a field of the watch file.
int32_t fieldnumber(const QString &field) { return roundhalfeven(leadingnumber(field.toStdString())); }

// The leading decimal number of a typed text: leading blanks, an optional
// sign, digits with a decimal point and an exponent; 0 when there is none.
double leadingdecimal(const QString &text)
{
    const std::string typed = text.trimmed().toStdString();
    std::string_view rest(typed);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" or a second minus sign. Asking for a digit or a
    // point first makes such texts count as 0.
    if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest.front())) || rest.front() == '.'))
        return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // On this error from_chars leaves value at 0, which would pass as a valid entry. An infinity
    // instead, as for "1e999", fails the range check in changevalue.
    if (error == std::errc::result_out_of_range)
        return negative ? -HUGE_VAL : HUGE_VAL;
    if (error != std::errc())
        return 0;
    return negative ? -value : value;
}

// The range of values a type takes, signed and unsigned forms together.
struct valuerange {
    double lowest;
    double highest;
};
valuerange rangeof(int32_t type)
{
    switch (type) {
    case watchinteger:
        return {-32768, 65535};
    case watchshort:
        return {-128, 255};
    case watchboolean:
        return {0, 1};
    default:
        // For an unknown type the lowest value lies above the highest, so no number fits.
        return {1, 0};
    }
}

} // namespace

// ---- the listing ----

std::vector<watchvariable> addresscommententries(const QString &line)
{
    // Takes one listing line apart. After the marker, "foo' (array 3) (integer) (global) is 0100H"
    // gives foo(0) at 0100, foo(1) at 0102 and foo(2) at 0104. A scope other than global is added
    // to the name in brackets; a line of another form gives no entries.
    const qsizetype marker = line.indexOf(addressmarker);
    if (marker < 0)
        return {};
    // name' [(array N) ](type) (scope) is XXXXH (code)
    static const QRegularExpression layout(
        QStringLiteral("^([^']*)' (?:\\(array (\\d+)\\) )?\\((integer|short|boolean)\\) \\(([^)]*)\\) is ([0-9A-F]{4})H"));
    const QRegularExpressionMatch match = layout.match(QStringView(line).mid(marker + addressmarker.size()));
    if (!match.hasMatch())
        return {};
    const QString name = match.captured(1);
    const QString scope = match.captured(4);
    const QString scopetext = scope == QLatin1String("global") ? QString() : " (" + scope + ")";
    const watchtype type =
        std::find_if(std::begin(typenames), std::end(typenames), [&](const typeword &t) {
            return match.capturedView(3) == QLatin1String(t.word);
        })->type;
    const int32_t address = parsehex4(match.captured(5).toStdString());

    // The pattern asks for at least one digit in an array length, so an empty capture means a
    // single variable.
    if (match.capturedLength(2) == 0)
        return {{name + scopetext, type, address, 0}};
    // valid turns false when the number is too large for the conversion. Together with the limit
    // this bounds the memory reserved below; a length of 0 gives no elements.
    bool valid = false;
    const qlonglong length = match.captured(2).toLongLong(&valid);
    if (!valid || length > highestarraylength)
        return {};
    // An integer takes two cells, the other types one. Addresses wrap at the end of memory: the
    // element after an integer at FFFE is at 0000.
    const int32_t step = type == watchinteger ? 2 : 1;
    std::vector<watchvariable> elements;
    elements.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i)
        elements.push_back({name + "(" + QString::number(i) + ")" + scopetext, type, (address + i * step) & 0xFFFF, 0});
    return elements;
}

bool islistingcurrent(const QString &path)
{
    if (!fileexists(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A listing counts as current if it names this very program title and version anywhere in its
    // text. Addresses from a listing without that header are not used.
    const QByteArray header = ("; Compiled with: " + apptitle + " v" + appversion).toUtf8();
    return file.readAll().contains(header);
}

// ---- the window's text ----

QString watchvalue(const memorycells &memory, const watchvariable &variable, bool hex)
{
    const uint8_t low = cell(memory, variable.address);
    switch (variable.type) {
    case watchinteger: {
        // The low byte comes first: cells 34 and 12 (hex) make 1234, or 4660. In decimal, words
        // above 32767 are shown as negative, so FFFF becomes 65535 - 65536 = -1; a short follows
        // the same rule, with 200 shown as -56.
        const int32_t word = low + 256 * cell(memory, variable.address + 1);
        return hex ? QString::fromStdString(hex4(word)) : QString::number(word > 32767 ? word - 65536 : word);
    }
    case watchshort:
        return hex ? QString::fromStdString(hex2(low)) : QString::number(low > 127 ? low - 256 : low);
    case watchboolean:
        // Any cell other than 0 counts as true; changevalue itself stores 255 for it.
        return hex ? QString(low > 0 ? "01" : "00") : QString(low > 0 ? "1" : "0");
    default:
        return {};
    }
}

QString watchlines(const std::vector<watchvariable> &entries, int first, const memorycells &memory, bool hex)
{
    QString text;
    // first counts from 1, and smaller values are raised to 1. Past the end of the list the text
    // stays empty.
    for (size_t index = static_cast<size_t>(std::max(first, 1)) - 1; index < entries.size(); ++index) {
        const watchvariable &entry = entries[index];
        const QString value = watchvalue(memory, entry, hex);
        if (value.isEmpty())
            continue;
        // A line reads "count (0100) = ", a tab and the value. placevaluecolumn splits it at that
        // tab, and a click is matched to its entry by counting lines, so each entry must stay on
        // one line.
        text += entry.name + " (" + QString::fromStdString(hex4(entry.address)) + ") = \t" + value + "\r\n";
    }
    return text;
}

// ---- the model ----

watchlistmodel::watchlistmodel(simulator &simulation, const programfiles &files, views &viewservice)
    : sim(simulation), programs(files), view(viewservice)
{
}

const memorycells &watchlistmodel::memory() const { return sim.m.memory; }

const QString &watchlistmodel::programfile() const { return programs.programfile; }

QString watchlistmodel::watchfilepath() const { return sim.datafolder + "watch.dat"; }

void watchlistmodel::refreshwatchwindow()
{
    if (sim.formopen[watchvariables])
        view.refreshwatch();
}

void watchlistmodel::resetwatchlist()
{
    // The three belong together: leftout left set would stop readlisting before its first line.
    entries.clear();
    users.clear();
    leftout = false;
    refreshwatchwindow();
}

void watchlistmodel::loadwatchlist(int32_t &nosort)
{
    // The old list goes first, so a program that is neither .obj nor .hex ends with an empty list.
    // The comparison is case-sensitive, and ".OBJ" does not pass.
    resetwatchlist();
    const QString &program = programfile();
    if (!program.endsWith(".obj") && !program.endsWith(".hex"))
        return;
    // Both endings have four characters, so "demo.hex" gives "demo". The listing is read only if
    // the .bas, .asm and .lst files all exist beside the program and the listing is current.
    const QString base = program.chopped(4);
    if (fileexists(base + ".bas") && fileexists(base + ".asm") && fileexists(base + ".lst") &&
        islistingcurrent(base + ".lst"))
        readlisting(base + ".lst");
    readwatchfile();
    append(users);
    // A nosort other than 0 keeps the order of loading. sortwatchlist depends on it: its codes 0
    // and 7 call this method, which would otherwise call sortwatchlist again without end.
    if (nosort == 0)
        sortwatchlist();
    refreshwatchwindow();
}

void watchlistmodel::readlisting(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Reading stops once an entry has found no room, since later ones would not fit either.
    while (!file.atEnd() && !leftout) {
        const QString line = QString::fromUtf8(file.readLine());
        if (line.contains(addressmarker))
            append(addresscommententries(line));
    }
}

// Up to maximumwatchcount entries in all, as many as there are addresses;
// whatever does not fit is left out.
void watchlistmodel::append(const std::vector<watchvariable> &more)
{
    // The sizes are unsigned; without std::min a list longer than the maximum would wrap to a huge
    // room. With room for 2 and 3 more to come, two are added and leftout is set.
    const size_t room = maximumwatchcount - std::min(entries.size(), maximumwatchcount);
    leftout = leftout || more.size() > room;
    entries.insert(entries.end(), more.begin(), more.begin() + static_cast<qsizetype>(std::min(room, more.size())));
}

void watchlistmodel::sortwatchlist()
{
    const int32_t code = getsettingnum(settings::watchvariablessort);
    if (entries.empty())
        return;
    // The order by location is the order of loading, which a sorted list no longer holds, so the
    // list is loaded afresh. This also reads the user variables back from the watch file. Code 7
    // is the same order reversed.
    if (code == 0 || code == 7) {
        int32_t nosort = 1;
        loadwatchlist(nosort);
        if (code == 7)
            std::reverse(entries.begin(), entries.end());
        return;
    }
    if (code < 1 || code > 6)
        return;
    const auto byname = [](const watchvariable &a, const watchvariable &b) { return a.name < b.name; };
    const auto byaddress = [](const watchvariable &a, const watchvariable &b) { return a.address < b.address; };
    const auto bytype = [](const watchvariable &a, const watchvariable &b) { return a.type < b.type; };
    using order = std::function<bool(const watchvariable &, const watchvariable &)>;
    const order ascending[] = {byname, byaddress, bytype};
    // The codes come in pairs, odd ascending and even descending: 1 and 2 give index 0 (name), 3
    // and 4 index 1 (address), 5 and 6 index 2 (type).
    const order &less = ascending[(code - 1) / 2];
    // A stable sort keeps entries with equal keys in the order they had.
    if (code % 2 == 1)
        std::stable_sort(entries.begin(), entries.end(), less);
    else
        std::stable_sort(entries.begin(), entries.end(),
                         [&less](const watchvariable &a, const watchvariable &b) { return less(b, a); });
}

void watchlistmodel::swapwatchitems(int i, int j)
{
    // Positions count from 1. A position of 0 or past the end makes at() throw instead of touching
    // other memory.
    std::swap(entries.at(static_cast<size_t>(i - 1)), entries.at(static_cast<size_t>(j - 1)));
}

// The line names the program by its path as it is (paths are case-sensitive
// here), and the path is matched as a whole, so that a "|" or "," in it does
// not end it early.
void watchlistmodel::readwatchfile()
{
    const QString path = watchfilepath();
    if (!fileexists(path))
        return;
    QString line;
    {
        // The inner block closes the file before it may be deleted further down. Only its first
        // line is read.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        line = QString::fromUtf8(file.readLine());
    }
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);

    // A line that does not start with the current program's path leaves groups empty. It is then
    // not accepted, and the file is deleted just like a damaged one.
    const QString head = filetag + programfile() + "|";
    const QString groups = line.startsWith(head) ? line.mid(head.size()) : QString();
    // Each variable is written as four fields with a comma after each, so the count must be a
    // multiple of 4: eight commas are two variables. A line with no variables is not accepted
    // either.
    const int commas = static_cast<int>(groups.count(','));
    std::vector<watchvariable> read;
    bool accepted = !programfile().isEmpty() && commas > 0 && commas % 4 == 0;
    if (accepted) {
        const QStringList fields = groups.split(',');
        for (int group = 0; group < commas / 4 && accepted; ++group) {
            const watchvariable variable{fields[group * 4], fieldnumber(fields[group * 4 + 1]),
                                         fieldnumber(fields[group * 4 + 2]), fieldnumber(fields[group * 4 + 3])};
            // A type or an address outside the file's form is damage too.
            accepted = variable.type >= watchinteger && variable.type <= watchboolean && variable.address >= 0 &&
                       variable.address <= 0xFFFF;
            read.push_back(variable);
        }
    }
    if (!accepted) {
        deletefile(path);
        return;
    }
    // Reached only if every group passed, so a damaged line adds none of its variables.
    users.insert(users.end(), read.begin(), read.end());
}

bool watchlistmodel::writewatchfile()
{
    // The file is replaced as a whole and holds one line for the current program. Names go in as
    // they are, which works because addvariable refuses "," and "|".
    QString line = filetag + programfile() + "|";
    for (const watchvariable &variable : users)
        line += variable.name + "," + QString::number(variable.type) + "," + QString::number(variable.address) + "," +
                QString::number(variable.reserved) + ",";
    line += "\r\n";
    return replacefile(watchfilepath(), line.toUtf8());
}

bool watchlistmodel::removewatchvariable(const QString &name)
{
    // Removes the last entry of that name. The base of a reverse iterator points one element
    // further on, so the iterator is advanced first to erase the element that was found.
    const auto removelast = [&name](std::vector<watchvariable> &list) {
        const auto found = std::find_if(list.rbegin(), list.rend(), [&](const watchvariable &v) { return v.name == name; });
        if (found == list.rend())
            return false;
        list.erase(std::next(found).base());
        return true;
    };
    removelast(entries);
    // The file is written only if a user variable was removed; false means that this failed. A
    // variable from the listing leaves entries alone, so it returns when the listing is next
    // loaded.
    return !removelast(users) || writewatchfile();
}

// ---- the dialogs ----

std::optional<addrefusal> watchlistmodel::addvariable(const QString &name, const QString &typetext,
                                                      const QString &addresstext, bool &written)
{
    // written says something about the file only when no refusal is returned. The checks go
    // through name, type and address, and the first that fails names the field at fault.
    written = true;
    const QString lowered = name.toLower();
    if (name.isEmpty())
        return addrefusal{"You must enter variable name.", addfield::name};
    if (lowered.contains(',') || lowered.contains('|'))
        return addrefusal{"A variable name can not contain \",\" or \"|\".", addfield::name};
    if (std::any_of(entries.begin(), entries.end(), [&](const watchvariable &v) { return v.name == lowered; }))
        return addrefusal{"Duplicate variable name.", addfield::name};
    const auto type = std::find_if(std::begin(typenames), std::end(typenames),
                                   [&](const typeword &t) { return typetext == QLatin1String(t.caption); });
    if (type == std::end(typenames))
        return addrefusal{"You must specify variable type.", addfield::type};
    // Short addresses are filled up with zeros: "3f" becomes "0003F", of which the last four
    // digits, 003F, count. Of a longer text too only the last four are used.
    const int32_t address = parsehex4(("000" + addresstext.toUpper()).right(4).toStdString());
    if (address < 0)
        return addrefusal{"Variable address out of range.", addfield::address};

    const watchvariable variable{lowered, type->type, address, 0};
    // The variable goes to the end of both lists without a new sort. It stays there even if the
    // file could not be written, which the caller learns from written.
    users.push_back(variable);
    entries.push_back(variable);
    written = writewatchfile();
    refreshwatchwindow();
    return std::nullopt;
}

const watchvariable *watchlistmodel::lastentry(const QString &name) const
{
    // Searches from the end, as removewatchvariable does, so both pick the same entry when a name
    // occurs twice. The pointer leads into entries and holds only until that list changes.
    const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](const watchvariable &v) { return v.name == name; });
    return found == entries.rend() ? nullptr : &*found;
}

changeresult watchlistmodel::changevalue(const QString &name, const QString &hextext, const QString &dectext)
{
    const watchvariable *entry = lastentry(name);
    if (!entry)
        return changeresult::unknownname;
    // Stored before the entries are checked, so a refused change remembers the variable too.
    savesetting(settings::watchvariableslastchange, entry->name);
    if (hextext.isEmpty() && dectext.isEmpty())
        return changeresult::noentry;
    if (!hextext.isEmpty() && !dectext.isEmpty())
        return changeresult::twoentries;

    const bool fromhex = !hextext.isEmpty();
    // Filled up to eight digits: "ff" becomes 000000FF. In the decimal case this text is not used.
    const std::string padded = ("0000000" + hextext.toUpper()).right(8).toStdString();
    const double value = fromhex ? parsehex8(padded) : leadingdecimal(dectext);
    const valuerange range = rangeof(entry->type);
    // A negative result from parsehex8 is refused on its own, because the range of a signed type
    // would let some negative numbers through.
    if ((fromhex && value < 0) || value < range.lowest || value > range.highest)
        return changeresult::outofrange;

    // Negative decimals are turned into their unsigned form: -2 becomes 254 (FE) for a short and
    // 65534 (FFFE) for an integer. A boolean cannot get here below 0, since its range starts
    // there. The fraction is dropped afterwards by floor.
    double bytes = value;
    if (!fromhex && value < 0)
        bytes += entry->type == watchshort ? 256 : 65536;
    const std::string digits = fromhex ? padded : hex8(std::floor(bytes));
    // digit is the place of a byte's first digit in the eight: in 00001234 place 6 gives 34, the
    // low byte, and place 4 gives 12. The integer case stores them in that order, the one
    // watchvalue reads.
    const auto byteat = [&digits](int digit) { return static_cast<uint8_t>(parsehex2(digits.substr(digit, 2))); };
    std::array<uint8_t, 65536> &cells = sim.m.memory;
    const uint16_t address = static_cast<uint16_t>(entry->address);
    switch (entry->type) {
    case watchinteger:
        cells[address] = byteat(6);
        cells[static_cast<uint16_t>(address + 1)] = byteat(4);
        break;
    case watchshort:
        cells[address] = byteat(6);
        break;
    default:
        // The test uses the number as typed, before floor, so 0.5 stores 255 as well.
        cells[address] = value != 0 ? 255 : 0;
        break;
    }
    refreshwatchwindow();
    return changeresult::written;
}

} // namespace kestrel
