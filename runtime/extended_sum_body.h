// The exact test of rt::somas_em_duvida over a vector width S (one definition for every
// instruction set it is built for): S gives the vector type V, its lane count and the
// operations used below. Included by the one source file of each instruction set, inside
// its own unnamed namespace.
//
// Why the test is exact. Let x be the exact sum a + b, y its extended rounding and h the
// double sum. Every double, and every midpoint between two neighbouring doubles, has a
// 64-bit significand, and rounding is monotonic, so y never lies beyond a midpoint that x
// has not passed: the stored y differs from h only when y is a midpoint and x is not. Let
// u be the spacing of the doubles in h's binade [2^E, 2^(E+1)) and e = x - h, which TwoSum
// gives exactly (|e| <= u/2).
// - The midpoint on e's side is h + u/2 or h - u/2, with extended spacing u 2^-11 around
//   it. y is that midpoint when |e| >= u/2 - u 2^-12: at exactly that distance the tie goes
//   to the midpoint, whose 64-bit significand is even. |e| = u/2 is itself a tie, which
//   both ways round to the even neighbour.
// - For h = 2^E and e < 0 the midpoint below is h - u/4 and |e| <= u/4: the test gives
//   false, and rightly, because a tie there goes to h, the even neighbour.
// So the test is u/2 - u 2^-12 <= |e| < u/2, with u/2 = 2^(E-53). Outside 2^-960 <= h <
// 2^1021 the thresholds could underflow and TwoSum's inner additions overflow, so a chain
// with a sum there answers true.
//
// Most steps need no test at all. x and the midpoint are both multiples of the spacing of
// the term with the smaller exponent, so they can lie within 2^(E-64) of each other, and
// not on each other, only when that term's exponent is at most E - 12: when h exceeds 2^11
// times the smaller term (a candidate step). A first pass looks for candidates alone, and
// only the vectors of steps holding one get the full test.

// Candidate steps: the sum exceeds 2^11 times the smaller term.
template <class S>
inline typename S::V candidatos(typename S::V a, typename S::V b, typename S::V h) {
    return S::menor(S::produto(S::minimo(a, b), S::repetir(0x1p11)), h);
}

// Candidate steps whose extended sum is a tie between two doubles that the exact sum is not
// (sums within the test's range).
template <class S>
inline typename S::V em_duvida(typename S::V a, typename S::V b, typename S::V h) {
    const auto bv = S::diferenca(h, a);
    const auto av = S::diferenca(h, bv);
    const auto e = S::soma(S::diferenca(a, av), S::diferenca(b, bv));
    const auto potencia = S::bits(h, 0x7FF0000000000000);  // 2^E
    const auto desvio = S::bits(e, 0x7FFFFFFFFFFFFFFF);
    return S::e(S::maior_ou_igual(desvio, S::produto(potencia, S::repetir(0x1p-53 - 0x1p-64))),
                S::menor(desvio, S::produto(potencia, S::repetir(0x1p-53))));
}

// Candidate steps whose extended sum is a tie (all sums within the test's range).
template <class S>
inline bool em_duvida_em(const double* a, const double* b, const double* h) {
    const auto va = S::carregar(a);
    const auto vb = S::carregar(b);
    const auto vh = S::carregar(h);
    return S::algum(S::e(candidatos<S>(va, vb, vh), em_duvida<S>(va, vb, vh)));
}

template <class S>
bool somas_em_duvida_com(const double* anteriores, const double* parcelas, const double* somas,
                         std::size_t quantidade) {
    if (quantidade == 0) return false;
    // The sums never fall, so they all lie within the test's range when the first and the
    // last do; a NaN reaches the last sum and fails the comparison.
    if (!(somas[0] >= 0x1p-960 && somas[quantidade - 1] < 0x1p1021)) return true;
    constexpr std::size_t lanes = S::largura;
    constexpr std::size_t lote = 64;  // vectors of steps looked at per batch
    std::size_t marcados[lote];       // the first steps of the vectors with a candidate
    for (std::size_t inicio = 0; inicio < quantidade; inicio += lote * lanes) {
        const std::size_t fim = quantidade - inicio < lote * lanes ? quantidade : inicio + lote * lanes;
        // Two running minima, so that each waits only for every other vector.
        auto menor0 = S::repetir(anteriores[inicio]);
        auto menor1 = menor0;
        std::size_t n = 0;
        std::size_t k = inicio;
        const auto marcar = [&](std::size_t j, decltype(menor0)& menor) {
            const auto vb = S::carregar(parcelas + j);
            menor = S::minimo(vb, menor);
            marcados[n] = j;
            n += S::algum(candidatos<S>(S::carregar(anteriores + j), vb, S::carregar(somas + j)));
        };
        for (; k + 2 * lanes <= fim; k += 2 * lanes) {
            marcar(k, menor0);
            marcar(k + lanes, menor1);
        }
        if (k + lanes <= fim) {
            marcar(k, menor0);
            k += lanes;
        }
        for (std::size_t j = k; j < fim; ++j) menor0 = S::minimo(S::repetir(parcelas[j]), menor0);
        if (!(S::menor_lane(S::minimo(menor0, menor1)) >= 0.0))
            return true;  // a negative term: not the chain the test covers
        for (std::size_t j = 0; j < n; ++j) {
            if (em_duvida_em<S>(anteriores + marcados[j], parcelas + marcados[j], somas + marcados[j])) return true;
        }
        // The steps left over, each alone in every lane.
        for (; k < fim; ++k) {
            const auto va = S::repetir(anteriores[k]);
            const auto vb = S::repetir(parcelas[k]);
            const auto vh = S::repetir(somas[k]);
            if (S::algum(S::e(candidatos<S>(va, vb, vh), em_duvida<S>(va, vb, vh)))) return true;
        }
    }
    return false;
}
