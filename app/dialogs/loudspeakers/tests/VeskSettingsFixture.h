// The column settings panel, shown, over the column insert page's project
// ("Layer 1", hidden "Layer 2", P1 with outputs A and B, the column
// processor V) with one column system "Col 1" placed through that page at
// (1, 2, 3) m. A receiver forwards the panel's transform bracket to the
// project as the main window does, and records every signal in order.
#pragma once

#include "dialogs/loudspeakers/insert/tests/VeskPageFixture.h"
#include "dialogs/loudspeakers/settings/ZynVESKLSObjectSettings.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/tests/SystemFixture.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"

#include <QObject>
#include <QStringList>

#include <memory>

// Construction places one column through the insert page, looks it up by name, then creates the
// settings panel, connects its signals and shows it. Tests drive the panel through child() and
// check the outcome in three places: `log` for the signals, history() for the undo steps, and
// anchor() or element() for the stored values. `array` and `object` are null when the placement
// failed, and anchor() and element() must not be called then.
class VeskSettingsFixture
{
public:
    VeskSettingsFixture()
    {
        page.host.name = QStringLiteral("Col 1");
        page.page->SetReferencePosition(1.0, 2.0, 3.0);
        page.page->onApply();
        // The lookup key has to match the host name set above; value() gives null when no column
        // of that name exists.
        array = page.columns().value(QStringLiteral("Col 1"));
        object = array ? array->GetSystemObject() : nullptr;
        panel = std::make_unique<ZynVESKLSObjectSettings>();
        // Connecting before show() means that signals emitted while the panel is being shown are
        // logged too.
        Record();
        panel->show();
    }
    // The panel is declared before `receiver`, `log` and `bracketId`, so by default it would be
    // destroyed after them. Resetting it here removes it while the objects its signals reach still
    // exist.
    ~VeskSettingsFixture() { panel.reset(); }

    ZynProject* project() const { return page.project(); }
    ScriptedMessages& messages() { return page.messages(); }
    ZynActionHistory& history() const { return project()->GetActionExecution()->GetHistory(); }
    int undoCount() const { return history().GetUndoCount(); }
    // The newest undo step's type (the history keeps the newest first).
    int lastActionType() const
    {
        const QList<ZynAction*>& list = history().GetUndoList();
        // With no undo steps the answer is -1, and first() is not called on an empty list.
        return list.isEmpty() ? -1 : list.first()->GetType();
    }
    ZynSystemLoudSpeakerAnchor* anchor() const { return array->GetAnchor(); }
    // This is the stored element itself, not a copy, so writing through it changes the array. It
    // needs at least one element.
    ZynLoudSpeakerElement& element() const { return array->GetElements().front(); }
    template <class T> T* child(const char* name) const
    {
        return panel->findChild<T*>(QString::fromLatin1(name));
    }

    VeskPageFixture page;
    ZynSystemLoudSpeakerArray* array = nullptr;
    ZynSystemObject* object = nullptr;
    std::unique_ptr<ZynVESKLSObjectSettings> panel;
    QObject receiver;
    QStringList log;
    // Id of the transform bracket now open, empty when there is none.
    QString bracketId;

private:
    void Record()
    {
        using P = ZynVESKLSObjectSettings;
        ZynVESKLSObjectSettings* p = panel.get();
        QObject::connect(
            p, &P::individualPropertiesChanged, &receiver, [this](const QString& id, bool begin) {
                // Logged before the project does any work, so signals that this work sets off come
                // later in `log`.
                log << QStringLiteral("bracket %1").arg(begin ? "true" : "false");
                if (begin) {
                    // The transform is saved before the panel's change, and the matching end hands
                    // the change to ModifyObject(). For example, true then false for "7" saves
                    // once and modifies once, while a false for "8" in between is only logged.
                    project()->SaveObjectTransform(id, false);
                    bracketId = id;
                } else if (bracketId == id) {
                    // Cleared before ModifyObject() runs, so a second end for the same id arriving
                    // during that call is logged but does not modify the object again.
                    bracketId.clear();
                    project()->ModifyObject(id, true, true, true, true, false);
                }
            });
        QObject::connect(p, &P::loudspeakerUpdatedFromObjSettings, &receiver, [this] { log << "updated"; });
        QObject::connect(p, &P::UpdateBeamPreview, &receiver, [this] { log << "beam"; });
        QObject::connect(p, &P::IndividualSpeakerSettingsChanged, &receiver,
            [this](bool flag) { log << QStringLiteral("changed %1").arg(flag ? "true" : "false"); });
        QObject::connect(p, &P::individualNameChanged, &receiver,
            [this](const QString&, const QString& name) { log << "name " + name; });
        // Model and name are joined by a space, so model "M" on "Col 1" is logged as "model M Col
        // 1".
        QObject::connect(p, &P::veskModelChanged, &receiver,
            [this](const QString& model, const QString& name) { log << "model " + model + " " + name; });
        QObject::connect(p, &P::electricalConsumptionValueChanged, &receiver,
            [this](int index) { log << QStringLiteral("ec %1").arg(index); });
        QObject::connect(p, &P::ObjectLayerChanged, &receiver,
            [this](const std::string& name) { log << "layer " + QString::fromStdString(name); });
    }
};
