#pragma once
// The process's analytics event logger: named events with none, one or several typed
// parameters, handed to the installed sink. Without a sink, events are dropped.
// It logs exactly what it is given, so callers never pass secrets.
#include "engine/base/ProcessStatic.h"
#include "platform/analytics/Event.h"
#include "platform/analytics/EventSink.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::analytics {

class EventLogger {
public:
    EventLogger() = delete;

    static void setSink(std::shared_ptr<EventSink> sink);
    static void logEvent(std::string name, std::vector<Parameter> parameters = {});

private:
    static inline engine::ProcessStatic<std::shared_ptr<EventSink>> s_sink;
};

} // namespace platform::analytics
