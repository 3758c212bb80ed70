// Edits of a project's settings and grid records that go into the project
// file: a scope that snapshots both records and, when it ends with any
// stored field changed, marks the project modified. An edit that leaves them
// equal leaves the mark as it was.
#pragma once

#include "model/project/ZynGridSettings.h"
#include "model/project/ZynProjectSettings.h"

class ZynProject;

class ZynStoredSettingsEdit
{
public:
    // Nothing is watched without a project.
    explicit ZynStoredSettingsEdit(ZynProject* project);
    ~ZynStoredSettingsEdit();
    ZynStoredSettingsEdit(const ZynStoredSettingsEdit&) = delete;
    ZynStoredSettingsEdit& operator=(const ZynStoredSettingsEdit&) = delete;

    // True when the two pairs of records differ in a stored field (the
    // grid's view-written sizes are not stored and do not count).
    static bool Differ(const ZynProjectSettings& before, const ZynGridSettings& gridBefore,
        const ZynProjectSettings& after, const ZynGridSettings& gridAfter);

private:
    ZynProject* m_project;
    ZynProjectSettings m_settings;
    ZynGridSettings m_grid;
};
