// The precision rule both rule files (the rally step and the ball spin) follow,
// and the absolute value they measure sizes with.
//
// Every field is a float. Each formula is worked out in double from the fields
// as stored, left to right as written, and rounded to float once, when stored.
// Each chain therefore starts from double{field}, so no two floats ever meet in
// float arithmetic. A value handed to AbsF is rounded to float first.
#pragma once

// The size of a single-precision value, in double precision: the value negated
// when it is below 0, otherwise the value as it is.
inline double AbsF(float value) {
    return value < 0.0f ? -double{value} : double{value};
}
