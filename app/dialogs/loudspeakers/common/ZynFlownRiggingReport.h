// The flown rigging report of the flown insert page and the flown settings
// panel: the silent pass that every status refresh runs (pull-back, link
// force icons, Forces column) and the workbook and drawing script the user
// asks for.
#pragma once

#include "model/project/ZynProject.h"

#include <QString>

class QWidget;
class ZynLSArraySettings;
class ZynPullBackStatus;
struct ZynInsertRiggingStatus;

namespace ZynFlownRiggingReport {

struct Request
{
    QWidget* parent = nullptr; // of the file dialog
    ZynLSArraySettings* table = nullptr; // the element table
    QString systemName; // trimmed
    QString layerName;
    double position[3] = { 0.0, 0.0, 0.0 }; // m
    double tilt = 0.0;
    double toe = 0.0;
    double roll = 0.0;
    bool centreLine = false;
    bool frontReference = true;
    double bottomBoxAngle = 0.0;
    int safetyChoice = 0;
    // The calculator's view of the project (the insert page's preview slot).
    ZynProject::PreviewSlot slot = ZynProject::FlownPreview;
};

// calculateOnly: the pull-back of `status` into `pullBack` (loads by
// reference), the Forces column icons and visibility. Otherwise the file
// chooser, workbook pass 1, script, pull-back, workbook pass 0. Nothing
// without a name, a project or a layer of that name, or when the chooser is
// cancelled.
void Run(
    const Request& request, bool calculateOnly, ZynInsertRiggingStatus& status, ZynPullBackStatus& pullBack);

} // namespace ZynFlownRiggingReport
