// Element table of the loudspeaker array pages and panels. A panel derives
// from its widget class and from this mixin, shows the element model in the
// table view it returns from GetElementTable, installs its own delegates and
// routes their edits to the operations below. The mixin keeps the processor
// and channel choices in step with renames, draws the link-force indicators,
// locks accessory rows and reads the table back into element records.
// GUI thread only.
#pragma once

#include "model/systems/ZynLoudSpeakerElement.h"
#include "panels/models/ZynLoudSpeakerModel.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QVariant>

#include <vector>

class QTableView;
struct ZynRiggingResults;

class ZynLSArraySettings
{
public:
    // Processor name to (old channel name to new name).
    using ChannelRenames = QHash<QString, QHash<QString, QString>>;
    // Old processor name to new name.
    using ProcessorRenames = QHash<QString, QString>;

    static const QString kSelectProcessor; // "Select Processor"
    static const QString kSelectChannel; // "Select Channel"
    static const QString kCompressionIcon;
    static const QString kTensionIcon;
    static const QString kNeutralIcon;

    ZynLSArraySettings();

    ZynLSArraySettings(const ZynLSArraySettings&) = delete;
    ZynLSArraySettings& operator=(const ZynLSArraySettings&) = delete;

    // The panel's element table view, showing GetElementModel().
    virtual QTableView* GetElementTable() = 0;
    // The processor of the index's row became `processor`: its channel
    // choices become "Select Channel" and that processor's outputs, and its
    // channel is reset to "Select Channel".
    virtual void populateOutputChannels(const QModelIndex& index, const QVariant& processor);

    ZynLoudSpeakerModel& GetElementModel() { return m_elementModel; }
    const ZynLoudSpeakerModel& GetElementModel() const { return m_elementModel; }

    // Rebuilds every row's channel choices from its processor; a channel no
    // longer offered becomes its new name from `renames`, else "Select
    // Channel". Nothing without an active project.
    void UpdateOutputChannelOptions(const ChannelRenames& renames);
    // Rebuilds every row's processor choices; a processor no longer offered
    // becomes its new name from `renames`, else "Select Processor"; then the
    // channel choices are rebuilt. Nothing without an active project.
    void UpdateProcessorOptions(const ProcessorRenames& renames);

    // Link-force indicators of the array shown, from its rigging results,
    // under the active project's application mode (2 without a project).
    void UpdateLinkForceIcons(const ZynRiggingResults& results);
    // The same from the front-link forces, one per element in element order.
    void ApplyLinkForceIcons(const QList<double>& forces, int mode);

    // One record per row at the row's element index (SpeakerIndex role); the
    // rows of each model are added to `modelCounts`. A row whose element index
    // lies outside the table is logged and skipped: it is not counted and its
    // slot stays a default record.
    void ReadElementsFromTable(std::vector<ZynLoudSpeakerElement>& elements, QMap<QString, int>& modelCounts);
    // A locked row (a rigging accessory) shows and edits only its model.
    void SetElementRowLocked(int row, bool locked);
    // Shows the Forces column when some row's model reports link forces in
    // the application mode.
    void UpdateForcesColumnVisibility(int mode);

protected:
    ~ZynLSArraySettings();

private:
    ZynLoudSpeakerModel m_elementModel;
};
