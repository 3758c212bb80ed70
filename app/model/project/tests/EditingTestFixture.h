// The set-up shared by the editing, clipboard and object-array tests: the
// "Box" test product and the rigging table once per run; for each test a
// scripted message handler, a recording canvas and a new active project
// with model-space limits of +-100 m; helpers that add and pick objects.
// A test class derives from QObject and from this, and calls the three
// set-up steps from its own initTestCase, init and cleanup.
#pragma once

#include "UndoTestFakes.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynMachineKey.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <memory>
#include <vector>

class EditingTestFixture
{
protected:
    static void SetUpRun()
    {
        ZynMachineKey::setKeyForTesting("test");
        QVERIFY(ZynUISettings::GetInstance());
        ZynUISettings::GetInstance()->setHistorySize(100);
        WriteFixtureProducts({ { "Box", 500.0, DistinctPoints(), true, true, QString() } });
        ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
        ZynRigConstraintsRegistry::Initialize();
    }

    void SetUpTest()
    {
        m_messages = std::make_unique<FakeMessageHandler>();
        m_canvas = std::make_unique<RecordingCanvas>();
        QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
        ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    }

    void TearDownTest()
    {
        ZynProjectManager::GetInstance()->CloseAllProjects(false);
        m_canvas.reset();
        m_messages.reset();
    }

    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynActionHistory& history() const { return project()->GetActionExecution()->GetHistory(); }

    // A cuboid added at (x, y, z); null when refused.
    ZynObject* AddTestCuboid(double x, double y = 0.0, double z = 0.0) const
    {
        ZynAddObjectRequest request;
        request.type = ZYN_CUBOID;
        request.x = x;
        request.y = y;
        request.z = z;
        return project()->GetObject(project()->AddObject(request).id);
    }

    // A flown array of `boxes` "Box" elements (splays 0, 2, 4 ... degrees)
    // hung at (x, 0, 10); null when refused.
    ZynSystemObject* AddFlownBoxes(const QString& name, double x, int boxes) const
    {
        std::vector<ZynLoudSpeakerElement> elements;
        QStringList models;
        QList<double> splays;
        QList<bool> centreLines;
        for (int i = 0; i < boxes; ++i) {
            elements.emplace_back("Box", 2.0 * i, false, "P", QString::number(i + 1));
            models << QStringLiteral("Box");
            splays << 2.0 * i;
            centreLines << false;
        }
        auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
            name, QString(), x, 0, 10, 0, 0, 0, false, true, 0, 0);
        auto* array = new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project()->InsertFlownArray(array);
        const double position[3] = { x, 0, 10 }, rotation[3] = { 0, 0, 0 };
        bool addToLayer = true;
        if (!project()->AddLoudSpeaker(position, rotation, models, splays, std::string(), true, name, false,
                centreLines, 0, 0, 0, {}, false, 0, 0, false, addToLayer, false, false))
            return nullptr;
        return array->GetSystemObject();
    }

    // Exactly these objects picked.
    void pick(const QList<ZynObject*>& objects) const
    {
        project()->SetPickedObjectIds({});
        for (ZynObject* object : objects)
            project()->AddPickedObject(object->GetGUID(), false);
    }

    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<RecordingCanvas> m_canvas;
};
