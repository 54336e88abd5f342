// Whatever colours the words of a keyword list: the code editor's panes.
// The keyword lists themselves stay free of windows.
#pragma once

#include <QString>

namespace kestrel {

class keywordsink {
public:
    virtual void addkeyword(const QString &word) = 0;

protected:
    ~keywordsink() = default;
};

} // namespace kestrel
