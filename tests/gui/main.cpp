#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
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
    const int code = RUN_ALL_TESTS();
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    // Under the thread sanitizer (which stops at the first race), the libraries' exit-time
    // clean-up can deadlock on the C library's locale lock: the results are in, leave now.
    std::fflush(nullptr);
    std::_Exit(code);
#endif
#endif
    return code;
}
