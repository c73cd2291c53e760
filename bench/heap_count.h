// The bytes held through operator new, counted to the byte: everything the
// game and its backend keep on the C++ heap (Mesa's own C allocations, which
// its threads make and free as they draw, are not among them).
#pragma once

long long LiveHeapBytes();
