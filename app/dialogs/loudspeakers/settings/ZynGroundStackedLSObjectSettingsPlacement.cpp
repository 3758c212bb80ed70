// Placement, name and layer edits of the ground-stacked panel.
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"

#include "dialogs/loudspeakers/settings/ZynArrayPanelPlacement.h"
#include "ui_ZynGroundStackedLSObjectSettings.h"

namespace {
using Placement = ZynArrayPanelPlacement;
} // namespace

// Gives the shared placement code one neutral name for announcing a change, while listeners still
// get this panel's own signal. The before flag passes through untouched.
void ZynGroundStackedLSObjectSettings::EmitPropertiesChanged(const QString& id, bool before)
{
    emit groundStackedPropertiesChanged(id, before);
}

void ZynGroundStackedLSObjectSettings::EmitRenamed(const QString& id, const QString& name)
{
    emit groundNameChanged(id, name);
}

void ZynGroundStackedLSObjectSettings::on_xRefPos_valueChanged(double value)
{
    // The number picks the field: 0, 1 and 2 are x, y and z, and the angle slots below carry on
    // with 3, 4 and 5 for roll, tilt and toe. A wrong number would edit another field.
    Placement::PositionEdited(*this, 0, value);
}

void ZynGroundStackedLSObjectSettings::on_yRefPos_valueChanged(double value)
{
    Placement::PositionEdited(*this, 1, value);
}

void ZynGroundStackedLSObjectSettings::on_zRefPos_valueChanged(double value)
{
    Placement::PositionEdited(*this, 2, value);
}

void ZynGroundStackedLSObjectSettings::on_rollAngle_valueChanged(double value)
{
    Placement::AngleEdited(*this, 3, value);
}

void ZynGroundStackedLSObjectSettings::on_tiltAngle_valueChanged(double value)
{
    Placement::AngleEdited(*this, 4, value);
}

void ZynGroundStackedLSObjectSettings::on_toeAngle_valueChanged(double value)
{
    Placement::AngleEdited(*this, 5, value);
}

void ZynGroundStackedLSObjectSettings::on_frontRefPt_clicked(bool checked)
{
    // The first flag names the button, false for front and true for rear; the second is that
    // button's new check state.
    Placement::ReferencePointClicked(*this, false, checked);
}

void ZynGroundStackedLSObjectSettings::on_rearRefPt_clicked(bool checked)
{
    Placement::ReferencePointClicked(*this, true, checked);
}

void ZynGroundStackedLSObjectSettings::ApplyReferencePoint()
{
    Placement::ApplyReferencePoint(*this);
}

void ZynGroundStackedLSObjectSettings::on_centreLine_toggled(bool checked)
{
    Placement::CentreLineToggled(*this, checked, true);
}

void ZynGroundStackedLSObjectSettings::on_insertObjectName_editingFinished()
{
    Placement::NameEdited(*this);
}

// The index argument is dropped, so the target layer has to come from the panel itself, which is
// handed over whole.
void ZynGroundStackedLSObjectSettings::MoveLoudSpeakerTodifferentLayer(int)
{
    Placement::MoveToLayer(*this);
}

// The chosen text is ignored here too; only the panel is passed on.
void ZynGroundStackedLSObjectSettings::on_layersComboBox_activated(const QString&)
{
    Placement::LayerChosen(*this);
}
