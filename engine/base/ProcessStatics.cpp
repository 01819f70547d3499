/*
 * Keeps a list of entries that add themselves while being constructed, and restores them by
 * walking it. Nothing takes an entry out again, so each must outlive the last reset.
 */
#include "engine/base/ProcessStatics.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Random.h"

namespace engine {

ProcessStatics::Entry::Entry(Restore restore, HasInitialValue hasInitialValue,
                             const SourcePlace& where)
    : m_restore(restore), m_hasInitialValue(hasInitialValue), m_file(where.file),
      m_line(where.line) {
    registered().push_back(this);
}

std::string ProcessStatics::Entry::where() const {
    return std::string(m_file) + ":" + std::to_string(m_line);
}

std::vector<ProcessStatics::Entry*>& ProcessStatics::registered() {
    // Local to the function, so it exists before the first entry registers, whichever source
    // file's statics come first.
    static std::vector<Entry*> list; // filled while statics are constructed, never reset
    return list;
}

const std::vector<ProcessStatics::Entry*>& ProcessStatics::entries() {
    return registered();
}

void ProcessStatics::resetAll() {
    for (Entry* entry : registered()) {
        entry->restore();
    }
}

void ProcessStatics::startFresh(uint64_t seed) {
    MainThreadQueue::clear();
    resetAll();
    Log::clearCapture();
    // Must follow resetAll(), which puts the generator, itself a registered static, back to its
    // built-in seed.
    Random::seed(seed);
}

} // namespace engine
