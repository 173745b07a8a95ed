#pragma once

#include <cstddef>
#include <deque>
#include <iterator>
#include <utility>
#include <vector>

namespace ve {

// What happened, oldest first, for tests and the driver to read back. A game left running for days must
// not grow without bound, so past `capacity` the oldest entries are dropped; positions count every entry
// ever added, so a reader's cursor stays right across drops. Not locked: the owner locks.
template <typename T>
class History {
public:
    explicit History(std::size_t capacity) : m_capacity(capacity == 0 ? 1 : capacity) {}

    void push(T entry) {
        m_entries.push_back(std::move(entry));
        if (m_entries.size() > m_capacity) {
            m_entries.pop_front();
            ++m_dropped;
        }
    }

    std::vector<T> all() const { return {m_entries.begin(), m_entries.end()}; }

    // Everything kept; the history starts over empty (positions go on counting).
    std::vector<T> take() {
        std::vector<T> out(std::make_move_iterator(m_entries.begin()), std::make_move_iterator(m_entries.end()));
        m_dropped += m_entries.size();
        m_entries.clear();
        return out;
    }

    // Entries added after position `cursor` that are still kept; moves the cursor to the end.
    std::vector<T> since(std::size_t& cursor) const {
        std::size_t first = cursor < m_dropped ? 0 : cursor - m_dropped;
        std::vector<T> out;
        for (std::size_t i = first; i < m_entries.size(); ++i)
            out.push_back(m_entries[i]);
        cursor = count();
        return out;
    }

    // Entries ever added: a cursor for since().
    std::size_t count() const { return m_dropped + m_entries.size(); }
    std::size_t size() const { return m_entries.size(); }
    std::size_t capacity() const { return m_capacity; }

private:
    std::size_t m_capacity;
    std::size_t m_dropped = 0;
    std::deque<T> m_entries;
};

} // namespace ve
