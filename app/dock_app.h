#pragma once
// CDockApp: the program's application object. It owns nothing; its
// InitInstance makes the one dock window (which the frame deletes when it
// is destroyed) unless another dock runs on the same Windows directory.

#include "ui/win_app.h"

class CDockApp final : public CWinApp {
public:
    bool InitInstance(platform::Services& services) override;
};
