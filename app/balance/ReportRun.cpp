/*
 * Runs the balancing command from its options to an exit code. run() hands comparisons to
 * CompareRun, and report() hands merges to ReportMerge; otherwise one plan is built with one seed
 * and played whole or as a share. Both ways check their output names first, play through
 * playOrEnd(), and write only when every campaign gave a record. A whole run adds the records to a
 * tally and writes four files, while a share collects them as text and writes one part. Failures
 * come back as false or an exception, and both end as exit code 1.
 */
#include "app/balance/ReportRun.h"

#include "app/balance/BalanceTally.h"
#include "app/balance/CampaignPool.h"
#include "app/balance/CompareRun.h"
#include "app/balance/ReportFiles.h"
#include "app/balance/ReportHtml.h"
#include "app/balance/ReportMerge.h"
#include "app/balance/ReportPart.h"
#include "app/balance/ReportPlan.h"
#include "app/balance/TerminationSignals.h"
#include "app/balance/WorkFolder.h"
#include "engine/storage/PosixFileSystemOps.h"
#include "engine/storage/RegularFile.h"
#include "engine/storage/ReplacedFile.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

namespace app::balance {

namespace {

// New files get the mode a plain create gives them under the user's umask.
constexpr mode_t kFileMode = 0666;

// Swaps the extension for the ending: out/r.html with "-cars.csv" gives out/r-cars.csv. The ending
// is added with +=, because /= would start a new path component.
std::filesystem::path beside(const std::filesystem::path& html, const std::string& ending) {
    std::filesystem::path path = html;
    path.replace_extension();
    path += ending;
    return path;
}

// Names alike on a file system that ignores case.
bool sameName(const std::filesystem::path& a, const std::filesystem::path& b) {
    const std::string x = a.string();
    const std::string y = b.string();
    // Given both ends, std::equal is false for names of different lengths. std::tolower needs the
    // cast, since a negative char is outside the values it accepts.
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
        return std::tolower(static_cast<unsigned char>(p)) ==
               std::tolower(static_cast<unsigned char>(q));
    });
}

int workersOf(const Options& options) {
    return options.workers.value_or(CampaignPool::cores());
}

// Plays the campaigns in a working folder of their own, handing each record to `add`.
ReportRun::Played play(const CampaignPool::Campaigns& campaigns, int workers,
                       const TerminationSignals& signals, const ReportRun::Add& add,
                       std::ostream& err) {
    // Starts out incomplete, so returning it early, when no working folder could be made, counts
    // as a failed run.
    ReportRun::Played played;
    const std::filesystem::path root = WorkFolder::temporaryRoot(err);
    WorkFolder::removeStale(root);
    const auto workDir = WorkFolder::make(root, err);
    if (!workDir) {
        return played;
    }
    size_t taken = 0;
    bool failed = false;
    // The steady clock keeps the measured time right when the system's clock is set during a long
    // run.
    const auto start = std::chrono::steady_clock::now();
    played.stoppedBy = CampaignPool::play(
        campaigns, workers, workDir->path(), signals,
        [&](size_t index, std::optional<autopilot::CampaignRecord> record) {
            ++taken;
            // Once a record is missing, the flag stays set and no later record is added, so `add`
            // sees an unbroken run of records from the first one on. Campaigns after the gap are
            // still counted in `taken`.
            failed = failed || !record;
            if (!failed) {
                add(index, *record);
            }
        },
        err);
    played.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Both tests are needed: a missing record sets `failed`, while campaigns that were stopped
    // early are never handed over and leave `taken` short of the count.
    played.complete = !failed && taken == campaigns.count;
    return played;
}

} // namespace

bool ReportRun::writeFile(const std::filesystem::path& path, std::ostream& err,
                          const std::function<void(std::ostream&)>& fill) {
    // The text is made in memory first, so an exception from `fill` leaves the file at `path` as
    // it was.
    std::ostringstream text;
    fill(text);
    engine::PosixFileSystemOps ops;
    const auto failure = engine::ReplacedFile::write(ops, path, text.str(), kFileMode);
    if (failure) {
        err << "cannot write " << path.string() << ": cannot " << failure->action << " ("
            << std::generic_category().message(failure->error) << ")\n";
    }
    return !failure;
}

ReportRun::Played ReportRun::playOrEnd(const CampaignPool::Campaigns& campaigns,
                                       const Options& options, const Add& add, std::ostream& err) {
    // Set up before play() makes the working folder, and kept until play() has returned. Ending
    // the process inside play() instead would skip the destructors that clear the folder away.
    const TerminationSignals signals;
    const Played played = play(campaigns, workersOf(options), signals, add, err);
    if (played.stoppedBy) { // the working folder is gone
        TerminationSignals::endBy(played.stoppedBy);
    }
    return played;
}

namespace {

std::filesystem::path executable() {
    // Linux's link to the running program, so the campaigns are played by this same executable. A
    // link that cannot be read throws, which run() turns into exit code 1.
    return std::filesystem::read_symlink("/proc/self/exe");
}

// The whole report in one run.
int whole(const Options& options, const ReportPlan& plan, std::ostream& out, std::ostream& err) {
    const std::filesystem::path& html = *options.report;
    // Checked before any campaign starts, so that a bad name does not cost a whole run.
    // ReportRun::write() checks again afterwards.
    if (!ReportRun::writable(html, err)) {
        return 1;
    }
    BalanceTally tally = plan.tally();
    const ReportRun::Played played = ReportRun::playOrEnd(
        plan.campaigns(executable()), options,
        [&](size_t, const autopilot::CampaignRecord& record) { tally.add(record); }, err);
    // The order matters: an incomplete run stops here and its partial tally is never written.
    if (!played.complete || !ReportRun::write(plan.report(tally), html, err)) {
        return 1;
    }
    out << "report: " << plan.runs << " " << plan.profile << " campaigns (seed " << plan.seed
        << ") in " << played.seconds << " s on " << workersOf(options)
        << " cores: " << html.string() << std::endl;
    return 0;
}

// Whether a merge reads a part of that text; why not goes to err.
bool fitsAMerge(const std::string& text, std::ostream& err) {
    // A part of exactly kMaxBytes still fits. The shift by 20 in the message turns bytes into MiB,
    // so the limit of 2^30 bytes reads as 1024.
    if (text.size() <= ReportPart::kMaxBytes) {
        return true;
    }
    err << "cannot write the report part: its " << (text.size() >> 20)
        << " MiB are more than a merge reads (" << (ReportPart::kMaxBytes >> 20)
        << " MiB); play the report in more shares\n";
    return false;
}

// One share of the report, written as its part beside the page.
int share(const Options& options, const ReportPlan& plan, std::ostream& out, std::ostream& err) {
    // Needs options.shard to be set; report() calls this only when it is.
    const Options::Shard shard = *options.shard;
    const std::filesystem::path part = ReportPart::file(*options.report, shard);
    if (const int error = engine::RegularFile::check(part)) {
        err << "cannot write the report part: " << part.string() << " "
            << engine::RegularFile::describe(error)
            << "; remove it or give --report another name\n";
        return 1;
    }
    CampaignPool::Campaigns campaigns = plan.campaigns(executable());
    const ReportPart::Range range = ReportPart::range(plan.runs, shard);
    // The plan's campaigns span the whole report, so they are narrowed to the share here. The seed
    // and the plan stay those of the whole report: shard 2/4 of 100 runs starts at campaign 25 and
    // plays 25 of them.
    campaigns.first = range.first;
    campaigns.count = range.count;
    // The whole part is held in memory until the campaigns end, which lets its size be checked
    // before anything reaches the disk.
    std::ostringstream text;
    ReportPart::writeHeader({plan, shard}, text);
    const ReportRun::Played played = ReportRun::playOrEnd(
        campaigns, options,
        [&](size_t index, const autopilot::CampaignRecord& record) {
            ReportPart::writeCampaign(index, record, text);
        },
        err);
    const std::string contents = played.complete ? text.str() : std::string{};
    // Evaluated left to right, so the part is written only when it is complete and within the
    // limit.
    if (!played.complete || !fitsAMerge(contents, err) ||
        !ReportRun::writeFile(part, err, [&](std::ostream& o) { o << contents; })) {
        return 1;
    }
    out << "report part: " << range.count << " of " << plan.runs << " " << plan.profile
        << " campaigns (shard " << shard.index << "/" << shard.count << ", seed " << plan.seed
        << ") in " << played.seconds << " s on " << workersOf(options)
        << " cores: " << part.string() << std::endl;
    return 0;
}

int report(const Options& options, std::ostream& out, std::ostream& err) {
    // A merge is taken first, before a seed is drawn or a plan made, so --shard has no effect
    // beside it.
    if (!options.merge.empty()) {
        return ReportMerge::run(options, out, err);
    }
    // Drawn once and kept in the plan, which the final message and the part's header take it from.
    // Separate processes draw separately, so shares get equal plans only when they are given the
    // same --seed.
    const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    const ReportPlan plan = ReportPlan::of(options, seed);
    return options.shard ? share(options, plan, out, err) : whole(options, plan, out, err);
}

} // namespace

// The order is relied on: writable() compares entries 1 to 3 with the page at 0, and write() pairs
// each position with its writer.
std::array<std::filesystem::path, 4> ReportRun::files(const std::filesystem::path& html) {
    return {html, beside(html, ".csv"), beside(html, "-cars.csv"), beside(html, ".json")};
}

bool ReportRun::writable(const std::filesystem::path& html, std::ostream& err) {
    const auto names = files(html);
    // With --report r.csv the table's name is r.csv too, and one file would replace the other.
    // R.CSV is refused as well, and the message suggests R.html.
    for (size_t i = 1; i < names.size(); ++i) {
        if (sameName(names[i], html)) {
            err << "--report " << html.string() << ": the report writes " << names[1].string()
                << ", " << names[2].string() << " and " << names[3].string()
                << " beside its page, and one of them would be the page itself; give the page "
                   "another name, such as "
                << beside(html, ".html").string() << "\n";
            return false;
        }
    }
    for (const auto& name : names) {
        if (const int error = engine::RegularFile::check(name)) {
            err << "cannot write the report: " << name.string() << " "
                << engine::RegularFile::describe(error)
                << "; remove it or give --report another name\n";
            return false;
        }
    }
    return true;
}

bool ReportRun::write(const BalanceReport& report, const std::filesystem::path& html,
                      std::ostream& err) {
    // The names may have changed while the campaigns played, so they are checked again just before
    // writing.
    if (!writable(html, err)) {
        return false;
    }
    const auto names = files(html);
    bool ok = writeFile(names[0], err, [&](std::ostream& out) { ReportHtml::write(report, out); });
    // writeFile() stands before `ok` in the && so that it runs even after an earlier file failed.
    // Each file is tried and each failure is reported; turning the operands round would skip the
    // rest.
    ok =
        writeFile(names[1], err, [&](std::ostream& out) { ReportFiles::levelsCsv(report, out); }) &&
        ok;
    ok = writeFile(names[2], err, [&](std::ostream& out) { ReportFiles::carsCsv(report, out); }) &&
         ok;
    ok = writeFile(names[3], err, [&](std::ostream& out) { ReportFiles::json(report, out); }) && ok;
    return ok;
}

int ReportRun::run(const Options& options, std::ostream& out, std::ostream& err) {
    // Exceptions from any of the modes end here as a message and exit code 1, after unwinding has
    // run the destructors.
    try {
        return options.compare.empty() ? report(options, out, err)
                                       : CompareRun::run(options, out, err);
    } catch (const std::exception& e) { // the working folder has been removed on the way out
        err << "the report stopped: " << e.what() << "\n";
        return 1;
    }
}

} // namespace app::balance
