// Placement, name and layer edits of the flown panel.
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"

#include "dialogs/loudspeakers/settings/ZynArrayPanelPlacement.h"
#include "ui_ZynFlownLSObjectSettings.h"

namespace {
using Placement = ZynArrayPanelPlacement;
} // namespace

// Wraps the flown signal under a method name that the gradient panel declares too, so code written
// for either panel can announce an edit without knowing which signal it has.
void ZynFlownLSObjectSettings::EmitPropertiesChanged(const QString& id, bool before)
{
    emit flownPropertiesChanged(id, before);
}

void ZynFlownLSObjectSettings::EmitRenamed(const QString& id, const QString& name)
{
    emit flownNameChanged(id, name);
}

// The x, y and z slots differ just in the index they pass, 0, 1 and 2. The value goes on
// unconverted, in the unit the field shows.
void ZynFlownLSObjectSettings::on_xRefPos_valueChanged(double value)
{
    Placement::PositionEdited(*this, 0, value);
}

void ZynFlownLSObjectSettings::on_yRefPos_valueChanged(double value)
{
    Placement::PositionEdited(*this, 1, value);
}

void ZynFlownLSObjectSettings::on_zRefPos_valueChanged(double value)
{
    Placement::PositionEdited(*this, 2, value);
}

// The angles carry on the numbering of the position fields: 3 is roll, 4 tilt, 5 toe. Swapping two
// of them would file a roll edit as a tilt.
void ZynFlownLSObjectSettings::on_rollAngle_valueChanged(double value)
{
    Placement::AngleEdited(*this, 3, value);
}

void ZynFlownLSObjectSettings::on_tiltAngle_valueChanged(double value)
{
    Placement::AngleEdited(*this, 4, value);
}

void ZynFlownLSObjectSettings::on_toeAngle_valueChanged(double value)
{
    Placement::AngleEdited(*this, 5, value);
}

// The middle argument tells the two buttons apart: false for the front point, true for the rear
// one.
void ZynFlownLSObjectSettings::on_frontRefPt_clicked(bool checked)
{
    Placement::ReferencePointClicked(*this, false, checked);
}

void ZynFlownLSObjectSettings::on_rearRefPt_clicked(bool checked)
{
    Placement::ReferencePointClicked(*this, true, checked);
}

void ZynFlownLSObjectSettings::ApplyReferencePoint()
{
    Placement::ApplyReferencePoint(*this);
}

void ZynFlownLSObjectSettings::on_centreLine_toggled(bool checked)
{
    Placement::CentreLineToggled(*this, checked, true);
}

void ZynFlownLSObjectSettings::on_insertObjectName_editingFinished()
{
    Placement::NameEdited(*this);
}

// The layer index is dropped, so the helper has to take the target layer from the panel it is
// given.
void ZynFlownLSObjectSettings::MoveLoudSpeakerTodifferentLayer(int)
{
    Placement::MoveToLayer(*this);
}

void ZynFlownLSObjectSettings::on_layersComboBox_activated(const QString&)
{
    Placement::LayerChosen(*this);
}
