#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/CurseursEcran.h"

int main(int argc, char** argv)
{
    // Qt wants a private runtime folder; tests must not depend on the session's.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    movanu::gui::ChargeCurseurs();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
