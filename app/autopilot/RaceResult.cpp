/*
 * Builds the text of a race result; the record line begins with the whole summary, so a change to
 * writeSummary() shows in both.
 */
#include "app/autopilot/RaceResult.h"

#include <sstream>

namespace app::autopilot {

std::string RaceResult::summary() const {
    std::ostringstream line;
    writeSummary(line);
    return line.str();
}

void RaceResult::writeSummary(std::ostream& out) const {
    out << "race level=" << level << " result=" << (win ? "win" : "lose") << " stars=" << stars
        << " crystals=" << crystals << " frames=" << frames;
}

std::string RaceResult::recordLine() const {
    std::ostringstream line;
    line << summary() << " car=" << car << " lives=" << lives << " crashes=" << crashes
         << " owned=";
    // The comma precedes each amount but the first, so 3, 0 and 5 print as 3,0,5.
    for (size_t i = 0; i < owned.size(); ++i) {
        line << (i ? "," : "") << owned[i];
    }
    line << " next=" << nextCarPrice;
    return line.str();
}

} // namespace app::autopilot
