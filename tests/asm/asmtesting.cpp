/*
 * Supplies the assembler tests with source text, readable results and file access, and keeps their
 * settings away from the user's own. The settings environment is registered during static
 * initialisation, so GoogleTest runs its SetUp before the first test. An assembled object does its
 * work in the constructor, so its accessors read a finished result.
 */
#include "tests/asm/asmtesting.h"

#include "asm/parsenumber.h"
#include "common/numbertext.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kestrel::testing {

namespace {

// The settings of the whole test run live in a temporary folder, set before
// the first test touches a setting.
class privatesettings : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    }

private:
    QTemporaryDir folder;
};

// GoogleTest owns the environment and deletes it, so nothing here may. The variable exists just to
// have its initialiser run.
[[maybe_unused]] ::testing::Environment *const settingsenvironment =
    ::testing::AddGlobalTestEnvironment(new privatesettings);

} // namespace

QByteArray sourcetext(std::initializer_list<std::string_view> lines)
{
    QByteArrayList joined;
    // The length is passed along because a string_view need not end in a null character.
    for (const std::string_view line : lines)
        joined.append(QByteArray(line.data(), static_cast<qsizetype>(line.size())));
    return joined.join("\r\n");
}

std::string bytestext(const std::vector<uint8_t> &bytes)
{
    std::string text;
    for (const uint8_t byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += hex2(byte);
    }
    return text;
}

assembled::assembled(std::initializer_list<std::string_view> lines) { assemblesource(sourcetext(lines)); }

int32_t assembled::label(std::u32string_view name) const
{
    const int32_t index = findlabel(name);
    // findlabel counts from 1 and returns 0 for an unknown name, hence the index - 1.
    return index == 0 ? invalidvalue : asmlabels()[static_cast<size_t>(index - 1)].value;
}

std::vector<std::string> assembled::listinglines() const
{
    std::vector<std::string> result;
    for (const QByteArray &line : listingtext().split('\n'))
        result.push_back(line.chopped(line.endsWith('\r') ? 1 : 0).toStdString());
    // A listing that ends in a line end leaves one empty piece after the split, which is not a
    // line.
    if (!result.empty() && result.back().empty())
        result.pop_back();
    return result;
}

QByteArray readfile(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as empty, so a test can't tell it from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writefile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

} // namespace kestrel::testing
