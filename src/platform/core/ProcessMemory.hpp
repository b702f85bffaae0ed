#pragma once
#include <cstddef>
#include <string_view>

namespace platform {

// The process's resident memory (what the system counts against it), in MB.
double residentMegabytes();

// Bytes held by live allocations, in MB (the GL driver's among them). Against the resident
// figure it tells the game's own growth from the allocator's: under AddressSanitizer the resident
// figure also counts freed blocks kept aside.
double liveHeapMegabytes();

// Gives back the resident pages of the loaded program's and libraries' code and constant data
// (file pages never written; the relocated data stays). What runs again comes back from the
// system's file cache at the cost of a page fault a few pages; what ran once (the libraries'
// start-up code) stays out. With `only`, just the objects whose file name holds it. Returns the
// MB of mappings gone over, not all of them resident.
double releaseLoadedCode(std::string_view only = {});

// Addresses [start, start + bytes).
struct MemoryRange {
  void* start = nullptr;
  size_t bytes = 0;
};

// Grows the allocator's main heap (the one the main thread allocates from) by about `bytes`
// now and leaves them free at its top: later blocks under the mapping threshold are carved from
// them. Returns the new pages, not yet mapped in; empty where the heap did not grow (another
// allocator, under the sanitizers). Call it before other threads start: it changes the
// allocator's padding for a moment.
MemoryRange growMainHeap(size_t bytes);

// Maps the range's pages in ahead of their first use, without touching what they hold (safe
// while other threads use them); false where the system cannot (Linux before 5.14).
bool prefaultPages(MemoryRange range);

}  // namespace platform
