/*
 * Collects the request's options in a builder and copies them into a new request on each build.
 */
#include "platform/ads/AdRequest.h"

namespace platform::ads {

AdRequest::Builder& AdRequest::Builder::tagForChildDirectedTreatment(bool childDirected) {
    m_childDirected = childDirected;
    return *this;
}

AdRequest AdRequest::Builder::build() const {
    AdRequest request;
    request.m_childDirected = m_childDirected;
    return request;
}

} // namespace platform::ads
