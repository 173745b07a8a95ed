// Copies DATA/NAME into the gallery or the share folder under PICTURES the way the desktop host does,
// then exits 0 when the copy was made: the crash test kills it at each of its writes.
//   host_copy_probe gallery|share DATA PICTURES NAME
#include <cstdio>
#include <string>

#include "host/DesktopHost.h"
#include "host/HostBridge.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: host_copy_probe gallery|share DATA PICTURES NAME\n");
        return 2;
    }
    DesktopHost::Options options;
    options.writableFolder = argv[2];
    options.picturesFolder = argv[3];
    DesktopHost host(options);
    const bool share = std::string(argv[1]) == "share";
    HostBridge::instance().call(HostBridge::kBridgeClass, share ? "SaveImageAndroidJNI" : "SaveImageToGallery",
                                HostBridge::kStringArg, argv[4]);
    return (share ? host.lastSharedFile() : host.lastGalleryFile()).empty() ? 1 : 0;
}
