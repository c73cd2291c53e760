// GuardedBytes on POSIX: an anonymous mapping, its last page made unreadable.
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "tests/support/guarded_bytes.h"

GuardedBytes::GuardedBytes(const std::vector<std::uint8_t>& bytes) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounded up to whole pages: with 4096-byte pages, 5 bytes take 4096 and 0 bytes take none.
    const std::size_t dataPages = (bytes.size() + page - 1) / page * page;
    length_ = dataPages + page;
    void* mapped =
        mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    base_ = static_cast<std::uint8_t*>(mapped);
    mprotect(base_ + dataPages, page, PROT_NONE);
    // Set against the guard page, not the mapping's start, so that touching data[bytes.size()]
    // faults; 5 bytes on a 4096-byte page start at offset 4091.
    data = base_ + dataPages - bytes.size();
    if (!bytes.empty()) {
        std::memcpy(data, bytes.data(), bytes.size());
    }
}

GuardedBytes::~GuardedBytes() {
    munmap(base_, length_);
}
