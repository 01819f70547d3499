#pragma once
// A mutable static that knows its initial value. It registers itself with ProcessStatics,
// which gives it that value back on a fresh start. A class value (a container, a smart
// pointer, a record) is used as itself; a number, enum or pointer reads and is assigned as
// its value, and a pointer is followed with ->. value() gives the value itself, for a call
// that deduces types (std::max) or to move it out.
//
//   static inline engine::ProcessStatic<float> m_speedCur{0.0f};
//   static inline engine::ProcessStatic<std::vector<Car*>> ml_cars;      // starts empty
//   static inline engine::ProcessStatic<std::unique_ptr<Sink>> s_sink; // starts null
#include "engine/base/ProcessStatics.h"

#include <concepts>
#include <cstddef>
#include <ranges>
#include <type_traits>
#include <utility>

namespace engine {

namespace process_static {

// Whether two values can really be compared: a container or pair only when its parts can.
template <class T> struct Comparable : std::bool_constant<std::equality_comparable<T>> {};
template <class A, class B>
struct Comparable<std::pair<A, B>>
    : std::bool_constant<Comparable<std::remove_const_t<A>>::value && Comparable<B>::value> {};
template <std::ranges::range T>
requires(!std::is_array_v<T>) struct Comparable<T>
    : std::bool_constant<std::equality_comparable<T> &&
                         Comparable<std::remove_cvref_t<std::ranges::range_value_t<T>>>::value> {
};

template <class T> bool same(const T& a, const T& b) {
    if constexpr (Comparable<T>::value) {
        return a == b;
    } else if constexpr (std::ranges::sized_range<const T>) {
        return std::ranges::size(a) == std::ranges::size(b);
    } else if constexpr (requires { a == nullptr; }) {
        return (a == nullptr) == (b == nullptr);
    } else {
        return true;
    }
}

// A class value is the holder's base, so its own members and operators serve.
template <class T> class ClassStorage : public T {
protected:
    template <class... Args>
    explicit ClassStorage(Args&&... args) : T(std::forward<Args>(args)...) {}
    T& stored() { return *this; }
    const T& stored() const { return *this; }

public:
    T& value() { return *this; }
    const T& value() const { return *this; }
};

// Any other value is a member that the holder converts to.
template <class T> class ValueStorage {
public:
    T& value() { return m_value; }
    const T& value() const { return m_value; }
    operator T&() { return m_value; }
    operator const T&() const { return m_value; }
    T operator->() const requires std::is_pointer_v<T> { return m_value; }
    template <class U> ValueStorage& operator+=(const U& other) {
        m_value += other;
        return *this;
    }
    template <class U> ValueStorage& operator-=(const U& other) {
        m_value -= other;
        return *this;
    }
    template <class U> ValueStorage& operator*=(const U& other) {
        m_value *= other;
        return *this;
    }
    template <class U> ValueStorage& operator/=(const U& other) {
        m_value /= other;
        return *this;
    }
    ValueStorage& operator++() {
        ++m_value;
        return *this;
    }
    ValueStorage& operator--() {
        --m_value;
        return *this;
    }
    T operator++(int) { return m_value++; }
    T operator--(int) { return m_value--; }

protected:
    explicit ValueStorage(const T& value) : m_value(value) {}
    T& stored() { return m_value; }
    const T& stored() const { return m_value; }

private:
    T m_value;
};

template <class T>
using Storage =
    std::conditional_t<std::is_class_v<T> && !std::is_final_v<T>, ClassStorage<T>, ValueStorage<T>>;

} // namespace process_static

template <class T>
class ProcessStatic final : public ProcessStatics::Entry, public process_static::Storage<T> {
    using Storage = process_static::Storage<T>;
    // A value that cannot be copied (a unique_ptr, say) starts, and restarts, as T{}.
    static constexpr bool kKeepsInitial = std::is_copy_constructible_v<T>;

public:
    // Not explicit: a static member may be declared without an initialiser.
    ProcessStatic(SourcePlace where = SourcePlace::here())
        : Entry(&restoreEntry, &entryHasInitialValue, where), Storage(T{}), m_initial{} {}
    explicit ProcessStatic(const T& initial,
                           SourcePlace where = SourcePlace::here()) requires kKeepsInitial
        : Entry(&restoreEntry, &entryHasInitialValue, where),
          Storage(initial),
          m_initial(initial) {}

    ProcessStatic& operator=(T value) {
        Storage::stored() = std::move(value);
        return *this;
    }
    ProcessStatic& operator=(const ProcessStatic& other) {
        Storage::stored() = other.stored();
        return *this;
    }

private:
    void restoreValue() {
        if constexpr (kKeepsInitial) {
            Storage::stored() = m_initial;
        } else {
            Storage::stored() = T{};
        }
    }
    bool valueIsInitial() const {
        if constexpr (kKeepsInitial) {
            return process_static::same(Storage::stored(), m_initial);
        } else {
            return process_static::same(Storage::stored(), T{});
        }
    }

    static void restoreEntry(Entry& entry) { static_cast<ProcessStatic&>(entry).restoreValue(); }
    static bool entryHasInitialValue(const Entry& entry) {
        return static_cast<const ProcessStatic&>(entry).valueIsInitial();
    }

    [[no_unique_address]] std::conditional_t<kKeepsInitial, T, std::nullptr_t> m_initial;
};

} // namespace engine
