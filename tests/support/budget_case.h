// A row of a solver reset's memory budget: N cities and T tours or ants, what the program
// holds and what the reset releases first, what the machine has free, and whether the
// reset fits.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "runtime/machine_memory.h"

struct CasoDeOrcamento {
    const char* nome;
    std::int32_t n;
    std::int32_t t;
    rt::Bytes ocupado;
    rt::Bytes liberado;
    rt::Bytes disponivel;
    bool cabe;
};

inline constexpr rt::Bytes GB = rt::Bytes(1) << 30;

inline std::string nome_do_caso(const ::testing::TestParamInfo<CasoDeOrcamento>& i) { return i.param.nome; }
