#pragma once

#include <cstdint>
#include <utility>

namespace ve {

// Intrusive reference count: a node's parent, a running action's list or a RefPtr keeps it alive.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++m_refCount; }
    void release() {
        if (--m_refCount == 0)
            delete this;
    }
    std::uint32_t referenceCount() const { return m_refCount; }

private:
    std::uint32_t m_refCount = 0;
};

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : m_ptr(object) {
        if (m_ptr)
            m_ptr->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_ptr) {}
    RefPtr(RefPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(static_cast<T*>(other.get())) {}
    ~RefPtr() {
        if (m_ptr)
            m_ptr->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(const RefPtr& other) const { return m_ptr == other.m_ptr; }
    bool operator==(const T* other) const { return m_ptr == other; }

private:
    T* m_ptr = nullptr;
};

// The create() pattern in one line per class: allocate, init(args...), hand over; nothing when init fails.
//   static RefPtr<MyLayer> create() { return ve::create<MyLayer>(); }
template <typename T, typename... Args>
RefPtr<T> create(Args&&... args) {
    RefPtr<T> object(new T());
    if (!object->init(std::forward<Args>(args)...))
        return nullptr;
    return object;
}

} // namespace ve
