/*
 * Checks a URL, then starts the opener program through the spawner given at construction. True
 * means the program started, not that a page was shown.
 */
#include "platform/url/DesktopUrlOpener.h"

#include "platform/url/UrlCheck.h"

#include "engine/base/Log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform::url {

DesktopUrlOpener::DesktopUrlOpener(Spawner spawner) : m_spawner(std::move(spawner)) {}

bool DesktopUrlOpener::open(const std::string& url) {
    if (!UrlCheck::allowed(url)) {
        engine::Log::error("URL refused: not an allowed address");
        return false;
    }
    if (!m_spawner({kOpenerProgram, url})) {
        engine::Log::error(std::string("URL not opened: cannot start ") + kOpenerProgram);
        return false;
    }
    return true;
}

bool DesktopUrlOpener::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        // posix_spawnp takes non-const char pointers; these point into argv, which must stay
        // unchanged until the call returns.
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    // The argument array has to end with a null pointer.
    args.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return false;
    }
    // An ended child stays a zombie until waited for; doing so on a detached thread keeps the
    // caller from blocking.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

} // namespace platform::url
