#pragma once

namespace fuzz {

// Replays of the same inputs must cover the same code. With the addresses laid out anew at
// every start, whatever orders or hashes by address (the toolkit's tables among them) takes
// other paths from one run to the next, and the fuzzer counts those as the inputs' coverage.
// Starts `program` with `argv` in place of this process, with the address layout fixed, unless
// the layout is fixed already; returns only when it is, or when the system refuses (then the
// layout is left as it was).
void StartWithFixedAddresses(const char* program, char* const* argv);

}  // namespace fuzz
