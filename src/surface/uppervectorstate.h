// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Scalar floating-point code built for the x86-64 baseline uses the SSE
// encodings, which write only the low part of a vector register. On some
// processors (measured: an AMD EPYC with AVX-512) such code runs about 2.5
// times slower while the registers' upper halves hold data: each instruction
// then waits for its register's previous contents. Qt's vector routines can
// leave them so (measured after QImage::fill, which every clear() calls).
// forgetUpperVectorState() cleans them before a hot stretch of such code;
// elsewhere it does nothing.
#if defined(__x86_64__) && !defined(__AVX__) && (defined(__GNUC__) || defined(__clang__))
namespace uppervector {

inline bool hasAvx() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

} // namespace uppervector

inline void forgetUpperVectorState() {
    if (uppervector::hasAvx()) {
        // Keeps the low halves, all that code built without AVX holds there.
        asm volatile("vzeroupper");
    }
}
#else
// Built for AVX the code uses the VEX encodings, which the upper halves do
// not slow, and the compiler cleans them itself; other processors have no
// such state.
inline void forgetUpperVectorState() {}
#endif
