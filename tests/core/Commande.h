// Runs a program (ffmpeg, sox, convert...) to make a fixture, and waits for it: its exit status,
// or -1 when it could not start or died on a signal. posix_spawn rather than QProcess, whose way of
// starting processes the thread sanitizer cannot follow.
#pragma once

#include <QString>
#include <QStringList>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace movanu::test {

inline int Execute(const QString& programme, const QStringList& arguments = {})
{
    std::vector<std::string> textes{programme.toStdString()};
    for (const QString& a : arguments) {
        textes.push_back(a.toStdString());
    }
    std::vector<char*> argv;
    for (std::string& t : textes) {
        argv.push_back(t.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int statut = 0;
    while (waitpid(pid, &statut, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

} // namespace movanu::test
