#pragma once

namespace ve {

// Anything that shows a percentage (a progress bar); what ProgressTo drives.
class Progressable {
public:
    virtual ~Progressable() = default;
    virtual void setPercentage(float percent) = 0;
    virtual float getPercentage() const = 0;
};

} // namespace ve
