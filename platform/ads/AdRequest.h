#pragma once
// One ad request: what the network is asked for with every load. Built with its
// Builder; the child-directed tag asks for child-directed treatment of the request.
#include <optional>

namespace platform::ads {

class AdRequest {
public:
    class Builder {
    public:
        Builder& tagForChildDirectedTreatment(bool childDirected);
        AdRequest build() const;

    private:
        std::optional<bool> m_childDirected;
    };

    // Empty when the request leaves the tag unset.
    std::optional<bool> childDirected() const { return m_childDirected; }

private:
    std::optional<bool> m_childDirected;
};

} // namespace platform::ads
