#pragma once
// The process's mutable state and its fresh start. Every mutable static of the engine and
// the game is a ProcessStatic, which registers itself here; startFresh() gives each its
// initial value back and seeds the random generator, as a new process would, so every
// run and every test starts from the same state.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Where something is written in the source: the place that calls here(), when here() is a
// default argument (as std::source_location::current() would give, which not every
// standard library we build with has).
struct SourcePlace {
    const char* file;
    uint_least32_t line;

    static constexpr SourcePlace here(const char* file = __builtin_FILE(),
                                      uint_least32_t line = __builtin_LINE()) {
        return {file, line};
    }
};

class ProcessStatics {
public:
    // One registered static: restores its initial value and tells whether it has it.
    // No virtual functions and nothing to destroy: a static of plain value stays readable
    // while other statics are destroyed at exit.
    class Entry {
    public:
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        void restore() { m_restore(*this); }
        // False only when the value can be compared and differs from the initial one.
        bool hasInitialValue() const { return m_hasInitialValue(*this); }
        // Where the static is declared, "file:line".
        std::string where() const;

    protected:
        using Restore = void (*)(Entry&);
        using HasInitialValue = bool (*)(const Entry&);
        Entry(Restore restore, HasInitialValue hasInitialValue, const SourcePlace& where);
        ~Entry() = default;

    private:
        Restore m_restore;
        HasInitialValue m_hasInitialValue;
        const char* m_file;
        uint_least32_t m_line;
    };

    // Every static back to its initial value, an empty main-thread queue and log capture,
    // the random generator on that seed.
    static void startFresh(uint64_t seed);
    // Every registered static back to its initial value.
    static void resetAll();
    static const std::vector<Entry*>& entries();

private:
    static std::vector<Entry*>& registered();
};

} // namespace engine
