/*
 * Sums this process's resident pages from the kernel's text files. In smaps a mapping's header
 * line comes before its figures, so the name and kind read there are kept until the Rss line that
 * needs them. Sums are in KiB until printed.
 */
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// What the benches print of this process's memory, read from /proc.

// Resident memory of this process in MiB.
inline double residentMiB() {
    // atof skips the padding and stops at the unit: "VmRSS:  20480 kB" gives 20.0. An unreadable
    // file gives 0.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Where the resident memory is: heap (brk and malloc's arenas), other anonymous maps, file maps,
// and what malloc itself holds in use and free. One line, for --memory.
inline std::string memoryBreakdown() {
    std::ifstream smaps("/proc/self/smaps");
    double heap = 0, anon = 0, file = 0, gpu = 0;
    std::string name;
    bool anonymous = false;
    std::map<std::string, double> files;
    for (std::string line; std::getline(smaps, line);) {
        // Tells a header such as "7f10a000-7f10b000 r--p ..." from a figure. The dash matters:
        // "AnonHugePages:" also starts with a hex digit.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16 &&
            line.find(' ') != std::string::npos) {
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode;
            fields >> range >> perms >> offset >> dev >> inode;
            std::getline(fields, name);
            // A nameless mapping leaves only blanks here; the search then gives npos and the erase
            // empties the name.
            name.erase(0, name.find_first_not_of(' '));
            anonymous = inode == "0";
            continue;
        }
        if (line.rfind("Rss:", 0) != 0)
            continue;
        const double kb = std::atof(line.c_str() + 4);
        // The heap has inode 0 too, so it must be tested before the anonymous case or it would be
        // counted there.
        if (name == "[heap]")
            heap += kb;
        else if (name.rfind("/dev/dri", 0) == 0 || name.rfind("/memfd:", 0) == 0)
            gpu += kb;
        else if (anonymous)
            anon += kb;
        else {
            file += kb;
            // A library's several mappings add up under its file name; a name without a slash is
            // kept whole, as npos + 1 is 0.
            files[name.substr(name.rfind('/') + 1)] += kb;
        }
    }
    char text[512];
#ifdef __GLIBC__
    // These are bytes malloc manages, resident or not, so they need not match the sums above.
    struct mallinfo2 info = mallinfo2();
    std::snprintf(text, sizeof text,
                  "heap %.1f, anon %.1f, shm %.1f, file %.1f MiB; malloc: in use %.1f, free %.1f, mmapped %.1f (%zu) MiB",
                  heap / 1024, anon / 1024, gpu / 1024, file / 1024, info.uordblks / 1048576.0,
                  info.fordblks / 1048576.0, info.hblkhd / 1048576.0, info.hblks);
#else
    std::snprintf(text, sizeof text, "heap %.1f, anon %.1f, shm %.1f, file %.1f MiB", heap / 1024, anon / 1024,
                  gpu / 1024, file / 1024);
#endif
    std::string out = text;
    if (std::getenv("SCREENBENCH_FILES")) {
        for (const auto& [file, kb] : files)
            if (kb > 256)
                out += "\n    " + file + " " + std::to_string(static_cast<int>(kb)) + " KiB";
    }
    return out;
}
