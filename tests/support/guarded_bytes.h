// A copy of some bytes that ends right where an unreadable page begins, so a
// read past the end faults in any build, with or without a sanitizer; the
// pages come from each system's own call (guarded_bytes_posix.cpp,
// guarded_bytes_windows.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct GuardedBytes {
    explicit GuardedBytes(const std::vector<std::uint8_t>& bytes);
    ~GuardedBytes();
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    std::uint8_t* data = nullptr;  // bytes.size() bytes, the guard page right after

  private:
    std::uint8_t* base_ = nullptr;
    std::size_t length_ = 0;
};
