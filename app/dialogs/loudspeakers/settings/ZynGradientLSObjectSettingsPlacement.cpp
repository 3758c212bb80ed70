// Placement, name and layer edits of the gradient panel.
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"

#include "dialogs/loudspeakers/settings/ZynArrayPanelPlacement.h"
#include "ui_ZynGradientLSObjectSettings.h"

namespace {
using Placement = ZynArrayPanelPlacement;
} // namespace

// Gives shared code one name to call where the signals differ: this panel emits
// gradientPropertiesChanged, while the ground-stacked panel declares
// groundStackedPropertiesChanged. The flag is passed on unchanged.
void ZynGradientLSObjectSettings::EmitPropertiesChanged(const QString& id, bool before)
{
    emit gradientPropertiesChanged(id, before);
}

void ZynGradientLSObjectSettings::EmitRenamed(const QString& id, const QString& name)
{
    emit gradientNameChanged(id, name);
}

void ZynGradientLSObjectSettings::on_xRefPos_valueChanged(double value)
{
    // The second argument numbers the edited field: 0, 1 and 2 are x, y and z, and the angle slots
    // go on with 3, 4 and 5 for roll, tilt and toe. A swapped number would still compile but
    // report the wrong field.
    Placement::PositionEdited(*this, 0, value);
}

void ZynGradientLSObjectSettings::on_yRefPos_valueChanged(double value)
{
    Placement::PositionEdited(*this, 1, value);
}

void ZynGradientLSObjectSettings::on_zRefPos_valueChanged(double value)
{
    Placement::PositionEdited(*this, 2, value);
}

void ZynGradientLSObjectSettings::on_rollAngle_valueChanged(double value)
{
    Placement::AngleEdited(*this, 3, value);
}

void ZynGradientLSObjectSettings::on_tiltAngle_valueChanged(double value)
{
    Placement::AngleEdited(*this, 4, value);
}

void ZynGradientLSObjectSettings::on_toeAngle_valueChanged(double value)
{
    Placement::AngleEdited(*this, 5, value);
}

void ZynGradientLSObjectSettings::on_frontRefPt_clicked(bool checked)
{
    // The first flag picks the point, false for front and true for rear; the button's own checked
    // state travels separately.
    Placement::ReferencePointClicked(*this, false, checked);
}

void ZynGradientLSObjectSettings::on_rearRefPt_clicked(bool checked)
{
    Placement::ReferencePointClicked(*this, true, checked);
}

void ZynGradientLSObjectSettings::ApplyReferencePoint()
{
    Placement::ApplyReferencePoint(*this);
}

void ZynGradientLSObjectSettings::on_centreLine_toggled(bool checked)
{
    // The last argument tells the two paths apart: true from toggled, which setChecked also fires,
    // and false from clicked, which setChecked does not.
    Placement::CentreLineToggled(*this, checked, true);
}

// A click also runs the toggled slot first: the update signal goes out twice.
void ZynGradientLSObjectSettings::on_centreLine_clicked(bool checked)
{
    Placement::CentreLineToggled(*this, checked, false);
}

void ZynGradientLSObjectSettings::on_insertObjectName_editingFinished()
{
    Placement::NameEdited(*this);
}

// The index is dropped, so MoveToLayer has only the panel itself to work from.
void ZynGradientLSObjectSettings::MoveLoudSpeakerTodifferentLayerGradient(int)
{
    Placement::MoveToLayer(*this);
}

void ZynGradientLSObjectSettings::on_layersComboBox_activated(const QString&)
{
    Placement::LayerChosen(*this);
}
