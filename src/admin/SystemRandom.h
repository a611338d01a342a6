#pragma once
// Random numbers from the operating system's random source. Used for the
// stored-password prefixes and the row identities of the rights table, which
// must not be predictable from the clock.
namespace mh::admin {

// A random whole number from low to high inclusive (low <= high).
int SystemRandomBetween(int low, int high);

}  // namespace mh::admin
