#include "platform/analytics/EventLogger.h"

namespace platform::analytics {

void EventLogger::setSink(std::shared_ptr<EventSink> sink) {
    s_sink = std::move(sink);
}

void EventLogger::logEvent(std::string name, std::vector<Parameter> parameters) {
    if (s_sink) {
        s_sink->write(Event{std::move(name), std::move(parameters)});
    }
}

} // namespace platform::analytics
