// Panel calls that record what the main window asks of the panels, the
// express settings, the viewer and the visual-aid dialog; each panel is a
// plain widget of its own so that visibility can be checked.
#pragma once

#include "main/ZynPanelCalls.h"
#include "model/scene/ZynObject.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

// Stands in for the panels during a test: a call that would act on them leaves one line of text in
// the call list instead, name first and arguments in brackets. The two calls that return
// something, the panel's widget and its shown object names, are answered from maps held here and
// leave no text. The hook runs before a line is added, so a test can change state in the middle of
// a main-window operation. Afterwards the test reads the list whole, or filtered by prefix.
class RecordingPanelCalls : public ZynPanelCalls
{
public:
    ~RecordingPanelCalls() override
    {
        // A widget that its parent has already destroyed reads as null through its QPointer, and
        // deleting null does nothing, so either the window or this object may go first.
        for (QPointer<QWidget>& widget : panels)
            delete widget.data();
    }

    QWidget* PanelWidget(int panel) override
    {
        // Indexing adds a null entry for a panel asked for the first time. The same null test also
        // makes a fresh widget when the former one was destroyed meanwhile.
        QPointer<QWidget>& widget = panels[panel];
        if (!widget) {
            widget = new QWidget;
            widget->setObjectName(QStringLiteral("panel%1").arg(panel));
        }
        return widget;
    }
    void LoadObject(int panel, const QString& name, bool blockSignals) override
    {
        // Flags are written as 1 or 0, so panel 2, name Box and true give LoadObject(2,Box,1).
        record(QStringLiteral("LoadObject(%1,%2,%3)").arg(panel).arg(name).arg(blockSignals));
    }
    void CollectPickedSystems() override { record(QStringLiteral("CollectPickedSystems")); }
    void ClearCurrentObject(int panel) override
    {
        record(QStringLiteral("ClearCurrentObject(%1)").arg(panel));
    }
    void ExpressChanged(int panel, ZynSystemLoudSpeakerArray* array, bool first, bool second) override
    {
        // A null array and an array without a scene object both leave the name empty, as in
        // ExpressChanged(2,,1,0).
        const QString name
            = array && array->GetSystemObject() ? array->GetSystemObject()->GetName() : QString();
        record(QStringLiteral("ExpressChanged(%1,%2,%3,%4)").arg(panel).arg(name).arg(first).arg(second));
    }
    void MultipleExpressChanged(bool first, bool second) override
    {
        record(QStringLiteral("MultipleExpressChanged(%1,%2)").arg(first).arg(second));
    }
    // The assembly is not recorded; a test can tell such calls apart by panel and flag alone.
    void GroupExpressChanged(int panel, ZynObjectAssembly*, bool flag) override
    {
        record(QStringLiteral("GroupExpressChanged(%1,%2)").arg(panel).arg(flag));
    }
    void UpdateModel(int panel, bool first, bool second) override
    {
        record(QStringLiteral("UpdateModel(%1,%2,%3)").arg(panel).arg(first).arg(second));
    }
    void FlownReadElementTable() override { record(QStringLiteral("FlownReadElementTable")); }
    void RefreshStatus(int panel) override { record(QStringLiteral("RefreshStatus(%1)").arg(panel)); }
    void RebuildPreview(int panel) override { record(QStringLiteral("RebuildPreview(%1)").arg(panel)); }

    QStringList ShownObjectNames(int panel) override { return shownNames.value(panel); }
    void RefreshAfterUndo(int panel) override { record(QStringLiteral("RefreshAfterUndo(%1)").arg(panel)); }
    void UpdateLayersList(int panel) override { record(QStringLiteral("UpdateLayersList(%1)").arg(panel)); }

    void ExpressSetLoudspeaker(ZynSystemObject* system) override
    {
        // A null system is written as the word null, so clearing the selection can be told from
        // setting one.
        record(QStringLiteral("ExpressSetLoudspeaker(%1)").arg(system ? system->GetName() : QString("null")));
    }
    void ExpressSetMicrophone(ZynMicrophone* microphone) override
    {
        record(QStringLiteral("ExpressSetMicrophone(%1)").arg(microphone ? "record" : "null"));
    }
    void ExpressSetGroupedObject(ZynObject* group) override
    {
        record(QStringLiteral("ExpressSetGroupedObject(%1)").arg(group ? group->GetName() : QString("null")));
    }
    void ExpressUpdateObjectPosition(ZynObject* group) override
    {
        record(QStringLiteral("ExpressUpdateObjectPosition(%1)")
                   .arg(group ? group->GetName() : QString("null")));
    }
    void ExpressSetProcessor(ZynDeviceConfigurationSettings* device) override
    {
        record(QStringLiteral("ExpressSetProcessor(%1)").arg(device ? "device" : "null"));
    }
    void ExpressEnablePositionControls(bool enable) override
    {
        record(QStringLiteral("ExpressEnablePositionControls(%1)").arg(enable));
    }
    void ExpressEnableMicrophonePosition(bool enable) override
    {
        record(QStringLiteral("ExpressEnableMicrophonePosition(%1)").arg(enable));
    }
    void ExpressClearSelection() override { record(QStringLiteral("ExpressClearSelection")); }
    void ExpressRefreshArray(ZynSystemLoudSpeakerArray*) override
    {
        record(QStringLiteral("ExpressRefreshArray"));
    }
    void ExpressMicrophoneUpdates() override { record(QStringLiteral("ExpressMicrophoneUpdates")); }

    void ViewerClearLiveTrace(int index) override
    {
        record(QStringLiteral("ViewerClearLiveTrace(%1)").arg(index));
    }
    void ViewerApplyApplicationMode() override { record(QStringLiteral("ViewerApplyApplicationMode")); }
    void ViewerSetGeneratorLevel(float level) override
    {
        record(QStringLiteral("ViewerSetGeneratorLevel(%1)").arg(double(level)));
    }
    void ViewerSetCurrentProcessorIndex() override
    {
        record(QStringLiteral("ViewerSetCurrentProcessorIndex"));
    }

    void CreateVisualAid(const ZynVisualAidRequest& request) override
    {
        // The text is recorded before the request is stored, so a hook running now still finds
        // visualAids without it.
        record(QStringLiteral("CreateVisualAid(%1)").arg(request.name));
        visualAids.push_back(request);
    }

    // The calls whose text starts with `prefix`.
    QStringList Calls(const QString& prefix) const
    {
        // Matches come in call order. A prefix ending in a bare number also matches longer
        // numbers: "UpdateModel(1" finds panel 12 too, "UpdateModel(1," does not.
        QStringList found;
        for (const QString& call : calls)
            if (call.startsWith(prefix))
                found << call;
        return found;
    }

    QStringList calls;
    std::vector<ZynVisualAidRequest> visualAids;
    // Filled on demand by PanelWidget(), which keeps handing out the same widget for a panel while
    // that widget lives.
    QMap<int, QPointer<QWidget>> panels;
    // What ShownObjectNames answers per panel.
    QMap<int, QStringList> shownNames;
    // Runs before each call is recorded (a test may act in between).
    std::function<void(const QString&)> onCall;

private:
    void record(const QString& call)
    {
        // An empty hook is skipped, since calling an empty std::function throws. During the hook
        // the list still ends with the previous call.
        if (onCall)
            onCall(call);
        calls << call;
    }
};
