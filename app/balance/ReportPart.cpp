/*
 * Writes and reads the text form of one shard's campaigns: a line naming the format, six "key
 * value" lines, then for each campaign an index line and its record up to an end line. Reading
 * loads the whole file, walks it with Lines and stops at the first problem, which Refusal reports.
 * headerOf() has to run first, as it leaves Lines at the first campaign line. From the header,
 * range() then tells which campaigns must follow, and they are accepted only in that order and
 * with the seeds the plan gives them.
 */
#include "app/balance/ReportPart.h"

#include "app/autopilot/AutopilotProfile.h"
#include "app/balance/CampaignPool.h"
#include "engine/storage/RegularFile.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace app::balance {

namespace {

namespace fs = std::filesystem;
using autopilot::CampaignRecord;

// Compared as a whole line, so a part that begins with another number at the end is refused before
// its fields are looked at.
constexpr std::string_view kFirstLine = "crystalroad report part 1";
constexpr std::string_view kCampaign = "campaign ";
// The trailing space belongs to the match: a line "ended" does not close a record.
constexpr std::string_view kRecordEnd = "end ";

// The number must fill the text. For "12x" from_chars stops at the "x", so the result is false
// although value already holds 12; use value only after true. Empty text, a leading blank or plus
// sign, and a number too large for T fail as well.
template <class T> bool wholeNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

// The lines of a part's text, counted from 1.
class Lines {
public:
    explicit Lines(std::string_view text) : m_rest(text) {}

    // The line is a view into the text given to the constructor, which must outlive it. A blank
    // line in the middle is returned as an empty one, but a newline at the very end adds no
    // further line. When nothing is left, the count stays at the last line read.
    bool next(std::string_view& line) {
        if (m_rest.empty()) {
            return false;
        }
        const size_t end = m_rest.find('\n');
        // Without another newline end is npos, so substr takes the rest and a last line needs no
        // newline.
        line = m_rest.substr(0, end);
        m_rest = end == std::string_view::npos ? std::string_view{} : m_rest.substr(end + 1);
        ++m_number;
        return true;
    }
    size_t number() const { return m_number; }

private:
    std::string_view m_rest;
    size_t m_number = 0;
};

// Says why a part is refused, with its name.
class Refusal {
public:
    Refusal(const fs::path& path, std::ostream& err) : m_path(path), m_err(err) {}

    // The result is false so that a caller can report and fail in one return statement; functions
    // that return an optional have to return nullopt themselves.
    bool operator()(const std::string& why) const {
        m_err << "cannot merge " << m_path.string() << ": " << why << "\n";
        return false;
    }
    bool atLine(size_t line, const std::string& why) const {
        return (*this)("line " + std::to_string(line) + ": " + why);
    }

private:
    // Both members are references, so the path and the stream must outlive the refusal.
    const fs::path& m_path;
    std::ostream& m_err;
};

bool readPart(const fs::path& path, std::string& text, const Refusal& refuse) {
    std::error_code ignored;
    int error = 0;
    // symlink_status does not follow links, so a link is not measured here; it goes to the next
    // branch, where RegularFile::read gets the same limit.
    if (fs::is_regular_file(fs::symlink_status(path, ignored)) &&
        fs::file_size(path, ignored) > ReportPart::kMaxBytes) {
        error = EFBIG; // refused before reading: it could only be read up to the limit
    } else if (fs::exists(fs::symlink_status(path, ignored))) {
        error = engine::RegularFile::read(path, ReportPart::kMaxBytes, text);
    } else {
        error = ENOENT;
    }
    if (error == EFBIG) {
        return refuse(engine::RegularFile::describe(error) + " (a part holds at most " +
                      std::to_string(ReportPart::kMaxBytes >> 20) + " MiB)");
    }
    return error ? refuse(error == ENOENT ? "there is no such file"
                                          : engine::RegularFile::describe(error))
                 : true;
}

// The value of the next line, which must be "key value".
bool field(Lines& lines, std::string_view key, std::string_view& value, const Refusal& refuse) {
    std::string_view line;
    // The value may not be empty: for key "seed" the line "seed 7" has 6 characters and passes,
    // while "seed " has 5 and is refused. The size is tested before the character after the key is
    // read.
    if (!lines.next(line) || !line.starts_with(key) || line.size() <= key.size() + 1 ||
        line[key.size()] != ' ') {
        return refuse.atLine(lines.number(), "expected \"" + std::string(key) + " ...\"");
    }
    value = line.substr(key.size() + 1);
    return true;
}

// A whole number field: false, and refused, when the line is not "key N" with N in range.
template <class T>
bool numberField(Lines& lines, std::string_view key, T low, T high, T& value,
                 const Refusal& refuse) {
    std::string_view text;
    if (!field(lines, key, text, refuse)) {
        return false;
    }
    // The bounds are inclusive. They are tested after parsing, so value may hold a number out of
    // range when false is returned.
    if (!wholeNumber(text, value) || value < low || value > high) {
        return refuse.atLine(lines.number(), std::string(key) + " must be a whole number from " +
                                                 std::to_string(low) + " to " +
                                                 std::to_string(high));
    }
    return true;
}

bool planFields(Lines& lines, ReportPlan& plan, const Refusal& refuse) {
    std::string_view value;
    if (!field(lines, "profile", value, refuse)) {
        return false;
    }
    plan.profile = value;
    if (!autopilot::AutopilotProfile::named(plan.profile)) {
        return refuse.atLine(lines.number(), "no such player profile");
    }
    // The fields are read in the order writeHeader() writes them, and the chain stops at the first
    // refusal, so one problem gives one message.
    if (!numberField(lines, "seed", uint64_t{0}, UINT64_MAX, plan.seed, refuse) ||
        !numberField(lines, "runs", size_t{1}, static_cast<size_t>(Options::kMaxRuns), plan.runs,
                     refuse) ||
        !field(lines, "races", value, refuse)) {
        return false;
    }
    int races = 0;
    // "none" is let through unparsed and becomes an empty optional below, which keeps it distinct
    // from a limit of 0, which is refused.
    if (value != "none" && (!wholeNumber(value, races) || races < 1)) {
        return refuse.atLine(lines.number(), "races must be none or a whole number above 0");
    }
    plan.races = value == "none" ? std::nullopt : std::optional(races);
    return true;
}

// "none", or the tuning's digest (16 hexadecimal digits) and its file.
bool tuningOf(std::string_view text, ReportPlan& plan) {
    if (text == "none") {
        return true;
    }
    constexpr size_t kDigits = 16;
    const std::string_view digest = text.substr(0, kDigits);
    // The shortest valid text is 16 digits, a space and one character of path, 18 in all. The
    // length is tested first, so that the character at index 16 exists.
    if (text.size() < kDigits + 2 || text[kDigits] != ' ' ||
        digest.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
        return false;
    }
    plan.tuningDigest = digest;
    // What follows the first space is the path, so a file name may itself contain spaces.
    plan.tuning = fs::path(text.substr(kDigits + 1));
    return true;
}

std::optional<ReportPart::Header> headerOf(Lines& lines, const Refusal& refuse) {
    std::string_view line;
    if (!lines.next(line) || line != kFirstLine) {
        refuse.atLine(1, "not a report part (it begins \"" + std::string(kFirstLine) +
                             "\" as --shard writes it)");
        return std::nullopt;
    }
    ReportPart::Header header;
    std::string_view value;
    if (!planFields(lines, header.plan, refuse) || !field(lines, "shard", value, refuse)) {
        return std::nullopt;
    }
    const auto shard = Options::Shard::of(std::string(value));
    if (!shard) {
        refuse.atLine(lines.number(), "the shard must be K/N with 1 <= K <= N");
        return std::nullopt;
    }
    header.shard = *shard;
    if (!field(lines, "tuning", value, refuse)) {
        return std::nullopt;
    }
    if (!tuningOf(value, header.plan)) {
        refuse.atLine(lines.number(), "the tuning must be none or its digest and file");
        return std::nullopt;
    }
    // The header holds its own copies of the values, so it stays valid after the text it was read
    // from is gone.
    return header;
}

// Why a campaign line is not the next one the share needs.
std::string unexpected(size_t index, size_t next, const ReportPart::Header& header) {
    const ReportPart::Range range = ReportPart::range(header.plan.runs, header.shard);
    const std::string share =
        "shard " + std::to_string(header.shard.index) + "/" + std::to_string(header.shard.count) +
        (range.count ? " plays campaigns " + std::to_string(range.first) + " to " +
                           std::to_string(range.first + range.count - 1)
                     : " plays none");
    // Tested first, since a full share makes whatever campaign follows one too many. With
    // campaigns 3 to 5 and next at 6, a second "campaign 5" is reported as too many and not as a
    // repeat. Before that point, a lower index is a repeat and a higher one means that next was
    // skipped.
    if (next == range.first + range.count) {
        return "campaign " + std::to_string(index) + " is one too many (" + share + ")";
    }
    if (index < next) {
        return "campaign " + std::to_string(index) + " again or out of order";
    }
    return "campaign " + std::to_string(next) + " is missing (" + share + ")";
}

// Reads one campaign's record, from the line after its campaign line up to its end line.
std::optional<CampaignRecord> recordOf(Lines& lines, size_t index, const ReportPlan& plan,
                                       const Refusal& refuse) {
    // The campaign line has been consumed already, so the record starts one line later; the number
    // is kept for the messages.
    const size_t first = lines.number() + 1;
    std::string text;
    std::string_view line;
    bool ended = false;
    while (!ended && lines.next(line)) {
        text.append(line).push_back('\n');
        // The end line is added to the text before the loop stops, so CampaignRecord::read gets to
        // see it too.
        ended = line.starts_with(kRecordEnd);
    }
    const std::string where =
        "lines " + std::to_string(first) + " to " + std::to_string(lines.number());
    std::istringstream in(text);
    const auto record = ended ? CampaignRecord::read(in) : std::nullopt;
    // This branch falls through to the return below, where the record is empty, so the caller sees
    // a failure.
    if (!record) {
        refuse(where + ": the record of campaign " + std::to_string(index) +
               (ended ? " is not a whole campaign record" : " has no end line"));
    } else if (record->seed != CampaignPool::seedOf(plan.seed, index)) {
        // The seed follows from the plan's seed and the campaign's index, so a record filed under
        // the wrong index or taken from another report is caught even when it is well formed.
        refuse(where + ": the record of campaign " + std::to_string(index) +
               " has another seed than that campaign of this report");
        return std::nullopt;
    }
    return record;
}

} // namespace

ReportPart::Range ReportPart::range(size_t runs, Options::Shard shard) {
    // Shares are cut at runs * k / count, rounded down, so they join without gap or overlap and
    // differ by at most one campaign. 10 runs in 3 shards give edges 0, 3, 6 and 10: campaigns 0
    // to 2, 3 to 5 and 6 to 9. With 2 runs in 3 shards the first share is empty. Multiplying
    // before dividing, in 64 bits, keeps the last edge exactly at runs.
    const auto edge = [&](int k) {
        return static_cast<size_t>(static_cast<uint64_t>(runs) * static_cast<uint64_t>(k) /
                                   static_cast<uint64_t>(shard.count));
    };
    return {edge(shard.index - 1), edge(shard.index) - edge(shard.index - 1)};
}

fs::path ReportPart::file(const fs::path& html, Options::Shard shard) {
    fs::path path = html;
    // The extension is dropped first, then += appends without a separator: "out/r.html" for shard
    // 2/3 becomes "out/r-2-of-3.part" in the same directory.
    path.replace_extension();
    path += "-" + std::to_string(shard.index) + "-of-" + std::to_string(shard.count) + ".part";
    return path;
}

void ReportPart::writeHeader(const Header& header, std::ostream& out) {
    const ReportPlan& plan = header.plan;
    // Field order and wording must match what headerOf() expects, since it reads line by line and
    // does not search for keys.
    out << kFirstLine << "\nprofile " << plan.profile << "\nseed " << plan.seed << "\nruns "
        << plan.runs << "\nraces " << (plan.races ? std::to_string(*plan.races) : "none")
        << "\nshard " << header.shard.index << "/" << header.shard.count << "\ntuning "
        << plan.tuningDigest;
    if (plan.tuning) {
        out << " " << plan.tuning->string();
    }
    out << "\n";
}

void ReportPart::writeCampaign(size_t index, const CampaignRecord& record, std::ostream& out) {
    // The index is the campaign's place in the whole report, not in the share; campaigns() starts
    // counting from the share's first index.
    out << kCampaign << index << "\n";
    record.write(out);
}

std::optional<ReportPart::Header> ReportPart::header(const fs::path& path, std::ostream& err) {
    const Refusal refuse(path, err);
    std::string text;
    if (!readPart(path, text, refuse)) {
        return std::nullopt;
    }
    Lines lines(text);
    // Only the header is judged here; damage in the campaigns shows up later, in campaigns().
    return headerOf(lines, refuse);
}

bool ReportPart::campaigns(const fs::path& path, const Header& header,
                           const std::function<void(const CampaignRecord&)>& take,
                           std::ostream& err) {
    const Refusal refuse(path, err);
    std::string text;
    if (!readPart(path, text, refuse)) {
        return false;
    }
    Lines lines(text);
    const auto found = headerOf(lines, refuse);
    if (!found) {
        return false;
    }
    // The caller planned the merge from an earlier reading of the same file, so a part replaced in
    // between must not slip in under the old header.
    if (*found != header) {
        return refuse("its header changed while the parts were read");
    }
    const Range share = range(header.plan.runs, header.shard);
    size_t next = share.first;
    for (std::string_view line; lines.next(line);) {
        size_t index = 0;
        if (!line.starts_with(kCampaign) || !wholeNumber(line.substr(kCampaign.size()), index)) {
            return refuse.atLine(lines.number(), "expected \"campaign N\"");
        }
        // The second test stops a campaign past the end of the share even though its index is the
        // expected next one. It also refuses a campaign line in a part whose share is empty.
        if (index != next || next == share.first + share.count) {
            return refuse.atLine(lines.number(), unexpected(index, next, header));
        }
        const auto record = recordOf(lines, index, header.plan, refuse);
        if (!record) {
            return false;
        }
        // Called before the rest of the part is checked, so after a false result the caller must
        // discard what it has been given.
        take(*record);
        ++next;
    }
    // A part may break off cleanly between two records, which only this count reveals. For
    // campaigns 3 to 5 with 3 and 4 read, next is 5 and 6 - 5 = 1 is reported missing. An empty
    // share is complete with its header alone.
    return next == share.first + share.count ||
           refuse("the part ends before campaign " + std::to_string(next) + " (" +
                  std::to_string(share.first + share.count - next) + " of its campaigns missing)");
}

} // namespace app::balance
