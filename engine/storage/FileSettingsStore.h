#pragma once
// The settings store kept in <data dir>/settings.json, private to the user. Values are
// loaded when the store is made; flush() writes them whole to a new temporary file of its
// own, syncs it and renames it over the old file, so a crash leaves either the old or the
// new file. Only a regular file of at most kMaxFileBytes is read (a link is not followed);
// a file that cannot be used is moved aside (never overwritten) and the store starts empty.
// A failed save leaves the old file as it was, logs one error per run of failures and
// keeps the store dirty, so the next flush tries again. The game never writes a file it
// would refuse to read: values whose indented form would pass kMaxFileBytes are written
// compactly, and values that pass it even so are not written at all (the old file stays,
// the game goes on with the values in memory and tries again once they change).
#include "engine/storage/FileSystemOps.h"
#include "engine/storage/PosixFileSystemOps.h"
#include "engine/storage/ReplacedFile.h"
#include "engine/storage/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileSettingsStore : public SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";
    // The largest file read and so the largest written. The game's own keys take a few
    // kilobytes, and the compact form of values read from a file is never longer than that
    // file, so what the game writes from an accepted file stays within it unless the file
    // was at the limit already.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

    explicit FileSettingsStore(
        std::filesystem::path dataDir,
        std::shared_ptr<FileSystemOps> ops = std::make_shared<PosixFileSystemOps>());

    // The game's folder for data that must survive restarts: $XDG_DATA_HOME/<folder name>
    // when that is an absolute path, otherwise $HOME/.local/share/<folder name>.
    static std::filesystem::path defaultDataDir(std::string_view folderName);

    const std::filesystem::path& filePath() const { return m_file; }
    // The process that wrote a temporary file of this name; empty when it is not one.
    static std::optional<pid_t> tempWriter(std::string_view name);

protected:
    bool persist(const Values& values) override;

private:
    void prepareDirectory();
    int makeDirectories(const std::filesystem::path& path);
    void removeStaleTemps();
    void load();
    // Moves the unusable file aside under a name not yet taken; 0 or the errno.
    int moveAside();
    // The values in m_text, in the form that fits kMaxFileBytes; false, reported, when none
    // does.
    bool fitText(const Values& values);
    bool reportFailure(const std::string& action, int error);
    void reportSuccess();

    std::shared_ptr<FileSystemOps> m_ops;
    std::filesystem::path m_dir;
    std::filesystem::path m_file;
    ReplacedFile m_replaced;
    std::string m_text;     // the text of the last save, its storage kept for the next
    std::string m_unusable; // what is wrong with a file still waiting to be moved aside
    bool m_failing = false;
    std::optional<unsigned long long> m_tooLargeAt; // changes() of values refused as too large
};

} // namespace engine
