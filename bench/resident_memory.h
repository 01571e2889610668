#pragma once

// The resident memory of this process, as the kernel counts it now (/proc/self/statm).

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

}  // namespace kavsar::bench
