// The exchange pass of the ranking over a vector width S (one definition for every
// instruction set it is built for): S gives the vector type V, its lane count and the
// operations used below. Included by the one source file of each instruction set, inside
// its own unnamed namespace, after model/ranking_variants.h, whose plain pass takes the
// steps too few for a wavefront.
//
// The plain pass holds the value at position i and, for j = i+1..t, exchanges it with
// f[j] when f[j] < held: the held value becomes min(f[j], held) and f[j] becomes
// max(held, f[j]), with the processor's minimum and maximum, which return their second
// operand unless the strict comparison holds (a NaN on either side, and equal values
// such as -0 and +0, keep both as they are). About two comparisons in five exchange, so
// the pass is run branch-free, several steps at once, as a wavefront: lane k carries step
// s0 + k and treats position p at clock p + k, one clock after lane k-1 has left its value
// there, so every lane sees each position exactly as the plain pass would. The lanes'
// values move on by one lane each clock (lane 0 reads f itself, the last lane's value is
// the block's result for its position). A lane holds NaN until its step begins, and every
// position past t reads NaN: a NaN against the held value leaves both unchanged, so such
// lanes only pass values on. The individuals travel beside the values as exact doubles
// and take the same choices.

// S gives: V and its lane count `largura`; `faixas`, the steps in flight (a multiple of
// largura, as many as its registers hold); M, a lane mask, from `menor` (the ordered
// a < b) or from `mascara_de(j)` (lane j alone, none for j outside the vector); and
// deslocar(a, p), the lanes of a moved up by one with the last lane of p in lane 0.
template <class S>
void ordenar_com(double* f, std::int32_t* r, std::int32_t t) {
    using V = typename S::V;
    using M = typename S::M;
    constexpr std::int32_t faixas = S::faixas;
    constexpr std::int32_t vetores = faixas / S::largura;
    static_assert(vetores * S::largura == faixas);
    const double nan = __builtin_nan("");
    struct Par {
        V f;
        V r;
    };

    std::int32_t s0 = 1;
    for (; s0 + faixas - 1 < t; s0 += faixas) {
        V h[vetores];
        V hr[vetores];
        V w[vetores];
        V wr[vetores];
#pragma GCC unroll 16
        for (std::int32_t k = 0; k < vetores; ++k) {
            h[k] = S::repetir(nan);
            hr[k] = S::repetir(0.0);
            w[k] = S::repetir(nan);
            wr[k] = S::repetir(0.0);
        }
        w[0] = S::deslocar(w[0], S::repetir(f[s0]));
        wr[0] = S::deslocar(wr[0], S::repetir(static_cast<double>(r[s0])));
        // One clock: every lane treats its position and its value moves on to the next
        // lane; lane 0 takes the next position's value (NaN past t). Returns the last
        // vector's values, whose last lane is the block's result at position c - faixas + 1.
        const auto relogio = [&](V anterior_f, V anterior_r) {
#pragma GCC unroll 16
            for (std::int32_t k = 0; k < vetores; ++k) {
                const M troca = S::menor(w[k], h[k]);
                const V saida_f = S::maximo(h[k], w[k]);
                const V saida_r = S::escolher(troca, hr[k], wr[k]);
                h[k] = S::minimo(w[k], h[k]);
                hr[k] = S::escolher(troca, wr[k], hr[k]);
                w[k] = S::deslocar(saida_f, anterior_f);
                wr[k] = S::deslocar(saida_r, anterior_r);
                anterior_f = saida_f;
                anterior_r = saida_r;
            }
            return Par{anterior_f, anterior_r};
        };
        const auto guardar_pronta = [&](std::int32_t c, const Par& ultimos) {
            f[c - faixas + 1] = S::ultima(ultimos.f);
            r[c - faixas + 1] = static_cast<std::int32_t>(S::ultima(ultimos.r));
        };
        // Lane k's step begins at clock s0 + 2k, holding the value at its own position; no
        // result is ready before clock s0 + 2*faixas - 1.
        const std::int32_t regime = s0 + 2 * faixas - 1;
        for (std::int32_t c = s0; c < regime; ++c) {
            if (((c - s0) & 1) == 0) {
                const std::int32_t faixa = (c - s0) / 2;
#pragma GCC unroll 16
                for (std::int32_t k = 0; k < vetores; ++k) {
                    const M m = S::mascara_de(faixa - k * S::largura);
                    h[k] = S::escolher(m, w[k], h[k]);
                    hr[k] = S::escolher(m, wr[k], hr[k]);
                }
            }
            relogio(S::repetir(c < t ? f[c + 1] : nan), S::repetir(c < t ? static_cast<double>(r[c + 1]) : 0.0));
        }
        for (std::int32_t c = regime; c < t; ++c) {
            guardar_pronta(c, relogio(S::repetir(f[c + 1]), S::repetir(static_cast<double>(r[c + 1]))));
        }
        const std::int32_t ultimo = t + faixas - 1;
        for (std::int32_t c = regime > t ? regime : t; c <= ultimo; ++c) {
            guardar_pronta(c, relogio(S::repetir(nan), S::repetir(0.0)));
        }
        // Each lane's held value is the result of its step.
        double fim_f[faixas];
        double fim_r[faixas];
        for (std::int32_t k = 0; k < vetores; ++k) {
            S::guardar(fim_f + k * S::largura, h[k]);
            S::guardar(fim_r + k * S::largura, hr[k]);
        }
        for (std::int32_t k = 0; k < faixas; ++k) {
            f[s0 + k] = fim_f[k];
            r[s0 + k] = static_cast<std::int32_t>(fim_r[k]);
        }
    }
    // The last steps, too few for a wavefront: the plain pass over positions s0..t.
    detalhe::ordenar_por_trocas_simples(f + s0 - 1, r + s0 - 1, t - s0 + 1);
}
