#pragma once
// A growable list of plain values that holds its first N entries inside itself: most variables
// of a large model are in one or two constraints, and a heap block for each of their short
// lists cost more than the entries (an allocation, its header, and a cache miss to reach it).
// Only for trivially copyable entries (pointers and small records), moved with memmove.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace GFCLib {

template <typename T, std::uint32_t N> class SmallList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    static_assert(N >= 1);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    SmallList() = default;
    SmallList(const SmallList&) = delete;
    SmallList& operator=(const SmallList&) = delete;
    ~SmallList() {
        if (OnHeap()) std::free(m_data);
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t capacity() const { return m_capacity; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T& operator[](std::size_t k) { return m_data[k]; }
    const T& operator[](std::size_t k) const { return m_data[k]; }
    T& front() { return m_data[0]; }
    T& back() { return m_data[m_size - 1]; }
    const T& back() const { return m_data[m_size - 1]; }
    // Whether the entries are in a heap block of their own (for tests of the layout).
    bool OnHeap() const { return m_data != m_inline; }

    void push_back(const T& value) {
        if (m_size == m_capacity) Grow();
        m_data[m_size++] = value;
    }
    // Inserts before `at`; returns where the value went.
    T* insert(const T* at, const T& value) {
        const std::size_t k = static_cast<std::size_t>(at - m_data);
        const T copy = value; // value may be an entry of this list
        if (m_size == m_capacity) Grow();
        std::memmove(static_cast<void*>(m_data + k + 1), m_data + k, (m_size - k) * sizeof(T));
        m_data[k] = copy;
        ++m_size;
        return m_data + k;
    }
    // Removes the entry at `at`; returns the position of the one after it.
    T* erase(const T* at) {
        const std::size_t k = static_cast<std::size_t>(at - m_data);
        std::memmove(static_cast<void*>(m_data + k), m_data + k + 1, (m_size - k - 1) * sizeof(T));
        --m_size;
        return m_data + k;
    }
    void clear() { m_size = 0; }

private:
    void Grow() {
        const std::uint32_t capacity = m_capacity * 2;
        auto* grown = static_cast<T*>(std::malloc(static_cast<std::size_t>(capacity) * sizeof(T)));
        if (grown == nullptr) throw std::bad_alloc();
        std::memcpy(static_cast<void*>(grown), m_data, m_size * sizeof(T));
        if (OnHeap()) std::free(m_data);
        m_data = grown;
        m_capacity = capacity;
    }

    T* m_data = m_inline;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = N;
    T m_inline[N];
};

} // namespace GFCLib
