#pragma once

namespace ve {

// What the platform loops call on the game: once at launch, and when the app leaves and regains the screen.
class Application {
public:
    virtual ~Application() = default;
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
};

} // namespace ve
