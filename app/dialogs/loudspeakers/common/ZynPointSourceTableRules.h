// Element-table rules of the two point-source panels (the insert page and the
// object-settings panel): which models may follow one another, which splay
// angles each row offers around the reference loudspeaker, the maximum total
// splay, appending and removing elements, the reference loudspeaker and
// point, centre lines, the rigging status and the rebuild of the edited
// array from the table. The panel owns one instance and routes its slots
// here; the two panels differ where the twin says so. GUI thread only.
#pragma once

#include "dialogs/loudspeakers/common/ZynPointSourceTableHost.h"

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QComboBox;
class QObject;
class QTableView;
class ZynLSArraySettings;
class ZynPointSourceLoudSpeakerArray;
class ZynProject;
class ZynSystemObject;
class ZynLoudSpeakerModel;
class ZynRigConstraints;
class ZynRiggingCalculator;

class ZynPointSourceTableRules
{
public:
    enum class Twin { Insert, Settings };
    using CalculatorFactory = std::function<std::unique_ptr<ZynRiggingCalculator>()>;

    // "Maximum angle exceeded" followed by the blanks of each message.
    static const QString kMaximumAngleText; // six blanks
    static const QString kMaximumAngleSettingsSplayText; // seven blanks

    // Every reference must outlive the rules; `state` and `summary` are the
    // panel class's own.
    ZynPointSourceTableRules(Twin twin, ZynLSArraySettings& table, ZynPointSourceTableHost& host,
        const ZynPointSourceTableWidgets& widgets, ZynPointSourceClassState& state,
        ZynPointSourceRiggingSummary& summary);
    ~ZynPointSourceTableRules();

    ZynPointSourceTableRules(const ZynPointSourceTableRules&) = delete;
    ZynPointSourceTableRules& operator=(const ZynPointSourceTableRules&) = delete;

    Twin GetTwin() const { return m_twin; }

    // --- reference and splay choices ----------------------------------------------
    // The reference element, or the upper element of a reference joint; always
    // a row of the table (0 for an empty one).
    int GetReferenceRow() const;
    // 0 / 14 on an element and 15 / 16 at a joint, front / rear reference point.
    int GetReferenceAnchorPoint() const;
    // A row below the reference row offers its splay values with the sign turned.
    void FlipSplayOptionsBelowReference(int row);
    // The reference element offers only 0; the two rows at a reference joint
    // offer half their angles; row 0 offers its angles towards row 1 whenever
    // it is not itself the reference element.
    void UpdateReferenceSplayOptions();
    // Each row takes its working splay back, or the nearest angle it offers.
    void RestoreSplayAngles();
    // Re-applies the reference point and writes the former position back
    // into the fields, so that the reference point stays where it was.
    void KeepReferencePosition();
    // Offered angles of a row j >= 1: its model's table under the model of
    // row j - 1, negated, then turned below the reference.
    void RebuildRowSplayOptions(int row);

    // --- edits ----------------------------------------------------------------------
    // A row's model changed: the rows below follow the chain of compatible
    // products, then the choices, splays, status and array follow.
    void SetModels(const QModelIndex& index, const QVariant& model);
    // A row's splay changed: mirrored at a reference joint, held against the
    // maximum total splay.
    void SetRotation(const QModelIndex& index, const QVariant& angle);
    // Appends an element after the last one (add button).
    void InsertElement();
    // Removes the last element while more than two remain (remove button).
    void DeleteElement();
    // Rebuilds the reference choices for the row count. True when the chosen
    // entry was gone and the reference moved to the last element.
    bool UpdateReferenceChoices();
    // The user picked reference entry `index`.
    void ReferenceActivated(int index);
    // Makes every row's model and splay choices agree with the row above.
    // True when rows were cut.
    bool RevalidateElementChain();
    // Front and rear reference point clicks.
    void FrontReferenceClicked(bool checked);
    void RearReferenceClicked(bool checked);
    // Moves the anchor to the current reference point, keeping the array in
    // place, and shows its position in the fields.
    void ApplyReferencePoint();
    void CentreLineToggled(bool checked);
    void IndividualCentreLineToggled(const QModelIndex& index, bool checked);

    // --- status and rebuild ---------------------------------------------------------
    // Recomputes the rigging summary and writes the status labels.
    void UpdateRiggingStatus();
    // The position and rotation fields changed.
    void RigcalculatorSlot();
    // Carries the table into the edited array.
    void RecalculateArray();
    // The calculator each status update uses (tests hand in their own).
    void SetCalculatorFactory(CalculatorFactory factory);

    // The element table's view as both panels show it: stretched header,
    // fixed ID, Splay and Center Line columns, hidden Forces, 35-pixel rows,
    // no editing or selection, and the column delegates (owned by `owner`)
    // routed to `handlers`.
    struct TableHandlers
    {
        std::function<void(const QModelIndex&, const QVariant&)> model;
        std::function<void(const QModelIndex&, const QVariant&)> splay;
        std::function<void(const QModelIndex&, bool)> centreLine;
        std::function<void(const QModelIndex&, const QVariant&)> processor;
        std::function<void(const QModelIndex&, const QVariant&)> output;
    };
    static void SetUpElementTable(
        QTableView* table, ZynLoudSpeakerModel& model, QObject* owner, const TableHandlers& handlers);
    // Fills `rowCount` rows from the array's elements (each row from its
    // element, the choices from the element above; a row under a model
    // without rig constraints offers no models or angles and stays
    // unlocked), then selects the array's reference entry and orients the
    // splay choices around it. Row 0 shows 0 on the insert page and its
    // element's angle on the object-settings panel. Nothing without an
    // active project.
    void FillTableFromArray(int rowCount, const ZynPointSourceLoudSpeakerArray& source);

    // The rig constraints of `model`, or null when it has none.
    static const ZynRigConstraints* RulesOf(const QString& model);
    // The angles `model` allows under the neighbour `above`, each negated;
    // empty when `model` has no rig constraints.
    static QVariantList NegatedAngles(const QString& model, const QString& above);
    static double MaximumTotalSplay(const QString& firstModel);
    // "1", "1.5", "2", ..., "N": the elements and the joints between them.
    static void FillReferenceChoices(QComboBox* combo, int rows);
    // Markers as every loudspeaker panel draws them: the project's grid
    // height and centre-of-gravity line setting.
    static void UpdateMarkers(ZynSystemObject* system, const ZynProject* project);

private:
    ZynLoudSpeakerModel& Model() const;
    int RowCount() const;
    QString ModelAt(int row) const;
    double SplayAt(int row) const;
    void SetSplay(int row, double value);
    QVariantList SplayOptions(int row) const;
    void SetSplayOptions(int row, const QVariantList& options);
    int EditedRow(const QModelIndex& index) const;
    void CutRowsAfter(int row);
    void ScrollToBottom();
    // The follow-up of a model change.
    void FinishModelChange(int rowsBefore);
    void RestoreRowsFromArray();
    void RebuildPreview();
    void RebuildPlacedArray();
    void ShowAnchorPosition(const ZynSystemLoudSpeakerArray* array);
    void ReferencePointClicked(bool checked, bool rear);

    Twin m_twin;
    ZynLSArraySettings& m_table;
    ZynPointSourceTableHost& m_host;
    ZynPointSourceTableWidgets m_widgets;
    ZynPointSourceClassState& m_state;
    ZynPointSourceRiggingSummary& m_summary;
    CalculatorFactory m_calculatorFactory;
};
