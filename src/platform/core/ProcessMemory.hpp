#pragma once

namespace platform {

// The process's resident memory (what the system counts against it), in MB.
double residentMegabytes();

// Bytes held by live allocations, in MB (the GL driver's among them). Against the resident
// figure it tells the game's own growth from the allocator's: under AddressSanitizer the resident
// figure also counts freed blocks kept aside.
double liveHeapMegabytes();

}  // namespace platform
