// Keeps the solver library non-empty while its folders fill.
