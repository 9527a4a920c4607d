// The wider vector unit, where the processor has one. Programs are built for
// any x86-64 processor; the few loops that gain from 32-byte vectors are
// also built for AVX2 (with the bit instructions that came with it) and
// chosen at the start of a run when the processor has them.
#pragma once

#if defined(__x86_64__)
#include <cpuid.h>
#endif

// Marks a function built for the wider unit; call it only where
// `kit::wide_vectors()` holds.
#define KIT_WIDE [[gnu::target("avx2,bmi,bmi2,popcnt,lzcnt")]]

namespace kit {

// True where the processor runs the functions marked KIT_WIDE. LZCNT is
// asked of the processor itself, as not every compiler can ask for it: where
// it is missing, its instruction runs as another that counts otherwise.
inline bool wide_vectors() {
#if defined(__x86_64__)
  static const bool yes = [] {
    __builtin_cpu_init();
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    const bool lzcnt = __get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_LZCNT) != 0;
    return lzcnt && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  }();
  return yes;
#else
  return false;
#endif
}

// A vector whose value the compiler is not to look into, for functions
// marked KIT_WIDE: it would build a constant anew where it is used, or turn
// a multiplication by one into several shifts and additions, each more
// instructions than one operand from memory. The empty statement costs
// nothing.
template <class Vector>
KIT_WIDE [[gnu::always_inline]] inline Vector wide_opaque(Vector v) {
  asm("" : "+x"(v));
  return v;
}

}  // namespace kit
