#pragma once
// The process's analytics event logger: named events with none, one or several typed
// parameters, handed to the installed sink. Without a sink, events are dropped.
// It logs exactly what it is given, so callers never pass secrets. The event handed to the
// sink is built in storage kept from one event to the next.
#include "engine/base/ProcessStatic.h"
#include "platform/analytics/Event.h"
#include "platform/analytics/EventSink.h"

#include <initializer_list>
#include <memory>
#include <string_view>

namespace platform::analytics {

class EventLogger {
public:
    EventLogger() = delete;

    static void setSink(std::shared_ptr<EventSink> sink);
    static void logEvent(std::string_view name, std::initializer_list<Parameter> parameters = {});

private:
    static inline engine::ProcessStatic<std::shared_ptr<EventSink>> s_sink;
    static inline engine::ProcessStatic<Event> s_event; // the one handed on, storage kept
};

} // namespace platform::analytics
