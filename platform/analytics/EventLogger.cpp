/*
 * Copies each call into one reused static event and hands it to the sink, which must copy whatever
 * it keeps.
 */
#include "platform/analytics/EventLogger.h"

namespace platform::analytics {

void EventLogger::setSink(std::shared_ptr<EventSink> sink) {
    s_sink = std::move(sink);
}

void EventLogger::logEvent(std::string_view name, std::initializer_list<Parameter> parameters) {
    if (s_sink) {
        s_event.name.assign(name);
        s_event.parameters.assign(parameters.begin(), parameters.end());
        s_sink->write(s_event);
    }
}

} // namespace platform::analytics
