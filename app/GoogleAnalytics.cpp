/*
 * Forwards the tracking id and screen names to the analytics class on the host through HostBridge,
 * one string argument per call.
 */
#include "app/GoogleAnalytics.h"

#include "host/HostBridge.h"

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackingId) {
    HostBridge::instance().call(HostBridge::kAnalyticsClass, "setTrackerWithTrackingId", HostBridge::kStringArg,
                                trackingId);
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
    HostBridge::instance().call(HostBridge::kAnalyticsClass, "sendScreen", HostBridge::kStringArg, screenName);
}
