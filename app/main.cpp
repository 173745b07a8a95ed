#include <cstdio>

#include "engine/Log.h"

int main(int, char**) {
    ve::log("velmora: nothing to run yet");
    return 0;
}
