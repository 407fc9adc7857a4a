// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A widget of ours that says whether a press on it acts now, for a platform
// that must know before the press arrives whether to keep a touch from the
// browser (see takespress.h). The standard controls need no such word.
class PressTaker {
public:
    virtual ~PressTaker() = default;
    virtual bool takesPressNow() const = 0;

protected:
    PressTaker() = default;
    PressTaker(const PressTaker &) = default;
    PressTaker &operator=(const PressTaker &) = default;
};
