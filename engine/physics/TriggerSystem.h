#pragma once
// 2D trigger boxes and their contacts. Once per frame every pair of boxes (enabled, on
// objects active in the hierarchy, at least one a trigger, on two different objects) is
// tested; a pair that overlaps now and did not in the last test is a contact. It is
// delivered as onTriggerEnter2D(other collider) to every active, enabled component of
// both objects, in the order the boxes were created. A pair that stops overlapping, or
// whose box was inactive or disabled in a test, makes a new contact when it overlaps again.
// A frame costs about the active boxes plus their overlaps (see detail/TriggerContacts).
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class Collider2D;
class TriggerContacts;

class TriggerSystem {
public:
    TriggerSystem();
    ~TriggerSystem();
    TriggerSystem(const TriggerSystem&) = delete;
    TriggerSystem& operator=(const TriggerSystem&) = delete;

    // Returns the box's creation serial, which orders its pairs.
    uint64_t add(Collider2D& collider);
    void remove(Collider2D& collider);
    // The box became, or stopped being, active and enabled.
    void activityChanged(Collider2D& collider);
    // Reports the pairs that started to overlap since the last call.
    void dispatchContacts();

    // Pairs that overlapped in the last test.
    size_t touchingCount() const;

private:
    std::unique_ptr<TriggerContacts> m_contacts;
};

} // namespace engine
