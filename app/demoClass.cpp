/*
 * Turns each game request into a named method call on one of two host classes, the activity or the
 * bridge, with either no argument or a single string.
 */
#include "app/demoClass.h"

#include "host/HostBridge.h"

namespace {
HostBridge& host() { return HostBridge::instance(); }
}

void demoClass::My_LanguageCodeIs(int id) {
    // The id travels as decimal text, 3 as "3", because the call is declared to take a string.
    host().call(HostBridge::kActivityClass, "call_multilang", HostBridge::kStringArg, std::to_string(id));
}

void demoClass::TevPromotion_ShowMoreButton() {
    host().call(HostBridge::kActivityClass, "showMore", HostBridge::kNoArg);
}

void demoClass::TevPromotion_HideMoreButton() {
    host().call(HostBridge::kActivityClass, "hideMore", HostBridge::kNoArg);
}

void demoClass::TevPromotion_ShowHomeScreenPopup(bool show) {
    // No argument is sent: the flag picks which of two host methods is called.
    host().call(HostBridge::kActivityClass, show ? "mainScreenTrue" : "mainScreenFalse", HostBridge::kNoArg);
}

void demoClass::saveToGallry(std::string path) {
    host().call(HostBridge::kBridgeClass, "SaveImageToGallery", HostBridge::kStringArg, path);
}

void demoClass::Open_Share_Sheet() {
    host().call(HostBridge::kBridgeClass, "SaveImageAndroidJNI", HostBridge::kStringArg, "Image_Save.png");
}

void demoClass::LoadTevPromotion() {}

void demoClass::ExitApp() {
    host().call(HostBridge::kActivityClass, "getInstance", HostBridge::kNoArg);
}
