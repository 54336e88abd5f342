/*
 * Lays out the on-screen keyboard from five strings of characters and three wide keys below them.
 * The table is built once, at the first call of asciikeys, and callers share it by constant
 * reference. It holds capitals only; keyface and keycode apply the small-letters choice when
 * asked.
 */
#include "debugwindows/asciikeys.h"

namespace kestrel {

namespace {

constexpr int keysize = 375;
constexpr int keypitch = 420;
constexpr int32_t signcolour = 0xC0FFC0;
constexpr int32_t digitcolour = 0xC0E0FF;
constexpr int32_t lettercolour = 0xC0C0FF;
constexpr int32_t wordcolour = 0xC0FFFF;

struct keyrow {
    const char *characters;
    int top;
    int left;
};

constexpr keyrow rows[] = {
    {"~!@#$%^&*()_+|", 120, 120},
    {"`1234567890-=\\", 540, 120},
    {"QWERTYUIOP[{]}", 960, 540},
    {"ASDFGHJKL;:'\"", 1380, 720},
    {"ZXCVBNM,<.>/?", 1800, 960},
};

int32_t colourof(char c)
{
    if (c >= 'A' && c <= 'Z')
        return lettercolour;
    if (c >= '0' && c <= '9')
        return digitcolour;
    return signcolour;
}

std::vector<asciikey> buildkeys()
{
    std::vector<asciikey> keys;
    for (const keyrow &row : rows) {
        int left = row.left;
        // Keys 375 wide every 420 leave gaps of 45; the third key of the top row starts at 120 + 2
        // * 420 = 960.
        for (const char *c = row.characters; *c; ++c, left += keypitch)
            keys.push_back({QString(QLatin1Char(*c)), static_cast<unsigned char>(*c), left, row.top, keysize, colourof(*c),
                            *c >= 'A' && *c <= 'Z'});
    }
    keys.push_back({QStringLiteral("(tab)"), 9, 540, 2220, 915, wordcolour, false});
    keys.push_back({QStringLiteral("(space)"), 32, 1500, 2220, 1815, wordcolour, false});
    keys.push_back({QStringLiteral("(enter)"), 13, 3360, 2220, 1335, wordcolour, false});
    return keys;
}

} // namespace

const std::vector<asciikey> &asciikeys()
{
    static const std::vector<asciikey> keys = buildkeys();
    return keys;
}

QString keyface(const asciikey &key, bool smallletters) { return key.letter && smallletters ? key.face.toLower() : key.face; }

// ASCII has the small letters 32 above the capitals: "A" is 65, "a" is 97.
int32_t keycode(const asciikey &key, bool smallletters) { return key.letter && smallletters ? key.code + 32 : key.code; }

} // namespace kestrel
