"""numpy's spectra of little-endian float32 samples read from stdin, written to stdout as float32.

usage: fft_reference.py half N     |rfft(x, N)| / (N / 2) for bins 0 .. N/2 - 1, bin 0 = hypot(X0, X[N/2]) / (N/2)
       fft_reference.py readout     0.25 |rfft(x, 512)| for bins 0 .. 255
"""
import sys

import numpy

x = numpy.frombuffer(sys.stdin.buffer.read(), dtype="<f4").astype(numpy.float64)
if sys.argv[1] == "half":
    n = int(sys.argv[2])
    spectrum = numpy.fft.rfft(x, n)
    out = numpy.abs(spectrum[: n // 2]) / (n / 2)
    out[0] = numpy.hypot(spectrum[0].real, spectrum[n // 2].real) / (n / 2)
else:
    out = 0.25 * numpy.abs(numpy.fft.rfft(x, 512)[:256])
sys.stdout.buffer.write(out.astype("<f4").tobytes())
