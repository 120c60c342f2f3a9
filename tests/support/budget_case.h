// A row of a solver reset's memory budget: N cities and T tours or ants, what the program
// holds and what the reset releases first, what the machine has free, and whether the
// reset fits.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

struct CasoDeOrcamento {
    const char* nome;
    std::int32_t n;
    std::int32_t t;
    std::uint64_t ocupado;
    std::uint64_t liberado;
    std::uint64_t disponivel;
    bool cabe;
};

inline constexpr std::uint64_t GB = std::uint64_t(1) << 30;

inline std::string nome_do_caso(const ::testing::TestParamInfo<CasoDeOrcamento>& i) { return i.param.nome; }
