#pragma once
// The report's working folder, where its campaigns keep their data, records and logs:
// crystalroad-report-XXXXXX in the temporary folder, private to the user, with the process
// id of the report that owns it in a file inside; removed with everything in it when the
// object goes. Folders of that name left by reports that were killed where nothing could
// clean up are removed at the next start: this user's folders whose owner has ended.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string_view>

namespace app::balance {

class WorkFolder {
public:
    static constexpr std::string_view kPrefix = "crystalroad-report-";
    static constexpr const char* kOwnerFile = "owner";

    // A new folder in `root`; empty when it cannot be made (why goes to err).
    static std::unique_ptr<WorkFolder> make(const std::filesystem::path& root, std::ostream& err);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // $TMPDIR when it names a folder by an absolute path; otherwise /tmp, with a warning
    // to err when TMPDIR was set to something else.
    static std::filesystem::path temporaryRoot(std::ostream& err);
    // Removes the working folders in `root` whose reports have ended.
    static void removeStale(const std::filesystem::path& root);

private:
    explicit WorkFolder(std::filesystem::path path) : m_path(std::move(path)) {}
    // Whether the entry is a working folder of this user whose owner has ended.
    static bool stale(const std::filesystem::path& entry);

    std::filesystem::path m_path;
};

} // namespace app::balance
