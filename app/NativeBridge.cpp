/*
 * Turns host calls into closures for the HostInbox; the text is captured by copy, so it outlives
 * the caller's string.
 */
#include "app/NativeBridge.h"

#include "app/HostInbox.h"
#include "app/ShrinkRequest.h"
#include "engine/Log.h"

void NativeBridge::ScaleMyView(const std::string& text) {
    HostInbox::instance().post([text] { applyShrinkRequest(text); });
}

void NativeBridge::saveShareCallback() {
    HostInbox::instance().post([] { ve::log("Sharing Done"); });
}
