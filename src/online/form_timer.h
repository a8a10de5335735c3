#pragma once

namespace vallundo {

/// What the online developer forms share: how long the last operation took, and a "Waiting..." bar across the
/// bottom of the screen while one runs.
class FormTimer {
public:
    void Start();
    void Finish();
    /// Call it from DrawDebugOverlay.
    void DrawWaiting() const;

    bool Waiting() const { return waiting; }
    /// Seconds of real time from the last Start to its Finish.
    double OperationTime() const { return operationTime; }

private:
    bool waiting = false;
    double startTime = 0.0;
    double operationTime = 0.0;
};

}  // namespace vallundo
