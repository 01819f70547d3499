#include "app/balance/ReportRun.h"

#include "app/autopilot/AutopilotRandom.h"
#include "app/balance/CampaignPool.h"
#include "app/balance/ReportFiles.h"
#include "app/balance/ReportHtml.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>

namespace app::balance {

namespace {

std::filesystem::path makeWorkDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crystalroad-report-XXXXXX");
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path{};
}

std::filesystem::path beside(const std::filesystem::path& html, const std::string& ending) {
    std::filesystem::path path = html;
    path.replace_extension();
    path += ending;
    return path;
}

bool writeFile(const std::filesystem::path& path, std::ostream& err,
               const std::function<void(std::ostream&)>& fill) {
    std::ofstream out(path, std::ios::binary);
    fill(out);
    out.flush();
    if (!out) {
        err << "cannot write " << path.string() << "\n";
    }
    return static_cast<bool>(out);
}

} // namespace

std::vector<uint64_t> ReportRun::seeds(uint64_t seed, int runs) {
    std::vector<uint64_t> result;
    for (int i = 0; i < runs; ++i) {
        result.push_back(autopilot::AutopilotRandom::derive(seed, static_cast<uint64_t>(i)));
    }
    return result;
}

bool ReportRun::write(const BalanceReport& report, const std::filesystem::path& html,
                      std::ostream& err) {
    bool ok = writeFile(html, err, [&](std::ostream& out) { ReportHtml::write(report, out); });
    ok = writeFile(beside(html, ".csv"), err,
                   [&](std::ostream& out) { ReportFiles::levelsCsv(report, out); }) &&
         ok;
    ok = writeFile(beside(html, "-cars.csv"), err,
                   [&](std::ostream& out) { ReportFiles::carsCsv(report, out); }) &&
         ok;
    ok = writeFile(beside(html, ".json"), err,
                   [&](std::ostream& out) { ReportFiles::json(report, out); }) &&
         ok;
    return ok;
}

int ReportRun::run(const Options& options, std::ostream& out, std::ostream& err) {
    const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    const std::filesystem::path workDir = makeWorkDir();
    if (workDir.empty()) {
        err << "cannot make a working folder in " << std::filesystem::temp_directory_path() << "\n";
        return 1;
    }
    const int cores = CampaignPool::cores();
    const auto start = std::chrono::steady_clock::now();
    const auto played = CampaignPool::play(std::filesystem::read_symlink("/proc/self/exe"),
                                           options.autopilotProfile.name, options.races,
                                           seeds(seed, options.runs), cores, workDir, err);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code ignored;
    std::filesystem::remove_all(workDir, ignored);
    std::vector<autopilot::CampaignRecord> records;
    for (const auto& record : played) {
        if (!record) {
            return 1;
        }
        records.push_back(*record);
    }
    const BalanceReport report = BalanceReport::build(options.autopilotProfile.name, seed, records);
    if (!write(report, *options.report, err)) {
        return 1;
    }
    out << "report: " << options.runs << " " << options.autopilotProfile.name << " campaigns (seed "
        << seed << ") in " << seconds << " s on " << cores << " cores: " << options.report->string()
        << std::endl;
    return 0;
}

} // namespace app::balance
