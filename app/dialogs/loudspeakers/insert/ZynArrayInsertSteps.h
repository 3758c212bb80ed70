// Steps that the flown and gradient insert pages share around Apply and OK:
// the input and name checks, the warnings, clearing the prediction results,
// the layer move of a re-apply, the clean-up of a refused insertion and the
// selection of a new system. GUI thread only.
#pragma once

#include "common/ZynCommonTypes.h"

#include <QString>

#include <functional>
#include <string>

class ZynDoubleSpinBox;
class ZynProject;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

namespace ZynArrayInsertSteps {

// A warning through the message facade, no time-out.
void Warn(const QString& text, const QString& title = QString());
// General log line `prefix` + `name`.
void LogInsertion(const QString& prefix, const QString& name);

// Apply and OK first: whether `inside` holds; when not, the axis-limit
// warning (titled "Insert loudspeaker error") and the focus to `x`.
bool CheckInsertPosition(bool inside, ZynDoubleSpinBox* x);

// Name and layer of an insertion: the empty-name or type-name warning, after
// which `restoreName` runs, then independently the unlocked-layer warning.
// True when the input is acceptable.
// `typeWarning` is the text of the type-name warning.
bool CheckInsertionInput(const QString& name, const QString& layerName, const QString& typeName,
    const std::function<void()>& restoreName,
    const QString& typeWarning = QStringLiteral("Loudspeaker name cannot be the same as loudspeaker type"));

// The new name of a re-apply against the inserted system's `current` name.
enum class NameCheck { Same, Renamed, Refused };
// An empty name is refused silently; the type name with its warning; any
// other new name when the active project refuses it for `kind` (with the
// project's own warning). The caller restores the name when refused.
NameCheck CheckReapplyName(
    const QString& name, const QString& current, const QString& typeName, ZYN_INVENTORY_TYPE kind);

// CheckReapplyName with the host's name field kept in step through
// `showName`: a refused name puts `current` back, a new one is shown. True
// when the re-apply goes on.
bool AcceptReapplyName(const QString& name, const QString& current, const QString& typeName,
    ZYN_INVENTORY_TYPE kind, const std::function<void(const QString&)>& showName);

// The pressure maps of the views removed and the prediction results reset.
void ClearResults();

// The inserted system goes to the layer named `layerName` (a name the
// project does not know changes nothing); the new layer's GUID goes into
// the array's kind data, and when the array has a system
// object and both layers exist the object moves (also into the same layer),
// one "Change object layer" action is recorded and `announce` gets the new
// layer's name, before the views are redrawn or after (`redrawFirst`).
void MoveToLayer(ZynProject& project, ZynSystemLoudSpeakerArray& array, const QString& layerName,
    bool redrawFirst, const std::function<void(const std::string&)>& announce);

// The anchor's roll, tilt and toe written into the array's system object
// too: a rebuild copies the object's rotation back into the anchor.
void AnchorAnglesToObject(ZynSystemLoudSpeakerArray& array);

// A refused add: the name's entry of the kind's array map (system kind 0
// flown, 5 gradient) goes again.
void ForgetRefusedArray(ZynProject& project, const QString& name, int systemKind);

// The system becomes the only picked object and is shown highlighted.
void PickAndHighlight(ZynProject& project, const ZynSystemObject& system);

// The project's five display switches of loudspeaker systems applied again
// (`centreLinesOnly`: only the centre lines).
void ReapplyDisplaySettings(ZynProject& project, bool centreLinesOnly);

} // namespace ZynArrayInsertSteps
