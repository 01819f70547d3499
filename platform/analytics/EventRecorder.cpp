/*
 * Stores a copy of each event, since the logger reuses its own.
 */
#include "platform/analytics/EventRecorder.h"

namespace platform::analytics {

void EventRecorder::write(const Event& event) {
    m_events.push_back(event);
}

void EventRecorder::clear() {
    m_events.clear();
}

} // namespace platform::analytics
