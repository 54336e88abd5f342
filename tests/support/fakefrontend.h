// Recording fakes of what the windows give the cores: the message, input and
// info boxes, the text viewer, and the views that the engine refreshes.
#pragma once

#include "common/dialogs.h"
#include "common/mainmenulock.h"
#include "engine/views.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::testing {

class recordingdialogs : public dialogs {
public:
    std::vector<std::pair<QString, int32_t>> boxes; // message box texts and styles
    QStringList notes;                              // timed info box texts
    QStringList prompts;                            // input box prompts
    std::deque<QString> answers;                    // input box answers; "" when none is left
    std::deque<int32_t> buttons;                    // message box results; OK / Yes when none is left
    std::vector<std::pair<QString, QString>> texts; // text viewer captions and texts

    int32_t mymsgbox(const QString &text, int32_t style) override
    {
        boxes.emplace_back(text, style);
        if (buttons.empty())
            return style == msgyesno ? resultyes : resultok;
        const int32_t result = buttons.front();
        buttons.pop_front();
        return result;
    }
    QString myinputbox(const QString &prompt, const QString &) override
    {
        prompts << prompt;
        if (answers.empty())
            return {};
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showmessage(int, const QString &text) override { notes << text; }
    void showtext(const QString &caption, const QString &text) override { texts.emplace_back(caption, text); }
    bool closing = false; // programclosing(): the boxes answer nothing
    bool programclosing() const override { return closing; }

    // Every message, in either box.
    QStringList messages() const
    {
        QStringList all = notes;
        for (const auto &box : boxes)
            all << box.first;
        return all;
    }
};

class recordingviews : public views {
public:
    std::map<std::string, int> calls;
    QStringList logrecords;
    std::deque<uint8_t> invalues;
    std::vector<std::pair<QString, QString>> inlabels;
    bool checkstepbox = false; // the IN dialog's "Switch To Step By Step Rate"
    std::function<void()> whilein; // runs while the IN dialog is open, as its event loop would
    QString openanswer;
    savefilechoice saveanswer;

    void memorijaprint(int window) override { ++calls["memorijaprint" + std::to_string(window)]; }
    void ioprint() override { ++calls["ioprint"]; }
    void drawlines() override { ++calls["drawlines"]; }
    void refreshwatch() override { ++calls["refreshwatch"]; }
    void logclean() override { ++calls["logclean"]; }
    void logadd(QLatin1StringView record) override { logrecords << QString(record); }
    qsizetype acceptedlogrecords = std::numeric_limits<qsizetype>::max(); // the log viewer's limit
    bool logaccepts() override { return logrecords.size() < acceptedlogrecords; }
    void refreshdevice(int device) override { ++calls["refresh" + std::to_string(device)]; }
    void closewindow(int window) override { ++calls["close" + std::to_string(window)]; }
    void resetwatchlist() override { ++calls["resetwatchlist"]; }
    void loadwatchlist(int32_t &) override { ++calls["loadwatchlist"]; }
    uint8_t invaluedialog(const QString &label1, const QString &label2, bool &steprequest) override
    {
        inlabels.emplace_back(label1, label2);
        steprequest = checkstepbox;
        if (whilein)
            whilein();
        if (invalues.empty())
            return 0;
        const uint8_t value = invalues.front();
        invalues.pop_front();
        return value;
    }
    void ekran() override { ++calls["ekran"]; }
    void controlschanged() override { ++calls["controlschanged"]; }
    void ratechanged() override { ++calls["ratechanged"]; }
    void programfilechanged() override { ++calls["programfilechanged"]; }
    QString openprogramdialog(const QString &) override { return openanswer; }
    savefilechoice saveprogramdialog(const QString &) override { return saveanswer; }

    int count(const std::string &call) const
    {
        const auto found = calls.find(call);
        return found == calls.end() ? 0 : found->second;
    }
};

// Counts the main window's menu locking.
class countingmenulock : public mainmenulock {
public:
    int disabled = 0;
    int enabled = 0;
    void disablemainmenus() override { ++disabled; }
    void enablemainmenus() override { ++enabled; }
};

} // namespace kestrel::testing
