#pragma once
// One share of a balancing report played on its own (--shard K/N), as its part file: the
// report's plan and the share, then each of the share's campaigns as its index and its
// whole record, so that the parts of every share make the very report one run makes.
//
//   crystalroad report part 1
//   profile casual
//   seed 1
//   runs 100
//   races none            (or the race limit)
//   shard 2/4
//   tuning none           (or the tuning file's digest and name)
//   campaign 25
//   seed value=...        (campaign 25's record, up to its end line)
//   end reason=done level=60
//   campaign 26
//   ...
#include "app/Options.h"
#include "app/autopilot/CampaignRecord.h"
#include "app/balance/ReportPlan.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

namespace app::balance {

class ReportPart {
public:
    struct Header {
        ReportPlan plan;
        Options::Shard shard;
        bool operator==(const Header&) const = default;
    };
    // The campaigns of one share: the indices from first on.
    struct Range {
        size_t first = 0;
        size_t count = 0;
    };
    // The most a part file may hold (a share of many thousand long campaigns).
    static constexpr size_t kMaxBytes = size_t{1} << 30;

    // The share's campaigns among the report's runs: N shares of nearly equal size, in order.
    static Range range(size_t runs, Options::Shard shard);
    // The part file of a share of the report whose page is `html`: FILE-K-of-N.part.
    static std::filesystem::path file(const std::filesystem::path& html, Options::Shard shard);

    static void writeHeader(const Header& header, std::ostream& out);
    static void writeCampaign(size_t index, const autopilot::CampaignRecord& record,
                              std::ostream& out);

    // The header of the part at `path`; empty when the file cannot be read or does not begin
    // as a part (why, with the file's name and the line, goes to err).
    static std::optional<Header> header(const std::filesystem::path& path, std::ostream& err);
    // Hands the part's records to `take` in index order. False (why, with the file's name and
    // the line, goes to err) unless the part still has that header and holds every campaign
    // of its share once and nothing else, each a whole record with its campaign's seed.
    static bool campaigns(const std::filesystem::path& path, const Header& header,
                          const std::function<void(const autopilot::CampaignRecord&)>& take,
                          std::ostream& err);
};

} // namespace app::balance
