// GLU's quadric maker stood in for in the test program that uses this: while a
// ScopedQuadricRefusal lives it gives null, as GLU does when memory runs out;
// otherwise GLU's own makes the quadric.
#pragma once

struct ScopedQuadricRefusal {
    ScopedQuadricRefusal();
    ~ScopedQuadricRefusal();
    ScopedQuadricRefusal(const ScopedQuadricRefusal&) = delete;
    ScopedQuadricRefusal& operator=(const ScopedQuadricRefusal&) = delete;
};
