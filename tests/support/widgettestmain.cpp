// Test main for the window tests: a QApplication on the offscreen platform
// and a private settings and data folder, so that no test touches the user's.
// Captions are fitted to their controls as the program's start has them.
#include "common/ui/autosizelabel.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath("config"));
    QApplication app(argc, argv);
    kestrel::keepcaptionswhole();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
