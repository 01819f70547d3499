#pragma once
// Where logged analytics events go: a file of JSON lines, or memory in tests.
#include "platform/analytics/Event.h"

namespace platform::analytics {

class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void write(const Event& event) = 0;
};

} // namespace platform::analytics
