// The distances from one city to a run of others over a vector width S (one definition for
// every instruction set it is built for): S gives the vector type V, its mask type M, its
// lane count and the operations used below. Included by the one source file of each
// instruction set, inside its own unnamed namespace. The last pairs of a run, fewer than
// a vector, go to the one-pair build.
//
// Why the shortcut is exact. Let s = dx^2 + dy^2 >= 1, x = sqrt(s), r the double square
// root of s and R the extended one. For s < 2^53 the double sum of the squares is s itself
// (and for s >= 2^53 it is at least 2^53, so that test is exact too), r is x correctly
// rounded to a double and R is x correctly rounded to a 64-bit significand. Every double
// and every midpoint between two neighbouring doubles has a 64-bit significand and rounding
// is monotonic, so R rounded to a double differs from r only when R is such a midpoint.
// Let u be the spacing of the doubles in r's binade [2^E, 2^(E+1)).
// - For r above 2^E the midpoints beside r are r +- u/2, inside that binade, where the
//   extended spacing is u 2^-11: R is one of them only when |x - r| lies within
//   u 2^-12 of u/2. The residual e = s - r^2 = (x - r)(x + r) is exact (the residual of a
//   correctly rounded square root is a double, and fused multiply-add or Dekker's product
//   gives it), and (x + r)/(2r) is within 2^-53 of 1, so |e| then lies within
//   r u (2^-11 + 2^-52) of r u. The test takes every pair with ||e| - r u| < r u 2^-10:
//   r u is exact (r times a power of two), and the one rounded subtraction cannot carry a
//   candidate past the margin.
// - For r = 2^E the midpoint below is r - u/4, but r is never the rounding of an x below
//   it: an integer s < 4^E has x <= sqrt(4^E - 1) < 2^E - 2^-(E+1), farther from r than
//   u/4 = 2^(E-54) while s < 2^53 (E <= 26). Above r = 2^E the midpoint is r + u/2, as
//   above.
// A pair the test takes (about one in a thousand), and every sum of 2^53 or more, gets
// distancia_estendida; s = 0 is the distance 0.01.

template <class S>
void distancias_ate_com(std::int32_t xi, std::int32_t yi, const std::int32_t* xs, const std::int32_t* ys,
                        std::size_t quantidade, double* saida) {
    const auto vxi = S::repetir(xi);
    const auto vyi = S::repetir(yi);
    const auto zero = S::repetir(0.0);
    constexpr std::uint64_t expoente = 0x7FF0000000000000;
    constexpr std::uint64_t modulo = 0x7FFFFFFFFFFFFFFF;
    std::size_t k = 0;
    for (; k + S::largura <= quantidade; k += S::largura) {
        // The differences of two 32-bit integers are exact in double, and so is the sum of
        // their squares below 2^53.
        const auto dx = S::diferenca(vxi, S::converter(xs + k));
        const auto dy = S::diferenca(vyi, S::converter(ys + k));
        const auto s = S::soma(S::produto(dx, dx), S::produto(dy, dy));
        const auto r = S::raiz(s);
        const auto potencia = S::bits(r, expoente);                                // 2^E
        const auto ru = S::produto(S::produto(r, potencia), S::repetir(0x1p-52));  // r u
        const auto desvio = S::bits(S::diferenca(S::bits(S::residuo(r, s), modulo), ru), modulo);
        const auto nula = S::igual(s, zero);
        const auto duvida = S::e_nao(nula, S::ou(S::maior_ou_igual(s, S::repetir(0x1p53)),
                                                 S::menor(desvio, S::produto(ru, S::repetir(0x1p-10)))));
        S::guardar(saida + k, S::escolher(nula, S::repetir(0.01), r));
        for (unsigned m = S::mascara(duvida); m != 0; m &= m - 1) {
            const std::size_t l = k + static_cast<std::size_t>(__builtin_ctz(m));
            saida[l] = distancia_estendida(std::int64_t{xi} - xs[l], std::int64_t{yi} - ys[l]);
        }
    }
    if constexpr (S::largura > 1) {
        if (k < quantidade) detalhe::distancias_ate_simples(xi, yi, xs + k, ys + k, quantidade - k, saida + k);
    }
}
