#pragma once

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
// start-up code) stays out. Returns the MB of mappings gone over, not all of them resident.
double releaseLoadedCode();

}  // namespace platform
