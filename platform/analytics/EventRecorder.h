#pragma once
// Keeps every logged event in memory, in order, so tests can read them back.
#include "platform/analytics/EventSink.h"

#include <vector>

namespace platform::analytics {

class EventRecorder : public EventSink {
public:
    void write(const Event& event) override;
    const std::vector<Event>& events() const { return m_events; }
    void clear();

private:
    std::vector<Event> m_events;
};

} // namespace platform::analytics
