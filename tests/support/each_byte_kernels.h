#pragma once
// Runs a test once for each table of byte kernels the processor can run,
// named after the table (…/scalar, …/sse2):
//
//   class Check : public ::testing::TestWithParam<const ByteKernels*> {};
//   TEST_P(Check, Something) { const KernelsInUse in_use(GetParam()); ... }
//   INSTANTIATE_TEST_SUITE_P(Kernels, Check, each_byte_kernels(), byte_kernels_name);
//
// A table of cases (records with a `name`) runs under each table as
// each_case_with_byte_kernels(cases), named case_with_byte_kernels_name<Case>
// (…/CrLfBecomesLf_scalar).

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "encoding/kernels/byte_kernels.h"

inline auto each_byte_kernels() { return ::testing::ValuesIn(available_byte_kernels()); }

inline std::string byte_kernels_name(const ::testing::TestParamInfo<const ByteKernels*>& info) {
    return info.param->name;
}

template <class Cases>
auto each_case_with_byte_kernels(const Cases& cases) {
    return ::testing::Combine(::testing::ValuesIn(cases), each_byte_kernels());
}

template <class Case>
std::string case_with_byte_kernels_name(const ::testing::TestParamInfo<std::tuple<Case, const ByteKernels*>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param)->name;
}

// Puts a table in use for a scope, and the one before back after it.
class KernelsInUse {
public:
    explicit KernelsInUse(const ByteKernels* kernels) : before_(&byte_kernels()) { use_byte_kernels(*kernels); }
    ~KernelsInUse() { use_byte_kernels(*before_); }
    KernelsInUse(const KernelsInUse&) = delete;
    KernelsInUse& operator=(const KernelsInUse&) = delete;

private:
    const ByteKernels* before_;
};
