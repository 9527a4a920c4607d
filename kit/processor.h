// The wider vector unit, where the processor has one. Programs are built for
// any x86-64 processor; the few loops that gain from 32-byte vectors are
// also built for AVX2 (with the bit instructions that came with it) and
// chosen at the start of a run when the processor has them.
#pragma once

// Marks a function built for the wider unit; call it only where
// `kit::wide_vectors()` holds.
#define KIT_WIDE [[gnu::target("avx2,bmi,bmi2,popcnt,lzcnt")]]

namespace kit {

// True where the processor runs the functions marked KIT_WIDE. LZCNT is not
// asked: every processor with AVX2 and BMI2 has it, and not every compiler
// can ask for it.
inline bool wide_vectors() {
#if defined(__x86_64__)
  static const bool yes = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("popcnt");
  }();
  return yes;
#else
  return false;
#endif
}

}  // namespace kit
