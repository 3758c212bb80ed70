// The main window's connections: every kept connection is live and reaches
// its receiver, the views' signals arrive, and the fixed receiver orders hold.
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/tests/ProjectTestFakes.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynModelSpaceView.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <memory>

namespace {

// The log lines written since the reader was made.
class LogReader
{
public:
    LogReader()
    {
        QFile file(ZynLogWriter::GetWriter()->FileName());
        m_start = file.exists() ? file.size() : 0;
    }
    QStringList Lines() const
    {
        QFile file(ZynLogWriter::GetWriter()->FileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        file.seek(m_start);
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // How many lines name the main-window member.
    int Count(const QString& member) const
    {
        const QString needle = QStringLiteral("Method ZynHomePage::") + member;
        int count = 0;
        for (const QString& line : Lines())
            count += line.endsWith(needle) ? 1 : 0;
        return count;
    }

private:
    qint64 m_start = 0;
};

} // namespace

class TestWiring : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void viewConnectionsPerView();
    void viewToolRequestsReachTheirSlots();
    void escapeInAnyViewportSelects();
    void impactPointActionReachesEveryView();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestWiring::initTestCase()
{
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

void TestWiring::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages = std::make_unique<FakeMessageHandler>();
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

void TestWiring::cleanup()
{
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestWiring::viewConnectionsPerView()
{
    ZynHomePage window;
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i) {
        const QVector<QMetaObject::Connection> connections = window.ViewConnections(canvas->GetView(i));
        QCOMPARE(connections.size(), 72);
        for (const QMetaObject::Connection& connection : connections)
            QVERIFY(connection);
    }
    // The object-settings preview is not a window view.
    ZynModelSpaceView* preview = canvas->GetView(ZynCanvasManager::ViewCount);
    QVERIFY(preview);
    QVERIFY(window.ViewConnections(preview).isEmpty());
}

void TestWiring::viewToolRequestsReachTheirSlots()
{
    ZynHomePage window;
    ZynModelSpaceView* view = ZynCanvasManager::GetInstance()->GetView(2);
    using V = ZynModelSpaceView;
    const struct
    {
        void (V::*signal)();
        const char* member;
    } rows[] = {
        { &V::SelectSignal, "onArrowBtnClicked" },
        { &V::ScaleSignal, "onMoveBtnClicked" },
        { &V::RotateSignal, "onRotateBtnClicked" },
        { &V::ArraySignal, "onArrayBtnClicked" },
        { &V::PanSignal, "onPalmBtnClicked" },
        { &V::AlignSignal, "onAlignBtnClicked" },
        { &V::OrbitSignal, "onOrbitBtnClicked" },
        { &V::ZoomInSignal, "onZoomInClicked" },
        { &V::ZoomOutSignal, "onZoomOutBtnClicked" },
        { &V::xMirrorSignal, "xMirrorToolSelected" },
        { &V::yMirrorSignal, "yMirrorToolSelected" },
        { &V::zMirrorSignal, "zMirrorToolSelected" },
        { &V::ZoomToExtentsSignal, "onZoomToExtentBtnClicked" },
        { &V::DistanceTapeMeasureSignal, "onDistanceBtnClicked" },
        { &V::pasteToCoordinatesSignal, "onActionPasteToCoordinates" },
        { &V::CuboidInsertSignal, "onCuboidPrimitiveBtnClicked" },
        { &V::CylinderInsertSignal, "onCylinderPrimitiveBtnClicked" },
        { &V::HalfOctagonInsertSignal, "onHalfOctagonBtnClicked" },
        { &V::RectangleInsertSignal, "onRectangleBtnClicked" },
        { &V::TrapezoidInsertSignal, "onTrapezoidBtnClicked" },
        { &V::EllipseInsertSignal, "onEllipseBtnClicked" },
        { &V::FreeDrawInsertSignal, "onFreeDrawClicked" },
        { &V::ExtrudeSignal, "onExtrudeBtnClicked" },
        { &V::OffsetSignal, "onOffsetBtnClicked" },
        { &V::UnionSignal, "onUnionBtnClicked" },
        { &V::IntersectSignal, "onIntersectBtnClicked" },
        { &V::TrimSignal, "onTrimBtnClicked" },
        { &V::SubtractSignal, "onSubtractBtnClicked" },
        { &V::onGroupSignal, "onActionGroupTriggered" },
        { &V::onUnGroupSignal, "onActionExplodeTriggered" },
        { &V::clearSplValues, "OnClearSplValues" },
        { &V::deletePress, "OnDeleteKeyPress" },
        { &V::controlKeyPress, "OnControlKeyPressed" },
        { &V::ExportRiggingReportSignal, "ExportRiggingReport" },
        { &V::EditMicSignal, "MicrophoneAdvancedSettings" },
        { &V::clearAllInventorySelections, "on_clearAllInventorySelection" },
    };
    for (const auto& row : rows) {
        LogReader log;
        emit(view->*row.signal)();
        QVERIFY2(log.Count(QLatin1String(row.member)) == 1, row.member);
    }
}

void TestWiring::escapeInAnyViewportSelects()
{
    ZynHomePage window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    canvas->SetActiveTool(ZYN_TOOL_ORBIT);
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        QCOMPARE(canvas->GetView(i)->GetActiveTool(), ZYN_TOOL_ORBIT);
    QTest::keyClick(canvas->GetView(3), Qt::Key_Escape);
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        QCOMPARE(canvas->GetView(i)->GetActiveTool(), ZYN_TOOL_SELECT);
}

void TestWiring::impactPointActionReachesEveryView()
{
    ZynHomePage window;
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    QAction* action = window.GetForm()->action_Impact_Point_Distance;
    action->setCheckable(true);
    action->trigger();
    QVERIFY(action->isChecked());
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        QVERIFY(canvas->GetView(i)->GetInteractorStyle()->GetImpactPointSnapping());
    action->trigger();
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        QVERIFY(!canvas->GetView(i)->GetInteractorStyle()->GetImpactPointSnapping());
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWiring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wiring.moc"
