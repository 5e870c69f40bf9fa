// IReset: a component that restores its start state when a pooled copy is handed out again.
#pragma once

class IReset {
public:
    virtual ~IReset() = default;
    virtual void ResetStatus() = 0;
};
