// GuardedBytes on Windows: pages from VirtualAlloc, the last one PAGE_NOACCESS.
#include <windows.h>

#include <cstring>

#include "tests/support/guarded_bytes.h"

GuardedBytes::GuardedBytes(const std::vector<std::uint8_t>& bytes) {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    const std::size_t dataPages = (bytes.size() + page - 1) / page * page;
    length_ = dataPages + page;
    base_ = static_cast<std::uint8_t*>(
        VirtualAlloc(nullptr, length_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    // VirtualProtect fails if given nowhere to store the old protection.
    DWORD previous = 0;
    VirtualProtect(base_ + dataPages, page, PAGE_NOACCESS, &previous);
    data = base_ + dataPages - bytes.size();
    // Empty input leaves data at the no-access page itself, and memcpy must not be given a null
    // source.
    if (!bytes.empty()) {
        std::memcpy(data, bytes.data(), bytes.size());
    }
}

GuardedBytes::~GuardedBytes() {
    // MEM_RELEASE takes a size of 0 and the address VirtualAlloc returned, so base_ is passed, not
    // data.
    VirtualFree(base_, 0, MEM_RELEASE);
}
