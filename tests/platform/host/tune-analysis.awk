# Reads 16-bit samples (one a line) at 48,000 Hz. Prints the sounding time in seconds, then,
# for each of `notes` equal parts of it, the frequency at which its middle half crosses zero.
{ s[NR] = $1 }
END {
  for (first = 1; first <= NR && s[first] == 0; first++) {}
  for (last = NR; last >= first && s[last] == 0; last--) {}
  span = last - first + 1
  printf "%.4f\n", span / 48000
  for (i = 0; i < notes; i++) {
    from = first + int((i + 0.25) * span / notes); to = first + int((i + 0.75) * span / notes)
    crossings = 0
    for (k = from + 1; k <= to; k++) if ((s[k] > 0) != (s[k - 1] > 0)) crossings++
    printf "%.0f\n", crossings / 2 / ((to - from) / 48000)
  }
}
