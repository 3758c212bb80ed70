// Microphone response benchmark: printed after the level-map summary.
#pragma once

// Prints sources x microphones per second of the point response (Q-Noise and
// pink noise, and Q-Noise on 1 and 8 threads) and the share of the Q-Noise
// time spent in the transforms.
void PrintPointResponseSummary();
// Q-Noise with 8 sources: how many times faster on 8 threads than on 1, the
// median of paired rounds (0 where they did not run).
double QNoiseEightOverOne();
// Removes the benchmark's data files.
void RemovePointResponseFiles();
