#pragma once

// The resident memory of this process, as the kernel counts it now (/proc/self/statm), and the
// heap bytes it has in use, as the allocator counts them.

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace kavsar::bench {

inline double residentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Heap bytes in use, large blocks (mapped on their own) included. Unlike the resident memory it
// falls again when blocks are freed, which the allocator may keep from the kernel.
inline double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The peak resident memory (VmHWM) counted again from now, for peakResidentBytes(); false where
// the kernel does not let it be.
inline bool resetPeakResident() {
    FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (!refs)
        return false;
    const bool written = std::fputs("5", refs) >= 0;
    return std::fclose(refs) == 0 && written;
}

// The peak resident memory since the last resetPeakResident, beside residentBytes().
inline double peakResidentBytes() {
    double peak = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kilobytes = 0;
        while (std::fgets(line, sizeof line, status)) {
            if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
                peak = static_cast<double>(kilobytes) * 1024.0;
        }
        std::fclose(status);
    }
    return peak;
}

}  // namespace kavsar::bench
