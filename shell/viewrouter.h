// The engine's views: every call goes to the window it concerns. The main
// window gets its own calls (register display, controls, rate, program
// label, its file dialogs and the IN value); the debugging windows get
// theirs through the table of those that are open.
#pragma once

#include "debugwindows/debugviews.h"
#include "engine/views.h"

namespace kestrel {

// The main window's part of the views.
class mainview {
public:
    virtual void ekran() = 0;
    virtual void controlschanged() = 0;
    virtual void ratechanged() = 0;
    virtual void programfilechanged() = 0;
    virtual QString openprogramdialog(const QString &folder) = 0;
    virtual savefilechoice saveprogramdialog(const QString &folder) = 0;
    virtual uint8_t invaluedialog(const QString &label1, const QString &label2, bool &steprequest) = 0;

protected:
    ~mainview() = default;
};

class viewrouter : public views {
public:
    // nullptr while the main window does not exist.
    void setmainview(mainview *view) { main = view; }
    debugviewtable &debugviews() { return debug; }

    void memorijaprint(int window) override;
    void ioprint() override;
    void drawlines() override;
    void refreshwatch() override;
    void logclean() override;
    void logadd(QLatin1StringView record) override;
    bool logaccepts() override;
    void refreshdevice(int device) override;
    void closewindow(int window) override;
    void resetwatchlist() override;
    void loadwatchlist(int32_t &sort) override;
    bool watchlistleftout() const override;

    uint8_t invaluedialog(const QString &label1, const QString &label2, bool &steprequest) override;
    void ekran() override;
    void controlschanged() override;
    void ratechanged() override;
    void programfilechanged() override;
    QString openprogramdialog(const QString &folder) override;
    savefilechoice saveprogramdialog(const QString &folder) override;

private:
    mainview *main = nullptr;
    debugviewtable debug;
};

} // namespace kestrel
