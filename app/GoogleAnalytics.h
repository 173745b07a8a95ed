#pragma once

#include <string>

// Analytics screen names go to the host; screens send "Velmora_" + their class name.
class GoogleAnalytics {
public:
    static void setTrackerWithTrackingId(const std::string& trackingId);
    static void sendScreen(const std::string& screenName);
};
