// What the inventory does after each system or microphone it lists, held
// while a whole project is listed (LoadInventoryFromProject) and done once at
// the end. Only the last request of each step is kept, in the order of the
// last requests: the selection that came last still clears the tables
// selected before it, and a refresh that followed a selection still follows
// it. Each held step would otherwise walk the whole project once per item.
#pragma once

#include <QString>

#include <vector>

class ZynInventoryFollowUps
{
public:
    enum class Step {
        // Select the row of `id` in the loudspeaker or microphone table.
        SelectLoudspeaker,
        SelectMicrophone,
        // Point the express-settings selector at `id`.
        Switch,
        // Close the object-settings panels (a system on a hidden layer).
        HidePanels,
        // The refreshes after a system (markers, consumption, Predict button,
        // live traces, column widths, scene) and after a microphone (Clear
        // button, column width).
        LoudspeakerRefresh,
        MicrophoneRefresh,
    };
    struct Request
    {
        Step step;
        QString id;
    };

    // An earlier request of the same step gives way to this one.
    void Hold(Step step, const QString& id = QString());
    // The held requests in order; none are held afterwards.
    std::vector<Request> Take();

private:
    std::vector<Request> m_requests;
};
